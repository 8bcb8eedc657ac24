// Kind 183's volleys, by the variant its attack chose: shots from the four
// corners, rain from the top, curving shots from the sides and shots thrown
// up from the bottom that fall back. At a stage each is denser and harder.
#include <cstdint>

#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/ShotSpawn.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindShotMaker.h"
#include "enemies/kinds/KindSpecials.h"

namespace {

// Each later shot or group of shots in a volley gets a start age 75 lower than the one before, so
// one call staggers its shots in time.
constexpr int kVolleyDelay = 75;
// Degrees-to-radians factor.
constexpr float kVolleyDegree = BATTLE_PI / 180.0f;
// Launch angle of side shots; the right side uses the negated angle and turn, mirroring the left.
constexpr float kSideAngle = 0.8208f;
constexpr float kSideTurn = 0.046875f;
constexpr int kSideShots = 5; // the game's own count: each side's shots of a volley
constexpr int kBottomShots = 5;
// One of these speeds is picked at random for each bottom shot.
constexpr float kThrowSpeeds[3] = {6.2216f, 5.3502f, 4.3925f};
// Usable field width, split into kBottomShots equal lanes for the bottom throws.
constexpr float kRowWidth = FIELD_RIGHT - FIELD_LEFT - ENEMY_SHOT_SIZE;

// Fires one shot from each of the four corners, each 75 start-age steps after the one before. At a
// stage they turn by 0.0125 and take motion 6 and target mode 1.
void FromCorners(EnemyShotSpec shot, bool staged)
{
    constexpr ShotPoint kCorners[4] = {
        {SHOT_EDGE_LEFT_X, SHOT_EDGE_TOP_Y},
        {SHOT_EDGE_RIGHT_X, SHOT_EDGE_TOP_Y},
        {SHOT_EDGE_LEFT_X, SHOT_EDGE_BOTTOM_Y},
        {SHOT_EDGE_RIGHT_X, SHOT_EDGE_BOTTOM_Y},
    };
    // From each corner into the field: the top-left one heads down and right.
    constexpr float kTurns[4] = {0.0f, -BATTLE_PI / 2.0f, BATTLE_PI / 2.0f, -BATTLE_PI};
    shot.speed = 3.0f;
    shot.turn = staged ? 0.0125f : 0.0f;
    SetKindShotLife(shot, 284);
    shot.aimKind = 41;
    shot.motion = staged ? 6 : 0;
    shot.targetMode = staged ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.x = kCorners[i].x;
        shot.y = kCorners[i].y;
        // Five degrees plus 0.3125 of a degree per unit of GameRandom() >> 7, then the corner's
        // turn: a value of 64 gives 25 degrees past the corner's base direction.
        shot.angle = (static_cast<float>(GameRandom() >> 7) * 0.3125f + 5.0f) * kVolleyDegree + kTurns[i];
        shot.startAge = -kVolleyDelay * i;
        FireKindShot(shot);
    }
}

// Drops 8 shots in pairs, or 16 in fours at a stage; either way there are four delay groups, so
// start ages run from 0 to -225.
void FromTop(EnemyShotSpec shot, bool staged)
{
    const int n = staged ? 16 : 8;
    const int perDelay = staged ? 4 : 2;
    shot.y = SHOT_EDGE_TOP_Y;
    shot.angle = 0.0f;
    shot.speed = staged ? 6.0f : 4.5f;
    SetKindShotLife(shot, 284);
    shot.element = 1;
    shot.aimKind = 37;
    shot.spread = staged ? 2 : 0;
    for (int i = 0; i < n; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.x = RandomShotColumnX();
        // At a stage, i = 5 falls in group 5 / 4 = 1, a start age of -75.
        shot.startAge = -kVolleyDelay * (i / perDelay);
        FireKindShot(shot);
    }
}

// Fires 5 shots from the left, or 10 at a stage alternating left and right; each shot has its own
// delay, so a staged volley reaches -675.
void FromSides(EnemyShotSpec shot, bool staged)
{
    const int n = staged ? 2 * kSideShots : kSideShots;
    shot.speed = 4.0f;
    SetKindShotLife(shot, 400);
    shot.period = 32;
    shot.element = 2;
    shot.aimKind = 58;
    shot.motion = 17;
    shot.action = 47;
    shot.chance = 100;
    for (int i = 0; i < n; ++i) {
        // At a stage the shots come from the left and the right in turn.
        const bool right = staged && i % 2 == 1;
        shot.x = right ? SHOT_EDGE_RIGHT_X : SHOT_EDGE_LEFT_X;
        shot.y = RandomShotRowY();
        shot.angle = right ? -kSideAngle : kSideAngle;
        shot.turn = right ? -kSideTurn : kSideTurn;
        shot.startAge = -kVolleyDelay * i;
        FireKindShot(shot);
    }
}

// Throws shots up from the bottom edge with negative acceleration, one per lane, or two per lane
// at a stage, where i and i + 5 share a lane.
void FromBottom(EnemyShotSpec shot, bool staged)
{
    const int n = staged ? 2 * kBottomShots : kBottomShots;
    const int per = staged ? 2 : 1;
    shot.y = SHOT_EDGE_BOTTOM_Y;
    shot.angle = -BATTLE_PI;
    shot.accel = -0.046875f;
    SetKindShotLife(shot, 480);
    shot.element = 3;
    shot.aimKind = 37;
    shot.motion = 2;
    for (int i = 0; i < n; ++i) {
        const float offset = static_cast<float>(GameRandom() >> 7) / 256.0f;
        // Each shot lands at a random point inside its lane: lane 2 with an offset of 0.5 sits at
        // FIELD_LEFT plus 2.5 lane widths.
        shot.x = FIELD_LEFT + kRowWidth / kBottomShots * (static_cast<float>(i % kBottomShots) + offset);
        shot.speed = kThrowSpeeds[GameRandom() * 3 >> 15];
        // Shots share a 60-frame start-age step in ones, or in pairs at a stage.
        shot.startAge = -60 * (i / per);
        FireKindShot(shot);
    }
}

} // namespace

// Builds the shared spec once (power 1.25 at a stage, the record's AttackB, magic) and hands it by
// value to the variant named by KindBytes[1], so no variant's changes reach another; any other
// value fires nothing.
void KindVolley(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    const bool staged = KindField(r, FLAGS_E_KIND_STAGE) != 0;
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.power = staged ? 1.25f : 1.0f;
    shot.attack = r.AttackB;
    shot.magic = true;
    switch (r.KindBytes[1]) {
    case 0:
        FromCorners(shot, staged);
        break;
    case 1:
        FromTop(shot, staged);
        break;
    case 2:
        FromSides(shot, staged);
        break;
    case 3:
        FromBottom(shot, staged);
        break;
    default:
        break;
    }
}
