// Whole-frame kind movements that follow a member: lined up vertically,
// towards the party's centre, onto its row or column, round it, and a
// four-step stalk.
#include <algorithm>
#include <cmath>

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "battle/BattleServices.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySteering.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/ShotHeadingRules.h"
#include "enemies/kinds/KindMoves.h"
#include "party/PartyServices.h"

using namespace kindmove;

namespace {

// Bit of the move's Param that, on the first frame, keeps an up or down facing as the walk
// direction instead of tossing a coin for it.
constexpr int kKeepFacingBit = 8;
// The low three bits of Param pick the touch range that TrackMemberVertically searches for a
// member on its row; a value of TOUCH_RANGES or more skips the search.
constexpr int kAlignRangeMask = 7;
// Set in FlagsG at each period step of CircleMember and cleared while the chosen member is down;
// while it is clear the enemy stands still.
constexpr std::uint32_t FLAGS_G_CIRCLING = 1u << 16;
// Bit position in FlagsG of FourStepStalk's current step, 0 to 3.
constexpr int FLAGS_G_STALK_STEP = 10; // 2 bits
// Added to half the enemy's larger side to give the orbit radius: a 32 by 48 enemy circles at 24 +
// 48 = 72.
constexpr float kCircleGap = 16.0f + 32.0f;

// With a period of 30, a step starts on frames 0, 30, 60 and so on; with a period of 0, only frame
// 0 starts one.
bool StepStarts(const EnemyRecord& r, const EnemyMoveDef& def)
{
    return def.Period != 0 ? r.MoveFrame % def.Period == 0 : r.MoveFrame == 0;
}

// Takes the group's target for `rule`, folds it into the party with a modulo and stores it in
// FlagsC, so later frames read it back through ChosenMember.
int ChooseMember(CEnemyGroup& group, int slot, int rule)
{
    EnemyRecord& r = group.Records[slot];
    const int member = group.GetMoveTargetMember(slot, rule) % PARTY_MEMBER_COUNT;
    SetBits(r.FlagsC, FLAGS_C_MOVE_MEMBER, 2, static_cast<std::uint32_t>(member));
    return member;
}

int ChosenMember(const EnemyRecord& r)
{
    // The modulo keeps the index inside the members array even when the two stored bits exceed the
    // party size.
    return static_cast<int>(GetBits(r.FlagsC, FLAGS_C_MOVE_MEMBER, 2)) % PARTY_MEMBER_COUNT;
}

void Stand(EnemyRecord& r)
{
    r.MoveX = 0.0f;
    r.MoveY = 0.0f;
}

} // namespace

// Moves only up or down. When the touch service finds a member lined up, it walks toward that
// member's centre row; otherwise it walks the direction fixed on the first frame.
void TrackMemberVertically(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyMoveDef& def = group.RunningMove(slot);
    if (r.MoveFrame == 0) {
        const int facing = FacingOf(r);
        const bool keep = (def.Param & kKeepFacingBit) != 0 && (facing == FACING_UP || facing == FACING_DOWN);
        // The facing is kept only when the bit is set and the enemy already faces up or down; any
        // other case takes the low random bit.
        const int dir = keep ? facing : ((GameRandom() & 1) != 0 ? FACING_UP : FACING_DOWN);
        SetBits(r.FlagsC, FLAGS_C_WALK_DIR, 2, static_cast<std::uint32_t>(dir));
    }
    // The absolute value keeps the clamp's bounds ordered whatever sign the status-adjusted speed
    // has.
    const float speed = std::fabs(group.ApplySpeedStatus(slot, def.Speed));
    r.MoveX = 0.0f;
    int member = 0;
    if (TheBattleTouch != nullptr && TheCharacter != nullptr && (def.Param & kAlignRangeMask) < TOUCH_RANGES &&
        TheBattleTouch->FindTargetsAlignedY(slot, r.CenterX, r.CenterY, def.Param & kAlignRangeMask, member)) {
        // Clamping the gap to the speed lands on the row without overshoot: at speed 4, a gap of
        // 20 moves 4 and a gap of -2 moves -2.
        const float gap = TheCharacter->members[member % PARTY_MEMBER_COUNT].centerY - r.CenterY;
        r.MoveY = std::clamp(gap, -speed, speed);
        return;
    }
    // The direction stored on frame 0 holds for every later frame of the move.
    r.MoveY = GetBits(r.FlagsC, FLAGS_C_WALK_DIR, 2) == FACING_UP ? -speed : speed;
}

void MoveToPartyCentre(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    if (TheCharacter == nullptr) {
        Stand(r);
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    GetPartyCentre(x, y);
    // The game's rule: always a whole step, so on reaching the centre it
    // passes it and turns back (on it exactly, the direction is down).
    group.WalkAlongHeading(slot, group.RunningMove(slot).Speed, DirectionTo(r, x, y));
}

void AlignWithMember(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyMoveDef& def = group.RunningMove(slot);
    if (TheCharacter == nullptr) {
        Stand(r);
        return;
    }
    // The member is picked on the first frame and kept for the rest of the move. With the member
    // 10 pixels across and 40 down, the target keeps the enemy's own y and takes the member's x.
    const int member = r.MoveFrame == 0 ? ChooseMember(group, slot, def.Param) : ChosenMember(r);
    const BattleMember& m = TheCharacter->members[member];
    // It closes the smaller gap, so it lines up on the axis that is nearer.
    if (std::fabs(m.centerY - r.CenterY) > std::fabs(m.centerX - r.CenterX))
        group.StepTowardPoint(slot, m.centerX, r.CenterY, def.Speed);
    else
        group.StepTowardPoint(slot, r.CenterX, m.centerY, def.Speed);
}

// Orbits one member. Each period step chooses the member again and re-arms circling, then the
// enemy steps toward a point on a circle round that member.
void CircleMember(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyMoveDef& def = group.RunningMove(slot);
    if (TheCharacter == nullptr) {
        Stand(r);
        return;
    }
    bool freshMember = r.MoveFrame == 0;
    if (def.Period != 0 && r.MoveFrame % def.Period == 0) {
        const int before = ChosenMember(r);
        // ChooseMember stands first in the test so that it runs on every period step, even when
        // freshMember is already true.
        freshMember = ChooseMember(group, slot, def.Param) != before || freshMember;
        r.FlagsG |= FLAGS_G_CIRCLING;
    }
    const int member = ChosenMember(r);
    const BattleMember& m = TheCharacter->members[member];
    // A down member stops the orbit until a later period step sets the flag again.
    if (m.IsDown())
        r.FlagsG &= ~FLAGS_G_CIRCLING;
    if (!(r.FlagsG & FLAGS_G_CIRCLING)) {
        Stand(r);
        return;
    }
    // A new member sets the heading from the member toward the enemy, so the orbit starts where
    // the enemy stands; otherwise the heading advances by Speed2 each frame.
    if (freshMember) {
        const float dx = r.CenterX - m.centerX;
        const float dy = r.CenterY - m.centerY;
        r.Heading = (dx == 0.0f && dy == 0.0f) ? 0.0f : AngleFromDelta(dx, dy);
    } else {
        r.Heading = WrapHeading(r.Heading + def.Speed2);
    }
    const float radius = std::max(r.Width, r.Height) / 2.0f + kCircleGap;
    // The target point takes the sine for x and the cosine for y, matching the heading that
    // AngleFromDelta gave from dx and dy.
    group.StepTowardPoint(slot, m.centerX + radius * std::sin(r.Heading), m.centerY + radius * std::cos(r.Heading),
                          def.Speed);
}

// Runs a cycle of four steps, each Period frames long: face the member and stand, pick a heading,
// walk, walk on, stand. With Period 20, frames 0-19 are step 0, 40-59 step 2, and frame 80 starts
// over; with no period it stays on step 0.
void FourStepStalk(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const EnemyMoveDef& def = group.RunningMove(slot);
    if (StepStarts(r, def)) {
        const int step = def.Period != 0 ? (r.MoveFrame / def.Period) % 4 : 0;
        SetBits(r.FlagsG, FLAGS_G_STALK_STEP, 2, static_cast<std::uint32_t>(step));
        // A member is chosen at every step start, though only step 0 turns toward it.
        const int member = TheCharacter != nullptr ? ChooseMember(group, slot, def.Param) : 0;
        if (step == 0 && TheCharacter != nullptr)
            FaceMember(group, slot, member);
        else if (step == 1)
            r.Heading = RandomHeadingInFront90(group, slot);
    }
    const int step = static_cast<int>(GetBits(r.FlagsG, FLAGS_G_STALK_STEP, 2));
    if (step == 1 || step == 2)
        group.WalkAlongHeading(slot, def.Speed, r.Heading);
    else
        Stand(r);
}
