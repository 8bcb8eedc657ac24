// Every behaviour the enemy code gives a kind, a condition code, an action
// or movement type or a shot heading is met by a player of the sample game:
// some enemy fought from a new game carries it. Each table (ReachRows.h)
// lists the behaviours, one row each; the failure names every missing row
// of its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FoughtEnemies.h"
#include "PlayerReach.h"
#include "ReachRows.h"
#include "ShotReach.h"
#include "SampleData.h"
#include "ShotHallEvents.h"
#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"
#include "field/MapBlob.h"
#include "field/MapHeader.h"
#include "field/event/EventCommandTable.h"
#include "platform/LittleEndian.h"

namespace {

using namespace enemyreach;

class EnemyReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        packEntries = new std::vector<sampledata::Bytes>(sampledata::BuildPackEntries());
        const playerreach::PlayerReach reach = playerreach::WalkFromNewGame(*packEntries);
        foughtEnemies = new FoughtEnemies;
        fought::ReadFoughtEnemies(*packEntries, reach, *foughtEnemies);
        PlaceConditions(*foughtEnemies);
    }
    static void TearDownTestSuite()
    {
        delete foughtEnemies;
        delete packEntries;
    }

    // Passes when every row is met; otherwise names the missing rows, and
    // the rows the table leaves out on purpose.
    static ::testing::AssertionResult EveryRowMet(const std::vector<ReachRow>& rows,
                                                  const std::vector<LeftOutRow>& leftOut)
    {
        ::testing::AssertionResult result = EveryRowMet(rows);
        if (!result)
            for (const LeftOutRow& row : leftOut)
                result << "\n  (left out: " << row.name << ": " << row.why << ")";
        return result;
    }
    static ::testing::AssertionResult EveryRowMet(const std::vector<ReachRow>& rows)
    {
        std::vector<std::string> missing;
        for (const ReachRow& row : rows)
            if (!row.meets(*foughtEnemies))
                missing.push_back(row.name);
        if (missing.empty())
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << missing.size() << " of " << rows.size() << " rows are met by no enemy fought from a new game:";
        for (const std::string& name : missing)
            failure << "\n  " << name;
        return failure;
    }

    static std::vector<sampledata::Bytes>* packEntries;
    static FoughtEnemies* foughtEnemies;
};

std::vector<sampledata::Bytes>* EnemyReachTest::packEntries = nullptr;
FoughtEnemies* EnemyReachTest::foughtEnemies = nullptr;

// The maps of the pack whose header reads, in order.
std::vector<int> ReadableMaps(const std::vector<sampledata::Bytes>& entries)
{
    std::vector<int> maps;
    for (int map = 0; map < MAP_COUNT; ++map) {
        const sampledata::Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
        MapHeader header{};
        if (ReadMapHeader(blob.data(), blob.size(), header) == mapblob::BlobFault::None)
            maps.push_back(map);
    }
    return maps;
}

void PutI16(sampledata::Bytes& blob, std::size_t at, int value)
{
    blob[at] = static_cast<std::uint8_t>(value & 0xFF);
    blob[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Gives `map` one encounter candidate and one fixed group, each weighted.
void SetEncounterTable(std::vector<sampledata::Bytes>& entries, int map, int candidate, int group)
{
    sampledata::Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
    for (int c = 0; c < mapblob::kEncounterSlots; ++c)
        blob[mapblob::kEncounterWeightsOffset + static_cast<std::size_t>(c)] = c == 0 ? 10 : 0;
    for (int g = 0; g < mapblob::kGroupSlots; ++g)
        blob[mapblob::kGroupWeightsOffset + static_cast<std::size_t>(g)] = g == 0 ? 50 : 0;
    PutI16(blob, mapblob::kEncounterKindsOffset, candidate);
    PutI16(blob, mapblob::kGroupKindsOffset, group);
}

// Makes `map` the map numbered `number`, whose encounters may swap kinds by
// where the symbol stands.
void SetKindSwapMap(std::vector<sampledata::Bytes>& entries, int map, int number)
{
    constexpr std::uint8_t kSwapKindsBit = 1 << 4; // bit 12 of flag word B
    sampledata::Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
    PutI16(blob, mapblob::kMapNumberOffset, number);
    blob[mapblob::kFlagsBOffset + 1] |= kSwapKindsBit;
}

// The fought enemies are the kinds of the battles that reachable scripts
// start and the encounters of the maps where a script puts symbols: an
// encounter table of a map without symbols brings nobody, a candidate -2
// draws the five end kinds, a group code its list of kinds, and map 108
// swaps kind 109 for 113 in its lower half. Every action and movement of a
// fought kind is an entry.
TEST_F(EnemyReachTest, FoughtEnemiesComeFromScriptBattlesAndTheEncountersOfMapsWithSymbols)
{
    std::vector<sampledata::Bytes> entries = *packEntries;
    const std::vector<int> maps = ReadableMaps(entries);
    ASSERT_GE(maps.size(), 3u);
    const int withSymbols = maps[0];
    const int withoutSymbols = maps[1];
    const int swapping = maps[2];
    SetEncounterTable(entries, withSymbols, -2, -14);
    SetEncounterTable(entries, withoutSymbols, 7, 8);
    SetEncounterTable(entries, swapping, 109, 109);
    SetKindSwapMap(entries, swapping, 108);
    playerreach::PlayerReach reach;
    reach.maps = {withSymbols, withoutSymbols, swapping};
    reach.commands = {
        {withoutSymbols, OP_BATTLE, {2, 0, 0, 0, 0, 0, 11, 12}},
        {withSymbols, OP_SPAWN_CR, {0, 0, 0, 0}},
        {swapping, OP_SPAWN_SYMBOL, {0, 0, 0, 0, 0}},
        {withoutSymbols, OP_SHOP, {2, 0, 1, 100, 7, 5, 900}},
        {withSymbols, OP_GET_ITEM, {5, 2, 0}},
    };

    FoughtEnemies found;
    fought::ReadFoughtEnemies(entries, reach, found);

    EXPECT_EQ(found.kinds, (std::set<int>{11, 12, 109, 113, 152, 153, 154, 178, 179, 180, 181, 182}));
    EXPECT_EQ(found.specialCodes, std::set<int>{-14});
    EXPECT_EQ(found.candidateCodes, std::set<int>{-2});
    const std::set<int> groupWithCandidates = {152, 153, 154, 178, 179, 180, 181, 182};
    EXPECT_NE(std::find(found.battles.begin(), found.battles.end(), groupWithCandidates), found.battles.end());
    EXPECT_NE(std::find(found.battles.begin(), found.battles.end(), std::set<int>{11, 12}), found.battles.end());
    const EnemyKind& eleven = found.definitions[11];
    std::set<std::pair<bool, int>> elevens;
    for (const FoughtEntry& e : found.entries)
        if (e.kind == 11)
            elevens.insert({e.action != nullptr, e.index});
    EXPECT_EQ(elevens.size(), eleven.actions.size() + eleven.moves.size());
    EXPECT_EQ(elevens.count({true, 0}), eleven.actions.empty() ? 0u : 1u);
    EXPECT_EQ(elevens.count({false, 0}), eleven.moves.empty() ? 0u : 1u);
    // What the party can buy or be given, and the abilities of the guards
    // among it: accessory 5 and member 1's armour 2.
    EXPECT_EQ(found.goods, (std::set<fought::Goods>{{0, 1}, {5, 2}, {7, 5}}));
    const auto word = [&](int entry, int row, int size) {
        return plat::LoadLe32(entries[static_cast<std::size_t>(entry)].data() + static_cast<std::size_t>(row * size));
    };
    EXPECT_EQ(found.guardAbilities, (std::vector<std::uint32_t>{word(PACK_ARMOR_TABLES[1], 2, ARMOR_ROW_SIZE),
                                                                word(PACK_ACCESSORY_TABLE, 5, ACCESSORY_ROW_SIZE)}));
}

// A small fought world: `battles` of kinds whose actions are given, every
// entry starting in each battle of its kind until the conditions are placed.
struct SmallFight {
    FoughtEnemies f;
    explicit SmallFight(std::vector<std::set<int>> battles, const std::vector<std::pair<int, EnemyActionDef>>& actions)
    {
        f.battles = std::move(battles);
        f.definitions.resize(MaxKind(actions) + 1);
        for (const auto& [kind, action] : actions)
            f.definitions[static_cast<std::size_t>(kind)].actions.push_back(action);
        for (const std::set<int>& battle : f.battles)
            f.kinds.insert(battle.begin(), battle.end());
        for (int kind : f.kinds) {
            const EnemyKind& def = f.definitions[static_cast<std::size_t>(kind)];
            std::vector<int> in;
            for (std::size_t b = 0; b < f.battles.size(); ++b)
                if (f.battles[b].count(kind) != 0)
                    in.push_back(static_cast<int>(b));
            for (std::size_t i = 0; i < def.actions.size(); ++i)
                f.entries.push_back({kind, &def, static_cast<int>(i), &def.actions[i], nullptr, in});
        }
    }
    static std::size_t MaxKind(const std::vector<std::pair<int, EnemyActionDef>>& actions)
    {
        int most = 0;
        for (const auto& a : actions)
            most = std::max(most, a.first);
        return static_cast<std::size_t>(most);
    }
    std::vector<int> StartsOf(int kind, int index) const
    {
        for (const std::vector<FoughtEntry>* list : {&f.entries, &f.neverStarting})
            for (const FoughtEntry& e : *list)
                if (e.kind == kind && e.index == index)
                    return e.startsIn;
        ADD_FAILURE() << "no entry " << index << " of kind " << kind;
        return {};
    }
};

EnemyActionDef ActionWith(int type, int condB, int condBParam)
{
    EnemyActionDef a{};
    a.ActionType = type;
    a.CondB = condB;
    a.CondBParam = condBParam;
    return a;
}

// A condition that another enemy makes true holds only in a battle where
// that enemy stands: a sub-shot asked for beside a whirl maker (at the
// centre only beside one that pulls there), kind 173's partner only beside
// a kind 173 that grabs, another kind only beside one. A condition no
// maker is needed for holds in every battle of its kind.
TEST_F(EnemyReachTest, ConditionsHoldOnlyInTheBattlesWhereTheirMakerStands)
{
    constexpr int kAsker = 10, kPusher = 11, kPuller = 12, kOther = 13, kPairer = 173;
    EnemyActionDef push = ActionWith(30, 0, 0);
    push.ActionParam0 = 2.0f;
    push.Param = 1;
    EnemyActionDef pull = ActionWith(30, 0, 0);
    pull.ActionParam0 = -2.0f;
    SmallFight fight({{kAsker}, {kAsker, kPusher}, {kAsker, kPuller}, {kPairer}, {kPairer, kOther}},
                     {{kAsker, ActionWith(1, 31, 0)},
                      {kAsker, ActionWith(1, 31, 1)},
                      {kAsker, ActionWith(1, 35, 1)},
                      {kAsker, ActionWith(1, 4, 0)},
                      {kPusher, push},
                      {kPuller, pull},
                      {kPairer, ActionWith(44, 0, 0)},
                      {kPairer, ActionWith(1, 29, 0)},
                      {kPairer, ActionWith(1, 29, 4)}});
    PlaceConditions(fight.f);
    EXPECT_EQ(fight.StartsOf(kAsker, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(fight.StartsOf(kAsker, 1), std::vector<int>{2});
    EXPECT_EQ(fight.StartsOf(kAsker, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(fight.StartsOf(kAsker, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(fight.StartsOf(kPairer, 1).empty()) << "its only type 44 is the seek, which grabs nobody";
    ASSERT_EQ(fight.f.neverStarting.size(), 1u) << "an entry that starts nowhere is out of every table";
    EXPECT_EQ(fight.f.neverStarting[0].kind, kPairer);
    EXPECT_EQ(fight.StartsOf(kPairer, 2), (std::vector<int>{3, 4}));

    SmallFight grabbing(
        {{kPairer}},
        {{kPairer, ActionWith(44, 0, 0)}, {kPairer, ActionWith(44, 0, 0)}, {kPairer, ActionWith(1, 29, 0)}});
    PlaceConditions(grabbing.f);
    EXPECT_EQ(grabbing.StartsOf(kPairer, 2), std::vector<int>{0});

    // Its own status bit 4 (parameter 1) comes only from a status action
    // whose class lays it (class 8), not from one of class 6 (bit 3).
    constexpr int kGiver = 14, kOtherGiver = 15;
    EnemyActionDef bit4 = ActionWith(26, 0, 0);
    bit4.Param = 8;
    EnemyActionDef bit3 = ActionWith(26, 0, 0);
    bit3.Param = 6;
    SmallFight strengthened({{kAsker}, {kAsker, kGiver}, {kAsker, kOtherGiver}},
                            {{kAsker, ActionWith(1, 27, 1)}, {kGiver, bit4}, {kOtherGiver, bit3}});
    PlaceConditions(strengthened.f);
    EXPECT_EQ(strengthened.StartsOf(kAsker, 0), std::vector<int>{1});
}

// Shots are followed through their bursts: a kind-165 shot that runs its
// owner's behaviour bursts into its child row, and row 15's children start
// with their owner's set-up and run its behaviour; a shot whose roll can
// never pass, or whose period comes after its life, runs nothing.
TEST_F(EnemyReachTest, ShotsAreFollowedThroughTheBurstsTheirBehaviourMakes)
{
    EnemyActionDef burst = ActionWith(1, 0, 0);
    burst.ShotAction = 46;
    burst.TargetKindId = 30;
    burst.ShotChance = 100;
    burst.ActionCount16 = 200;
    burst.ShotChildCount = 4;
    burst.ShotChildRow = 15;
    EnemyActionDef noRoll = burst;
    noRoll.ShotChance = 0;
    EnemyActionDef late = burst;
    late.TargetKindId = 300;
    EnemyActionDef runsAnyway = noRoll;
    runsAnyway.ShotAction = 51;
    runsAnyway.ShotChildRow = 16;
    for (const auto& [action, rows] : std::vector<std::pair<EnemyActionDef, std::vector<int>>>{
             {burst, {15}}, {noRoll, {}}, {late, {}}, {runsAnyway, {16}}}) {
        SmallFight fight({{165}}, {{165, action}});
        const shotreach::FoughtShots shots = shotreach::ShotsOf(fight.f.entries);
        std::vector<int> burstRows;
        for (const shotreach::FoughtBurst& b : shots.bursts)
            burstRows.push_back(b.row);
        EXPECT_EQ(burstRows, rows);
        bool childRunsBehaviour = false;
        for (const shotreach::FoughtShot& s : shots.shots)
            childRunsBehaviour |=
                s.child && s.ownerKind == 165 && s.motion == 17 && s.action == 46 && shotreach::RunsItsAction(s);
        EXPECT_EQ(childRunsBehaviour, !rows.empty());
    }
}

// A script's battle makes its enemies in its order: each kind that rotates
// its phase (181 and 177 do) takes the group's next index, a kind that does
// not stays at 0; an encounter, drawn in any order, counts index 0 alone.
// A volley takes its owner's index as its element.
TEST_F(EnemyReachTest, AVolleysElementIsItsOwnersPlaceInTheBattlesPhaseOrder)
{
    ASSERT_NE(foughtEnemies->definitions[181].def.PhaseRotation, 0);
    ASSERT_NE(foughtEnemies->definitions[177].def.PhaseRotation, 0);
    ASSERT_EQ(foughtEnemies->definitions[11].def.PhaseRotation, 0);
    std::vector<sampledata::Bytes> entries = *packEntries;
    const std::vector<int> maps = ReadableMaps(entries);
    ASSERT_GE(maps.size(), 1u);
    SetEncounterTable(entries, maps[0], 181, 177);
    playerreach::PlayerReach reach;
    reach.maps = {maps[0]};
    reach.commands = {{maps[0], OP_BATTLE, {4, 0, 0, 0, 0, 0, 181, 11, 177, 181}},
                      {maps[0], OP_SPAWN_SYMBOL, {0, 0, 0, 0, 0}}};
    FoughtEnemies found;
    fought::ReadFoughtEnemies(entries, reach, found);
    ASSERT_EQ(found.phases.size(), found.battles.size());
    ASSERT_GE(found.phases.size(), 2u);
    EXPECT_EQ(found.phases[0], (std::map<int, std::set<int>>{{11, {0}}, {177, {1}}, {181, {0, 2}}}));
    for (std::size_t b = 1; b < found.phases.size(); ++b)
        for (const auto& [kind, phases] : found.phases[b])
            EXPECT_EQ(phases, std::set<int>{0}) << "kind " << kind << " drawn in battle " << b;

    EnemyActionDef volley = ActionWith(1, 0, 0);
    SmallFight fight({{181}, {181}}, {{181, volley}});
    const std::vector<std::map<int, std::set<int>>> phases = {{{181, {1}}}, {{181, {3}}}};
    std::set<int> elements;
    for (const shotreach::FoughtShot& s : shotreach::ShotsOf(fight.f.entries, &phases).shots)
        elements.insert(s.element);
    EXPECT_EQ(elements, (std::set<int>{1, 3}));
    elements.clear();
    for (const shotreach::FoughtShot& s : shotreach::ShotsOf(fight.f.entries).shots)
        elements.insert(s.element);
    EXPECT_EQ(elements, std::set<int>{0});
}

// A shot comes to rest when it starts at speed 0, or when its motion
// lowers its speed itself by a negative acceleration (motions 3, 4, 13 and
// 15 clamp it at 0); motion 1 slows only the step of a frame, and its
// speed stays as it started.
TEST_F(EnemyReachTest, AShotComesToRestAtSpeedZeroOrByAMotionThatLowersItsSpeed)
{
    struct RestCase {
        int motion;
        float speed, accel;
        bool rests;
    };
    const RestCase cases[] = {
        {0, 0.0f, 0.0f, true},   {17, 0.0f, 0.0f, true},  {1, 2.0f, -0.05f, false}, {2, 2.0f, -0.05f, false},
        {3, 2.0f, -0.05f, true}, {4, 2.0f, -0.05f, true}, {13, 2.0f, -0.05f, true}, {15, 2.0f, -0.05f, true},
        {3, 2.0f, 0.05f, false}, {3, 2.0f, 0.0f, false},  {5, 2.0f, -0.05f, false}, {0, 0.5f, 0.0f, false},
    };
    for (const RestCase& c : cases) {
        EnemyActionDef lurk = ActionWith(1, 0, 0);
        lurk.ShotAction = 46;
        lurk.ShotChance = 100;
        lurk.TargetKindId = 10;
        lurk.ActionCount16 = 400;
        lurk.ShotChildRow = 1;
        lurk.ShotMotion = c.motion;
        lurk.ActionParam0 = c.speed;
        lurk.ActionParam2 = c.accel;
        SmallFight fight({{179}}, {{179, lurk}});
        const shotreach::FoughtShots shots = shotreach::ShotsOf(fight.f.entries);
        ASSERT_EQ(shots.shots.size(), 1u);
        EXPECT_EQ(shots.shots[0].comesToRest, c.rests)
            << "motion " << c.motion << " speed " << c.speed << " acceleration " << c.accel;
    }
}

// A volley that carries a hook of its owner's kind: set up (motion 17),
// steered (action 46 or 51) or turned at the edge (edge mode 12) by it.
bool CarriesOwnerKindHook(const EnemyActionDef& a)
{
    return a.ShotMotion == 17 || a.ShotAction == 46 || a.ShotAction == 51 || a.SubPatternMode == 12;
}

std::string KindsListed(const std::set<int>& kinds)
{
    std::string listed;
    for (int kind : kinds)
        listed += (listed.empty() ? "" : ", ") + std::to_string(kind);
    return listed;
}

// The kinds fought outside the shot hall too fire the hall's shots only
// while its herald spurs them (their own status bit 0, attack up), so only
// in the hall's battles; in each hall battle of such kinds some of those
// actions start. Elsewhere their actions are their own as before: the
// arena's lone 180 starts no volley that its kind steers.
TEST_F(EnemyReachTest, KindsFoughtOutsideTheShotHallFireItsShotsOnlyThere)
{
    constexpr int kOwnStatus = 27, kAttackUpEntry = 0;
    std::set<std::set<int>> hall;
    for (const std::vector<int>& kinds : sampledata::shothall::kKeeperKinds)
        hall.insert({kinds.begin(), kinds.end()});
    const std::vector<std::set<int>>& battles = foughtEnemies->battles;
    const auto lone = std::find(battles.begin(), battles.end(), std::set<int>{180});
    ASSERT_NE(lone, battles.end()) << "the arena's lone 180";
    const int loneBattle = static_cast<int>(lone - battles.begin());
    std::set<int> foughtOutside;
    for (const std::set<int>& battle : battles)
        if (hall.count(battle) == 0)
            foughtOutside.insert(battle.begin(), battle.end());
    std::set<std::set<int>> hallBattlesWithHallShots;
    for (const FoughtEntry& e : foughtEnemies->entries) {
        if (e.action == nullptr || !shotreach::FiresVolleys(*e.action) || !CarriesOwnerKindHook(*e.action))
            continue;
        for (int b : e.startsIn) {
            EXPECT_NE(b, loneBattle) << "kind 180's action " << e.index << " in the arena";
            if (e.CondB() != kOwnStatus || e.CondBParam() != kAttackUpEntry || foughtOutside.count(e.kind) == 0)
                continue;
            const std::set<int>& battle = battles[static_cast<std::size_t>(b)];
            EXPECT_EQ(hall.count(battle), 1u)
                << "kind " << e.kind << "'s action " << e.index << " starts in the battle of " << KindsListed(battle);
            hallBattlesWithHallShots.insert(battle);
        }
    }
    for (const std::set<int>& battle : hall) {
        bool outsideKind = false;
        for (int kind : battle)
            outsideKind = outsideKind || foughtOutside.count(kind) != 0;
        if (outsideKind && battle.count(sampledata::shothall::kHeraldKind) != 0) {
            EXPECT_EQ(hallBattlesWithHallShots.count(battle), 1u) << "the hall's battle of " << KindsListed(battle);
        }
    }
}

TEST_F(EnemyReachTest, EveryConditionCodeAIsCarriedByAFoughtEnemy)
{
    EXPECT_TRUE(EveryRowMet(ConditionARows(), ConditionALeftOut()));
}

TEST_F(EnemyReachTest, EveryConditionCodeBIsCarriedByAFoughtEnemy)
{
    EXPECT_TRUE(EveryRowMet(ConditionBRows(), ConditionBLeftOut()));
}

TEST_F(EnemyReachTest, EveryKindConditionIsCarriedByItsKindWhenFought)
{
    EXPECT_TRUE(EveryRowMet(KindConditionRows(), KindConditionLeftOut()));
}

TEST_F(EnemyReachTest, EveryKindsOwnAttackIsFoughtAtEachActionItsRowNames)
{
    EXPECT_TRUE(EveryRowMet(KindAttackRows()));
}

TEST_F(EnemyReachTest, EveryDrainFollowUpIsFought)
{
    EXPECT_TRUE(EveryRowMet(DrainRows()));
}

TEST_F(EnemyReachTest, EveryKindHookOfTheShotHeadingsAndVolleysIsFought)
{
    EXPECT_TRUE(EveryRowMet(ShotHookRows()));
}

TEST_F(EnemyReachTest, EveryActionMovementAndShotPatternIsUsedByAFoughtEnemy)
{
    EXPECT_TRUE(EveryRowMet(ActionTypeRows()));
    EXPECT_TRUE(EveryRowMet(MoveTypeRows()));
    EXPECT_TRUE(EveryRowMet(ShotPatternRows()));
}

TEST_F(EnemyReachTest, EveryKindBehaviourIsFoughtWithWhatItNeedsToRun)
{
    EXPECT_TRUE(EveryRowMet(KindBehaviourRows()));
}

TEST_F(EnemyReachTest, EverySpecialGroupCodeIsOnAMapAPlayerReaches)
{
    EXPECT_TRUE(EveryRowMet(SpecialCodeRows()));
}

TEST_F(EnemyReachTest, EveryOwnerKindShotSetUpIsFired)
{
    EXPECT_TRUE(EveryRowMet(ShotSetUpRows(), ShotSetUpLeftOut()));
}

TEST_F(EnemyReachTest, EveryOwnerKindShotBehaviourIsFiredWhereItRuns)
{
    EXPECT_TRUE(EveryRowMet(ShotBehaviourRows(), ShotBehaviourLeftOut()));
}

TEST_F(EnemyReachTest, EveryOwnerKindEdgeReactionIsFired)
{
    EXPECT_TRUE(EveryRowMet(ShotEdgeRows(), ShotEdgeLeftOut()));
}

TEST_F(EnemyReachTest, EveryChildRowOfTheOwnerKindHooksIsBurstInto)
{
    EXPECT_TRUE(EveryRowMet(ChildShotRows(), ChildShotLeftOut()));
}

TEST_F(EnemyReachTest, EveryPairUpKindCaseAndEveryEnemyChoiceOfTheRingAttackIsFought)
{
    EXPECT_TRUE(EveryRowMet(PairUpRows()));
    EXPECT_TRUE(EveryRowMet(EnemyTargetModeRows(), EnemyTargetModeLeftOut()));
}

} // namespace