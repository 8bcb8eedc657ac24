// The two condition codes of an enemy's action or movement: code A tests
// chance and where the members stand, code B the state of the group, the
// party and the shots. Both narrow the set of members the entry may aim at.
#include <algorithm>
#include <cmath>

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEdgeMargins.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyShot.h"
#include "enemies/ShotMemberChoices.h"
#include "enemies/kinds/KindConditions.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyServices.h"

namespace {

using Mask = std::uint8_t[3];

// Half of a member's square: the top-left position plus this gives the centre that the range and
// diagonal tests measure from.
constexpr float kMemberHalf = 16.0f;
// Effect bit tested by condition B 27 for param 0, 1 and 2.
constexpr int kConditionStatusBitTable[3] = {0, 4, 3};
// Squared line ranges by reach class (param bits 0-2): 4096 is 64 squared, up to 65536 for 256.
// Classes 6 and 7 hold 0, and since the range test is a strict "<" on a squared distance, no
// member is ever in range for them.
constexpr double kLineRange[8] = {4096.0, 9216.0, 16384.0, 36864.0, 65536.0, 2.0 * SCREEN_WIDTH* SCREEN_WIDTH,
                                  0.0,    0.0};
// Extra radius by reach class for GetReachRadiusSq; classes above 4 get a squared radius of 0
// there instead.
constexpr float kReachExtra[5] = {0.0f, 32.0f, 64.0f, 128.0f, 192.0f};
// Effect masks for condition B 22, picked by param 0 to 2. A member is marked when it carries any
// bit of the chosen mask.
constexpr std::uint32_t kMemberAilmentMasks[3] = {1u << 18, 1u << 15, 0x1Fu};

// Test boxes (left, top, right, bottom) around a test point and inside the member's square.
constexpr EnemyBox kSmallTestBox = {2.0f, 2.0f, 13.0f, 13.0f};
// Member boxes are offsets from the member's top-left corner: the small one pairs with the
// 16-pixel test square, the body one with the enemy's own body box.
constexpr EnemyBox kSmallMemberBox = {5.0f, 6.0f, 27.0f, 25.0f};
constexpr EnemyBox kBodyMemberBox = {3.0f, 9.0f, 29.0f, 22.0f};

// Passes when the draw shifted right by 15 − code is zero, that is, when the draw is below 2^(15 −
// code). For draws below 32768, as the other draws here scale them, code 1 passes half the time,
// code 2 a quarter and code 3 an eighth.
bool RandomTest(int code)
{
    return (GameRandom() >> (15 - code)) == 0;
}

// Keeps only the members set in both masks, in place, and reports whether any is left. Working is
// narrowed even when the result is false.
bool IntersectTargetMask(Mask working, const Mask marks)
{
    bool any = false;
    for (int m = 0; m < 3; ++m) {
        working[m] = working[m] && marks[m] ? 1 : 0;
        any = any || working[m];
    }
    return any;
}

void InvertTargetMask(Mask mask)
{
    for (int m = 0; m < 3; ++m)
        mask[m] = mask[m] ? 0 : 1;
}

// Members marked by the query: with `wanted`, the mask keeps them and some must be
// there; without, none may be there and the mask keeps the members outside the marks.
bool NarrowBy(Mask working, const Mask marks, bool wanted)
{
    // With wanted, an empty intersection fails. Without it, the test fails as soon as one working
    // member is marked, leaving the mask untouched. Once it passes, no working member is marked,
    // so the intersection with the complement keeps working as it was, and true comes back even
    // for an already empty mask.
    if (wanted)
        return IntersectTargetMask(working, marks);
    for (int m = 0; m < 3; ++m)
        if (working[m] && marks[m])
            return false;
    Mask outside = {marks[0], marks[1], marks[2]};
    InvertTargetMask(outside);
    IntersectTargetMask(working, outside);
    return true;
}

// TestConditionA reaches these only after its early return for a null TheCharacter on codes 4 to
// 31.
float MemberX(int m)
{
    return TheCharacter->members[m].x;
}

float MemberY(int m)
{
    return TheCharacter->members[m].y;
}

// The radius is the larger of the enemy's width and height, plus the member sprite size, plus the
// class's extra. A 48×32 enemy at class 2 gets 48 + MEMBER_SPRITE_SIZE + 64. The result is squared
// so it can be compared with squared distances.
double GetReachRadiusSq(const EnemyRecord& r, int param)
{
    const int reachClass = param & 7;
    if (reachClass > 4)
        return 0.0;
    const double radius = std::max(r.Width, r.Height) + MEMBER_SPRITE_SIZE + kReachExtra[reachClass];
    return radius * radius;
}

double GetLineRangeSq(int param)
{
    return kLineRange[param & 7];
}

// The comparisons are strict, so boxes that only share an edge do not touch.
bool BoxesTouch(const EnemyBox& a, const EnemyBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The test box at (x, y) and the member's box, for the small or the body case.
bool IsTestBoxTouchingMember(const EnemyRecord& r, bool body, float x, float y, int m)
{
    // The body test box is the enemy's body box placed as if the enemy's centre stood at (x, y).
    // The small one is a 16-pixel square centred there and shrunk to 2..13, so it spans x − 6 to x
    // + 5.
    EnemyBox test;
    if (body) {
        test = {x - r.Width / 2.0f + r.BodyBox.left, y - r.Height / 2.0f + r.BodyBox.top,
                x - r.Width / 2.0f + r.BodyBox.right, y - r.Height / 2.0f + r.BodyBox.bottom};
    } else {
        test = {x - 8.0f + kSmallTestBox.left, y - 8.0f + kSmallTestBox.top, x - 8.0f + kSmallTestBox.right,
                y - 8.0f + kSmallTestBox.bottom};
    }
    const EnemyBox& inner = body ? kBodyMemberBox : kSmallMemberBox;
    const EnemyBox member = {MemberX(m) + inner.left, MemberY(m) + inner.top, MemberX(m) + inner.right,
                             MemberY(m) + inner.bottom};
    return BoxesTouch(test, member);
}

// The set bit latches the first direction. Later hits leave it as it is until that bit is cleared,
// so with several members only the first marked one decides.
void RecordAttackDirection(EnemyRecord& r, bool isAction, int direction)
{
    const std::uint32_t set = isAction ? KIND_WORD_ACTION_DIRECTION_SET : KIND_WORD_MOVE_DIRECTION_SET;
    if (r.KindWord & set)
        return;
    r.KindWord |= set;
    SetBits(r.KindWord, isAction ? KIND_WORD_ACTION_DIRECTION : KIND_WORD_MOVE_DIRECTION, 2,
            static_cast<std::uint32_t>(direction));
}

// Whether member m works, stands and has its centre (mx, my) within the squared range of the enemy's centre.
bool MemberCentreInRange(const EnemyRecord& r, const Mask working, int m, double range, float& mx, float& my)
{
    // The member centre is its top-left plus 16 on each axis, and the outputs are written only for
    // a member that is in the mask and up. The distance is squared, so class 0 (4096) means closer
    // than 64 pixels.
    if (!working[m] || !IsMemberUp(m))
        return false;
    mx = MemberX(m) + kMemberHalf;
    my = MemberY(m) + kMemberHalf;
    const double dx = mx - r.CenterX;
    const double dy = my - r.CenterY;
    return dx * dx + dy * dy < range;
}

// Members in range that a test box moved along one of the allowed directions touches.
bool TestMembersInLine(EnemyRecord& r, Mask working, int param, unsigned directions, bool isAction)
{
    // For each allowed direction bit d (0 left, 1 up, 2 right, 3 down, the order facing uses as a
    // bit index), the test point slides along the enemy's row or column to the member's
    // coordinate; on the far side it stays at the enemy's centre. Example: enemy centre (100,
    // 100), member centre (40, 104), left allowed: the point is (40, 100), the box there touches
    // the member, so it is marked and direction 0 is recorded.
    const double range = GetLineRangeSq(param);
    const bool body = (param & 8) != 0;
    Mask marks = {0, 0, 0};
    for (int m = 0; m < 3; ++m) {
        float mx = 0.0f, my = 0.0f;
        if (!MemberCentreInRange(r, working, m, range, mx, my))
            continue;
        const float points[4][2] = {{std::min(r.CenterX, mx), r.CenterY},
                                    {r.CenterX, std::min(r.CenterY, my)},
                                    {std::max(r.CenterX, mx), r.CenterY},
                                    {r.CenterX, std::max(r.CenterY, my)}};
        // Only the first allowed direction that touches counts for a member.
        for (int d = 0; d < 4; ++d) {
            if (!((directions >> d) & 1u) || !IsTestBoxTouchingMember(r, body, points[d][0], points[d][1], m))
                continue;
            marks[m] = 1;
            RecordAttackDirection(r, isAction, d);
            break;
        }
    }
    // Members that are out of range, down or unmarked drop from working; the result is whether any
    // member is left.
    return IntersectTargetMask(working, marks);
}

// Members a test box on the 45° diagonal towards them touches.
bool TestMembersOnDiagonal(EnemyRecord& r, Mask working, int param, bool isAction)
{
    const double range = GetLineRangeSq(param);
    const bool body = (param & 8) != 0;
    const EnemyBox& inner = body ? kBodyMemberBox : kSmallMemberBox;
    // How far the test box reaches above and below its point.
    const float testTop = body ? r.BodyBox.top - r.Height / 2.0f : kSmallTestBox.top - 8.0f;
    const float testBottom = body ? r.BodyBox.bottom - r.Height / 2.0f : kSmallTestBox.bottom - 8.0f;
    Mask marks = {0, 0, 0};
    for (int m = 0; m < 3; ++m) {
        float mx = 0.0f, my = 0.0f;
        if (!MemberCentreInRange(r, working, m, range, mx, my))
            continue;
        const float heading = AngleFromDelta(mx - r.CenterX, my - r.CenterY);
        const bool below = my >= r.CenterY;
        const bool nearVertical = std::fabs(heading) < BATTLE_PI / 4.0f || std::fabs(heading) > 3.0f * BATTLE_PI / 4.0f;
        // The edge facing the enemy when the member lies closer to straight up or down, else the far one.
        const bool atTopEdge = below == nearVertical;
        // pointY sets the test box 0.125 inside the member box: at the top edge the box's bottom
        // lands just below inner.top, otherwise its top lands just above inner.bottom. The
        // horizontal shift equals the vertical one, so the point lies on the 45° line through the
        // enemy's centre, on the member's side.
        const float pointY =
            atTopEdge ? MemberY(m) + inner.top + 0.125f - testBottom : MemberY(m) + inner.bottom - 0.125f - testTop;
        const float shift = std::fabs(pointY - r.CenterY);
        const float pointX = mx >= r.CenterX ? r.CenterX + shift : r.CenterX - shift;
        if (!IsTestBoxTouchingMember(r, body, pointX, pointY, m))
            continue;
        marks[m] = 1;
        int direction;
        if (heading >= BATTLE_PI / 2.0f)
            direction = 1;
        else if (heading >= 0.0f)
            direction = 2;
        else if (heading >= -BATTLE_PI / 2.0f)
            direction = 3;
        else
            direction = 0;
        // Every marked member tries to record its quarter of the heading, but the latch in
        // RecordAttackDirection keeps only the first.
        RecordAttackDirection(r, isAction, direction);
    }
    return IntersectTargetMask(working, marks);
}

} // namespace

// Conditions B 30 and B 31: the game numbers them as the condition table does.
bool CEnemyGroup::NoSubShotOrEffect30(int slot)
{
    return !HasActiveSubShot() && NoOtherEnemyRunningEffect(*this, slot, 30);
}

// Param 0 asks for any active sub-shot, and 1 for a sub-shot at the centre through the shot list,
// which fails without a list. Any other param fails.
bool CEnemyGroup::SubShotTest(int p)
{
    switch (p) {
    case 0:
        return HasActiveSubShot();
    case 1:
        return TheEnemyShotList != nullptr && TheEnemyShotList->HasSubShotAtCenter();
    default:
        return false;
    }
}

// The game follows the condition table here: a member counts when its square
// reaches past the field shrunk by the margin on any one side, not only in a
// corner as the party's own off-field marks ask. A margin the table does not
// hold fails the test.
bool CEnemyGroup::AnyMarkedMemberOffField(int p, Mask working)
{
    // The margin index must be 0 to 3. A member is marked when its left or top lies inside the
    // margin band, or when its right or bottom (top-left plus sprite size) lies past the far band.
    // Members that are down are never marked.
    if (p < 0 || p > 3)
        return false;
    const float margin = ENEMY_EDGE_MARGINS[p];
    Mask marks = {0, 0, 0};
    for (int m = 0; m < 3; ++m)
        if (IsMemberUp(m) &&
            (MemberX(m) < FIELD_LEFT + margin || MemberX(m) + MEMBER_SPRITE_SIZE > FIELD_RIGHT - margin ||
             MemberY(m) < FIELD_TOP + margin || MemberY(m) + MEMBER_SPRITE_SIZE > FIELD_BOTTOM - margin))
            marks[m] = 1;
    return IntersectTargetMask(working, marks);
}

bool CEnemyGroup::TestConditionA(int slot, int code, int param, Mask working, bool isAction)
{
    EnemyRecord& r = Records[slot];
    const int facing = FacingOf(r);
    const float cx = r.CenterX;
    const float cy = r.CenterY;
    // Builds a fresh mark set for one region around the enemy's centre (facing-based for 0 to 4,
    // fixed for 5 and 6, the reach circle otherwise) and narrows working by it. Chained calls act
    // in order, so the second region only sees the members the first one kept.
    auto region = [&](int which, bool wanted) {
        Mask marks = {0, 0, 0};
        switch (which) {
        case 0:
            MarkMembersInFacing(marks, cx, cy, facing);
            break;
        case 1:
            MarkMembersInQuarterA(marks, cx, cy, facing);
            break;
        case 2:
            MarkMembersInHalfA(marks, cx, cy, facing);
            break;
        case 3:
            MarkMembersInHalfB(marks, cx, cy, facing);
            break;
        case 4:
            MarkMembersInQuarterB(marks, cx, cy, facing);
            break;
        case 5:
            MarkMembersInQuarterD(marks, cx, cy);
            break;
        case 6:
            MarkMembersInQuarterC(marks, cx, cy);
            break;
        default:
            MarkMembersInRadius(marks, cx, cy, GetReachRadiusSq(r, param));
            break;
        }
        return NarrowBy(working, marks, wanted);
    };
    constexpr int kFront = 0, kBehind = 1, kFrontHalf = 2, kBackHalf = 3, kSides = 4, kReach = 7;
    // Without TheCharacter every member-based code fails, while the random codes 1 to 3 still
    // roll.
    if (TheCharacter == nullptr && code >= 4 && code <= 31)
        return false;
    // Codes 4 to 17 come in pairs: the even code asks for a member in the region, the odd one for none.
    constexpr int kPairedRegions[] = {kFront, kBehind, kFrontHalf, kBackHalf, kReach};
    const bool pairAsksForOne = code % 2 == 0;
    // Example: code 9 gives (9 − 4) / 2 = 2, the front half, and being odd asks that no member be
    // there. Codes 12 and 13 use the reach circle.
    if (code >= 4 && code <= 13)
        return region(kPairedRegions[(code - 4) / 2], pairAsksForOne);
    // The reach circle must hold a member first. Then 14 and 15 test in front and 16 and 17
    // behind, among the members in reach only.
    if (code >= 14 && code <= 17)
        return region(kReach, true) && region(code <= 15 ? kFront : kBehind, pairAsksForOne);
    switch (code) {
    case 1:
    case 2:
    case 3:
        return RandomTest(code);
    case 18:
        return region(kReach, true) && region(kFrontHalf, true);
    case 19:
        return region(kReach, true) && region(kBackHalf, true);
    // Codes 20 to 23 ask that nobody be in reach, then for a member in the region. Since no
    // working member was in reach, the region test runs on the unchanged mask.
    case 20:
        return region(kReach, false) && region(kFront, true);
    case 21:
        return region(kReach, false) && region(kBehind, true);
    case 22:
        return region(kReach, false) && region(kFrontHalf, true);
    case 23:
        return region(kReach, false) && region(kBackHalf, true);
    case 24:
        // Only the direction the enemy faces is allowed; 25 allows left and right, 26 up and down,
        // 27 all four.
        return TestMembersInLine(r, working, param, 1u << facing, isAction);
    case 25:
        return TestMembersInLine(r, working, param, 0b0101u, isAction);
    case 26:
        return TestMembersInLine(r, working, param, 0b1010u, isAction);
    case 27:
        return TestMembersInLine(r, working, param, 0b1111u, isAction);
    case 28:
        return TestMembersOnDiagonal(r, working, param, isAction);
    case 29:
        return AnyMarkedMemberOffField(param, working);
    case 30:
        return region(kReach, true) && region(kSides, true);
    case 31:
        // Param bit 8 picks region 5 over 6, while the reach class in bits 0-2 still sizes the
        // circle.
        return region(kReach, true) && region((param & 8) ? 5 : 6, true);
    default:
        return true;
    }
}

bool CEnemyGroup::TestConditionB(int slot, int code, int param, Mask working, int candidateIndex)
{
    EnemyRecord& r = Records[slot];
    const int count = EnemyCount();
    const int actions = ActionCount(slot);
    // A parameter naming an action the kind does not have fails the test.
    const bool actionParam = param >= 0 && param < actions;
    // Counts the members that condition A left in the mask, which codes 10 and 11 compare with
    // param.
    auto maskCount = [&] { return working[0] + working[1] + working[2]; };
    // Some enemy that the status action's own target rule may choose can still take its class.
    auto statusAccepted = [&](int index) { return IsStatusActionTargetOpen(slot, ActionDefs[slot][index]); };
    switch (code) {
    case 1:
    case 2:
    case 3:
        return RandomTest(code);
    case 4:
        // A missing shot list counts as no shots at all.
        return TheEnemyShotList == nullptr || TheEnemyShotList->CountEnemyShots() == 0;
    case 5:
        return TheEnemyShotList == nullptr || !TheEnemyShotList->HasEnemyShotOfOwner(slot);
    // Param bit 0 is passed on with each of the 75, 50 and 30 percent thresholds.
    case 6:
        return IsSomeEnemyBelowHpPercent(75, (param & 1) != 0);
    case 7:
        return IsSomeEnemyBelowHpPercent(50, (param & 1) != 0);
    case 8:
        return IsSomeEnemyBelowHpPercent(30, (param & 1) != 0);
    case 9:
        return CountRevivableEnemies() >= param;
    case 10:
        return maskCount() <= param;
    case 11:
        return maskCount() >= param;
    case 12: {
        // Drops the working members before the first working member that is casting and keeps all
        // the ones after it, casting or not. A mask {1, 1, 1} with only member 1 casting becomes
        // {0, 1, 1}. With nobody casting, all are cleared and the test fails.
        int first = 0;
        while (first < 3 && !(working[first] && IsMemberCasting(first)))
            ++first;
        for (int m = 0; m < std::min(first, 3); ++m)
            working[m] = 0;
        return first < 3;
    }
    case 13:
        // Fails if any member still in the mask is casting; an empty mask passes.
        for (int m = 0; m < 3; ++m)
            if (working[m] && IsMemberCasting(m))
                return false;
        return true;
    case 14:
        return TheCharacter == nullptr || CountMembersInState2() == 0;
    case 15:
        return CountStandingEnemies() <= param;
    case 16:
        return CountStandingEnemies() >= param;
    case 17:
        return count <= param;
    case 18:
        return IsEnemyNearSideEdge(r);
    case 19:
        return IsEnemyNearAnyEdge(r, param);
    case 20:
        return actionParam && IsRevivableEnemyOfKind(ActionDefs[slot][param].TargetKindId);
    case 21:
        // Param 0 passes −1, and any other param passes the enemy's own slot.
        return AnyEnemyHasStatus(param == 0 ? -1 : slot);
    case 22: {
        if (param < 0 || param > 2)
            return false;
        Mask marks = {0, 0, 0};
        // Param 0 to 2 picks the mask; only standing members carrying a bit of it stay in working.
        for (int m = 0; m < 3; ++m)
            marks[m] = IsMemberUp(m) && (TheCharacter->members[m].effectBits & kMemberAilmentMasks[param]) ? 1 : 0;
        return IntersectTargetMask(working, marks);
    }
    case 23:
    case 24: {
        if (!actionParam || TheCharacter == nullptr)
            return false;
        const EnemyActionDef& def = ActionDefs[slot][param];
        if (def.GaugeMember < 0 || def.GaugeMember >= STOCK_COUNT)
            return false;
        // The gauge index comes from the named action. Code 23 passes when the stock reaches its
        // limit, 24 when it does not, and an index outside the stock fails both.
        const bool enough = TheCharacter->stock[def.GaugeMember] >= def.GaugeLimit;
        return code == 23 ? enough : !enough;
    }
    case 25:
        return actionParam && statusAccepted(param);
    case 26: {
        if (!actionParam || TheCharacter == nullptr)
            return false;
        // All three members start marked, and MarkMembersLackingFlags works on them with the
        // ailment's kind mask before working is narrowed.
        const std::uint32_t bits = GetShotKindMask(ActionDefs[slot][param].ShotAilment, 100, true);
        Mask marks = {1, 1, 1};
        MarkMembersLackingFlags(bits, marks);
        return IntersectTargetMask(working, marks);
    }
    case 27:
        // Param picks the effect bit through kConditionStatusBitTable.
        return param >= 0 && param <= 2 && r.Status.HasEffect(kConditionStatusBitTable[param]);
    case 28:
        return static_cast<int>(GetBits(r.FlagsD, FLAGS_D_PHASE_INDEX, 3)) == param;
    case 29:
        return CheckEnemyKindCondition(*this, slot, param);
    case 30:
        return NoSubShotOrEffect30(slot);
    case 31:
        return SubShotTest(param);
    case 32:
        return NoOtherEnemyRunningEffect(*this, slot, 23);
    case 33:
        return AnyEnemyHasStatus(param == 0 ? -1 : slot) && NoOtherEnemyRunningEffect(*this, slot, 24);
    case 34:
        return IsEnemyAtEdgeAhead(*this, slot, param);
    case 35: {
        const bool allOfItsKind = AreAllStandingOfKind(*this, KindOf(slot));
        return param == 0 ? allOfItsKind : !allOfItsKind;
    }
    case 36:
        // Passes when the candidate entry and the named action have the same start value.
        return actionParam && candidateIndex >= 0 && candidateIndex < ENEMY_MAX_ACTIONS &&
               r.ActionStarts[candidateIndex] == r.ActionStarts[param];
    case 37:
        return RecentlyKnockedBack(*this, slot, param);
    case 38:
        return CountRevivableEnemies() >= param && NoOtherEnemyRunningEffect(*this, slot, 25);
    case 39:
        // The threshold grows as HP falls. At 25 percent HP it is 75 × 32767 / 100 = 24575, so
        // draws below that pass; at full HP the threshold is 0.
        return GameRandom() < (100 - HpPercent(r.Hp, r.MaxHp)) * 32767 / 100;
    case 40:
        return actionParam && NoOtherEnemyRunningEffect(*this, slot, ActionDefs[slot][param].ActionType);
    case 41:
        return ShotSpeedSumBelow(*this, slot, param,
                                 TheEnemyShotList != nullptr ? TheEnemyShotList->SumSubShotSpeed() : 0.0f);
    case 42:
        // Both the all-moves cooldown and the named move's own cooldown must be 0.
        return param >= 0 && param < ENEMY_MAX_MOVES && r.MoveCooldownAll == 0 && r.MoveCooldown[param] == 0;
    case 43:
        return actionParam && statusAccepted(param) && IsStatusActionFree(slot, param);
    case 44:
        return IsEnemyNearCorner(r, param);
    case 45:
        // A missing TheCharacter counts as passing.
        return TheCharacter == nullptr || CountAliveMembers() <= param;
    default:
        return true;
    }
}

bool CEnemyGroup::EvaluateEnemyCondition(int slot, int codeA, int codeB, bool useAiTarget, int paramA, int paramB,
                                         bool isAction, int candidateIndex)
{
    EnemyRecord& r = Records[slot];
    // The stored mask is zeroed first, so a failed check leaves no targets recorded for the entry.
    std::uint8_t* stored = isAction ? r.ActionTargetMask : r.MoveTargetMask;
    std::fill(stored, stored + 3, std::uint8_t{0});
    Mask working = {1, 1, 1};
    // With useAiTarget (the entry's CondJoin), the mask starts from the single AI target instead
    // of all three members.
    if (useAiTarget) {
        working[0] = working[1] = working[2] = 0;
        working[GetAiTarget(slot)] = 1;
    }
    // ParamB is taken as a signed byte: 255 becomes −1, which is out of range for the codes that
    // name an action, so they fail.
    const auto signedB = static_cast<int>(static_cast<std::int8_t>(paramB));
    // Code 0 and codes outside the tables skip their test. A runs first, so B's mask codes (10 to
    // 13, 22, 26) see the members that A left.
    if (codeA >= 1 && codeA <= 31 && !TestConditionA(slot, codeA, paramA, working, isAction))
        return false;
    if (codeB >= 1 && codeB <= 45 && !TestConditionB(slot, codeB, signedB, working, candidateIndex))
        return false;
    // Only a pass stores the narrowed mask.
    std::copy(working, working + 3, stored);
    return true;
}
