// A member's walk towards the stand-off point beside its target: one axis
// first, around standing obstacles, pausing before moving ones, and after
// three fruitless tries in a frame the target is given up.
#include <cmath>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "enemies/EnemyServices.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MemberApproach.h"
#include "party/MemberThinking.h"
#include "party/MemberThinkingTable.h"
#include "party/PartyBattle.h"
#include "party/PartyServices.h"

namespace {

// AxisStep rounds any step of at most 1/1024 px to zero. This matters because StepMemberApproach
// treats zero velocity as a fruitless try.
constexpr float kNoMove = 1.0f / 1024.0f;
constexpr float kApproachCell = 32.0f;
// The last x and y the member's 32 px cell may take. The slide turn and StopAtFieldEdge compare
// the position to these values and to FIELD_TOP/FIELD_LEFT by exact equality.
constexpr float kRightMost = FIELD_RIGHT - 1.0f - kApproachCell;
constexpr float kBottomMost = FIELD_BOTTOM - 1.0f - kApproachCell;
// Indices into standOff and the values kept in ApproachSide and SlideSubDirection. The even values
// are horizontal sides and the odd values are vertical sides.
enum Side { kMemberApproachLeft = 0, kMemberApproachUp = 1, kMemberApproachRight = 2, kMemberApproachDown = 3 };

// The step along one axis that brings the distance to the target to its margin.
float AxisStep(float own, float target, float lowMargin, float highMargin, float speed)
{
    // d > 0 is measured against highMargin and d <= 0 against lowMargin. Example: own 100, target
    // 160, highMargin 40, speed 3 gives d = 60 and a step of min(3, 20) = 3. With d = 38 the step
    // is -min(3, 2) = -2, so the member backs off. At d = 0 the step is +min(speed, lowMargin).
    const float d = target - own;
    float step = 0.0f;
    if (d > 0.0f) {
        if (d > highMargin)
            step = std::fmin(speed, d - highMargin);
        else if (highMargin > d)
            step = -std::fmin(speed, highMargin - d);
    } else {
        if (-d > lowMargin)
            step = -std::fmin(speed, -d - lowMargin);
        else if (lowMargin > -d)
            step = std::fmin(speed, lowMargin + d);
    }
    return std::fabs(step) <= kNoMove ? 0.0f : step;
}

// Returns the touch query's result as it stands. TryStep reads 0 as free, 1 as a reason to pause,
// and any other value as obstacles to slide around.
int Blocked(int member, float dx, float dy)
{
    const BattleMember& record = TheCharacter->members[member];
    return TheBattleTouch->IsMemberNearEnemyEx(record.x + dx, record.y + dy, MemberCrowdMarginX(member),
                                               MemberCrowdMarginY(member),
                                               static_cast<int>(TargetEnemy::Get(record.flags)), false);
}

// One try of the step; true when it settled the frame (a pause began).
bool TryStep(int member, float ownX, float ownY, float targetX, float targetY)
{
    BattleMember& record = TheCharacter->members[member];
    const float speed = GetMemberWalkSpeed(member);
    // The approach axis decides which velocity is "along" and which is "across". Both are
    // references, so the writes below land in velX and velY directly.
    const bool horizontal = HorizontalApproach::IsSet(record.flags);
    float& along = horizontal ? record.velX : record.velY;
    float& across = horizontal ? record.velY : record.velX;
    along = horizontal ? AxisStep(ownX, targetX, record.standOff[kMemberApproachLeft],
                                  record.standOff[kMemberApproachRight], speed)
                       : AxisStep(ownY, targetY, record.standOff[kMemberApproachUp],
                                  record.standOff[kMemberApproachDown], speed);
    // Across is zeroed before the ahead test, so that test checks the main-axis step alone.
    across = 0.0f;
    const int ahead = horizontal ? Blocked(member, along, 0.0f) : Blocked(member, 0.0f, along);
    // When the way ahead is free, the cross-axis step is added, but it is dropped again if the
    // combined diagonal move would be blocked. Returning false lets the caller judge the frame by
    // the velocity left.
    if (ahead == 0) {
        across = horizontal ? AxisStep(ownY, targetY, record.standOff[kMemberApproachUp],
                                       record.standOff[kMemberApproachDown], speed)
                            : AxisStep(ownX, targetX, record.standOff[kMemberApproachLeft],
                                       record.standOff[kMemberApproachRight], speed);
        if (Blocked(member, record.velX, record.velY) != 0)
            across = 0.0f;
        return false;
    }
    // A result of 1 starts a pause of MEMBER_APPROACH_PAUSE frames, clears ApproachActive and
    // stops the member. Returning true keeps StepMemberApproach from running the retry ladder.
    if (ahead == 1) {
        ApproachPause::Set(record.flags2, MEMBER_APPROACH_PAUSE);
        ApproachActive::Clear(record.flags);
        record.velX = record.velY = 0.0f;
        return true;
    }
    // Only standing things in the way: slide around them, turning at the field's edge.
    std::uint32_t sub = SlideSubDirection::Get(record.flags);
    // The sub-direction flips when the member already stands on the field edge it would slide
    // into. Example: on a horizontal approach at y == FIELD_TOP, a sub-direction of Up turns to
    // Down.
    if (horizontal) {
        if (record.y == FIELD_TOP && sub == kMemberApproachUp)
            sub = kMemberApproachDown;
        else if (record.y == kBottomMost && sub == kMemberApproachDown)
            sub = kMemberApproachUp;
    } else {
        if (record.x == FIELD_LEFT && sub == kMemberApproachLeft)
            sub = kMemberApproachRight;
        else if (record.x == kRightMost && sub == kMemberApproachRight)
            sub = kMemberApproachLeft;
    }
    SlideSubDirection::Set(record.flags, sub);
    // Up and Left slide at -speed, and Right and Down slide at +speed.
    across = (sub == kMemberApproachUp || sub == kMemberApproachLeft) ? -speed : speed;
    const int sideways = horizontal ? Blocked(member, 0.0f, across) : Blocked(member, across, 0.0f);
    // If the slide is blocked too, the main axis steps back against its previous sign; a zero
    // "along" counts as positive and gives -speed. Otherwise the member only slides, with no
    // main-axis motion this frame.
    along = sideways != 0 ? (along >= 0.0f ? -speed : speed) : 0.0f;
    return false;
}

} // namespace

// Member 2's margins shrink to MEMBER2_NARROW_MARGIN while at least
// MEMBER2_SHOTS_FOR_NARROW_MARGINS of its narrow-magic shots exist. Every other case uses the
// per-member table; MemberCrowdMarginY follows the same rule.
float MemberCrowdMarginX(int member)
{
    if (member == 2 && TheCharaShot != nullptr &&
        TheCharaShot->CountMagicShotsOfSubtype(MEMBER2_NARROW_MAGIC) >= MEMBER2_SHOTS_FOR_NARROW_MARGINS)
        return MEMBER2_NARROW_MARGIN;
    return MEMBER_CROWD_MARGIN_X[member];
}

float MemberCrowdMarginY(int member)
{
    if (member == 2 && TheCharaShot != nullptr &&
        TheCharaShot->CountMagicShotsOfSubtype(MEMBER2_NARROW_MAGIC) >= MEMBER2_SHOTS_FOR_NARROW_MARGINS)
        return MEMBER2_NARROW_MARGIN;
    return MEMBER_CROWD_MARGIN_Y[member];
}

void ClearApproachRetry(int member)
{
    ApproachRetry::Clear(TheCharacter->members[member].flags2);
}

// The side is chosen toward the target on the approach axis, and the starting slide direction
// toward it on the other axis. Equal coordinates give Left or Up.
void SetApproachAxis(int member, bool horizontal, float ownX, float ownY, float targetX, float targetY)
{
    std::uint32_t& flags = TheCharacter->members[member].flags;
    HorizontalApproach::Set(flags, horizontal ? 1u : 0u);
    if (horizontal) {
        ApproachSide::Set(flags, targetX > ownX ? kMemberApproachRight : kMemberApproachLeft);
        SlideSubDirection::Set(flags, targetY > ownY ? kMemberApproachDown : kMemberApproachUp);
    } else {
        ApproachSide::Set(flags, targetY > ownY ? kMemberApproachDown : kMemberApproachUp);
        SlideSubDirection::Set(flags, targetX > ownX ? kMemberApproachRight : kMemberApproachLeft);
    }
}

// All four margins are zeroed, then only the two on the current axis are set, so the margins must
// be recomputed after the axis changes. Example: Width 40, box.right 36 and extra 0 give a left
// margin of 13 + 16 = 29. Without a present target all four stay 0.
void SetStandOffMargins(int member, int enemy)
{
    BattleMember& record = TheCharacter->members[member];
    const EnemyRecord* target = PresentEnemy(enemy);
    for (float& margin : record.standOff)
        margin = 0.0f;
    if (target == nullptr)
        return;
    const float extra = MEMBER_STAND_OFF_EXTRA[member];
    const EnemyBox& box = target->BodyBox;
    if (HorizontalApproach::IsSet(record.flags)) {
        record.standOff[kMemberApproachLeft] = 13.0f + (box.right - target->Width / 2.0f) + extra;
        record.standOff[kMemberApproachRight] = 13.0f + (target->Width / 2.0f - box.left) + extra;
    } else {
        record.standOff[kMemberApproachUp] = 7.0f + (box.bottom - target->Height / 2.0f) + extra;
        record.standOff[kMemberApproachDown] = 6.0f + (target->Height / 2.0f - box.top) + extra;
    }
}

// While the pause counter is nonzero, each call only counts it down by one and moves nothing.
void StepMemberApproach(int member, float ownX, float ownY, float targetX, float targetY)
{
    BattleMember& record = TheCharacter->members[member];
    if (ApproachPause::IsSet(record.flags2)) {
        ApproachPause::Set(record.flags2, ApproachPause::Get(record.flags2) - 1);
        return;
    }
    ApproachActive::Set(record.flags, 1);
    // A frame is settled when a pause began or any velocity is left; otherwise the retry ladder
    // runs.
    if (TryStep(member, ownX, ownY, targetX, targetY) || record.velX != 0.0f || record.velY != 0.0f)
        return;
    // Each stage advances ApproachRetry before recursing, so one frame makes at most three tries.
    // The stages are: swap the axis and recompute the margins, then drop all margins to zero, then
    // mark MEMBER_RETRY_DROP. Any value above 2 does nothing until ClearApproachRetry or an action
    // clear resets it.
    switch (ApproachRetry::Get(record.flags2)) {
    case 0:
        SetApproachAxis(member, !HorizontalApproach::IsSet(record.flags), ownX, ownY, targetX, targetY);
        SetStandOffMargins(member, static_cast<int>(TargetEnemy::Get(record.flags)));
        ApproachRetry::Set(record.flags2, 1);
        StepMemberApproach(member, ownX, ownY, targetX, targetY);
        break;
    case 1:
        for (float& margin : record.standOff)
            margin = 0.0f;
        ApproachRetry::Set(record.flags2, 2);
        StepMemberApproach(member, ownX, ownY, targetX, targetY);
        break;
    case 2:
        ApproachRetry::Set(record.flags2, MEMBER_RETRY_DROP);
        break;
    default:
        break;
    }
}

// Only a velocity pushing outward while the member sits exactly on that edge is cancelled;
// movement back into the field is kept.
void StopAtFieldEdge(int member)
{
    BattleMember& record = TheCharacter->members[member];
    if ((record.velY < 0.0f && record.y == FIELD_TOP) || (record.velY > 0.0f && record.y == kBottomMost))
        record.velY = 0.0f;
    if ((record.velX < 0.0f && record.x == FIELD_LEFT) || (record.velX > 0.0f && record.x == kRightMost))
        record.velX = 0.0f;
}

// Facing turns to ApproachSide only when the velocity goes that way by more than 1 px per frame.
// Slow steps and sideways slides keep the old facing.
void FaceMovementSide(int member)
{
    BattleMember& record = TheCharacter->members[member];
    const int side = static_cast<int>(ApproachSide::Get(record.flags));
    const bool moves =
        (side == kMemberApproachLeft && record.velX < -1.0f) || (side == kMemberApproachUp && record.velY < -1.0f) ||
        (side == kMemberApproachRight && record.velX > 1.0f) || (side == kMemberApproachDown && record.velY > 1.0f);
    if (!moves)
        return;
    FacingField::Set(record.state, static_cast<std::uint32_t>(side));
    FacingSetThisFrame::Set(record.flags, 1);
}
