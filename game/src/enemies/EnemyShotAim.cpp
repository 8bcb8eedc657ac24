/*
 * Implements the steering helpers that a shot's start, motion, edge reaction and action share.
 * Each aim first works out a heading from the shot's centre, which is its top-left corner plus
 * half the 16-pixel sprite, and writes Angle only when that heading exists. The member pickers
 * fall back to member 0 when there is no character object. The target member is chosen lazily
 * through ChooseEnemyShotTarget the first time anything asks for it. TurnToward is the only helper
 * that moves the heading gradually; every other aim replaces it outright.
 */
#include "enemies/EnemyShotAim.h"

#include <cmath>

#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemyShotMotion.h"
#include "party/PartyServices.h"

namespace shotaim {

namespace {

int RandomMember()
{
    // Falls back to member 0 when there is no character object.
    return TheCharacter != nullptr ? PickRandomAliveMember() : 0;
}

int NearestMember(const EnemyShotNode& node)
{
    return TheCharacter != nullptr ? FindNearestMember(CentreX(node), CentreY(node), -1) : 0;
}

} // namespace

bool RollChance(int chance)
{
    // Integer threshold. For example, chance 50 gives 50 × 32767 / 100 = 16383.
    return GameRandom() < chance * 32767 / 100;
}

float CentreX(const EnemyShotNode& node)
{
    return node.X + kCentreOffset;
}

float CentreY(const EnemyShotNode& node)
{
    return node.Y + kCentreOffset;
}

bool HeadingToMember(const EnemyShotNode& node, int member, bool checkDown, float& heading)
{
    // Rejects a missing character object and indices outside the party before any geometry is
    // done.
    if (TheCharacter == nullptr || member < 0 || member >= PARTY_MEMBER_COUNT)
        return false;
    return GetAngleToMember(heading, member, CentreX(node), CentreY(node), checkDown);
}

bool AimAtMember(EnemyShotNode& node, int member, bool checkDown)
{
    float heading = 0.0f;
    if (!HeadingToMember(node, member, checkDown, heading))
        return false;
    node.Angle = heading;
    return true;
}

bool AimAtNearestMember(EnemyShotNode& node)
{
    return AimAtMember(node, NearestMember(node), true);
}

bool AimAtRandomMember(EnemyShotNode& node)
{
    return AimAtMember(node, RandomMember(), true);
}

int TargetMember(EnemyShotNode& node)
{
    // The target is chosen lazily, only the first time something asks for it.
    if (!eshot::TargetChosen::IsSet(node.BitsB))
        ChooseEnemyShotTarget(node);
    return static_cast<int>(eshot::Target::Get(node.BitsB));
}

bool AimAtTarget(EnemyShotNode& node)
{
    return AimAtMember(node, TargetMember(node), true);
}

bool HeadingToEnemy(const EnemyShotNode& node, int slot, float& heading)
{
    // Slots at or beyond EnemySlotsInUse, or a missing enemy group, give no heading.
    if (TheEnemyGroup == nullptr || slot < 0 || slot >= EnemySlotsInUse())
        return false;
    return GetEnemyAngleTo(heading, slot, CentreX(node), CentreY(node));
}

bool AimAtEnemy(EnemyShotNode& node, int slot)
{
    float heading = 0.0f;
    if (!HeadingToEnemy(node, slot, heading))
        return false;
    node.Angle = heading;
    return true;
}

int OwnerSlot(const EnemyShotNode& node)
{
    return static_cast<int>(eshot::OwnerSlot::Get(node.BitsB));
}

bool AimAtOtherEnemy(EnemyShotNode& node)
{
    if (TheEnemyGroup == nullptr)
        return false;
    // Both -1 arguments mean no slot is excluded from the pick.
    return AimAtEnemy(node, PickOtherEnemy(-1, -1));
}

void TurnToward(EnemyShotNode& node, float goal, float rate)
{
    // Wrapping the gap makes the turn go the shorter way. For example, with Angle 3.0 and goal
    // -3.0 the gap wraps to about 0.283, so a rate of 0.1 moves the heading up to 3.1 rather than
    // down toward -3.0.
    const float gap = WrapHeading(goal - node.Angle);
    if (gap >= 0.0f)
        node.Angle = rate >= gap ? goal : node.Angle + rate;
    else
        node.Angle = rate >= -gap ? goal : node.Angle - rate;
    // Adding or subtracting the rate can push the heading past pi, so it is wrapped again.
    node.Angle = WrapHeading(node.Angle);
}

void TurnTowardTarget(EnemyShotNode& node)
{
    float heading = 0.0f;
    if (HeadingToMember(node, TargetMember(node), true, heading))
        TurnToward(node, heading, node.Turn);
}

} // namespace shotaim
