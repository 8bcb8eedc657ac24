/*
 * Spawns the child shots of a parent enemy shot. SpawnChildShot picks a row of ChildShotTable and
 * draws how many children to make. It fills one EnemyShotSpec from the row and the parent, then
 * hands it to TheEnemyShotList once per child, each time with the heading that ChildShotHeading
 * gives for the spread code. A row field equal to kParent, kParentLife or kParentEdge takes the
 * parent's own value instead. A substitute owner record carries the parent's attack-up and
 * weakness states over to the children.
 */
#include "enemies/ChildShots.h"

#include <algorithm>
#include <cmath>

#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRecord.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemyShotAim.h"
#include "enemies/ShotPatternAngles.h"
#include "party/PartyServices.h"

namespace {

// The sentinels are matched exactly. kParentLife is tested against lifeMax only, so in such rows
// lifeMin is not used.
constexpr float kParent = -1.0f;
constexpr int kParentLife = 0;
constexpr int kParentEdge = 255;
// Children carry 80% of the parent's power: a parent with 50 gives children 40.
constexpr float kChildPower = 0.8f;
constexpr int kNoAim = 22;
// The default fan of code 48: 25 degrees centred on the parent's heading.
constexpr float kFanHalf = 0.21816616f;
// The width is twice the half, so a fan runs from p-kFanHalf to p+kFanHalf.
constexpr float kFanWidth = 0.43633232f;
// Owner status effects the children keep.

float R()
{
    // Taking GameRandom's draw as below 32768, as ChildCount's division by 32768 does, R gives 0
    // to 1023, so R()/1024 is a fraction below one.
    return static_cast<float>(GameRandom() >> 5);
}

int OwnerKind(const EnemyShotNode& parent)
{
    // With no enemy group, the kind is -1 and KindHeading falls to the default fan.
    if (TheEnemyGroup == nullptr)
        return -1;
    return TheEnemyGroup->KindOf(static_cast<int>(eshot::OwnerSlot::Get(parent.BitsB)));
}

float Fan(float p, int i, int n)
{
    // A fan of one has no spread: it flies on at the parent's heading.
    if (n <= 1)
        return p;
    // With n=3 the headings are p-0.218, p and p+0.218.
    return p - kFanHalf + kFanWidth * static_cast<float>(i) / static_cast<float>(n - 1);
}

float QuarterSpray(float p)
{
    // The heading lands from a quarter turn below p up to just under a quarter turn above it,
    // because R()*PI/1024 stays below PI.
    return p - BATTLE_PI / 2.0f + R() * BATTLE_PI / 1024.0f;
}

// Code 48: the heading follows the kind of the parent's owner.
float KindHeading(const EnemyShotNode& parent, int i, int n)
{
    const float p = parent.Angle;
    switch (OwnerKind(parent)) {
    case 138:
        return WrapHeading(QuarterSpray(p));
    case 145:
        return WrapHeading(parent.Period == 33 ? Fan(p, i, n) : QuarterSpray(p));
    case 147:
    case 157:
    case 179:
        // GameRandom()>>6 stays below 512, so the heading runs from p-PI/4 up to just under
        // p+PI/4.
        return WrapHeading(p - BATTLE_PI / 4.0f + static_cast<float>(GameRandom() >> 6) * BATTLE_PI / 1024.0f);
    case 162:
        // This heading ignores the parent's angle and spreads the children evenly across a quarter
        // turn: with n=3 they go to -PI/8, 0 and PI/8.
        return WrapHeading(BATTLE_PI / 2.0f / static_cast<float>(n + 1) * static_cast<float>(i + 1) - BATTLE_PI / 4.0f);
    case 172:
        // The first child turns 7/8 of a half turn from the parent's heading; every later child
        // turns 9/8.
        return WrapHeading(p + (i == 0 ? 7.0f : 9.0f) * BATTLE_PI / 8.0f);
    case 178:
        // Even-numbered children turn a quarter turn one way and odd-numbered children the other
        // way.
        return WrapHeading(p + (i % 2 == 0 ? BATTLE_PI / 2.0f : -BATTLE_PI / 2.0f));
    default:
        return WrapHeading(Fan(p, i, n));
    }
}

int ChildCount(const ChildShotRow& row, int count)
{
    // A row whose minCount is 0 makes exactly the asked count. Otherwise, with minCount 2 and
    // count 5, the result is 2 + draw*4/32768, so 2 to 5.
    if (row.minCount == 0)
        return count;
    // One draw for every pair: a minimum past the asked count makes the
    // share negative, cut towards zero.
    return row.minCount + GameRandom() * (count + 1 - row.minCount) / 32768;
}

float Pick(float rowValue, float parentValue)
{
    return rowValue == kParent ? parentValue : rowValue;
}

// A record of no enemy that carries the states the parent took from its owner.
EnemyRecord SubstituteOwner(const EnemyShotNode& parent)
{
    // Every field starts at zero and set only turns bits on, so the record holds just the parent's
    // kept states.
    EnemyRecord owner{};
    auto set = [&](int effect, bool on) {
        if (on)
            owner.Status.effectBits |= 1u << effect;
    };
    set(OWNER_ATTACK_UP, eshot::AttackUp::IsSet(parent.BitsC));
    ::AttackUpLevel::Set(owner.Status.boostLevels, eshot::AttackUpLevel::Get(parent.BitsC));
    set(OWNER_WEAK_90, eshot::Weak90::IsSet(parent.BitsD));
    set(OWNER_WEAK_85, eshot::Weak85::IsSet(parent.BitsD));
    set(OWNER_WEAK_75, eshot::Weak75::IsSet(parent.BitsD));
    return owner;
}

} // namespace

// speed, turn, accel, life, period, motion, action, hits, knock, chance,
// childCount, childRow, once, edge, minCount
const ChildShotRow ChildShotTable[CHILD_SHOT_ROWS] = {
    {3.5f, 0.0f, 0.0f, 240, 280, 0, 0, 0, 1, 0, 0, 0, 0, 0, kParentEdge, 0},
    {kParent, 0.0f, 0.0f, 0, kParentLife, 0, 0, 0, 0, 0, 0, 0, 0, 0, kParentEdge, 0},
    {4.25f, 0.0f, 0.0f, 0, kParentLife, 0, 0, 0, 0, 0, 0, 0, 0, 0, kParentEdge, 0},
    {4.0f, 0.015f, 0.0f, 180, 180, 0, 8, 0, 1, 0, 0, 0, 0, 0, kParentEdge, 0},
    {6.0f, 0.0f, 0.0f, 200, 280, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0},
    {kParent, 0.0f, 0.0f, 240, 240, 60, 0, 9, 1, 0, 100, 0, 0, 1, kParentEdge, 0},
    {7.0f, 0.0f, 0.0f, 240, 240, 0, 0, 0, 0, 0, 0, 0, 0, 0, kParentEdge, 0},
    {5.0f, 0.0f, 0.0f, 0, kParentLife, 0, 0, 0, 0, 0, 0, 0, 0, 0, kParentEdge, 2},
    {3.0f, 0.0f, 0.0f, 0, kParentLife, 60, 0, 30, 0, 0, 100, 8, 2, 1, kParentEdge, 0},
    {5.75f, 0.0f, 0.0f, 240, 240, 0, 0, 0, 0, 0, 0, 0, 0, 0, kParentEdge, 0},
    {2.0f, 0.0f, 0.0f, 0, kParentLife, 120, 0, 28, 0, 0, 100, 8, 11, 1, kParentEdge, 0},
    {4.0f, 0.02f, 0.0f, 0, kParentLife, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 4},
    {kParent, 0.0f, 0.0f, 0, kParentLife, 60, 0, 15, 1, 0, 100, 0, 0, 1, kParentEdge, 0},
    {6.0f, 0.0f, 0.0f, 0, kParentLife, 0, 0, 0, 0, 0, 0, 0, 0, 0, kParentEdge, 3},
    {6.5f, 0.0f, -0.25f, 20, 20, 0, 5, 0, 0, 2, 0, 0, 0, 0, kParentEdge, 0},
    {3.0f, 0.0f, 0.0f, 600, 600, 60, 17, 46, 0, 0, 100, 0, 0, 1, kParentEdge, 0},
    {kParent, kParent, kParent, 600, 600, 64, 17, 46, 0, 0, 100, 0, 0, 1, kParentEdge, 0},
};

float ChildShotHeading(const EnemyShotNode& parent, int spreadCode, int i, int n)
{
    const float p = parent.Angle;
    // Taking max(n, 1) keeps a count of 0 from dividing by zero. With n=4, the step is PI/2.
    const float step = BATTLE_FULL_TURN / static_cast<float>(std::max(n, 1));
    const float fi = static_cast<float>(i);
    switch (spreadCode) {
    case 27:
        return RandomHeading();
    case 28:
        // Codes 28 to 30 ignore the parent's heading and start at -PI: with n=4, code 28 gives
        // -PI, -PI/2, 0 and PI/2, and code 29 shifts each by half a step.
        return step * fi - BATTLE_PI;
    case 29:
        return step * (fi + 0.5f) - BATTLE_PI;
    case 30:
        return step * (fi + R() / 1024.0f) - BATTLE_PI;
    case 31:
        // Codes 31, 32 and 36 step around from the parent's heading. Code 35 centres each random
        // share on its step and wraps fully.
        return WrapHeadingOnce(step * fi + p);
    case 32:
        return WrapHeadingOnce(step * (fi + 0.5f) + p);
    case 35:
        return WrapHeading(step * (fi + R() / 1024.0f - 0.5f) + p);
    case 36:
        return WrapHeadingOnce(step * (fi + R() / 1024.0f) + p);
    case 48:
        return KindHeading(parent, i, n);
    default:
        // An unknown code sends every child at -PI.
        return -BATTLE_PI;
    }
}

void SpawnChildShot(const EnemyShotNode& parent, int count, int spreadCode, int rowIndex)
{
    // A missing shot list or a row index out of range makes no children at all.
    if (TheEnemyShotList == nullptr || rowIndex < 0 || rowIndex >= CHILD_SHOT_ROWS)
        return;
    const ChildShotRow& row = ChildShotTable[rowIndex];
    const int n = ChildCount(row, count);
    // spec.owner points at this local, whose life ends when the call returns.
    const EnemyRecord owner = SubstituteOwner(parent);
    EnemyShotSpec spec{};
    spec.x = parent.X;
    spec.y = parent.Y;
    spec.speed = Pick(row.speed, parent.Speed);
    spec.turn = Pick(row.turn, parent.Turn);
    spec.accel = Pick(row.accel, parent.Accel);
    spec.power = parent.Power * kChildPower;
    spec.attack = parent.Attack();
    spec.startAge = 0;
    // A row whose lifeMax is kParentLife gives both bounds the parent's Life.
    spec.lifeMin = row.lifeMax != kParentLife ? row.lifeMin : parent.Life;
    spec.lifeMax = row.lifeMax != kParentLife ? row.lifeMax : parent.Life;
    spec.owner = &owner;
    spec.period = static_cast<std::int16_t>(row.period);
    spec.element = static_cast<int>(eshot::Element::Get(parent.BitsA));
    spec.aimKind = kNoAim;
    spec.motion = row.motion;
    spec.action = row.action;
    spec.edgeMode = row.edge != kParentEdge ? row.edge : static_cast<int>(eshot::EdgeMode::Get(parent.BitsA));
    spec.knock = row.knock;
    spec.magic = eshot::Magic::IsSet(parent.BitsD);
    spec.erasable = eshot::Erasable::IsSet(parent.BitsB);
    spec.hits = row.hits;
    spec.targetMode = static_cast<int>(eshot::TargetMode::Get(parent.BitsB));
    spec.once = row.once != 0;
    spec.chance = row.chance;
    spec.childCount = row.childCount;
    spec.childRow = row.childRow;
    spec.ownerSlot = static_cast<int>(eshot::OwnerSlot::Get(parent.BitsB));
    spec.orbitSlot = static_cast<int>(eshot::OrbitSlot::Get(parent.BitsD));
    spec.spread = static_cast<int>(eshot::Spread::Get(parent.BitsC));
    spec.ailment = static_cast<int>(eshot::Ailment::Get(parent.BitsC));
    spec.ailmentRate = static_cast<int>(eshot::AilmentRate::Get(parent.BitsD));
    // The same spec is reused for each child; only the angle and the index change between
    // children.
    for (int i = 0; i < n; ++i) {
        spec.angle = ChildShotHeading(parent, spreadCode, i, n);
        spec.index = static_cast<std::int16_t>(i);
        TheEnemyShotList->CreateEnemyShot(spec);
    }
}
