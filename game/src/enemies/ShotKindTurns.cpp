// Kind shot behaviours that turn, speed up or re-aim the shot at each of
// its actions.
#include <cmath>

#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyShotAim.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/ShotKindBehaviours.h"
#include "party/PartyServices.h"

using namespace shotaim;

namespace shotkind {

namespace {

// Y that the spray shots are moved to.
constexpr float kFieldBottomY = 463.0f;
// Top-left position of a shot centred at the field centre, which is used by AroundTheCentre.
constexpr float kFieldCentreShotX = 312.0f;
constexpr float kFieldCentreShotY = 272.0f;

bool CoinFlip()
{
    return GameRandom() < 16384;
}

} // namespace

// Adds 2 to the speed on every call, with no cap.
ShotKindResult AimAndSpeedUp(EnemyShotNode& node)
{
    AimAtTarget(node);
    node.Speed += 2.0f;
    return SHOT_KIND_COUNTED;
}

ShotKindResult OneOfFour(EnemyShotNode& node)
{
    // Gives four equal cases from 0 to 3. Case 0 bursts 6 children with code 30. Case 2 turns the
    // heading by a quarter turn less one Turn step and switches to motion 8.
    switch (GameRandom() >> 13) {
    case 0:
        return BurstShot(node, 6, 30, 0);
    case 1:
        node.Speed = 4.0f;
        AimAtRandomMember(node);
        break;
    case 2:
        node.Turn = 0.0125f;
        node.Angle = WrapHeading(node.Angle + BATTLE_PI / 2.0f - 0.0125f);
        SetMotion(node, 8);
        break;
    default:
        node.Speed = 5.0f;
        node.Angle = RandomHeading();
        break;
    }
    return SHOT_KIND_COUNTED;
}

ShotKindResult SprayUpFromTheBottom(EnemyShotNode& node)
{
    node.Y = kFieldBottomY;
    // Fixed base angle plus 0 to 1023 small steps from draw>>5.
    node.Angle = 1.8221238f + static_cast<float>(GameRandom() >> 5) * 0.0025770878f;
    return SHOT_KIND_COUNTED;
}

ShotKindResult OneOfEight(EnemyShotNode& node)
{
    // Gives 0 to 7: values 0 to 2 aim, 3 to 5 set edge mode 1, 6 bursts and 7 does nothing. That
    // makes the chances 3/8, 3/8, 1/8 and 1/8.
    const int r = GameRandom() >> 12;
    if (r <= 2) {
        AimAtMember(node, node.Index % PARTY_MEMBER_COUNT, true);
        node.Speed = 6.0f;
    } else if (r <= 5) {
        eshot::EdgeMode::Set(node.BitsA, 1);
        node.Speed = 5.0f;
    } else if (r == 6) {
        return BurstShot(node, 8, 30, 9);
    }
    return SHOT_KIND_COUNTED;
}

ShotKindResult AimAtIndexMember(EnemyShotNode& node)
{
    AimAtMember(node, node.Index % PARTY_MEMBER_COUNT, true);
    node.Speed = 6.5f;
    SetMotion(node, 0);
    return SHOT_KIND_COUNTED;
}

ShotKindResult AroundTheCentre(EnemyShotNode& node)
{
    if (ShotVariant(node) == 0) {
        node.X = kFieldCentreShotX;
        node.Y = kFieldCentreShotY;
        // Indices 0 to 3 give -pi, -pi/2, 0 and pi/2.
        node.Angle = static_cast<float>(node.Index % 4) * BATTLE_PI / 2.0f - BATTLE_PI;
    } else if (ActionCount(node) == 0) {
        node.Angle = WrapHeading(node.Angle + BATTLE_PI / 2.0f - node.Turn);
        SetMotion(node, 8);
    } else if (ActionCount(node) == 3) {
        node.Angle = WrapHeading(node.Angle + BATTLE_PI / 2.0f);
        SetMotion(node, 0);
    }
    return SHOT_KIND_COUNTED;
}

ShotKindResult TwistByIndex(EnemyShotNode& node)
{
    // There is no wrap here. Odd indices turn one way and even indices turn the other.
    node.Angle += node.Index % 2 != 0 ? -node.Turn : node.Turn;
    return SHOT_KIND_COUNTED;
}

ShotKindResult SwingBack(EnemyShotNode& node)
{
    // The sign flips on every call, and only calls that leave Accel non-negative re-aim. An Accel
    // of 0 re-aims on every call.
    node.Accel = -node.Accel;
    if (node.Accel < 0.0f)
        return SHOT_KIND_COUNTED;
    const float x = CentreX(node);
    const float y = CentreY(node);
    double enemyDistance = 0.0;
    const int enemy = TheEnemyGroup != nullptr ? NearestEnemyToPoint(*TheEnemyGroup, x, y, enemyDistance) : -1;
    double memberDistance = MEMBER_SEARCH_BOUND;
    const int member = TheCharacter != nullptr ? FindNearestMemberDist(memberDistance, x, y) : -1;
    // The enemy is chosen only when it is found and strictly nearer. Otherwise the nearest member
    // is chosen.
    if (enemy >= 0 && enemyDistance < memberDistance)
        AimAtEnemy(node, enemy);
    else if (member >= 0)
        AimAtMember(node, member, true);
    return SHOT_KIND_COUNTED;
}

ShotKindResult FastAtTarget(EnemyShotNode& node)
{
    node.Speed = 6.0f;
    AimAtTarget(node);
    return SHOT_KIND_COUNTED;
}

ShotKindResult RandomDiagonal(EnemyShotNode& node)
{
    // Values 0 to 3 give -3pi/4, -pi/4, pi/4 and 3pi/4.
    node.Angle = static_cast<float>(GameRandom() >> 13) * BATTLE_PI / 2.0f - 3.0f * BATTLE_PI / 4.0f;
    return SHOT_KIND_COUNTED;
}

ShotKindResult AlongTheAxes(EnemyShotNode& node)
{
    // Odd indices take -pi or 0 at 3.125. Even indices take plus or minus pi/2 at 5.
    if (node.Index % 2 != 0) {
        node.Speed = 3.125f;
        node.Angle = CoinFlip() ? -BATTLE_PI : 0.0f;
    } else {
        node.Speed = 5.0f;
        node.Angle = CoinFlip() ? -BATTLE_PI / 2.0f : BATTLE_PI / 2.0f;
    }
    return SHOT_KIND_COUNTED;
}

ShotKindResult ByVariant162(EnemyShotNode& node)
{
    switch (ShotVariant(node)) {
    case 0:
        node.Speed = 4.5f;
        // Index % 3 cycles through reverse, random heading and aim at the target.
        if (node.Index % 3 == 0)
            node.Angle = WrapHeading(node.Angle + BATTLE_PI);
        else if (node.Index % 3 == 1)
            node.Angle = RandomHeading();
        else
            AimAtTarget(node);
        break;
    case 1: {
        // A Period of 0 always takes the even branch, which is motion 0 at speed 4.
        const bool odd = node.Period != 0 && (node.Age / node.Period) % 2 != 0;
        SetMotion(node, odd ? 6 : 0);
        node.Speed = odd ? 2.0f : 4.0f;
        break;
    }
    case 2:
        // Steps of pi/8 per pair of indices, with odd indices pointing the opposite way. For
        // example, index 5 gives 2pi/8 - pi = -3pi/4.
        node.Angle = static_cast<float>(node.Index / 2) * BATTLE_PI / 8.0f;
        if (node.Index % 2 != 0)
            node.Angle -= BATTLE_PI;
        node.Angle = WrapHeading(node.Angle);
        break;
    default:
        break;
    }
    return SHOT_KIND_COUNTED;
}

ShotKindResult StoredHeading(EnemyShotNode& node)
{
    constexpr float kSpeeds[4] = {6.0f, 4.0f, 3.25f, 6.0f};
    // The & 3 keeps any variant inside the four speeds.
    node.Speed = kSpeeds[ShotVariant(node) & 3];
    node.Angle = node.Turn;
    return SHOT_KIND_COUNTED;
}

} // namespace shotkind
