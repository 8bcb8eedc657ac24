#include "ShotReach.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>

#include "ReachRows.h"

namespace shotreach {
namespace {

// The child-shot table, by the fields that decide what a child runs.
constexpr int kParentEdge = 255;
constexpr int kParentLife = 0;
struct ChildRow {
    int motion;
    int action;
    int period;
    int chance;
    int childCount;
    int childRow;
    int edge;
    int lifeMax; // kParentLife: the parent's life
    int accel;   // -1: the parent's acceleration
};
const ChildRow kChildRows[] = {
    {0, 0, 0, 0, 0, 0, kParentEdge, 280, 0},
    {0, 0, 0, 0, 0, 0, kParentEdge, kParentLife, 0},
    {0, 0, 0, 0, 0, 0, kParentEdge, kParentLife, 0},
    {8, 0, 0, 0, 0, 0, kParentEdge, 180, 0},
    {0, 0, 0, 0, 0, 0, 1, 280, 0},
    {0, 9, 60, 100, 0, 0, kParentEdge, 240, 0},
    {0, 0, 0, 0, 0, 0, kParentEdge, 240, 0},
    {0, 0, 0, 0, 0, 0, kParentEdge, kParentLife, 0},
    {0, 30, 60, 100, 8, 2, kParentEdge, kParentLife, 0},
    {0, 0, 0, 0, 0, 0, kParentEdge, 240, 0},
    {0, 28, 120, 100, 8, 11, kParentEdge, kParentLife, 0},
    {6, 0, 0, 0, 0, 0, 0, kParentLife, 0},
    {0, 15, 60, 100, 0, 0, kParentEdge, kParentLife, 0},
    {0, 0, 0, 0, 0, 0, kParentEdge, kParentLife, 0},
    {5, 0, 0, 0, 0, 0, kParentEdge, 20, 1},
    {17, 46, 60, 100, 0, 0, kParentEdge, 600, 0},
    {17, 46, 64, 100, 0, 0, kParentEdge, 600, -1},
};
constexpr int kChildRowCount = static_cast<int>(sizeof kChildRows / sizeof kChildRows[0]);
constexpr int kLifeTail = 16; // creation adds the ending phase to the life

// The shot actions that burst into children of the shot's own child row.
bool IsBurstAction(int action)
{
    for (int burst : {27, 28, 29, 30, 31, 32, 35, 36, 48})
        if (action == burst)
            return true;
    return false;
}

bool RunsOwnerKindBehaviour(const FoughtShot& shot)
{
    return (shot.action == 46 || shot.action == 51) && RunsItsAction(shot);
}

// The owner kinds whose behaviour or edge reaction bursts, and the child
// row they take: the shot's own (kOwnChildRow) or a fixed one.
constexpr int kOwnChildRow = -1;
constexpr int kAnyVariant = -1;
struct OwnerBurst {
    int kind;
    int variant;
    int row;
};
const OwnerBurst kBehaviourBursts[] = {
    {99, kAnyVariant, 2},
    {108, kAnyVariant, 0},
    {131, kAnyVariant, 9},
    {165, kAnyVariant, kOwnChildRow},
    {167, kAnyVariant, kOwnChildRow},
    {180, 5, 9},
    {181, 2, 6},
};
const OwnerBurst kEdgeBursts[] = {{162, kAnyVariant, kOwnChildRow}};
constexpr int kOwnerKindEdge = 12;
// Kind 108 bursts into six children whatever its child count.
constexpr int kFixedCountKind = 108;

FoughtShot ChildOf(const FoughtShot& parent, int row)
{
    const ChildRow& c = kChildRows[row];
    FoughtShot child = parent;
    child.motion = c.motion;
    child.action = c.action;
    child.period = c.period;
    child.chance = c.chance;
    child.childCount = c.childCount;
    child.variant = c.childRow;
    child.edgeMode = c.edge == kParentEdge ? parent.edgeMode : c.edge;
    child.longestLife = (c.lifeMax == kParentLife ? parent.longestLife : c.lifeMax) + kLifeTail;
    child.accelerates = c.accel == -1 ? parent.accelerates : c.accel != 0;
    child.child = true;
    child.comesToRest = false; // a child starts at a speed of its own
    return child;
}

// The bursts a shot makes: by its own action, by its owner kind's
// behaviour and by its owner kind's edge reaction.
std::vector<FoughtBurst> BurstsOf(const FoughtShot& shot)
{
    std::vector<FoughtBurst> bursts;
    auto add = [&](int row, bool countGiven) {
        if (countGiven && row >= 0)
            bursts.push_back({shot.ownerKind, row});
    };
    if (IsBurstAction(shot.action) && RunsItsAction(shot))
        add(shot.variant, shot.childCount > 0);
    for (const OwnerBurst& b : kBehaviourBursts)
        if (b.kind == shot.ownerKind && (b.variant == kAnyVariant || b.variant == shot.variant) &&
            RunsOwnerKindBehaviour(shot))
            add(b.row == kOwnChildRow ? shot.variant : b.row, shot.childCount > 0 || b.kind == kFixedCountKind);
    for (const OwnerBurst& b : kEdgeBursts)
        if (b.kind == shot.ownerKind && shot.edgeMode == kOwnerKindEdge)
            add(b.row == kOwnChildRow ? shot.variant : b.row, shot.childCount > 0);
    return bursts;
}

constexpr int kResolvedEdgeBase = 7;
constexpr int kTargetEdgeMode = 10;

// The edge mode an action's shots get: mode 10 aims at the AI's target.
int EdgeModeOf(const EnemyActionDef& a)
{
    return a.SubPatternMode == kTargetEdgeMode ? kResolvedEdgeBase : a.SubPatternMode;
}

// The motions that change `Speed` itself by the acceleration, clamped
// below at 0 (the others change only the velocity of a frame).
bool SpeedFallsToRest(int motion)
{
    for (int falling : {3, 4, 13, 15})
        if (motion == falling)
            return true;
    return false;
}

FoughtShot ShotOfAction(int kind, const EnemyActionDef& a)
{
    FoughtShot shot{};
    shot.ownerKind = kind;
    shot.motion = a.ShotMotion;
    shot.action = a.ShotAction;
    shot.edgeMode = EdgeModeOf(a);
    shot.variant = a.ShotChildRow;
    shot.childCount = a.ShotChildCount;
    shot.chance = a.ShotChance;
    shot.period = static_cast<std::int16_t>(a.TargetKindId);
    shot.longestLife = (a.ActionCount16 > a.ActionLength18 ? a.ActionCount16 : a.ActionLength18) + kLifeTail;
    shot.accelerates = a.ActionParam2 != 0.0f;
    shot.magic = a.UsesAttackB != 0;
    shot.ailment = a.ShotAilment;
    shot.ailmentRate = a.ShotAilmentRate;
    shot.comesToRest = a.ActionParam0 == 0.0f || (SpeedFallsToRest(a.ShotMotion) && a.ActionParam2 < 0.0f);
    return shot;
}

constexpr int kEnemyTargetAttack = 33;
constexpr int kKindAttack = 37;
constexpr int kAnyAction = -1;

// The kinds' own attacks (type 37) that fire shots made from the running
// action's definition, and the action numbers that do.
struct KindAttackShots {
    int kind;
    int action;
};
const KindAttackShots kKindAttackShots[] = {
    {90, kAnyAction},  {142, kAnyAction}, {147, kAnyAction}, {150, kAnyAction}, {153, kAnyAction}, {157, kAnyAction},
    {159, kAnyAction}, {163, kAnyAction}, {167, kAnyAction}, {176, kAnyAction}, {179, 7},          {179, 8},
    {180, kAnyAction}, {181, 1},          {181, 2},          {183, 8},          {185, 0},          {185, 4},
    {186, kAnyAction}, {190, 2},          {190, 9},
};

bool FiresKindAttackShots(const fought::FoughtEntry& e)
{
    if (e.action == nullptr || e.action->ActionType != kKindAttack)
        return false;
    for (const KindAttackShots& k : kKindAttackShots)
        if (k.kind == e.kind && (k.action == kAnyAction || k.action == e.index))
            return true;
    return false;
}

// What a kind's own attack changes in the shots it fires: kind 180 takes
// child row 1 when it faces up or down; kind 179's actions 7 and 8 first
// fire a shot of its sixth or seventh action definition, reflecting at the
// edges.
constexpr int kTurnedKind = 180;
constexpr int kTurnedVariant = 1;
constexpr int kLeadShotKind = 179;
constexpr int kReflect = 1;
std::vector<FoughtShot> KindAttackShotsOf(const fought::FoughtEntry& e)
{
    std::vector<FoughtShot> shots = {ShotOfAction(e.kind, *e.action)};
    if (e.kind == kTurnedKind) {
        shots.push_back(shots.front());
        shots.back().variant = kTurnedVariant;
    }
    const std::size_t lead = static_cast<std::size_t>(e.index) - 2; // action 7: the sixth definition
    if (e.kind == kLeadShotKind && lead < e.def->actions.size()) {
        shots.push_back(ShotOfAction(e.kind, e.def->actions[lead]));
        shots.back().edgeMode = kReflect;
    }
    return shots;
}

// The kinds' fixed shots that carry an owner-kind hook: kind 183's volley
// in variant 2, which its own attack at action 4 selects, and kind 180's
// knock-back reaction.
constexpr int kVolleyKind = 183;
constexpr int kVolleyVariantAction = 4;
constexpr int kReactingKind = 180;
std::vector<FoughtShot> FixedShotsOf(const fought::FoughtEntry& e)
{
    std::vector<FoughtShot> shots;
    if (e.kind == kVolleyKind && e.action != nullptr && e.action->ActionType == kKindAttack &&
        e.index == kVolleyVariantAction && e.def->def.PeriodicSpecial != 0)
        shots.push_back({kVolleyKind, 17, 47, 0, 0, 0, 100, 32, 400 + kLifeTail, false, true, 0, 0, false});
    if (e.kind == kReactingKind && e.def->def.KnockbackCounter != 0)
        shots.push_back({kReactingKind, 0, 46, 1, 5, 6, 100, 30, 134 + kLifeTail, false, false, 10, 4, false});
    return shots;
}

// The elements the entry's owner can have in the battles it starts in.
std::set<int> ElementsOf(const fought::FoughtEntry& e, const std::vector<std::map<int, std::set<int>>>* phases)
{
    std::set<int> elements;
    if (phases != nullptr)
        for (int b : e.startsIn) {
            const std::map<int, std::set<int>>& battle = (*phases)[static_cast<std::size_t>(b)];
            const auto kind = battle.find(e.kind);
            if (kind != battle.end())
                elements.insert(kind->second.begin(), kind->second.end());
        }
    if (elements.empty())
        elements.insert(0);
    return elements;
}

// Every shot an entry fires by itself: its fixed shots, and its volleys in
// each element its owner can have.
std::vector<FoughtShot> ShotsFiredBy(const fought::FoughtEntry& e,
                                     const std::vector<std::map<int, std::set<int>>>* phases)
{
    std::vector<FoughtShot> volleys;
    if (e.action != nullptr && FiresVolleys(*e.action))
        volleys.push_back(ShotOfAction(e.kind, *e.action));
    if (FiresKindAttackShots(e))
        for (const FoughtShot& s : KindAttackShotsOf(e))
            volleys.push_back(s);
    std::vector<FoughtShot> shots = FixedShotsOf(e);
    for (int element : ElementsOf(e, phases))
        for (FoughtShot s : volleys) {
            s.element = element;
            shots.push_back(s);
        }
    return shots;
}

} // namespace

bool FoughtShot::operator<(const FoughtShot& o) const
{
    auto key = [](const FoughtShot& s) {
        return std::make_tuple(s.ownerKind, s.motion, s.action, s.edgeMode, s.variant, s.childCount, s.chance, s.period,
                               s.longestLife, s.accelerates, s.magic, s.ailment, s.ailmentRate, s.child, s.comesToRest,
                               s.element);
    };
    return key(*this) < key(o);
}

bool FoughtBurst::operator<(const FoughtBurst& o) const
{
    return std::tie(ownerKind, row) < std::tie(o.ownerKind, o.row);
}

bool RunsItsAction(const FoughtShot& shot)
{
    const bool rollPassed = shot.chance > 0 || shot.action == 19 || shot.action == 20 || shot.action == 51;
    return shot.period != 0 && std::abs(shot.period) < shot.longestLife && rollPassed;
}

bool FiresVolleys(const EnemyActionDef& action)
{
    return enemyreach::FiresByHeadingRule(action) || action.ActionType == kEnemyTargetAttack;
}

FoughtShots ShotsOf(const std::vector<fought::FoughtEntry>& entries,
                    const std::vector<std::map<int, std::set<int>>>* phases)
{
    std::set<FoughtShot> shots;
    std::vector<FoughtShot> waiting;
    for (const fought::FoughtEntry& e : entries)
        for (const FoughtShot& shot : ShotsFiredBy(e, phases))
            if (shots.insert(shot).second)
                waiting.push_back(shot);
    std::set<FoughtBurst> bursts;
    while (!waiting.empty()) {
        const FoughtShot shot = waiting.back();
        waiting.pop_back();
        for (const FoughtBurst& burst : BurstsOf(shot)) {
            bursts.insert(burst);
            if (burst.row >= kChildRowCount)
                continue;
            const FoughtShot child = ChildOf(shot, burst.row);
            if (shots.insert(child).second)
                waiting.push_back(child);
        }
    }
    return {{shots.begin(), shots.end()}, {bursts.begin(), bursts.end()}};
}

} // namespace shotreach
