// Which members stand in an enemy's line of fire, and which enemies and
// enemy shots crowd a member.
#include "battle/BattleTouch.h"
#include "battle/TouchBoxes.h"
#include "battle/TouchRoles.h"
#include "core/GameConstants.h"
#include "enemies/EnemyServices.h"
#include "party/PartyServices.h"

// Squared distances, since callers compare them with DistanceSquared and not with a plain
// distance. Entry 0 is a radius of 64 (4096 = 64 × 64) and entry 5 a radius of 384; `rangeIndex`
// picks the entry.
const double TouchRangeTable[TOUCH_RANGES] = {
    4096.0, 9216.0, 16384.0, 36864.0, 65536.0, 147456.0, FAR_DISTANCE_SQUARED};

namespace {

// Used as both the enemy margin and the shot margin when the third member's strike readiness is
// tested.
constexpr float kStrikeMargin = 8.0f;

// Worked in double from the member's centre. For a centre at (100, 100) and a point at (160, 100)
// it gives 3600, which is under 4096, so the member is within range index 0.
double DistanceSquared(const BattleMember& m, float px, float py)
{
    const double dx = static_cast<double>(m.centerX) - px;
    const double dy = static_cast<double>(m.centerY) - py;
    return dx * dx + dy * dy;
}

// One axis of a box: its low and high edges.
struct BoxAxis {
    float TouchBox::*low;
    float TouchBox::*high;
};
constexpr BoxAxis kAcross{&TouchBox::left, &TouchBox::right};
constexpr BoxAxis kDownward{&TouchBox::top, &TouchBox::bottom};

// Marks each standing member within the range of the point whose foot box
// overlaps the span strictly along the axis; answers how many.
int MarkMembersAcrossSpan(float from, float to, const BoxAxis& axis, float px, float py, int rangeIndex,
                          bool marks[PARTY_MEMBER_COUNT])
{
    int marked = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const BattleMember& member = TheCharacter->members[m];
        // A member must be strictly inside the range, so one at exactly the range's distance is
        // skipped. Members that are down are never marked.
        if (member.IsDown() || !(TouchRangeTable[rangeIndex] > DistanceSquared(member, px, py)))
            continue;
        const TouchBox foot = FootBox(member);
        // The overlap is strict: a foot box from 10 to 20 and a span from 20 to 30 only share an
        // edge, so that member is not marked.
        if (foot.*axis.high > from && to > foot.*axis.low) {
            marks[m] = true;
            ++marked;
        }
    }
    return marked;
}

} // namespace

// The span is the middle half of the body box about the enemy's horizontal centre. With Width 64,
// BodyBox.left 8, BodyBox.right 56 and PosX 100, `from` is 132 − 12 = 120 and `to` is 132 + 12 =
// 144. `out` is only written when a member was marked.
bool CBattleTouch::FindTargetsAlignedX(int enemy, float px, float py, int rangeIndex, int& out)
{
    const EnemyRecord& r = TheEnemyGroup->Records[enemy];
    const float h = r.Width / 2.0f;
    const float from = r.PosX + h - (h - r.BodyBox.left) / 2.0f;
    const float to = r.PosX + h + (r.BodyBox.right - h) / 2.0f;
    bool marks[3] = {};
    const int marked = MarkMembersAcrossSpan(from, to, kAcross, px, py, rangeIndex, marks);
    if (marked != 0)
        out = ChooseAlignedTarget(px, py, marked, marks);
    return marked != 0;
}

// Unlike the horizontal test, the vertical span is the whole height of the body box.
bool CBattleTouch::FindTargetsAlignedY(int enemy, float px, float py, int rangeIndex, int& out)
{
    const EnemyRecord& r = TheEnemyGroup->Records[enemy];
    const float from = r.PosY + r.BodyBox.top;
    const float to = r.PosY + r.BodyBox.bottom;
    bool marks[3] = {};
    const int marked = MarkMembersAcrossSpan(from, to, kDownward, px, py, rangeIndex, marks);
    if (marked != 0)
        out = ChooseAlignedTarget(px, py, marked, marks);
    return marked != 0;
}

// With one mark, that member is chosen directly. With two marks, the index of the one unmarked
// member goes to FindNearestMember. With three marks, -1 is passed.
int CBattleTouch::ChooseAlignedTarget(float px, float py, int markCount, const bool marks[3])
{
    if (markCount == 1) {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (marks[m])
                return m;
    }
    int unmarked = -1;
    if (markCount == 2)
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (!marks[m])
                unmarked = m;
    return FindNearestMember(px, py, unmarked);
}

// The down check gates only the enemy loop; shots are tested against the grown body box whether or
// not the member is down.
bool CBattleTouch::IsMemberNearEnemy(int member, float enemyMargin, float shotMargin)
{
    const BattleMember& m = TheCharacter->members[member];
    const TouchBox foot = Grown(FootBox(m), enemyMargin);
    for (int enemy = 0; enemy < TheEnemyGroup->EnemyCount(); ++enemy) {
        const EnemyRecord& r = TheEnemyGroup->Records[enemy];
        if (EnemyIsVisibleOnField(r) && !m.IsDown() && BoxesTouch(EnemyBodyBox(r), foot))
            return true;
    }
    const TouchBox body = Grown(BodyBox(m), shotMargin);
    for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next)
        if (EnemyShotIsLive(*s) && BoxesTouch(EnemyShotBox(*s), body))
            return true;
    return false;
}

// The answer is 0 when nothing touches the point. It is 1 as soon as a touching enemy moved since
// its previous position, or a touching shot has any velocity. It is 2 when only still enemies or
// still shots touch. `excluded` skips one enemy slot, and `harmfulOnly` also skips enemies with no
// kind or with a HarmfulTouch of 0.
int CBattleTouch::IsMemberNearEnemyEx(float x, float y, float enemyMargin, float shotMargin, int excluded,
                                      bool harmfulOnly)
{
    int result = 0;
    const TouchBox foot = Grown(FootBoxAt(x, y), enemyMargin);
    for (int enemy = 0; enemy < TheEnemyGroup->EnemyCount(); ++enemy) {
        const EnemyRecord& r = TheEnemyGroup->Records[enemy];
        if (!EnemyIsVisibleOnField(r) || enemy == excluded)
            continue;
        if (harmfulOnly && (KindOfSlot(enemy) == nullptr || KindOfSlot(enemy)->HarmfulTouch == 0))
            continue;
        if (!BoxesTouch(EnemyBodyBox(r), foot))
            continue;
        if (r.PosX != r.PrevX || r.PosY != r.PrevY)
            return 1;
        result = 2;
    }
    const TouchBox body = Grown(BodyBoxAt(x, y), shotMargin);
    for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next) {
        if (!EnemyShotIsLive(*s) || !BoxesTouch(EnemyShotBox(*s), body))
            continue;
        if (s->VelX != 0.0f || s->VelY != 0.0f)
            return 1;
        result = 2;
    }
    return result;
}

// The cheap stat and effect checks come first, so the touch scans run only for a member with
// enough ST who is neither sealed nor stopped.
bool CBattleTouch::IsThirdMemberStrikeReady()
{
    const CCharacter& party = *TheCharacter;
    return party.st[THIRD_MEMBER] >= STRIKE_ST && !party.HasEffect(THIRD_MEMBER, EFFECT_SKILL_SEAL) &&
           !party.HasEffect(THIRD_MEMBER, EFFECT_STOP) && IsMemberNearEnemy(THIRD_MEMBER, kStrikeMargin, kStrikeMargin);
}
