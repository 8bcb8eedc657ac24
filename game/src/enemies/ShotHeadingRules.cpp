/*
 * Sets the heading of an enemy shot that has just spawned on the field edge, picking a rule by
 * pattern number, and also gives mirrored headings and random headings in front of the enemy, both
 * keyed to the enemy's facing. Spawn points are sorted onto edge lines by exact comparison with
 * the edge coordinates. That class then indexes small tables of quarter-turn offsets, so a point
 * on no tested line uses the last entry. Aims at a member or at the field centre measure from the
 * shot's centre, taken as its top-left corner plus 8 on each axis.
 */
#include "enemies/ShotHeadingRules.h"

#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySteering.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/ShotSpawn.h"
#include "enemies/kinds/KindShotHooks.h"
#include "party/PartyServices.h"

namespace {

// The fixed angle that pattern 39 passes to CornerHeading as b.
constexpr float kCornerHeading = 1.0040007f;
// RandomHeadingInFront90 multiplies this by a step count of 1 to 256.
constexpr float kFront90Step = 0.006112048f;

// The order matters: EdgeOf's result indexes the kTerms and kTurns tables, and kOtherLine is entry
// 3.
enum Edge { kLeftLine, kTopLine, kRightLine, kOtherLine };

// The edge line a spawn point lies on, tested in the order left, top, right;
// anything else counts as the bottom line.
Edge EdgeOf(float x, float y)
{
    // This is exact float equality, so a point even slightly off an edge value falls through to
    // the next test.
    if (x == SHOT_EDGE_LEFT_X)
        return kLeftLine;
    if (y == SHOT_EDGE_TOP_Y)
        return kTopLine;
    if (x == SHOT_EDGE_RIGHT_X)
        return kRightLine;
    return kOtherLine;
}

// The heading that points straight into the field from an edge, less a quarter turn.
float EdgeTerm(float x, float y)
{
    // For example, a spawn on the top line adds -pi/2 and one on the right line adds -pi.
    constexpr float kTerms[4] = {0.0f, -BATTLE_PI / 2.0f, -BATTLE_PI, BATTLE_PI / 2.0f};
    return kTerms[EdgeOf(x, y)];
}

// The action's `Param` as whole degrees of one turn: a fixed heading.
int ParamDegrees(const CEnemyGroup& group, int slot)
{
    // The double modulo keeps a negative Param inside one turn. If DEGREES_PER_TURN were 360, a
    // Param of -30 would give (-30 + 360) % 360 = 330.
    return (group.RunningAction(slot).Param % DEGREES_PER_TURN + DEGREES_PER_TURN) % DEGREES_PER_TURN;
}

// The action's `Param` as a cone's width in degrees, all of it: a width past
// a full turn overlaps itself.
int ParamConeWidth(const CEnemyGroup& group, int slot)
{
    return group.RunningAction(slot).Param;
}

// A random cone of D degrees centred on `centre` degrees.
float ConeDegrees(int centre, int d)
{
    // Integer arithmetic gives centre - d/2 (truncated) plus draw*d/32768, which is 0 to d-1. For
    // example, centre 90 and d 30 give 75 to 104 degrees. A d of 0 gives the centre exactly.
    return static_cast<float>((2 * centre - d) / 2 + GameRandom() * d / 32768) * SHOT_DEGREE;
}

// The sign and offset of b are chosen by corner: top-left b, top-right -b, bottom-left pi-b. Any
// other point, including one on only a single edge, gets b-pi.
float CornerHeading(float b, float x, float y)
{
    const bool left = x == SHOT_EDGE_LEFT_X;
    const bool top = y == SHOT_EDGE_TOP_Y;
    if (left && top)
        return WrapHeading(b);
    if (top && x == SHOT_EDGE_RIGHT_X)
        return WrapHeading(-b);
    if (left && y == SHOT_EDGE_BOTTOM_Y)
        return WrapHeading(BATTLE_PI - b);
    return WrapHeading(b - BATTLE_PI);
}

float TurnFromEdge(float heading, float x, float y)
{
    // Indexed by edge: left turns by +pi/2, top by 0, right by -pi/2, and any other line by pi.
    constexpr float kTurns[4] = {BATTLE_PI / 2.0f, 0.0f, -BATTLE_PI / 2.0f, BATTLE_PI};
    return WrapHeading(heading + kTurns[EdgeOf(x, y)]);
}

float TowardsFieldCentre(float x, float y)
{
    const float dx = FIELD_CENTER_X - (x + 8.0f);
    const float dy = FIELD_CENTER_Y - (y + 8.0f);
    // A shot centred exactly on the field centre gets heading 0 instead of an angle from a zero
    // delta.
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f;
    return WrapHeadingOnce(AngleFromDelta(dx, dy));
}

// From the shot's centre to a member's, knocked out or not; the enemy's
// facing when the two centres meet.
float TowardsMemberFrom(const EnemyRecord& r, int member, float x, float y)
{
    // With no party loaded, the shot takes the enemy's facing direction.
    if (TheCharacter == nullptr)
        return GetDirectionAngle(FacingOf(r));
    const BattleMember& m = TheCharacter->members[member];
    const float dx = m.centerX - (x + 8.0f);
    const float dy = m.centerY - (y + 8.0f);
    if (dx == 0.0f && dy == 0.0f)
        return GetDirectionAngle(FacingOf(r));
    return WrapHeadingOnce(AngleFromDelta(dx, dy));
}

// Shot numbers take the members in turn (a kind's own offset may make them negative).
int MemberOf(int number)
{
    // For example, a number of -1 maps to the last member, PARTY_MEMBER_COUNT - 1.
    return (number % PARTY_MEMBER_COUNT + PARTY_MEMBER_COUNT) % PARTY_MEMBER_COUNT;
}

float MirrorUpDown(float h)
{
    // Keeps the sign of h: pi/4 becomes 3pi/4, and -pi/4 becomes -3pi/4.
    return h >= 0.0f ? BATTLE_PI - h : -BATTLE_PI - h;
}

float MirrorLeftRight(float h)
{
    return -h;
}

} // namespace

// m is the shot's number. Pattern 54 gives each shot the next member, while 69 divides by 4 first,
// so four consecutive shots share one member. Patterns not listed keep the heading unchanged.
float AdjustSpawnedShotHeading(CEnemyGroup& group, int slot, float heading, int pattern, float x, float y, int m)
{
    const EnemyRecord& r = group.Records[slot];
    switch (pattern) {
    case 36:
        return WrapHeading(static_cast<float>(ParamDegrees(group, slot)) * SHOT_DEGREE + EdgeTerm(x, y));
    case 37:
        return GetKindEdgeShotHeading(group, slot, x, y, heading);
    case 38:
        // A cone of Param degrees centred on 90, plus the edge term.
        return WrapHeading(ConeDegrees(90, ParamConeWidth(group, slot)) + EdgeTerm(x, y));
    case 39:
        return CornerHeading(kCornerHeading, x, y);
    case 40:
        return CornerHeading(static_cast<float>(ParamDegrees(group, slot)) * SHOT_DEGREE, x, y);
    case 41:
        return CornerHeading(ConeDegrees(45, ParamConeWidth(group, slot)), x, y);
    case 43:
    case 45:
        // Patterns 43 and 45 keep the incoming heading and only add the turn for the spawn's edge.
        return TurnFromEdge(heading, x, y);
    case 46:
        return TowardsFieldCentre(x, y);
    case 54:
        return TowardsMemberFrom(r, MemberOf(m), x, y);
    case 69:
        return TowardsMemberFrom(r, MemberOf(m / 4), x, y);
    default:
        return heading;
    }
}

// Returns false and leaves the heading untouched when it already equals that edge's fixed value.
// Otherwise it reflects the heading, wraps it and returns true.
bool MirrorEdgeShotHeading(float& heading, float x, float y)
{
    switch (EdgeOf(x, y)) {
    case kLeftLine:
        if (heading == BATTLE_PI / 2.0f)
            return false;
        heading = BATTLE_PI - heading;
        break;
    case kTopLine:
        if (heading == 0.0f)
            return false;
        heading = -heading;
        break;
    case kRightLine:
        if (heading == -BATTLE_PI / 2.0f)
            return false;
        heading = -(heading + BATTLE_PI);
        break;
    default:
        if (heading == -BATTLE_PI)
            return false;
        heading = -heading;
        break;
    }
    heading = WrapHeading(heading);
    return true;
}

// sideways is true for even facings. Modes 4 and 5 pick opposite mirrors by it, and any other mode
// only wraps.
float MirrorHeading(const CEnemyGroup& group, int slot, float heading, int mode)
{
    const bool sideways = FacingOf(group.Records[slot]) % 2 == 0;
    switch (mode) {
    case 1:
        heading = MirrorUpDown(heading);
        break;
    case 2:
        heading = MirrorLeftRight(heading);
        break;
    case 3:
        heading = MirrorLeftRight(MirrorUpDown(heading));
        break;
    case 4:
        heading = sideways ? MirrorLeftRight(heading) : MirrorUpDown(heading);
        break;
    case 5:
        heading = sideways ? MirrorUpDown(heading) : MirrorLeftRight(heading);
        break;
    default:
        break;
    }
    return WrapHeading(heading);
}

float RandomHeadingInFront90(const CEnemyGroup& group, int slot)
{
    constexpr float kTurns[4] = {BATTLE_PI / 4.0f, 7.0f * BATTLE_PI / 4.0f, 5.0f * BATTLE_PI / 4.0f,
                                 3.0f * BATTLE_PI / 4.0f};
    // GameRandom()/128 + 1 gives 1 to 256 steps, shifted by -pi and then turned by the facing's
    // table entry.
    const float share = static_cast<float>(GameRandom() / 128 + 1) * kFront90Step - BATTLE_PI;
    return WrapHeading(share + kTurns[FacingOf(group.Records[slot])]);
}

float RandomHeadingInFront180(const CEnemyGroup& group, int slot)
{
    constexpr float kTurns[4] = {0.0f, 3.0f * BATTLE_PI / 2.0f, BATTLE_PI, BATTLE_PI / 2.0f};
    // The draw/64 gives 0 to 511 steps of a 1024th of a turn, so the share spans just under half a
    // turn starting at -pi before the facing's turn is added.
    const float share = static_cast<float>(GameRandom() / 64) * (BATTLE_FULL_TURN / 1024.0f) - BATTLE_PI;
    return WrapHeading(share + kTurns[FacingOf(group.Records[slot])]);
}
