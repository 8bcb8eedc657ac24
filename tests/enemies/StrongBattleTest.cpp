// Strong battles with their fixed HP by map, the kinds an encounter swaps by
// map, the drop by map and the random late formation.
#include <algorithm>
#include <set>

#include "EnemyActFixture.h"
#include "enemies/kinds/KindHooks.h"

namespace enemytest {
namespace {

// Bits OR-ed onto an enemy's own ImmunityMask: the first for slots given fixed HP on a table map,
// the second for strong enemies elsewhere.
constexpr std::uint32_t kFixedImmunities = 0x7FFE0;
constexpr std::uint32_t kStrongImmunities = 0x10020;

class StrongBattleTest : public EnemyActTest {
protected:
    void OnMap(int number, int width = 40, int height = 30)
    {
        // The header is rebuilt from scratch on each call so fields from an earlier map do not
        // carry over; offsets 46, 48 and 58 hold width, height and map number as 16-bit values.
        header = MapHeader{};
        header.Put16(46, width);
        header.Put16(48, height);
        header.Put16(58, number);
        // Tests that add candidates or groups edit the header afterwards and call UseMap again for
        // the edits to take effect.
        UseMap(header);
    }
    // The HP and immunities of each slot, built plain and strong.
    void Build(const std::vector<std::int32_t>& kinds, bool strong)
    {
        // Each Build sets up the whole formation again, so a plain and a strong build of the same
        // kinds can be compared slot by slot.
        ASSERT_TRUE(SetupFormation(FormationBytes(kinds, 1), 2, false, strong));
    }
    MapHeader header;
};

TEST_F(StrongBattleTest, OnATableMapEachSlotWithAnEntryTakesItsFixedHpAndTheOthersStayAsTheyAre)
{
    struct Case {
        int map;
        std::vector<int> hp; // 0: keeps its own
    };
    // A zero means the slot keeps its plain values; map 252 gives all eight slots 50000.
    const Case cases[] = {
        {59, {6000, 9000, 12000, 0, 0, 0, 0, 0}},
        {65, {12000, 6000, 6000, 6000, 0, 0, 0, 0}},
        {71, {5000, 5000, 12000, 9000, 0, 0, 0, 0}},
        {77, {6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000}},
        {83, {6000, 6000, 8000, 8000, 0, 0, 0, 0}},
        {89, {6500, 9000, 6500, 9000, 9000, 9000, 0, 0}},
        {178, {7500, 6000, 7500, 7500, 7500, 0, 0, 0}},
        {184, {6000, 9000, 9000, 9000, 0, 0, 0, 0}},
        {190, {6000, 6000, 7500, 7500, 7500, 0, 0, 0}},
        {196, {5500, 5500, 5500, 5500, 12000, 0, 0, 0}},
        {202, {5000, 5000, 7500, 7500, 7500, 7500, 0, 0}},
        {208, {4500, 4500, 4500, 4500, 6666, 10000, 6666, 0}},
        {214, {4500, 4500, 4500, 4500, 4500, 4500, 4500, 4500}},
        {220, {6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000}},
        {226, {7500, 5500, 5500, 5500, 5500, 5500, 9000, 7500}},
        {232, {4500, 4500, 4500, 4500, 4500, 6000, 6000, 4500}},
        {238, {4000, 4000, 4000, 4000, 6000, 4000, 0, 0}},
        {244, {7500, 5000, 5000, 5000, 7500, 3750, 5000, 0}},
        {250, {5500, 11000, 11000, 8000, 11000, 3600, 0, 0}},
        {252, {50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000}},
    };
    const std::vector<std::int32_t> kinds = {71, 72, 73, 74, 75, 76, 77, 78};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        OnMap(c.map);
        Build(kinds, false);
        // The plain records are copied out because the strong Build overwrites group().Records.
        EnemyRecord plain[8];
        std::copy(group().Records, group().Records + 8, plain);
        Build(kinds, true);
        for (int slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE(slot);
            const EnemyRecord& r = record(slot);
            if (c.hp[slot] == 0) {
                EXPECT_EQ(r.MaxHp, plain[slot].MaxHp);
                EXPECT_EQ(r.Hp, plain[slot].Hp);
                EXPECT_EQ(r.ImmunityMask, plain[slot].ImmunityMask);
            } else {
                EXPECT_EQ(r.MaxHp, c.hp[slot]);
                EXPECT_EQ(r.Hp, c.hp[slot]);
                EXPECT_EQ(HpPercent(r.Hp, r.MaxHp), 100);
                // A fixed-HP slot gets kFixedImmunities on top of its plain mask, not the strong
                // set used elsewhere.
                EXPECT_EQ(r.ImmunityMask, plain[slot].ImmunityMask | kFixedImmunities);
            }
        }
    }
}

TEST_F(StrongBattleTest, ElsewhereAStrongEnemyHasHalfAgainItsHpAndOnlyTwoMoreImmunities)
{
    OnMap(1);
    Build({71, 100}, false);
    const std::uint32_t plainImmunity = record(0).ImmunityMask;
    ASSERT_EQ(record(0).MaxHp, 101);
    const int secondPlainHp = record(1).MaxHp;
    Build({71, 100}, true);
    // Map 1 has no table entry, so MaxHp is multiplied by 3/2 with truncation: 101 gives 151.
    EXPECT_EQ(record(0).MaxHp, 151); // 151.5 truncated
    EXPECT_EQ(record(0).Hp, 151);
    EXPECT_EQ(record(0).ImmunityMask, plainImmunity | kStrongImmunities);
    EXPECT_EQ(record(1).MaxHp, secondPlainHp * 3 / 2);
}

TEST_F(StrongBattleTest, AnEnemySummonedIntoAStrongBattleIsMadeStrongToo)
{
    OnMap(252);
    Build({71}, true);
    // On table map 252 the summoned enemy takes 50000 like the formation's slots.
    ASSERT_TRUE(group().SpawnSummonedEnemy(40, 200, 200, 3));
    EXPECT_EQ(record(1).MaxHp, 50000);
    EXPECT_EQ(record(1).Hp, 50000);
    OnMap(2);
    Build({71}, true);
    ASSERT_TRUE(group().SpawnSummonedEnemy(40, 200, 200, 3));
    // On map 2 the summon is made strong from its plain 70: 70 times 3/2 is 105.
    EXPECT_EQ(record(1).MaxHp, 105);
    OnMap(2);
    Build({71}, false);
    ASSERT_TRUE(group().SpawnSummonedEnemy(40, 200, 200, 3));
    EXPECT_EQ(record(1).MaxHp, 70);
}

TEST_F(StrongBattleTest, EncounterKindsSwapByMapAndTheHalfOfTheMapThePointLiesIn)
{
    struct Case {
        int map, kind, x, y, expected;
    };
    // Map 15 swaps kinds 22 and 23 for 18 and 19 when x is below half the width (20 of 40), so x =
    // 20 leaves 22; map 17 swaps 22 at x = 20 but not 23 at x = 19; map 108 compares y with half
    // the height (15), swapping 109 with 113 and 110 with 112 and leaving 111.
    const Case cases[] = {
        {15, 22, 19, 5, 18},    {15, 23, 19, 5, 19},    {15, 22, 20, 5, 22},    {15, 30, 0, 0, 30},
        {17, 22, 20, 5, 18},    {17, 23, 19, 5, 23},    {108, 109, 0, 15, 113}, {108, 109, 0, 14, 109},
        {108, 113, 0, 15, 109}, {108, 110, 0, 29, 112}, {108, 112, 0, 15, 110}, {108, 111, 0, 15, 111},
        {16, 22, 0, 0, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " kind " << c.kind << " at " << c.x << "," << c.y);
        OnMap(c.map);
        EXPECT_EQ(SwapEncounterKindByMap(c.kind, c.x, c.y, 40, 30), c.expected);
    }
}

TEST_F(StrongBattleTest, TheSwapIsUsedByEncountersOnMapsThatAskForIt)
{
    for (bool asks : {false, true}) {
        SCOPED_TRACE(asks);
        OnMap(108, 40, 30);
        header.Candidate(0, 109, 10, 1, 1);
        header.Budget(1, 1);
        if (asks)
            header.Bits(132, 12, 1, 1);
        UseMap(header);
        ASSERT_TRUE(SetupEncounter(EncounterBytes(3, 0, 20u << 9)));
        ASSERT_EQ(group().EnemyCount(), 1);
        EXPECT_EQ(KindOf(0), asks ? 113 : 109);
    }
}

TEST_F(StrongBattleTest, TwoMapsDecideWhichSlotCarriesTheDrop)
{
    struct Case {
        int map, slot;
        bool drawn, carries;
    };
    // Map 165 gives the drop to slot 1 and map 169 to slot 0, whatever was drawn; on other maps,
    // such as 3, the drawn flag decides.
    const Case cases[] = {
        {165, 1, false, true}, {165, 0, true, false}, {169, 0, false, true},
        {169, 1, true, false}, {3, 0, true, true},    {3, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " slot " << c.slot);
        OnMap(c.map);
        EXPECT_EQ(DropByMap(c.slot, c.drawn), c.carries);
    }
}

TEST_F(StrongBattleTest, TheLateFormationNeverMixesKind166WithAnEndKind)
{
    const std::set<int> late = {158, 159, 160, 161, 163, 164, 165, 168, 169, 170, 171, 173, 174, 175, 176};
    const std::set<int> end = {178, 179, 180, 181, 182};
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        // The count follows a first draw and p = r15 x 100 >> 15 from a second.
        group().SetBattleSeed(seed);
        const int first = group().DrawBattleRandom();
        const int p = group().DrawBattleRandom() * 100 >> 15;
        // For example a second draw of 26000 gives p = 79, which means 8 enemies when the first
        // draw is below 21298 and 5 otherwise.
        const int count = first >= 21298 ? (p < 70 ? 8 : p < 75 ? 7 : p < 90 ? 5 : 2) : (p < 80 ? 8 : p < 85 ? 5 : 2);
        // Re-seeding lets BuildRandomLateFormation start from the same two draws just taken.
        group().SetBattleSeed(seed);
        int kinds[8] = {};
        const int n = BuildRandomLateFormation(group(), kinds);
        EXPECT_EQ(n, count);
        counts.insert(n);
        bool risky = false;
        bool ends = false;
        for (int i = 0; i < n; ++i) {
            risky = risky || kinds[i] == 166;
            ends = ends || end.count(kinds[i]) != 0;
            EXPECT_TRUE(kinds[i] == 166 || late.count(kinds[i]) || end.count(kinds[i])) << kinds[i];
        }
        // Kind 166 never shares a formation with any end kind.
        EXPECT_FALSE(risky && ends);
        // The same seed gives the same formation, so a retry repeats it.
        group().SetBattleSeed(seed);
        int again[8] = {};
        ASSERT_EQ(BuildRandomLateFormation(group(), again), n);
        EXPECT_TRUE(std::equal(kinds, kinds + n, again));
    }
    // Over the 400 seeds every one of the four counts turns up.
    EXPECT_EQ(counts, (std::set<int>{2, 5, 7, 8}));
}

TEST_F(StrongBattleTest, GroupCode17BringsTheLateFormation)
{
    OnMap(30);
    header.Candidate(0, 2, 10, 1, 1);
    // Group code -17 in the map's group table brings the late formation, whose smallest count is
    // 2.
    header.Group(0, -17, 100, 0, 0, 0, 1, 0);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(3)));
    ASSERT_GE(group().EnemyCount(), 2);
    EXPECT_GE(KindOf(0), 158);
    // Slot 0 must be a kind from the late range 158 to 182.
    EXPECT_LE(KindOf(0), 182);
}

} // namespace
} // namespace enemytest
