// Where a condition can hold: a condition that another enemy, the party's
// equipment or the enemy's own shots make true holds only in a battle where
// that maker stands. Every entry of a fought kind is placed battle by
// battle through this one table; the reach rows count an entry only in the
// battles where both its conditions can hold, so no row can count a
// condition where nothing makes it true. A battle is known by the kinds it
// brings, not by how many of each: the conditions that ask for a second
// enemy of the carrier's own kind (kind 173's free neighbour, kind 167's two
// standing, kind 190's enemy in slot 0, kind 90's four neighbours) count
// wherever their kind is fought.
#include <cstddef>
#include <cstdint>
#include <set>

#include "ReachRows.h"
#include "ShotReach.h"

namespace enemyreach {
namespace {

using Battle = std::set<int>;
using MakerTest = bool (*)(const FoughtEnemies&, const Battle&, const FoughtEntry& carrier, int param);

constexpr int kAnyKind = -1;
constexpr int kKindConditionCode = 29;

// One condition that needs a maker: code B, the carrier's kind for the
// kinds' own conditions, the parameters it covers, and the maker.
struct ConditionMaker {
    int code;
    int kind;
    int lowParam, highParam;
    MakerTest stands;
};

// The entries of the battle's kinds.
std::vector<FoughtEntry> EntriesOf(const FoughtEnemies& f, const Battle& battle)
{
    std::vector<FoughtEntry> entries;
    for (const FoughtEntry& e : f.entries)
        if (battle.count(e.kind) != 0)
            entries.push_back(e);
    return entries;
}

bool SomeActionInBattle(const FoughtEnemies& f, const Battle& battle, bool (*test)(const EnemyActionDef&))
{
    for (const FoughtEntry& e : EntriesOf(f, battle))
        if (e.action != nullptr && test(*e.action))
            return true;
    return false;
}

// Sub-shots (whirls) are made only by action type 30, at the battle area's
// centre for variant 0, and only while the whirls' strengths sum to at
// most 8; a whirl at the centre counts when it pulls.
constexpr int kWhirlType = 30;
constexpr float kMostWhirlStrength = 8.0f;
constexpr int kCentreWhirlVariant = 0;

bool MakesWhirl(const EnemyActionDef& a)
{
    return a.ActionType == kWhirlType && a.ActionParam0 >= -kMostWhirlStrength && a.ActionParam0 <= kMostWhirlStrength;
}
bool MakesPullingCentreWhirl(const EnemyActionDef& a)
{
    return MakesWhirl(a) && a.Param == kCentreWhirlVariant && a.ActionParam0 < 0.0f;
}

bool WhirlMakerStands(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int)
{
    return SomeActionInBattle(f, battle, MakesWhirl);
}
bool CentreWhirlMakerStands(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int)
{
    return SomeActionInBattle(f, battle, MakesPullingCentreWhirl);
}

bool AnotherKindStands(const FoughtEnemies&, const Battle& battle, const FoughtEntry& carrier, int)
{
    for (int kind : battle)
        if (kind != carrier.kind)
            return true;
    return false;
}

// The kind that the carrier's condition asks about stands in the battle.
template <int kKind> bool KindStands(const FoughtEnemies&, const Battle& battle, const FoughtEntry&, int)
{
    return battle.count(kKind) != 0;
}

// Condition B 20 asks for a revivable enemy of the kind that action p names.
bool NamedKindStands(const FoughtEnemies&, const Battle& battle, const FoughtEntry& carrier, int param)
{
    return NamesAction(carrier, param) &&
           battle.count(carrier.def->actions[static_cast<std::size_t>(param)].TargetKindId) != 0;
}

bool RunsKindAttack(const EnemyActionDef& a)
{
    return a.ActionType == kKindAttackType;
}
bool KindAttackerStands(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int)
{
    return SomeActionInBattle(f, battle, RunsKindAttack);
}

// Kind 173 pairs up by its action type 44 at any action but its first (the
// grab); a partner is another kind 173 that grabs.
constexpr int kPairingKind = 173;
bool PairingKind173Stands(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int)
{
    for (const FoughtEntry& e : EntriesOf(f, battle))
        if (e.kind == kPairingKind && e.action != nullptr && e.action->ActionType == kPairUpType && e.index != 0)
            return true;
    return false;
}

// Kind 137 asks whether a shot of motion 14 circles it; any enemy of the
// battle may fire one that names its slot.
constexpr int kOrbitMotion = 14;
bool OrbitShotFlies(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int)
{
    for (const shotreach::FoughtShot& shot : shotreach::ShotsOf(EntriesOf(f, battle)).shots)
        if (shot.motion == kOrbitMotion)
            return true;
    return false;
}

// The party's ailment bits that a shot's ailment kind can give (each roll
// passes with a non-zero rate).
std::uint32_t AilmentKindBits(int ailment)
{
    constexpr int kFirstMaskKind = 15;
    constexpr std::uint32_t kMasks[] = {4128,   192,  2304,   262656, 69632, 16896, 66560, 94688,
                                        491488, 8320, 491488, 524256, 16640, 6144,  8736,  12288};
    if (ailment >= 1 && ailment < kFirstMaskKind)
        return 1u << (ailment + 4);
    if (ailment >= kFirstMaskKind && ailment < kFirstMaskKind + static_cast<int>(sizeof kMasks / sizeof kMasks[0]))
        return kMasks[ailment - kFirstMaskKind];
    return 0;
}

// Equipment abilities that give their wearer a random ailment (effects 5-18):
// at the battle's start, and on a hit.
constexpr std::uint32_t kRandomAilmentAbilities = 1u << 20 | 1u << 27;
bool PartyGivesItselfAilments(const FoughtEnemies& f)
{
    for (std::uint32_t abilities : f.guardAbilities)
        if ((abilities & kRandomAilmentAbilities) != 0)
            return true;
    return false;
}

// A member can carry status bit `kBit`: an enemy of the battle fires shots
// that give it, or the party can wear what gives it to itself.
template <int kBit> bool MemberStatusGiven(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int)
{
    if (PartyGivesItselfAilments(f))
        return true;
    for (const shotreach::FoughtShot& shot : shotreach::ShotsOf(EntriesOf(f, battle)).shots)
        if (shot.ailmentRate > 0 && (AilmentKindBits(shot.ailment) & 1u << kBit) != 0)
            return true;
    return false;
}
constexpr int kTargetedStatus = 18;
constexpr int kStoppedStatus = 15;

// Condition B 27 asks for the enemy's own status bit 0, 4 or 3, which only
// the enemies' status action (type 26) lays, by the class its parameter
// selects.
constexpr int kStatusAction = 26;
constexpr int kAskedStatusBits[] = {0, 4, 3};
std::uint32_t StatusClassBits(int statusClass)
{
    constexpr std::uint32_t kClasses[] = {0x01, 0x02, 0x04, 0x03, 0x05, 0x07, 0x08, 0x09, 0x10, 0x1F, 0x01, 0x12};
    return statusClass >= 0 && statusClass < static_cast<int>(sizeof kClasses / sizeof kClasses[0])
               ? kClasses[statusClass]
               : 0;
}
bool OwnStatusGiven(const FoughtEnemies& f, const Battle& battle, const FoughtEntry&, int param)
{
    const std::uint32_t bit = 1u << kAskedStatusBits[param];
    for (const FoughtEntry& e : EntriesOf(f, battle))
        if (e.action != nullptr && e.action->ActionType == kStatusAction &&
            (StatusClassBits(e.action->Param) & bit) != 0)
            return true;
    return false;
}

const ConditionMaker kConditionMakers[] = {
    {27, kAnyKind, 0, 2, OwnStatusGiven},
    {20, kAnyKind, 0, kHighestParam, NamedKindStands},
    {22, kAnyKind, 0, 0, MemberStatusGiven<kTargetedStatus>},
    {22, kAnyKind, 1, 1, MemberStatusGiven<kStoppedStatus>},
    {31, kAnyKind, 0, 0, WhirlMakerStands},
    {31, kAnyKind, 1, 1, CentreWhirlMakerStands},
    {35, kAnyKind, 1, kHighestParam, AnotherKindStands},
    {kKindConditionCode, 61, 0, kHighestParam, KindStands<60>},
    {kKindConditionCode, 90, 8, 8, KindAttackerStands},
    {kKindConditionCode, 92, 0, kHighestParam, KindStands<93>},
    {kKindConditionCode, 126, 0, kHighestParam, KindStands<123>},
    {kKindConditionCode, 137, 0, 0, OrbitShotFlies},
    {kKindConditionCode, 173, 0, 1, PairingKind173Stands},
    {kKindConditionCode, 173, 3, 3, PairingKind173Stands},
    {kKindConditionCode, 186, 0, kHighestParam, AnotherKindStands},
};

bool CanHoldIn(const FoughtEnemies& f, const Battle& battle, const FoughtEntry& e)
{
    for (const ConditionMaker& maker : kConditionMakers)
        if (maker.code == e.CondB() && (maker.kind == kAnyKind || maker.kind == e.kind) &&
            e.CondBParam() >= maker.lowParam && e.CondBParam() <= maker.highParam)
            return maker.stands(f, battle, e, e.CondBParam());
    return true;
}

} // namespace

void PlaceConditions(FoughtEnemies& f)
{
    for (FoughtEntry& e : f.entries) {
        std::vector<int> starts;
        for (int b : e.startsIn)
            if (CanHoldIn(f, f.battles[static_cast<std::size_t>(b)], e))
                starts.push_back(b);
        e.startsIn = starts;
    }
    std::vector<FoughtEntry> starting;
    for (FoughtEntry& e : f.entries)
        (e.startsIn.empty() ? f.neverStarting : starting).push_back(e);
    f.entries = starting;
}

} // namespace enemyreach
