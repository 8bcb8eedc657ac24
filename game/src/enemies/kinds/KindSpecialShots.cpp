// The periodic specials that fire from the enemy itself: a shot turning
// round it step by step, crosses, diagonals that multiply as its HP falls,
// random slow shots, an arcing burst and a pair by a shot pattern.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/BattleAngles.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySteering.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/ShotSpawn.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindShotMaker.h"
#include "enemies/kinds/KindSpecials.h"
#include "party/PartyServices.h"

namespace {

constexpr float kEighth = BATTLE_PI / 4.0f;
constexpr int kTurningSteps = 8;
constexpr int kPairSteps = 4;
constexpr int kPoisonShotAim = 22;
constexpr int kSideShot = 12;
// The four diagonal headings, at ±π/4 and ±3π/4.
constexpr float kDiagonals[4] = {-3.0f * kEighth, -kEighth, kEighth, 3.0f * kEighth};
// The band of HP in which kind 111's pair chases its target.
constexpr int kChaseHighFrom = 67;
// HP of 67-99% or below 34% makes FireOppositePair's shots chase. HP of 34-66% and of 100% does
// not.
constexpr int kChaseHighTo = 99;
constexpr int kChaseLowBelow = 34;
constexpr int kPatternPair = 14;
constexpr float kNearCentre = 16.0f;

int HpPercentOf(const EnemyRecord& r)
{
    return HpPercent(r.Hp, r.MaxHp);
}

} // namespace

// Each call fires one shot an eighth turn on from the last. Index 0 gives -π and the index wraps
// after 8, so eight calls go all the way round.
void FireTurningShot(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = static_cast<float>(r.SpecialShotIndex) * kEighth - BATTLE_PI;
    shot.speed = 3.0f;
    SetKindShotLife(shot, 120);
    shot.aimKind = kPoisonShotAim;
    // The shot is erasable only while HP is 50% or more.
    shot.erasable = HpPercentOf(r) >= 50;
    shot.hits = 1;
    shot.ailment = 1;
    shot.ailmentRate = 3;
    FireKindShot(shot);
    r.SpecialShotIndex = static_cast<std::uint16_t>((r.SpecialShotIndex + 1) % kTurningSteps);
}

// Four shots a quarter turn apart, with the whole cross turned by a random offset of up to a full
// turn. Kind 42 uses ailment 1 and every other kind uses 13.
void FireTurnedCross(CEnemyGroup& group, int slot)
{
    const float offset = static_cast<float>(GameRandom() >> 7) * (BATTLE_FULL_TURN / 1024.0f);
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.speed = 2.5f;
    shot.turn = 0.0125f;
    shot.lifeMin = 60;
    shot.lifeMax = 256;
    shot.aimKind = 23;
    shot.motion = 8;
    shot.erasable = true;
    shot.hits = 1;
    shot.ailment = group.KindOf(slot) == 42 ? 1 : 13;
    shot.ailmentRate = 2;
    for (int i = 0; i < 4; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.angle = static_cast<float>(i) * (BATTLE_PI / 2.0f) - BATTLE_PI + offset;
        FireKindShot(shot);
    }
}

// More diagonals as HP falls. At 100%, (99 - 100) / 25 + 1 = 1, because the division truncates
// toward zero. At 74% it is 2 and at 24% it is 4. The shuffle makes the chosen diagonals random
// and all different.
void FireDiagonalsByHp(CEnemyGroup& group, int slot)
{
    std::uint8_t order[4] = {0, 1, 2, 3};
    ShuffleBytes(order, 4);
    const int n = std::clamp((99 - HpPercentOf(group.Records[slot])) / 25 + 1, 1, 4);
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.speed = 2.0f;
    shot.lifeMin = 1000;
    shot.lifeMax = 3000;
    shot.aimKind = 13;
    shot.edgeMode = 1;
    shot.hits = 2;
    shot.ailment = 5;
    shot.ailmentRate = 2;
    for (int i = 0; i < n; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.angle = kDiagonals[order[i] & 3];
        FireKindShot(shot);
    }
}

// Flips the phase's lowest bit when the draw's top bit is set, so phases 0 and 1 swap about half
// the time.
void TogglePhaseByChance(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    if ((GameRandom() >> 14) != 0)
        SetKindField(r, FLAGS_E_KIND_PHASE, KindField(r, FLAGS_E_KIND_PHASE) ^ 1);
}

void FireRandomSlowShot(CEnemyGroup& group, int slot)
{
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = RandomHeading();
    shot.speed = 2.0f;
    SetKindShotLife(shot, 600);
    shot.aimKind = kPoisonShotAim;
    shot.edgeMode = 1;
    shot.erasable = true;
    shot.hits = 1;
    shot.ailment = 4;
    shot.ailmentRate = 2;
    FireKindShot(shot);
}

// Fires two shots half a turn apart, at eighths i and i + 4. The pair steps one eighth turn per
// call and wraps after 4, so four calls cover all eight directions. In the chase bands each shot
// also carries action 15 with period 60, chance 33 and the target mode resolved for 2.
void FireOppositePair(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    const int hp = HpPercentOf(r);
    const bool chases = (hp >= kChaseHighFrom && hp <= kChaseHighTo) || hp < kChaseLowBelow;
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.speed = 3.0f;
    SetKindShotLife(shot, 150);
    shot.aimKind = kSideShot;
    shot.erasable = true;
    shot.hits = 1;
    shot.ailment = 10;
    shot.ailmentRate = 3;
    if (chases) {
        shot.period = 60;
        shot.action = 15;
        shot.targetMode = group.ResolveTargetMode(slot, 2);
        shot.once = true;
        shot.chance = 33;
    }
    for (int i = 0; i < 2; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.angle = static_cast<float>(r.SpecialShotIndex + 4 * i) * kEighth - BATTLE_PI;
        FireKindShot(shot);
    }
    r.SpecialShotIndex = static_cast<std::uint16_t>((r.SpecialShotIndex + 1) % kPairSteps);
}

// The shot count depends on the HP band: 3-6 above 66%, 5-10 from 34-66%, and 10-14 below 34%.
// Each heading is uniform within ±spread of straight down.
void FireArcingBurst(CEnemyGroup& group, int slot)
{
    struct Band {
        int base, span;
        float spread;
    };
    constexpr Band kHigh{3, 4, 0.654f}, kMiddle{5, 6, 0.720f}, kLow{10, 5, BATTLE_PI / 4.0f};
    const int hp = HpPercentOf(group.Records[slot]);
    const Band& band = hp > 66 ? kHigh : hp >= 34 ? kMiddle : kLow;
    const int n = band.base + (GameRandom() * band.span >> 15);
    EnemyShotSpec shot = KindShotOf(group, slot);
    // The speed that, slowed by the pull, just carries the shot up to the top line.
    const float rise = std::max(0.0f, shot.y - SHOT_EDGE_TOP_Y);
    // Speeds v, v - a, ... down to zero add up to a * k * (k + 1) / 2, and this solves that sum
    // for rise. For rise 100: sqrt(16001) ≈ 126.5, then 125.5 / 2 * 0.05 ≈ 3.14. An enemy at or
    // above the top line gets speed 0.
    shot.speed = (std::sqrt(8.0f * rise / 0.05f + 1.0f) - 1.0f) / 2.0f * 0.05f;
    shot.turn = 3.0f;
    shot.accel = 0.05f;
    shot.attack = group.Records[slot].AttackB;
    SetKindShotLife(shot, 600);
    shot.aimKind = kSideShot;
    shot.motion = 18;
    shot.magic = true;
    shot.ailment = 3;
    shot.ailmentRate = 3;
    for (int i = 0; i < n; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.angle = -band.spread + static_cast<float>(GameRandom()) * (2.0f * band.spread / 32768.0f);
        FireKindShot(shot);
    }
}

// Both headings come from shot pattern 14, as shots 0 and 1 of 2.
void FirePatternPair(CEnemyGroup& group, int slot)
{
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.speed = 2.5f;
    SetKindShotLife(shot, 720);
    shot.aimKind = 14;
    shot.edgeMode = 1;
    shot.hits = 1;
    shot.ailment = 12;
    shot.ailmentRate = 10;
    for (int i = 0; i < 2; ++i) {
        shot.index = static_cast<std::int16_t>(i);
        shot.angle = GetShotPatternAngle(group, slot, kPatternPair, i, 2);
        FireKindShot(shot);
    }
}

// Within 16 of the party centre on both axes, the shot is fast at 5 and not erasable. Anywhere
// else it is slow at 2 and erasable.
void FireShotByPartyCentre(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    float cx = 0.0f;
    float cy = 0.0f;
    GetPartyCentre(cx, cy);
    const bool onCentre = std::fabs(r.CenterX - cx) < kNearCentre && std::fabs(r.CenterY - cy) < kNearCentre;
    EnemyShotSpec shot = KindShotOf(group, slot);
    shot.angle = RandomHeading();
    shot.speed = onCentre ? 5.0f : 2.0f;
    shot.erasable = !onCentre;
    SetKindShotLife(shot, 900);
    shot.aimKind = kPoisonShotAim;
    shot.edgeMode = 1;
    shot.hits = 1;
    shot.ailment = 13;
    shot.ailmentRate = 3;
    FireKindShot(shot);
}
