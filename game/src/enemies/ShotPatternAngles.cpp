/*
 * Turns an enemy's shot pattern number and a shot's index i of n into a heading in radians.
 * ResolveShotPattern runs when an action starts and replaces patterns that depend on where the
 * party stands with a fixed aim: 8–10 or 62 plus a member. GetShotPatternAngle then maps every
 * shot through one switch covering rings, fans round the facing, random quarters and eighths, aims
 * at members or corners, and kind hooks. The three fan widths share FanAngle and differ only by
 * their AngleFan table. Patterns 51 and 59 also write bits on the enemy's record, which later
 * shots read.
 */
#include "enemies/ShotPatternAngles.h"

#include <cmath>

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySteering.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/ShotMemberChoices.h"
#include "enemies/kinds/KindShotHooks.h"
#include "party/PartyServices.h"

namespace {

constexpr std::uint32_t kFlagsEKindAim = 1u << 27; // set by pattern 51, read by the shot step
// Patterns 62, 63 and 64 aim at members 0, 1 and 2. Pattern 61 and pattern 59 produce 62 plus a
// member.
constexpr int kFirstMemberPattern = 62;

// A fan: its width, where it starts for each facing (centred on it), and
// how finely a jittered shot is placed inside its slot (r div
// `jitterDivisor` steps of step / `jitterSteps`).
struct AngleFan {
    float width;
    float start[4];
    int jitterSteps;
    int jitterDivisor;
    // The 180° fan facing direction 2 starts at 0 and spans a half turn, so its shots reach pi and
    // must be wrapped. The 45° and 90° fans facing 2 end below pi.
    bool wrapRight;
};

constexpr AngleFan kFan45 = {
    BATTLE_PI / 4.0f,
    {-5.0f * BATTLE_PI / 8.0f, 7.0f * BATTLE_PI / 8.0f, 3.0f * BATTLE_PI / 8.0f, -BATTLE_PI / 8.0f},
    256,
    128,
    false};
constexpr AngleFan kFan90 = {BATTLE_PI / 2.0f,
                             {-3.0f * BATTLE_PI / 4.0f, 3.0f * BATTLE_PI / 4.0f, BATTLE_PI / 4.0f, -BATTLE_PI / 4.0f},
                             512,
                             64,
                             false};
constexpr AngleFan kFan180 = {BATTLE_PI, {-BATTLE_PI, BATTLE_PI / 2.0f, 0.0f, -BATTLE_PI / 2.0f}, 1024, 32, true};

// heading = start[d] + step * i, where step = width / n. Jitter adds step / jitterSteps times
// GameRandom() / jitterDivisor. For the 90° fan with n = 1 and d = 3, the heading is -pi/4 plus up
// to 511/512 of pi/2, so it falls inside -pi/4..pi/4 round the heading 0.
float FanAngle(const AngleFan& fan, int direction, int i, int n, bool jitter)
{
    const int d = direction & 3;
    // An n below 1 counts as one slot, which keeps the division finite.
    const float step = fan.width / static_cast<float>(n < 1 ? 1 : n);
    float heading = step * static_cast<float>(i) + fan.start[d];
    if (jitter)
        heading += step / static_cast<float>(fan.jitterSteps) * static_cast<float>(GameRandom() / fan.jitterDivisor);
    // For the 45° and 90° fans, only direction 1 (starting near pi) can pass pi.
    if (d == 1 || (d == 2 && fan.wrapRight))
        heading = WrapHeadingOnce(heading);
    return heading;
}

float Share(int i, int n)
{
    return static_cast<float>(i) / static_cast<float>(n);
}

// The heading from the enemy's centre to a member's; the facing when the
// member is knocked out or stands on the centre.
float TowardsMember(const EnemyRecord& r, int member)
{
    float heading = 0.0f;
    if (TheCharacter != nullptr && member >= 0 && member < PARTY_MEMBER_COUNT &&
        GetAngleToMember(heading, member, r.CenterX, r.CenterY, true))
        return heading;
    return GetDirectionAngle(FacingOf(r));
}

float TowardsCorner(const EnemyRecord& r, int corner)
{
    const float dx = FIELD_CORNER_X[corner] - r.CenterX;
    const float dy = FIELD_CORNER_Y[corner] - r.CenterY;
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f;
    return WrapHeadingOnce(AngleFromDelta(dx, dy));
}

// Pattern 59: the member chosen now is kept, so the action's later shots
// aim at it too.
float AimAtRandomMember(EnemyRecord& r)
{
    if (TheCharacter == nullptr)
        return GetDirectionAngle(FacingOf(r));
    const int member = PickRandomAliveMember();
    // The chosen member is stored in the aim-mode bits as 62 + member, and ActionShotSpec copies
    // those bits into every later shot's aimKind.
    SetBits(r.FlagsD, FLAGS_D_AIM_MODE, 7, static_cast<std::uint32_t>(kFirstMemberPattern + member));
    return TowardsMember(r, member);
}

float AimAtNearestMember(const EnemyRecord& r)
{
    if (TheCharacter == nullptr)
        return GetDirectionAngle(FacingOf(r));
    return TowardsMember(r, FindNearestMember(r.CenterX, r.CenterY, -1));
}

float KindTargetOrBackFan(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    int member = 0;
    // When PickPatternTarget yields no member, one jittered shot goes into the 180° fan of the
    // opposite direction (facing ^ 2 swaps 0↔2 and 1↔3).
    if (PickPatternTarget(group, slot, member))
        return TowardsMember(r, member);
    return GetFanAngle180(FacingOf(r) ^ 2, 0, 1, true);
}

float FixedDegrees(const CEnemyGroup& group, int slot)
{
    // Negative parameters fold into 0..359 as well. For example, -90 becomes 270, which gives 270
    // degrees minus pi, about pi/2.
    const int degrees = (group.RunningAction(slot).Param % DEGREES_PER_TURN + DEGREES_PER_TURN) % DEGREES_PER_TURN;
    return static_cast<float>(degrees) * SHOT_DEGREE - BATTLE_PI;
}

float RandomOf(int shift, float step, float offset)
{
    // Drawing from the high bits picks one of a few even steps. For example, a shift of 13 gives
    // four steps, so pattern 18 yields -pi, -pi/2, 0 or pi/2.
    return static_cast<float>(GameRandom() >> shift) * step + offset;
}

} // namespace

float WrapHeadingOnce(float heading)
{
    // Only one turn is subtracted, and headings below -pi are left as they are.
    return heading >= BATTLE_PI ? heading - BATTLE_FULL_TURN : heading;
}

float GetDirectionAngle(int direction)
{
    // Direction 0 gives -pi/2, 1 gives -pi, 2 gives pi/2 and 3 gives 0. The & 3 lets any int index
    // the table.
    constexpr float kHeadings[4] = {-BATTLE_PI / 2.0f, -BATTLE_PI, BATTLE_PI / 2.0f, 0.0f};
    return kHeadings[direction & 3];
}

float GetFanAngle45(int direction, int i, int n, bool jitter)
{
    return FanAngle(kFan45, direction, i, n, jitter);
}

float GetFanAngle90(int direction, int i, int n, bool jitter)
{
    return FanAngle(kFan90, direction, i, n, jitter);
}

float GetFanAngle180(int direction, int i, int n, bool jitter)
{
    return FanAngle(kFan180, direction, i, n, jitter);
}

int MemberToShotPattern(int member)
{
    // Member 0 and any unknown member both map to pattern 8.
    return member == 1 ? 9 : member == 2 ? 10 : 8;
}

int ResolveShotPattern(CEnemyGroup& group, int slot, int pattern)
{
    EnemyRecord& r = group.Records[slot];
    switch (pattern) {
    case 2:
        return MemberToShotPattern(ChooseFrontTarget(group, slot));
    case 3:
        return MemberToShotPattern(ChooseCasterOrNearest(group, slot));
    case 4:
        return MemberToShotPattern(ChooseFrontCasterOrNearest(group, slot));
    case 5:
        // A casting caster in front forces pattern 10; otherwise the ordinary front rule decides.
        return ChooseFrontCasterOrNearest(group, slot) == 2 ? 10 : MemberToShotPattern(ChooseFrontTarget(group, slot));
    case 7:
        return MemberToShotPattern(group.GetAiTarget(slot));
    case 47:
        return MemberToShotPattern(PickActionTarget(group, slot));
    case 51:
        r.FlagsE |= kFlagsEKindAim;
        return MemberToShotPattern(group.GetAiTarget(slot));
    case 61:
        // No MemberToShotPattern here: the AI target goes straight to 62 + member.
        return kFirstMemberPattern + group.GetAiTarget(slot);
    case 65:
        return MemberToShotPattern(TheCharacter == nullptr ? 0 : FindNearestMember(r.CenterX, r.CenterY, -1));
    default:
        return pattern;
    }
}

float GetShotPatternAngle(CEnemyGroup& group, int slot, int pattern, int i, int n)
{
    EnemyRecord& r = group.Records[slot];
    const int f = FacingOf(r);
    n = n < 1 ? 1 : n;
    // Patterns 43 and 45 give four consecutive shots one slot, so i = 5 uses slot 1.
    if (pattern == 43 || pattern == 45)
        i /= 4;
    if (i >= n)
        i %= n;
    // C++ % keeps the sign of i, so adding n lands in range; i = -1 with n = 4 becomes 3.
    if (i < 0) // only a kind's own offset can take it below 0
        i = i % n + n;
    switch (pattern) {
    case 0:
    case 1:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
        // These patterns return the plain facing heading here.
        return GetDirectionAngle(f);
    case 12:
        return Share(i, n) * BATTLE_FULL_TURN - BATTLE_PI;
    case 13:
        // Pattern 13 is a ring offset by half a slot; with i = 0 and n = 4 the heading is -3pi/4.
        return WrapHeadingOnce((static_cast<float>(i) + 0.5f) / static_cast<float>(n) * BATTLE_FULL_TURN - BATTLE_PI);
    case 14:
        // Pattern 14 alternates between the two directions beside the facing (f + 1 and f + 3);
        // pattern 15 alternates between the facing and its back.
        return GetDirectionAngle((f + 1 + 2 * (i % 2)) % 4);
    case 15:
        return GetDirectionAngle((f + 2 * (i % 2)) % 4);
    case 16:
        return GetFanAngle90(f, 0, 1, true);
    case 17:
        return GetFanAngle90((f + 2) % 4, 0, 1, true);
    case 18:
        return RandomOf(13, BATTLE_PI / 2.0f, -BATTLE_PI);
    case 19:
        return RandomOf(13, BATTLE_PI / 2.0f, -3.0f * BATTLE_PI / 4.0f);
    case 20:
        return RandomOf(12, BATTLE_PI / 4.0f, -BATTLE_PI);
    case 21:
        return RandomOf(11, BATTLE_PI / 8.0f, -BATTLE_PI);
    case 22:
        return RandomHeading();
    case 23:
        return Share(i, n) * BATTLE_FULL_TURN - BATTLE_PI +
               RandomOf(7, BATTLE_FULL_TURN / static_cast<float>(n) / 256.0f, 0.0f);
    case 24:
        return GetFanAngle180(f, 0, 1, true);
    case 25:
        return GetFanAngle90(f, i, n, true);
    case 26:
        // Spreading n shots over n - 1 slots puts the last shot on the fan's far edge. A lone shot
        // gets heading 0 whatever the facing.
        return n == 1 ? 0.0f : GetFanAngle90(f, i, n - 1, false);
    case 27:
        // Slot i + 1 of n + 1 skips the fan's start edge. With n = 3 and d = 3 the first shot is
        // at -pi/8.
        return GetFanAngle90(f, i + 1, n + 1, false);
    case 28:
        return GetFanAngle180(f, i, n, true);
    case 29:
        return n == 1 ? 0.0f : GetFanAngle180(f, i, n - 1, false);
    case 30:
        return GetFanAngle180(f, i + 1, n + 1, false);
    case 31:
        return GetFanAngle45(f, 0, 1, true);
    case 32:
        return GetFanAngle45(f, i, n, true);
    case 33:
        return n == 1 ? 0.0f : GetFanAngle45(f, i, n - 1, false);
    case 34:
        return GetFanAngle45(f, i + 1, n + 1, false);
    case 35:
        return FixedDegrees(group, slot);
    case 42:
    case 43:
        // This fan ignores the facing: n + 1 divisions of the half turn from -pi/2, so a single
        // shot goes to 0.
        return static_cast<float>(i + 1) / static_cast<float>(n + 1) * BATTLE_PI - BATTLE_PI / 2.0f;
    case 44:
    case 45:
        // The last shot lands on 0 and the first on -pi/2 + pi/(2n).
        return static_cast<float>(i + 1) / static_cast<float>(n) * (BATTLE_PI / 2.0f) - BATTLE_PI / 2.0f;
    case 48:
        return KindTargetOrBackFan(group, slot);
    case 49:
        // Shots cycle over members 0, 1, 2, 0 and so on.
        return TowardsMember(r, i % 3);
    case 50:
        return GetDirectionAngle(static_cast<int>(GetBits(r.KindWord, KIND_WORD_ACTION_DIRECTION, 2)));
    case 52:
        return GetKindAimAngle(group, slot);
    case 53:
        // Shots cycle over the four field corners by index.
        return TowardsCorner(r, i % 4);
    case 55:
        // Pattern 55 alternates directions 0 and 2; pattern 56 alternates directions 1 and 3.
        return GetDirectionAngle(2 * (i % 2));
    case 56:
        return GetDirectionAngle(2 * (i % 2) + 1);
    case 57:
        return GetMovingShotAngle(group, slot);
    case 58:
        return GetKindPatternAngle(group, slot, i, n);
    case 59:
        return AimAtRandomMember(r);
    case 60:
        return AimAtNearestMember(r);
    case 62:
    case 63:
    case 64:
        return TowardsMember(r, pattern - kFirstMemberPattern);
    case 66:
        return GetKindPatternAngleB(group, slot, i, n);
    case 67:
        // The headings sweep from 0 toward -pi/2 without reaching it.
        return -Share(i, n) * (BATTLE_PI / 2.0f);
    default:
        // 2-5, 7, 47, 51, 61 and 65 are resolved before firing; 36-41, 46,
        // 54, 68 and 69 take their heading from where the shot is spawned.
        return 0.0f;
    }
}
