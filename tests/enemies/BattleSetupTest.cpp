// Battles from a fixed formation and again from the retry copy.
#include "EnemyFixture.h"

namespace enemytest {
namespace {

// Kind sizes of the sample data: 0 and 1 are 32 px, 2 is 48, 6 is 64, 7 is 96.
TEST_F(EnemyTest, FixedPatternsPutEachCentreWhereTheTableSays)
{
    struct Case {
        std::vector<std::int32_t> kinds;
        int pattern;
        std::vector<std::pair<float, float>> centres;
    };
    // Centres come from a table by count and pattern, not from kind sizes. Most sit in columns 90,
    // 180 and 271, with rows such as 280, 184 and 376, or 136, 232, 328 and 424. Three enemies in
    // pattern 2 use 160 and 80 with 200 and 360 instead.
    const Case cases[] = {
        {{7}, 4, {{180, 280}}},
        {{1, 2}, 2, {{90, 280}, {271, 280}}},
        {{1, 1, 1}, 2, {{160, 280}, {80, 200}, {80, 360}}},
        {{6, 1, 1, 1}, 5, {{90, 280}, {180, 184}, {180, 376}, {271, 280}}},
        {{1, 1, 7, 3, 3}, 3, {{90, 184}, {90, 376}, {180, 280}, {271, 184}, {271, 376}}},
        {{1, 1, 1, 1, 1, 1}, 2, {{90, 232}, {90, 328}, {180, 136}, {180, 424}, {271, 232}, {271, 328}}},
        {{9, 10, 11, 12, 13, 14, 15},
         6,
         {{90, 136}, {90, 232}, {90, 328}, {90, 424}, {271, 184}, {271, 280}, {271, 376}}},
        {{1, 1, 1}, 1, {{180, 184}, {180, 280}, {180, 376}}},
        {{1, 1, 1}, 3, {{90, 184}, {90, 376}, {271, 280}}},
        {{1, 1, 1}, 4, {{90, 280}, {271, 184}, {271, 376}}},
        {{1, 1, 1, 1}, 2, {{180, 136}, {180, 232}, {180, 328}, {180, 424}}},
        {{1, 1, 1, 1}, 3, {{90, 136}, {90, 424}, {271, 216}, {271, 344}}},
        {{1, 1, 1, 1}, 4, {{90, 184}, {90, 280}, {90, 376}, {271, 280}}},
        {{1, 1, 1, 1, 1}, 1, {{90, 184}, {90, 280}, {90, 376}, {271, 216}, {271, 344}}},
        {{1, 1, 1, 1, 1}, 2, {{90, 136}, {90, 232}, {90, 328}, {90, 424}, {271, 280}}},
        {{1, 1, 1, 1, 1}, 4, {{90, 216}, {90, 344}, {271, 184}, {271, 280}, {271, 376}}},
        {{1, 1, 1, 1, 1, 1}, 1, {{90, 184}, {90, 280}, {90, 376}, {271, 184}, {271, 280}, {271, 376}}},
        {{1, 1, 1, 1, 1, 1, 1, 1},
         1,
         {{90, 136}, {90, 232}, {90, 328}, {90, 424}, {271, 136}, {271, 232}, {271, 328}, {271, 424}}},
        // Pattern 0 stands as 1; a pattern the table does not list as 1 too.
        {{1, 1}, 0, {{180, 216}, {180, 344}}},
        {{1, 1, 1, 1}, 7, {{90, 216}, {90, 344}, {271, 216}, {271, 344}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kinds.size() << " enemies, pattern " << c.pattern);
        ASSERT_TRUE(SetupFormation(FormationBytes(c.kinds, c.pattern)));
        ASSERT_EQ(group().EnemyCount(), static_cast<int>(c.kinds.size()));
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(KindOf(static_cast<int>(i)), c.kinds[i]);
            EXPECT_FLOAT_EQ(record(static_cast<int>(i)).CenterX, c.centres[i].first) << i;
            EXPECT_FLOAT_EQ(record(static_cast<int>(i)).CenterY, c.centres[i].second) << i;
            // In a fixed formation each slot's id equals its entry's position.
            EXPECT_EQ(group().SlotIds[i], i);
        }
        EXPECT_TRUE(group().GroupBits & GROUP_FROM_FORMATION);
        // The group holds the record's pattern byte, a 0 taken as 1.
        EXPECT_EQ(group().FormationPattern, c.pattern == 0 ? 1 : c.pattern);
    }
}

TEST_F(EnemyTest, BadFormationRecordsAreClampedOrStandAsKindZero)
{
    // Nine named, eight held: eight enemies.
    ASSERT_TRUE(SetupFormation(FormationBytes({1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 9)));
    EXPECT_EQ(group().EnemyCount(), 8);
    // The count's five bits say 31 but the record holds two entries.
    ASSERT_TRUE(SetupFormation(FormationBytes({2, 3}, 2, 0, 31)));
    EXPECT_EQ(group().EnemyCount(), 2);
    // Kind ids outside 0-193.
    ASSERT_TRUE(SetupFormation(FormationBytes({-40, 300, 4}, 3)));
    // -40 and 300 lie outside 0-193 and stand as kind 0, while 4 stays as given.
    EXPECT_EQ(KindOf(0), 0);
    EXPECT_EQ(KindOf(1), 0);
    EXPECT_EQ(KindOf(2), 4);
    // Twelve bytes: no entry at all, so no battle.
    std::vector<std::uint8_t> cut = FormationBytes({1, 1, 1}, 1);
    cut.resize(12);
    // A header without a single entry fails the set-up and leaves no enemies rather than an empty
    // battle.
    EXPECT_FALSE(SetupFormation(cut));
    EXPECT_EQ(group().EnemyCount(), 0);
    // Neither record: no battle.
    EXPECT_FALSE(group().SetupEnemyBattle({}, {}, 2, false, false, false));
}

TEST_F(EnemyTest, DropsFollowTheKindsChance)
{
    // Kind 0 always carries its drop (chance 1), kind 1 never (chance 0),
    // kind 12 carries it one time in eight (chance 4).
    int carried = 0;
    // At one in eight over 400 battles about 50 carry; the bounds 25 and 100 allow from half to
    // double that.
    constexpr int kBattles = 400;
    for (int battle = 0; battle < kBattles; ++battle) {
        ASSERT_TRUE(SetupFormation(FormationBytes({0, 1, 12}, 3)));
        EXPECT_TRUE(CarriesDrop(0));
        EXPECT_FALSE(CarriesDrop(1));
        carried += CarriesDrop(2) ? 1 : 0;
    }
    EXPECT_GT(carried, kBattles / 8 / 2);
    EXPECT_LT(carried, kBattles / 8 * 2);
    // The per-map override leaves the draw as it was.
    ASSERT_TRUE(SetupFormation(FormationBytes({0, 1}, 2, 1u << 3)));
    EXPECT_TRUE(CarriesDrop(0));
    EXPECT_FALSE(CarriesDrop(1));
    for (int i = 0; i < ENEMY_SLOTS; ++i)
        EXPECT_EQ(group().DropItemCategory(i), ENEMY_DROP_EMPTY);
    // An encounter decides by the same chance.
    MapHeader header;
    header.Candidate(0, 0, 10, 2, 1);
    header.Candidate(1, 1, 10, 2, 1);
    header.Budget(4, 4);
    // Two candidates, kinds 0 and 1, with a budget of four: each seed draws four enemies, and only
    // those of kind 0 carry, as chances 1 and 0 say.
    UseMap(header);
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        ASSERT_TRUE(SetupEncounter(EncounterBytes(seed)));
        ASSERT_EQ(group().EnemyCount(), 4);
        for (int slot = 0; slot < group().EnemyCount(); ++slot)
            EXPECT_EQ(CarriesDrop(slot), KindOf(slot) == 0) << "seed " << seed << " slot " << slot;
    }
}

TEST_F(EnemyTest, BossAndStrongBattles)
{
    struct Case {
        const char* name;
        bool formation;
        std::vector<std::int32_t> kinds;
        bool forceBoss, strongArgument;
        bool boss, strong;
    };
    // In these cases a fixed formation that is boss, whether forced or through kind 7, is also
    // strong. An encounter with kind 7 is boss without being strong, and the strong argument alone
    // never sets boss.
    const Case cases[] = {
        {"formation without a boss", true, {1, 2}, false, false, false, false},
        {"formation with the dragon: boss, so strong", true, {1, 7}, false, false, true, true},
        {"formation forced boss", true, {1, 2}, true, false, true, true},
        {"formation asked strong", true, {1, 2}, false, true, false, true},
        {"encounter with the dragon: boss, not strong", false, {7}, false, false, true, false},
        {"encounter asked strong", false, {1}, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool made;
        if (c.formation) {
            made = SetupFormation(FormationBytes(c.kinds, 2), 2, c.forceBoss, c.strongArgument);
        } else {
            MapHeader header;
            header.Candidate(0, c.kinds[0], 10, 1, 1);
            header.Budget(1, 1);
            UseMap(header);
            made = SetupEncounter(EncounterBytes(7), 2, c.strongArgument);
        }
        ASSERT_TRUE(made);
        EXPECT_EQ((TheBattleTouch->flagWord & 1u) != 0, c.boss) << "the boss flag, bit 0 of the contact part's word";
        EXPECT_EQ(group().IsStrongBattle(), c.strong);
    }
}

TEST_F(EnemyTest, ARetryRepeatsKindsPlacesDropsAndTheBattleSeed)
{
    MapHeader header;
    header.Candidate(0, 0, 10, 3, 1); // always drops
    header.Candidate(1, 12, 10, 3, 1);
    header.Candidate(2, 2, 10, 3, 1);
    header.Budget(5, 5);
    // Kinds 0, 12 and 2 with a budget of five; kind 0 always drops, so the saved drops mix sure
    // ones and drawn ones.
    UseMap(header);
    // Bit 1 of the encounter's second value leaves out the second enemy drawn.
    ASSERT_TRUE(SetupEncounter(EncounterBytes(99, 1u << 1)));
    const int count = group().EnemyCount();
    ASSERT_EQ(count, 4); // five drawn, the second left out
    const std::uint32_t seed = group().BattleSeed;
    std::vector<int> kinds;
    std::vector<std::pair<float, float>> places;
    std::vector<bool> drops;
    std::vector<int> slotIds;
    for (int slot = 0; slot < count; ++slot) {
        kinds.push_back(KindOf(slot));
        places.emplace_back(record(slot).PosX, record(slot).PosY);
        drops.push_back(CarriesDrop(slot));
        slotIds.push_back(group().SlotIds[slot]);
    }
    // Slot ids keep the drawn position: with the second enemy left out, slot 1 holds id 2.
    EXPECT_EQ(slotIds[1], 2);
    // The battle goes on, then is lost.
    group().Records[0].Hp = 1;
    group().DrawBattleRandom();
    group().pullFlag = 1; // a pull was running when the party fell
    SeedGameRandom(777);

    // The fifth argument asks for a retry. The first two are empty, so the battle is rebuilt from
    // the group's retry copy alone.
    ASSERT_TRUE(group().SetupEnemyBattle({}, {}, 0, false, true, false));
    EXPECT_EQ(group().pullFlag, 0);
    EXPECT_TRUE(group().GroupBits & GROUP_RETRY);
    EXPECT_TRUE(group().GroupBits & GROUP_ENCOUNTER_TABLE);
    EXPECT_TRUE(group().GroupBits & GROUP_FROM_ENCOUNTER) << "a symbol's battle still, for its removal after a win";
    EXPECT_FALSE(group().GroupBits & GROUP_FROM_FORMATION);
    // The count and the battle seed come back unchanged, even though the game generator was
    // reseeded with 777.
    ASSERT_EQ(group().EnemyCount(), count);
    EXPECT_EQ(group().BattleSeed, seed);
    for (int slot = 0; slot < count; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(KindOf(slot), kinds[slot]);
        EXPECT_EQ(record(slot).PosX, places[slot].first);
        EXPECT_EQ(record(slot).PosY, places[slot].second);
        EXPECT_EQ(CarriesDrop(slot), drops[slot]);
        EXPECT_EQ(group().SlotIds[slot], slotIds[slot]);
        // Each enemy returns at full HP and with facing value 2 in FlagsA.
        EXPECT_EQ(record(slot).Hp, record(slot).MaxHp);
        EXPECT_EQ(GetBits(record(slot).FlagsA, FLAGS_A_FACING, 2), 2u);
    }
    // A retry of a retry is the same battle again.
    ASSERT_TRUE(group().SetupEnemyBattle({}, {}, 2, false, true, false));
    EXPECT_EQ(group().BattleSeed, seed);
}

// A fixed formation seeds the battle's generator from the game's next three
// draws r1, r2, r3 as r1 + r2 * 32768 + ((r3 >> 13) << 30): the low fifteen
// bits are r1, the next fifteen r2, the top two r3's top two.
TEST_F(EnemyTest, AFormationSeedsTheBattleFromThreeDraws)
{
    // For each of eight starting seeds, the battle seed is split and matched against the game's
    // first 64 draws.
    for (std::uint32_t start = 1; start <= 8; ++start) {
        SCOPED_TRACE(start);
        SeedGameRandom(start);
        ASSERT_TRUE(SetupFormation(FormationBytes({1, 2}, 2), 0));
        const std::uint32_t seed = group().BattleSeed;
        // For example, draws 100, 3 and 24576 give 100 + 3 × 32768 + ((24576 >> 13) << 30) =
        // 3221323876, whose low fifteen bits are 100, next fifteen 3 and top two 3.
        const int r1 = static_cast<int>(seed & 0x7FFFu);
        const int r2 = static_cast<int>((seed >> 15) & 0x7FFFu);
        SeedGameRandom(start);
        std::vector<int> draws;
        for (int i = 0; i < 64; ++i)
            draws.push_back(GameRandom());
        bool found = false;
        // The search covers every position with two more draws after it, because the set-up may
        // draw other values before the three; i + 2 keeps r3 inside the list.
        for (std::size_t i = 0; i + 2 < draws.size() && !found; ++i) {
            if (draws[i] == r1 && draws[i + 1] == r2) {
                found = true;
                EXPECT_EQ(seed >> 30, static_cast<std::uint32_t>(draws[i + 2] >> 13));
            }
        }
        EXPECT_TRUE(found) << "r1 and r2 are two draws in a row";
    }
}

TEST_F(EnemyTest, RetryCopyIsWrittenOnlyInRetryBattlesAndRefusedWithoutOne)
{
    // With no copy yet, a retry fails and leaves no enemies.
    EXPECT_FALSE(group().SetupEnemyBattle({}, {}, 2, false, true, false));
    EXPECT_EQ(group().EnemyCount(), 0);
    // A formation set up with 1 as its second argument writes no retry copy, so the retry is
    // refused again.
    ASSERT_TRUE(SetupFormation(FormationBytes({1, 2}, 2), 1));
    EXPECT_FALSE(group().HasRetryCopy());
    EXPECT_FALSE(group().SetupEnemyBattle({}, {}, 2, false, true, false));

    // A fixed boss battle repeats as boss and strong.
    ASSERT_TRUE(SetupFormation(FormationBytes({7, 3}, 2), 2));
    ASSERT_TRUE(SetupFormation(FormationBytes({1}, 1), 0));
    ASSERT_TRUE(group().SetupEnemyBattle({}, {}, 2, false, true, false));
    EXPECT_EQ(KindOf(0), 7);
    EXPECT_EQ(KindOf(1), 3);
    EXPECT_TRUE(group().GroupBits & GROUP_FROM_FORMATION) << "an event's battle still, whose event waits for it";
    EXPECT_FALSE(group().GroupBits & GROUP_FROM_ENCOUNTER);
    EXPECT_TRUE(TheBattleTouch->flagWord & 1u) << "the boss flag";
    EXPECT_TRUE(group().IsStrongBattle());
}

TEST_F(EnemyTest, FixedDamageModeTakesTheKindsOwnValuesAndIsKeptOnARetry)
{
    std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
    // Kind 20 turns on fixed-damage mode with its own HP of 4444 and its own seen values; kind 21
    // gets drop chance 1, which is a sure drop elsewhere.
    kinds[20].def.FixedDamageTrigger = 1;
    kinds[20].def.FixedHp = 4444;
    kinds[20].def.TestSeenBy0 = 1;
    kinds[20].def.TestSeenBy2 = 3;
    kinds[20].def.Exp = 50;
    kinds[21].def.DropChance = 1;
    // The kinds are freed before the changed list is loaded in their place.
    FreeEnemyKinds();
    LoadKinds(kinds);

    ASSERT_TRUE(SetupFormation(FormationBytes({20, 21}, 2)));
    // Bit 0 of the contact part's flags marks the mode. In it the kind's HP serves as both HP and
    // max HP, its experience of 50 counts as 0, and TestSeenBy2 of 3 gives SeenBy[2] 1 and
    // FixedDamage[2] 3.
    EXPECT_TRUE(TheBattleTouch->flags & 1u);
    EXPECT_EQ(record(0).Hp, 4444);
    EXPECT_EQ(record(0).MaxHp, 4444);
    EXPECT_EQ(record(0).ExpValue, 0);
    EXPECT_EQ(record(0).SeenBy[0], 1);
    EXPECT_EQ(record(0).SeenBy[1], 0);
    EXPECT_EQ(record(0).SeenBy[2], 1);
    EXPECT_EQ(record(0).FixedDamage[2], 3);
    EXPECT_FALSE(CarriesDrop(1)); // a fixed battle pays no sure drop in this mode

    // A plain battle set up with 0 clears the mode but keeps the copy, so the retry brings kind 20
    // back with the mode and 4444 HP.
    ASSERT_TRUE(SetupFormation(FormationBytes({21}, 1), 0));
    EXPECT_FALSE(TheBattleTouch->flags & 1u);
    ASSERT_TRUE(group().SetupEnemyBattle({}, {}, 2, false, true, false));
    EXPECT_TRUE(TheBattleTouch->flags & 1u);
    EXPECT_EQ(record(0).Hp, 4444);

    // A retry of a battle of plain kinds is plain again.
    ASSERT_TRUE(SetupFormation(FormationBytes({21}, 1), 2));
    ASSERT_TRUE(group().SetupEnemyBattle({}, {}, 2, false, true, false));
    EXPECT_FALSE(TheBattleTouch->flags & 1u);
}

// Every set-up draws the member that enemies of the shared AI type watch
// from the game's generator, rand × 3 >> 15: member 0 up to a draw of
// 10922, 1 from 10923 up to 21845, 2 from 21846.
TEST_F(EnemyTest, TheSetUpDrawsTheWatchedMemberFromTheGamesGenerator)
{
    struct Case {
        int draw, member;
    };
    // These are the edge draws: 10922 × 3 = 32766 >> 15 gives 0, 10923 × 3 = 32769 gives 1, 21845
    // × 3 = 65535 gives 1, and 21846 × 3 = 65538 gives 2.
    const Case cases[] = {{0, 0}, {10922, 0}, {10923, 1}, {21845, 1}, {21846, 2}, {32767, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        std::uint32_t seed = 1;
        // This finds the first seed from 1 whose first draw is the wanted value; reseeding with it
        // makes that value the set-up's first draw.
        for (;; ++seed) {
            SeedGameRandom(seed);
            if (GameRandom() == c.draw)
                break;
        }
        SeedGameRandom(seed);
        ASSERT_TRUE(SetupFormation(FormationBytes({1}, 1)));
        EXPECT_EQ(GetBits(group().GroupBits2, GROUP2_WATCHED_MEMBER, 2), static_cast<std::uint32_t>(c.member));
    }
}

TEST_F(EnemyTest, SetUpResetsTheBattleFieldsAndKeepsTheMapsStatBonus)
{
    // Stale totals, frame counts, alphas and a drop item are planted first, along with the map bit
    // that brings the stat bonus.
    group().SetMapBit(true);
    group().ExpTotal = 50;
    group().MoneyTotal = 60;
    group().OpeningFrames = 100;
    group().WinWaitFrames = 120;
    group().FrameCounter = 70;
    group().openingAlpha = 3;
    group().SetDropItem(2, 5, 1, 0);
    parts->shots.Alpha = 0;
    ASSERT_TRUE(SetupFormation(FormationBytes({1, 2}, 2)));
    EXPECT_EQ(group().ExpTotal, 0);
    EXPECT_EQ(group().MoneyTotal, 0);
    EXPECT_EQ(group().OpeningFrames, 0) << "the new battle's opening runs its whole length";
    EXPECT_EQ(group().WinWaitFrames, 0);
    EXPECT_EQ(group().FrameCounter, 0u);
    EXPECT_EQ(group().openingAlpha, 255);
    EXPECT_EQ(group().ShotFadeAlpha, 255);
    EXPECT_EQ(parts->shots.Alpha, 255);
    EXPECT_EQ(group().DropItemCategory(2), ENEMY_DROP_EMPTY);
    EXPECT_EQ(group().DefeatedBy[0], 255);
    // The five-bit set-up count holds 2 for this two-enemy formation.
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_SETUP_COUNT, 5), 2u);
    EXPECT_TRUE(group().GroupBits2 & GROUP2_STAT_BONUS);
    // With the map bit set, the bonus adds 200 to attack and 100 to DefenceB over the kind's own
    // values.
    EXPECT_EQ(record(0).Attack, FindEnemyKind(1)->def.Attack + 200);
    EXPECT_EQ(record(1).DefenceB, FindEnemyKind(2)->def.DefenceB + 100);
}

} // namespace
} // namespace enemytest
