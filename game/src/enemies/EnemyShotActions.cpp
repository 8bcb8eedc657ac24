// A shot's timed action: after its chance roll it steers, retargets,
// toggles its acceleration or bursts into children, and counts how often
// it ran.
#include <algorithm>

#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "enemies/ChildShots.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemyShotAim.h"
#include "enemies/EnemyShotKindHooks.h"
#include "enemies/EnemyShotMotion.h"
#include "enemies/ShotPatternAngles.h"
#include "party/PartyServices.h"

namespace {

using namespace shotaim;

// What the action leaves behind.
enum class Outcome { Counted, NotCounted, Spent };

// Action 38 sets the speed to kAimedSpeed after its aim, and action 43 adds kSpeedBoost to the
// speed, capped at SHOT_TOP_SPEED.
constexpr float kAimedSpeed = 6.0f;
constexpr float kSpeedBoost = 2.0f;
// Motion values that actions 42 and 45 write into BitsA.
constexpr int kMotionStraight = 0;
constexpr int kMotionTurning = 8;

// These actions run even when the chance roll fails. Action 19 then uses the same chance for a
// second roll inside AimNearestOrWander. Action 20, a toggle, becomes 19 once its acceleration
// turns positive again.
bool RunsWithoutRoll(int action)
{
    return action == 19 || action == 20 || action == 51;
}

// For a toggle, RunEnemyShotAction flips the acceleration and runs the action one below it only
// when the new value is positive. For example, 3 runs 2 (reverse), 10 runs 9 (aim at nearest) and
// 34 runs 33 (aim at owner).
bool IsToggle(int action)
{
    switch (action) {
    case 3:
    case 5:
    case 7:
    case 10:
    case 12:
    case 14:
    case 16:
    case 18:
    case 20:
    case 22:
    case 24:
    case 26:
    case 34:
        return true;
    default:
        return false;
    }
}

// A burst hands the action number to SpawnChildShot and reports the shot as spent.
bool IsBurstAction(int action)
{
    return (action >= 27 && action <= 32) || action == 35 || action == 36 || action == 48;
}

void Reverse(EnemyShotNode& node)
{
    // Adds pi and wraps. For example, a heading of pi/4 becomes 5pi/4, which wraps to -3pi/4.
    node.Angle = WrapHeading(node.Angle + BATTLE_PI);
}

void TurnTowardNearest(EnemyShotNode& node)
{
    float heading = 0.0f;
    // With no character object the member is -1, so HeadingToMember fails and the heading stays as
    // it was. Otherwise the shot turns by at most its own Turn rate.
    const int member = TheCharacter != nullptr ? FindNearestMember(CentreX(node), CentreY(node), -1) : -1;
    if (HeadingToMember(node, member, true, heading))
        TurnToward(node, heading, node.Turn);
}

void SetTarget(EnemyShotNode& node, int member)
{
    // The clamp keeps the stored target a valid member index before it goes into the 2-bit field.
    eshot::Target::Set(node.BitsB, static_cast<std::uint32_t>(std::clamp(member, 0, PARTY_MEMBER_COUNT - 1)));
}

int IndexMember(const EnemyShotNode& node)
{
    // Gives a non-negative member from the shot's Index. For example, Index -1 gives ((-1 % 3) +
    // 3) % 3 = 2.
    return ((node.Index % 3) + 3) % 3;
}

Outcome Burst(EnemyShotNode& node, int action)
{
    // The child count and child row both come from BitsB.
    SpawnChildShot(node, static_cast<int>(eshot::ChildCount::Get(node.BitsB)), action,
                   static_cast<int>(eshot::ChildRow::Get(node.BitsB)));
    return Outcome::Spent;
}

// 40: two turns, one each way, then nothing.
Outcome TurnTwice(EnemyShotNode& node)
{
    // The count decides the step: at 0 the shot turns one way and at 1 it turns back. From 2 on
    // the action returns NotCounted, so the count stays at 2 and the action does nothing more.
    if (ActionCount(node) == 0)
        node.Angle = WrapHeading(node.Angle + node.Turn);
    else if (ActionCount(node) == 1)
        node.Angle = WrapHeading(node.Angle - node.Turn);
    else
        return Outcome::NotCounted;
    return Outcome::Counted;
}

// 42: a quarter turn that starts turning, then a quarter turn straight on.
Outcome QuarterTurns(EnemyShotNode& node)
{
    // Because the action returns NotCounted from 2 on, the count stays at 2 and the heading is
    // left alone after the second quarter turn.
    if (ActionCount(node) >= 2)
        return Outcome::NotCounted;
    if (ActionCount(node) == 1) {
        node.Angle = WrapHeading(node.Angle + BATTLE_PI / 2.0f);
        eshot::Motion::Set(node.BitsA, kMotionStraight);
    } else {
        node.Angle = WrapHeading(node.Angle + BATTLE_PI / 2.0f - node.Turn);
        eshot::Motion::Set(node.BitsA, kMotionTurning);
    }
    return Outcome::Counted;
}

void FlipAndReverse(EnemyShotNode& node)
{
    // Inverts the acceleration and also turns the heading through half a circle.
    node.Accel = -node.Accel;
    Reverse(node);
}

// A second roll: aimed at the nearest member when it passes, else anywhere.
void AimNearestOrWander(EnemyShotNode& node)
{
    // This is a second roll with the same chance. Action 19 reaches it even when the first roll
    // failed.
    if (RollChance(static_cast<int>(eshot::Chance::Get(node.BitsB))))
        AimAtNearestMember(node);
    else
        node.Angle = RandomHeading();
}

void AimAtIndexMemberFast(EnemyShotNode& node)
{
    // The aim may fail on a knocked-out member, but the speed is still set to 6.
    AimAtMember(node, IndexMember(node), true);
    node.Speed = kAimedSpeed;
}

// 41: only shots that aimed at a named member at their start aim at it again.
Outcome AimAtNamedMember(EnemyShotNode& node)
{
    // Only shots whose aim kind is one of the three named members qualify, and aim minus
    // SHOT_PATTERN_AIM_MEMBER0 gives member 0 to 2. checkDown is false, so a knocked-out member is
    // still aimed at.
    const int aim = static_cast<int>(eshot::AimKind::Get(node.BitsA));
    if (aim < SHOT_PATTERN_AIM_MEMBER0 || aim > SHOT_PATTERN_AIM_MEMBER2)
        return Outcome::NotCounted;
    AimAtMember(node, aim - SHOT_PATTERN_AIM_MEMBER0, false);
    return Outcome::Counted;
}

void AimNearestAndSpeedUp(EnemyShotNode& node)
{
    AimAtNearestMember(node);
    // For example, a speed of 5 becomes 7, unless SHOT_TOP_SPEED is lower.
    node.Speed = std::min(node.Speed + kSpeedBoost, SHOT_TOP_SPEED);
}

// 44: nothing the first time, a new heading (uncounted) every time after.
Outcome WanderAfterTheFirst(EnemyShotNode& node)
{
    // The first run only raises the count to 1. Every later run returns NotCounted, so the count
    // stays at 1 and the shot draws a new heading each time.
    if (ActionCount(node) == 0)
        return Outcome::Counted;
    node.Angle = RandomHeading();
    return Outcome::NotCounted;
}

void AimAtTargetStraight(EnemyShotNode& node)
{
    // The motion becomes straight whether or not the aim succeeded.
    AimAtTarget(node);
    eshot::Motion::Set(node.BitsA, kMotionStraight);
}

Outcome ByKind(EnemyShotNode& node)
{
    // Translates the kind hook's result. Any value other than the two named ones counts as
    // Counted.
    switch (RunShotKindAction(node)) {
    case SHOT_KIND_NOT_COUNTED:
        return Outcome::NotCounted;
    case SHOT_KIND_SPENT:
        return Outcome::Spent;
    default:
        return Outcome::Counted;
    }
}

// Burst actions are checked before the switch. Actions with no case fall through to Counted, so
// they still advance the 4-bit counter.
Outcome Apply(EnemyShotNode& node, int action)
{
    if (IsBurstAction(action))
        return Burst(node, action);
    switch (action) {
    case 1:
        node.Accel = -node.Accel;
        break;
    case 2:
        Reverse(node);
        break;
    case 4:
        // Negating the heading mirrors the shot's path across the horizontal axis.
        node.Angle = WrapHeading(-node.Angle);
        break;
    case 6:
        // Mirrors the path across the vertical axis. For example, pi/4 becomes 3pi/4, and -pi/4
        // becomes -pi - (-pi/4) = -3pi/4.
        node.Angle = WrapHeading(node.Angle <= 0.0f ? -BATTLE_PI - node.Angle : BATTLE_PI - node.Angle);
        break;
    case 8:
        FlipAndReverse(node);
        break;
    case 9:
        AimAtNearestMember(node);
        break;
    case 11:
        TurnTowardNearest(node);
        break;
    case 13:
        AimAtRandomMember(node);
        break;
    case 15:
        AimAtTarget(node);
        break;
    case 17:
        node.Angle = RandomHeading();
        break;
    case 19:
        AimNearestOrWander(node);
        break;
    case 21:
        // The target is a random living member, or member 0 when there is no character object.
        SetTarget(node, TheCharacter != nullptr ? PickRandomAliveMember() : 0);
        break;
    case 23:
        SetTarget(node, TheCharacter != nullptr ? FindNearestMember(CentreX(node), CentreY(node), -1) : 0);
        break;
    case 25:
        // Moves the target to the next member, going back to 0 after the last.
        SetTarget(node, (static_cast<int>(eshot::Target::Get(node.BitsB)) + 1) % PARTY_MEMBER_COUNT);
        break;
    case 33:
        // Aims back at the enemy in the shot's own owner slot.
        AimAtEnemy(node, OwnerSlot(node));
        break;
    case 37:
        node.Angle = WrapHeading(node.Angle + node.Turn);
        break;
    case 38:
        AimAtIndexMemberFast(node);
        break;
    case 39:
        AimAtOtherEnemy(node);
        break;
    case 40:
        return TurnTwice(node);
    case 41:
        return AimAtNamedMember(node);
    case 42:
        return QuarterTurns(node);
    case 43:
        AimNearestAndSpeedUp(node);
        break;
    case 44:
        return WanderAfterTheFirst(node);
    case 45:
        AimAtTargetStraight(node);
        break;
    case 46:
    case 51:
        return ByKind(node);
    case 47:
        // Inverts the turn rate, which mirrors later turning steps.
        node.Turn = -node.Turn;
        break;
    case 49:
        // Same aim as action 38, but without the speed change.
        AimAtMember(node, IndexMember(node), true);
        break;
    case 50:
        TurnTowardTarget(node);
        break;
    default:
        break;
    }
    return Outcome::Counted;
}

void Count(EnemyShotNode& node)
{
    // The count lives in 4 bits, so a count of 15 wraps to 0.
    eshot::ActionCount::Set(node.BitsD, (eshot::ActionCount::Get(node.BitsD) + 1) & 15u);
}

} // namespace

// Returns true only when the action leaves the shot spent, either through a burst or through the
// kind hook. A failed roll returns false without raising the count.
bool RunEnemyShotAction(EnemyShotNode& node)
{
    int action = static_cast<int>(eshot::Action::Get(node.BitsA));
    if (!RollChance(static_cast<int>(eshot::Chance::Get(node.BitsB))) && !RunsWithoutRoll(action))
        return false;
    // A toggle flips the acceleration; only the flip back to positive goes on
    // to the action below it.
    if (IsToggle(action)) {
        node.Accel = -node.Accel;
        // For example, with action 3 and Accel 0.5, the first run flips Accel to -0.5 and only
        // counts. The next run flips it back to 0.5 and reverses the heading. An Accel of 0 never
        // becomes positive, so the lower action never runs.
        if (node.Accel <= 0.0f) {
            Count(node);
            return false;
        }
        // Continues with the lower action's case.
        --action;
    }
    const Outcome outcome = Apply(node, action);
    // Counted and Spent both advance the action counter; NotCounted leaves it unchanged.
    if (outcome != Outcome::NotCounted)
        Count(node);
    return outcome == Outcome::Spent;
}
