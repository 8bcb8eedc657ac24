// Battles drawn from the current map's encounter table.
#include <algorithm>
#include <set>

#include "EnemyFixture.h"
#include "field/MapBlob.h"

namespace enemytest {
namespace {

TEST_F(EnemyTest, MapFlagsCountTheLeadingWeights)
{
    MapHeader header;
    header.Candidate(0, 1, 10, 1, 1);
    header.Candidate(1, 2, 5, 1, 1);
    header.Candidate(3, 3, 5, 1, 1); // after a gap: not counted
    header.Group(0, 1, 20, 2, 0, 0, 1, 0);
    UseMap(header);
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_CANDIDATES, 5), 2u);
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_FIXED_GROUPS, 4), 1u);
    CurrentMap = nullptr;
    group().ReadMapEnemyFlags();
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_CANDIDATES, 5), 0u);
}

// One candidate of cost 1 and a budget of exactly n: n enemies in lines.
TEST_F(EnemyTest, LinePatternsKeepEveryEnemyOnTheLeftAndLabelsApart)
{
    for (int n = 1; n <= 8; ++n) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << n << " enemies, seed " << seed);
            MapHeader header;
            header.Candidate(0, 2, 10, 8, 1); // 48 × 48, name of four units
            header.Candidate(1, 1, 10, 8, 1);
            header.Budget(n, n);
            UseMap(header);
            ASSERT_TRUE(SetupEncounter(EncounterBytes(seed)));
            ASSERT_EQ(group().EnemyCount(), n);
            EXPECT_EQ(group().FormationPattern, 0);
            int second = 0;
            for (int i = 0; i < n; ++i) {
                const EnemyRecord& r = record(i);
                EXPECT_GE(r.PosX, 0.0f);
                EXPECT_LE(r.PosX + r.Width, 320.0f);
                EXPECT_GE(r.PosY, 88.0f);
                EXPECT_LE(r.PosY + r.Height, 480.0f);
                second += group().SecondRow[i];
                // The name label stands 12 px above the kind's label height.
                const EnemyKindDef& def = FindEnemyKind(group().FormationKind[i])->def;
                EXPECT_EQ(group().FormationLabelY[i], static_cast<float>(def.LabelHeight - 12));
                for (int j = 0; j < n; ++j) {
                    if (group().SecondRow[j] == group().SecondRow[i])
                        continue;
                    const EnemyRecord& o = record(j);
                    const bool rowsMeet = r.PosY < o.PosY + o.Height + 18 && o.PosY < r.PosY + r.Height + 18;
                    if (rowsMeet) {
                        EXPECT_TRUE(group().SecondRow[i] ? r.PosX >= 181.0f : r.PosX + r.Width <= 181.0f)
                            << "entry " << i << " meets entry " << j;
                    }
                }
            }
            const int first = n - second;
            EXPECT_LE(std::max(first, second), 4);
            if (n == 1) {
                EXPECT_EQ(second, 0);
            }
            if (n == 8) {
                EXPECT_EQ(second, 4);
            }
        }
    }
}

// Symbol battles from a known seed: every enemy's kind and top-left corner.
// The numbers follow the set-up's rules from the battle generator's draws
// (seed × 48828125 + 97361283, bits 16 to 30): the budget, a pick per enemy,
// the fixed pattern's chance (draw < percent × 32767 / 100), then in lines
// the split, a y for each enemy (lines of 1 to 4 start at 184, 144, 88, 88
// and step by 192, 136, 128, 96, plus draw × (step − height) / 32768 where
// the step exceeds the height) and an x (one line: (draw × 144 >> 15) + 128 −
// width / 2; two lines: from the larger of 64 − width / 2 and half the name
// + 4 up to 320 − width, kept to its side of 181 where the other line's
// entries and their labels reach its rows, + draw × range / 32768). A fixed
// group draws its roll, its budget, its picks and a shuffle draw × remaining
// for each entry, and keeps its pattern only at its expected count, size +
// maximum. The kinds: 1 is 32 px with a name of 2 units (34 px), 2 48 px
// with 6 (102 px), 3 96 px, 4 64 px. Every map here also refills the
// party's counters, the flag above the percent, which has no say in this.
TEST_F(EnemyTest, SymbolBattlesPlaceEachEnemyByTheDrawsOfItsSeed)
{
    std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
    struct Size {
        int kind, sizeClass, nameLength;
    };
    for (const Size s : {Size{1, 0, 2}, Size{2, 1, 6}, Size{3, 3, 3}, Size{4, 2, 4}}) {
        kinds[static_cast<std::size_t>(s.kind)].def.SizeClass = s.sizeClass;
        kinds[static_cast<std::size_t>(s.kind)].def.NameLength = s.nameLength;
    }
    FreeEnemyKinds();
    LoadKinds(kinds);

    struct Candidate {
        int kind, weight, limit, cost;
    };
    struct FixedGroup {
        int kind, weight, size, low, high, pattern, shuffle;
    };
    struct Table {
        std::vector<Candidate> candidates;
        int budget; // the map's least and most
        std::vector<FixedGroup> groups;
        int fixedPatternPercent;
    };
    struct Placed {
        int kind;
        float x, y;
    };
    struct Case {
        const char* what;
        std::uint32_t seed;
        Table table;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {"one: a line of one round x 128, y from 184", 0x35C1D821u, {{{3, 10, 8, 1}}, 1, {}, 0}, {{3, 206, 199}}},
        {"two: a split draw of 20000 makes one line from 144",
         0x8A7C190Du,
         {{{4, 10, 8, 1}}, 2, {}, 0},
         {{4, 179, 175}, {4, 195, 316}}},
        {"two: a split draw of 100 makes two lines of one",
         0xA750190Du,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 2, {}, 0},
         {{1, 120, 289}, {2, 253, 291}}},
        {"three: a split draw of 5000 makes one line from 88",
         0x94123012u,
         {{{1, 10, 8, 1}}, 3, {}, 0},
         {{1, 231, 149}, {1, 220, 275}, {1, 208, 369}}},
        {"four: split draws 3000 and 7000 make one line from 88; 96 px takes no play",
         0x12A75C59u,
         {{{3, 10, 8, 1}, {4, 10, 8, 1}}, 4, {}, 0},
         {{3, 210, 88}, {3, 104, 184}, {4, 138, 309}, {3, 130, 376}}},
        {"four: a split draw of 30000 makes two lines of two",
         0x79FFD25Bu,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 4, {}, 0},
         {{1, 108, 209}, {1, 272, 289}, {1, 186, 226}, {1, 70, 342}}},
        {"four: split draws 8191, 8192 and 16384 or more make 3 + 1",
         0x33B41771u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 4, {}, 0},
         {{1, 276, 137}, {2, 104, 264}, {2, 93, 373}, {1, 200, 280}}},
        {"four: split draws 8191, 32767 and below 16384 make 1 + 3",
         0xBF2F8F5Bu,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 4, {}, 0},
         {{1, 180, 312}, {2, 71, 167}, {2, 262, 242}, {1, 98, 376}}},
        {"five: split draws 4095 and 16383 make 4 + 1",
         0x246BA9D9u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 5, {}, 0},
         {{2, 182, 96}, {1, 108, 239}, {2, 106, 323}, {1, 284, 412}, {2, 199, 245}}},
        {"five: split draws 4095 and 16384 make 1 + 4",
         0xD42700F4u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 5, {}, 0},
         {{2, 111, 244}, {1, 128, 151}, {1, 219, 209}, {1, 207, 314}, {1, 249, 406}}},
        {"five: split draws 4096 and 16383 make 2 + 3",
         0x15BFFD28u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 5, {}, 0},
         {{2, 105, 181}, {2, 71, 335}, {1, 282, 172}, {2, 226, 233}, {1, 149, 406}}},
        {"five: split draws 4096 and 16384 make 3 + 2",
         0xC57B5443u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 5, {}, 0},
         {{1, 126, 152}, {2, 118, 276}, {2, 60, 373}, {2, 197, 159}, {2, 186, 341}}},
        {"six: split draws 8191 and 16383 make 2 + 4",
         0x5D9A3B1Bu,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 6, {}, 0},
         {{1, 92, 200}, {1, 124, 345}, {2, 191, 123}, {1, 256, 194}, {1, 221, 339}, {1, 186, 377}}},
        {"six: split draws 8191 and 16384 make 4 + 2",
         0xA037DFC9u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 6, {}, 0},
         {{1, 269, 91}, {2, 269, 226}, {2, 131, 313}, {1, 283, 382}, {1, 126, 146}, {2, 191, 304}}},
        {"six: a split draw of 8192 makes 3 + 3",
         0x88837A39u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 6, {}, 0},
         {{2, 104, 111}, {2, 89, 261}, {1, 59, 383}, {1, 210, 100}, {2, 271, 250}, {1, 272, 408}}},
        {"eight: two lines of four from 88",
         0x61BD5427u,
         {{{1, 10, 8, 1}, {2, 10, 8, 1}}, 8, {}, 0},
         {{2, 70, 88},
          {1, 135, 186},
          {1, 50, 300},
          {2, 112, 383},
          {2, 236, 130},
          {2, 227, 192},
          {2, 266, 300},
          {2, 263, 394}}},
        {"a chance of 75 percent: a draw of 24574 takes pattern 1",
         0x3312190Du,
         {{{1, 10, 8, 1}}, 3, {}, 75},
         {{1, 164, 168}, {1, 164, 264}, {1, 164, 360}}},
        {"a chance of 75 percent: a draw of 24575 goes on in lines",
         0xC577190Du,
         {{{1, 10, 8, 1}}, 3, {}, 75},
         {{1, 59, 272}, {1, 84, 194}, {1, 191, 312}}},
        {"a group of 2 + 1 in its pattern 3, a shuffle draw of 21846: the 48 px first",
         0x5E78F3BCu,
         {{{2, 10, 8, 1}}, 0, {{1, 100, 2, 1, 1, 3, 1}}, 0},
         {{2, 66, 160}, {1, 74, 360}, {1, 255, 264}}},
        {"shuffle draws 21845 and 16384: the 48 px second",
         0x09E1599Du,
         {{{2, 10, 8, 1}}, 0, {{1, 100, 2, 1, 1, 3, 1}}, 0},
         {{1, 74, 168}, {2, 66, 352}, {1, 255, 264}}},
        {"shuffle draws 21845 and 16383: the 48 px last",
         0x30CBCC06u,
         {{{2, 10, 8, 1}}, 0, {{1, 100, 2, 1, 1, 3, 1}}, 0},
         {{1, 74, 168}, {1, 74, 360}, {2, 247, 256}}},
        {"a group of 2 + 2 that buys one stands in pattern 1",
         0x35C1D821u,
         {{{2, 10, 8, 2}}, 0, {{1, 100, 2, 2, 2, 3, 0}}, 0},
         {{1, 164, 168}, {1, 164, 264}, {2, 156, 352}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapHeader header;
        for (std::size_t i = 0; i < c.table.candidates.size(); ++i) {
            const Candidate& k = c.table.candidates[i];
            header.Candidate(static_cast<int>(i), k.kind, k.weight, k.limit, k.cost);
        }
        header.Budget(c.table.budget, c.table.budget);
        for (std::size_t g = 0; g < c.table.groups.size(); ++g) {
            const FixedGroup& k = c.table.groups[g];
            header.Group(static_cast<int>(g), k.kind, k.weight, k.size, k.low, k.high, k.pattern, k.shuffle);
        }
        header.FixedPatternChance(c.table.fixedPatternPercent);
        header.AddFlagsB(mapblob::kFlagBRefillStocks);
        UseMap(header);
        ASSERT_TRUE(SetupEncounter(EncounterBytes(c.seed)));
        ASSERT_EQ(group().EnemyCount(), static_cast<int>(c.placed.size()));
        for (int slot = 0; slot < group().EnemyCount(); ++slot) {
            const Placed& p = c.placed[static_cast<std::size_t>(slot)];
            EXPECT_EQ(KindOf(slot), p.kind) << "slot " << slot;
            EXPECT_FLOAT_EQ(record(slot).PosX, p.x) << "slot " << slot;
            EXPECT_FLOAT_EQ(record(slot).PosY, p.y) << "slot " << slot;
        }
    }
}

TEST_F(EnemyTest, TheBudgetStopsAtEightEnemies)
{
    MapHeader header;
    header.Candidate(0, 1, 10, 20, 1);
    header.Budget(15, 15);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(5)));
    EXPECT_EQ(group().EnemyCount(), 8);
    EXPECT_EQ(group().FormationCount, 8);
}

// Every candidate with a non-zero limit may be drawn: a negative limit
// counts away from zero and so never runs out before the budget does.
// Weights are summed as the map gives them, a negative one taking its share
// from the candidates after it: weights 2, -1, 1 draw only the first.
TEST_F(EnemyTest, NegativeLimitsAndWeightsCountAsTheMapGivesThem)
{
    MapHeader header;
    header.Candidate(0, 1, 10, -1, 1);
    header.Budget(3, 3);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(7)));
    EXPECT_EQ(group().EnemyCount(), 3);

    header = MapHeader{};
    header.Candidate(0, 1, 2, 8, 1);
    header.Candidate(1, 2, -1, 8, 1);
    header.Candidate(2, 3, 1, 8, 1);
    header.Budget(4, 4);
    UseMap(header);
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(SetupEncounter(EncounterBytes(seed)));
        ASSERT_EQ(group().EnemyCount(), 4);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(KindOf(slot), 1);
    }
}

// The game's own mend: a draw whose walk passes every candidate (weights
// that sum to nothing, the negative one first) ends the drawing; with nobody
// drawn the battle keeps the map's first candidate alone.
TEST_F(EnemyTest, WeightsThatCancelOutDrawNobody)
{
    MapHeader header;
    header.Candidate(0, 2, -3, 8, 1);
    header.Candidate(1, 1, 3, 8, 1);
    header.Budget(4, 4);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(3)));
    ASSERT_EQ(group().EnemyCount(), 1);
    EXPECT_EQ(KindOf(0), 2);
}

TEST_F(EnemyTest, CandidatesAreDrawnWithinLimitsAndCosts)
{
    MapHeader header;
    header.Candidate(0, 1, 10, 1, 1); // at most one
    header.Candidate(1, 2, 10, 8, 2);
    header.Candidate(2, 3, 10, 8, 9); // never affordable
    header.Budget(6, 6);
    UseMap(header);
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        ASSERT_TRUE(SetupEncounter(EncounterBytes(seed)));
        int ones = 0, cost = 0;
        for (int slot = 0; slot < group().EnemyCount(); ++slot) {
            EXPECT_NE(KindOf(slot), 3);
            ones += KindOf(slot) == 1;
            cost += KindOf(slot) == 1 ? 1 : 2;
        }
        EXPECT_LE(ones, 1);
        EXPECT_LE(cost, 6);
        EXPECT_GE(cost, 5); // stops only when nothing more fits
    }
}

// A candidate of kind -2 draws one of the five kinds 178 to 182 for each
// enemy, one of -1 one of its fifteen kinds; over many battles every kind of
// the list comes and no other.
TEST_F(EnemyTest, WildCandidatesDrawFromTheirListsOfKinds)
{
    const std::set<int> listA = {178, 179, 180, 181, 182};
    const std::set<int> listB = {158, 159, 160, 161, 163, 164, 165, 168, 169, 170, 171, 173, 174, 175, 176};
    for (const auto& [code, list] : {std::pair{-2, listA}, std::pair{-1, listB}}) {
        SCOPED_TRACE(code);
        MapHeader header;
        header.Candidate(0, code, 10, 8, 1);
        header.Budget(8, 8);
        UseMap(header);
        std::set<int> drawn;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            ASSERT_TRUE(SetupEncounter(EncounterBytes(seed)));
            ASSERT_EQ(group().EnemyCount(), 8);
            for (int slot = 0; slot < group().EnemyCount(); ++slot)
                drawn.insert(KindOf(slot));
        }
        EXPECT_EQ(drawn, list);
    }
}

TEST_F(EnemyTest, SpecialGroupCodesBringTheirKinds)
{
    struct Case {
        int code;
        std::uint32_t word11;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {-1, 0, {24, 25, 25, 24, 24, 24, 24}},
        {-2, 0, {27, 25, 25, 27, 27, 27, 27}},
        {-3, 0, {11, 6, 6, 6}},
        {-4, 0, {29, 29, 34, 29, 29}},
        {-5, 0, {61, 61, 60, 61, 61}},
        {-6, 0, {93, 93, 93, 93, 92, 92, 92, 92}},
        {-8, 0, {119, 121, 121, 119, 116, 120, 120, 116}},
        {-9, 0, {126, 126, 126, 126, 123, 123, 123, 123}},
        {-10, 0, {131, 131, 131, 131, 129, 129, 129, 129}},
        {-11, 0, {137, 135, 135, 137, 136, 134, 134, 136}},
        {-12, 0, {144, 144, 144, 144, 143, 143, 143, 143}},
        {-13, 0, {148, 149, 149, 148, 148, 149, 149, 148}},
        {-14, 0, {154, 153, 153, 154, 154, 152, 152, 154}},
        {-15, 0, {156, 156, 156, 156, 155, 155, 155, 155}},
        {-16, 0, {176, 173, 173, 176, 174, 175, 175, 174}},
        {-18, 0, {114, 115}},
        {-19, 0, {139, 140, 138}},
        {-7, 5u << 9, {109, 109, 109, 109, 109, 109, 109}},  // 5 is below half the map's 18
        {-7, 20u << 9, {113, 113, 113, 113, 113, 113, 113}}, // 20 is not
        {-20, 0, {0}},
        {-32768, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MapHeader header;
        header.Candidate(0, 2, 10, 1, 1);
        header.Group(0, c.code, 100, 0, 0, 0, 1, 0);
        header.Put16(48, 18);
        UseMap(header);
        ASSERT_TRUE(SetupEncounter(EncounterBytes(3, 0, c.word11)));
        ASSERT_EQ(group().EnemyCount(), static_cast<int>(c.kinds.size()));
        for (int slot = 0; slot < group().EnemyCount(); ++slot)
            EXPECT_EQ(KindOf(slot), c.kinds[slot]) << slot;
    }
}

TEST_F(EnemyTest, FixedGroupsTakeTheirSizePatternAndShuffle)
{
    MapHeader header;
    header.Candidate(0, 1, 10, 8, 1);
    header.Group(0, 9, 100, 3, 0, 0, 4, 0);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(8)));
    ASSERT_EQ(group().EnemyCount(), 3);
    EXPECT_EQ(group().FormationPattern, 4);
    EXPECT_FLOAT_EQ(record(0).CenterX, 90.0f); // three, pattern 4
    EXPECT_FLOAT_EQ(record(1).CenterY, 184.0f);

    // A group of twelve is cut to eight; budget left over adds nothing.
    header.Group(0, 9, 100, 12, 3, 3, 1, 0);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(8)));
    EXPECT_EQ(group().EnemyCount(), 8);

    // A count other than size + maximum stands as pattern 1: here the
    // budget of 1 buys nothing, so one enemy where two were planned.
    header.Candidate(0, 1, 10, 8, 2);
    header.Group(0, 9, 100, 1, 1, 1, 3, 0);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(8)));
    ASSERT_EQ(group().EnemyCount(), 1);
    EXPECT_EQ(group().FormationPattern, 1);
    EXPECT_FLOAT_EQ(record(0).CenterX, 180.0f);

    // Shuffled, the kinds are the same set in some order.
    std::set<std::vector<int>> orders;
    header.Group(0, -3, 100, 0, 0, 0, 1, 1);
    UseMap(header);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ASSERT_TRUE(SetupEncounter(EncounterBytes(seed)));
        std::vector<int> kinds;
        for (int slot = 0; slot < group().EnemyCount(); ++slot)
            kinds.push_back(KindOf(slot));
        orders.insert(kinds);
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{6, 6, 6, 11}));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(EnemyTest, AllLeftOutKeepsOneCentredEnemyOfTheFirstCandidate)
{
    MapHeader header;
    header.Candidate(0, 7, 10, 1, 1); // the dragon, 96 × 96
    header.Candidate(1, 1, 10, 8, 1);
    header.Budget(4, 4);
    UseMap(header);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(11, 0xFF)));
    ASSERT_EQ(group().EnemyCount(), 1);
    EXPECT_EQ(KindOf(0), 7);
    EXPECT_FLOAT_EQ(record(0).PosX, 160.0f - 48.0f);
    EXPECT_FLOAT_EQ(record(0).PosY, 240.0f - 48.0f);
    EXPECT_FALSE(CarriesDrop(0));
}

TEST_F(EnemyTest, TheSymbolsSeedMakesTheSameGroup)
{
    MapHeader header;
    header.Candidate(0, 1, 10, 8, 1);
    header.Candidate(1, 2, 20, 8, 1);
    header.Candidate(2, 12, 30, 8, 2);
    header.Budget(2, 7);
    UseMap(header);
    auto snapshot = [&] {
        std::vector<float> values;
        for (int slot = 0; slot < group().EnemyCount(); ++slot) {
            values.push_back(static_cast<float>(KindOf(slot)));
            values.push_back(record(slot).PosX);
            values.push_back(record(slot).PosY);
            values.push_back(CarriesDrop(slot) ? 1.0f : 0.0f);
        }
        return values;
    };
    ASSERT_TRUE(SetupEncounter(EncounterBytes(4242)));
    const auto first = snapshot();
    SeedGameRandom(1);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(4242)));
    EXPECT_EQ(snapshot(), first);
    ASSERT_TRUE(SetupEncounter(EncounterBytes(4243)));
    EXPECT_NE(snapshot(), first);
}

TEST_F(EnemyTest, AnEncounterWithoutAMapBuildsNothing)
{
    CurrentMap = nullptr;
    EXPECT_FALSE(SetupEncounter(EncounterBytes(1)));
    EXPECT_EQ(group().EnemyCount(), 0);
}

} // namespace
} // namespace enemytest
