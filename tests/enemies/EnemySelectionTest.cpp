// How an enemy chooses and starts its actions and movements.
#include "EnemyActFixture.h"

namespace enemytest {
namespace {

// Adds readers for the action and movement fields packed in FlagsA, plus a fresh action choice, to
// the act fixture.
class EnemySelectionTest : public EnemyActTest {
protected:
    // The running action's index is a 5-bit field of FlagsA; the running movement's index is a
    // 4-bit one.
    int Running() { return static_cast<int>(GetBits(rec().FlagsA, FLAGS_A_ACTION_INDEX, 5)); }
    bool ActionRuns() { return (rec().FlagsA & FLAGS_A_ACTION_RUNNING) != 0; }
    int RunningMove() { return static_cast<int>(GetBits(rec().FlagsA, FLAGS_A_MOVE_INDEX, 4)); }
    // Chooses afresh.
    void Select()
    {
        // Clearing the running bit first means a set bit after the call shows that this choice
        // started an action.
        rec().FlagsA &= ~FLAGS_A_ACTION_RUNNING;
        group().SelectEnemyAction(0);
    }
};

TEST_F(EnemySelectionTest, UnweightedActionsAreTriedInOrderBeforeAnyRoll)
{
    // Weight 0 marks entries taken in list order without a roll. Entries 2 and 3 share the
    // weighted roll.
    OneEnemy([](EnemyKind& k) { k.actions = {Act(0, 0), Act(0, 0), Act(0, 50), Act(0, 50)}; });
    Select();
    EXPECT_EQ(Running(), 0);
    // A cooldown on entry 0 passes the choice on to entry 1. Once both are waiting, the roll picks
    // 2 or 3.
    rec().ActionCooldown[0] = 5;
    Select();
    EXPECT_EQ(Running(), 1);
    rec().ActionCooldown[1] = 5;
    Select();
    EXPECT_GE(Running(), 2);
}

TEST_F(EnemySelectionTest, TheWeightedRollTakesTheFirstRunningSumAboveItAndLowHpAddsAHundred)
{
    for (std::uint32_t n = 1; n <= 30; ++n) {
        const std::uint32_t seed = n * 2654435761u;
        for (bool lowHp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (lowHp ? " low HP" : ""));
            OneEnemy([](EnemyKind& k) {
                k.actions = {Act(0, 30), Act(0, 30), Act(0, 40)};
                k.def.ActionLowHpPercent = 50;
            });
            // Here 49% is below ActionLowHpPercent of 50, while exactly half does not count as
            // low.
            rec().Hp = lowHp ? rec().MaxHp * 49 / 100 : rec().MaxHp / 2;
            // The roll is the draw × 100 >> 15, plus 100 at low HP. The running sums 30, 60 and
            // 100 pick the entry, so low HP always lands on entry 2.
            const int roll = (PeekRandom(seed) * 100 >> 15) + (lowHp ? 100 : 0);
            const int expected = roll < 30 ? 0 : roll < 60 ? 1 : 2;
            Select();
            EXPECT_EQ(Running(), expected);
        }
    }
}

TEST_F(EnemySelectionTest, FallbacksAreFollowedUntilOneComesRoundAgainAndTheLastTriedSetsTheRetryDelay)
{
    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 100), Act(0, 100), Act(0, 100)};
        // The fallbacks form 0 → 1 → 2 → 1, with retry delays of 11, 22 and 33.
        const int fallbacks[3] = {1, 2, 1};
        for (int i = 0; i < 3; ++i) {
            k.actions[i].FallbackAction = fallbacks[i];
            k.actions[i].RetryDelay = 11 * (i + 1);
        }
    });
    // Every action is waiting, so each fallback is tried in turn.
    for (std::uint16_t& c : rec().ActionCooldown)
        c = 50;
    // A fixed seed makes the roll repeatable.
    SeedGameRandom(7);
    Select();
    EXPECT_FALSE(ActionRuns());
    EXPECT_EQ(rec().ActionHold, 33) << "0 → 1 → 2, and 1 again ends the walk";
    // With entry 2 free, the walk 0 → 1 → 2 reaches it and starts it.
    rec().ActionCooldown[2] = 0;
    rec().ActionHold = 0;
    Select();
    EXPECT_EQ(Running(), 2);
}

TEST_F(EnemySelectionTest, AChainedActionFollowsOnlyAfterItsPredecessorRanToItsEnd)
{
    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 0), Act(0, 0), Act(0, 0)};
        // Entry 0 runs for 3 frames and then chains to entry 2. Its cooldown of 100 keeps it from
        // restarting.
        k.actions[0].Length = 3;
        k.actions[0].ChainNext = 1;
        k.actions[0].NextAction = 2;
        k.actions[0].Cooldown = 100;
    });
    Frames(3);
    EXPECT_TRUE(rec().FlagsA & FLAGS_A_ACTION_ENDED);
    // The frame after the end starts the chained entry 2, not the next free entry, 1.
    Frames(1);
    EXPECT_EQ(Running(), 2) << "the chain skips action 1";

    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 0), Act(0, 0), Act(0, 0)};
        k.actions[0].ChainNext = 1;
        k.actions[0].NextAction = 2;
        k.actions[0].Cooldown = 100;
    });
    Frames(1);
    rec().FlagsA &= ~FLAGS_A_ACTION_RUNNING; // stopped before its end
    Frames(1);
    // Without the end flag no chain follows. The ordinary choice skips the waiting entry 0 and
    // takes 1.
    EXPECT_EQ(Running(), 1);
}

TEST_F(EnemySelectionTest, HpWindowsIncludeBothEnds)
{
    struct Case {
        int hpPercent, min, max;
        bool starts;
    };
    // Both bounds count. 50% in 50–100 and 30% in 0–30 start, 49% and 31% do not, and 0% fits 0–0.
    const Case cases[] = {{50, 50, 100, true}, {49, 50, 100, false},  {30, 0, 30, true},
                          {31, 0, 30, false},  {100, 100, 100, true}, {0, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hpPercent << "% in " << c.min << "-" << c.max);
        OneEnemy([&](EnemyKind& k) {
            k.def.MaxHp = 1000;
            k.actions = {Act(0, 0)};
            k.actions[0].HpMinPercent = c.min;
            k.actions[0].HpMaxPercent = c.max;
        });
        // With MaxHp at 1000, 10 HP is one percent.
        rec().Hp = 10 * c.hpPercent;
        Select();
        EXPECT_EQ(ActionRuns(), c.starts);
    }
}

// A heal (type 23) starts while an enemy it may heal is at or below its
// highest HP share: mode 2 asks about the healer, the other modes about any
// standing enemy, mode 3 about any but the healer.
TEST_F(EnemySelectionTest, AHealStartsWhenAnEnemyOfItsModeIsLowEnough)
{
    struct Case {
        int mode;
        int percent[3]; // healer, comrade 1, comrade 2; -1 defeated
        bool starts;
    };
    // Each row gives the mode and three HP percentages, checked against a bound of 50. Mode 3
    // starts for comrade 1 at 50%, but not at 51% or for a low healer alone. Mode 2 starts only
    // for the healer at 40%. Mode 0 starts for the healer or a comrade. A defeated comrade does
    // not count.
    const Case cases[] = {
        {3, {100, 10, 100}, true},  {3, {10, 100, 100}, false}, {3, {100, 50, 100}, true}, {3, {100, 51, 100}, false},
        {2, {40, 100, 100}, true},  {2, {100, 10, 10}, false},  {0, {40, 100, 100}, true}, {0, {100, 100, 10}, true},
        {0, {100, -1, 100}, false}, {1, {100, 100, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ": " << c.percent[0] << "/" << c.percent[1] << "/"
                                        << c.percent[2]);
        OneEnemy([&](EnemyKind& k) {
            k.def.MaxHp = 1000;
            k.actions = {Act(23, 0)};
            k.actions[0].Param = c.mode;
            k.actions[0].HpMaxPercent = 50;
        });
        AddEnemy(1, 100, 150);
        AddEnemy(2, 500, 150);
        for (int slot = 0; slot < 3; ++slot) {
            // A negative entry defeats the slot instead of setting its HP.
            if (c.percent[slot] < 0)
                group().DefeatEnemy(slot, 0);
            else
                group().Records[slot].Hp = 10 * c.percent[slot];
        }
        Select();
        EXPECT_EQ(ActionRuns(), c.starts);
    }
}

TEST_F(EnemySelectionTest, HpPercentagesOfLargeHpDoNotOverflow)
{
    OneEnemy([](EnemyKind& k) {
        k.def.MaxHp = 9999999;
        k.actions = {Act(0, 0)};
        k.actions[0].HpMinPercent = 90;
    });
    // 9,500,000 of 9,999,999 is 95%, above the 90% floor.
    rec().Hp = 9500000;
    Select();
    EXPECT_TRUE(ActionRuns());
    // Full HP at this size still comes to exactly 100.
    EXPECT_EQ(HpPercent(9999999, 9999999), 100);
}

TEST_F(EnemySelectionTest, CooldownsAreOwnOrForAllStretchedWhenSlowAndSharedByEqualValues)
{
    OneEnemy([](EnemyKind& k) {
        // With sharing on, starting an entry also sets the cooldown of every entry whose cooldown
        // value matches its own.
        k.def.ShareActionCooldowns = 1;
        k.actions = {Act(0, 0), Act(0, 50), Act(0, 50)};
        k.actions[0].Cooldown = 90;
        k.actions[1].Cooldown = 90;
        k.actions[2].Cooldown = 60;
    });
    // Entry 0, which is unweighted, starts. It and entry 1 (both 90) get 90, while entry 2 (60)
    // stays free.
    Select();
    EXPECT_EQ(rec().ActionCooldown[0], 90);
    EXPECT_EQ(rec().ActionCooldown[1], 90) << "shares the value 90";
    EXPECT_EQ(rec().ActionCooldown[2], 0);
    EXPECT_EQ(rec().ActionCooldownAll, 0);
    // Sharing reaches the first entry too: entry 1 wins the roll while 0 waits.
    std::uint32_t seed = 1;
    // Searches for a seed whose roll is below 50, so the weighted pick between entries 1 and 2
    // lands on 1.
    while ((PeekRandom(seed) * 100 >> 15) >= 50)
        ++seed;
    rec().ActionCooldown[0] = 5;
    rec().ActionCooldown[1] = 0;
    SeedGameRandom(seed);
    Select();
    ASSERT_EQ(Running(), 1);
    // Entry 1 starting puts entry 0 back to 90, since the two share that value.
    EXPECT_EQ(rec().ActionCooldown[0], 90);

    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 0)};
        k.actions[0].Cooldown = 90;
        k.actions[0].CooldownAll = 1;
    });
    // Slow stretches the cooldown by half, so 90 becomes 135. It is written to the counter for all
    // actions instead of the entry's own.
    rec().Status.effectBits |= 1u << STATUS_SLOW;
    Select();
    EXPECT_EQ(rec().ActionCooldownAll, 135);
    EXPECT_EQ(rec().ActionCooldown[0], 0);
    Select();
    EXPECT_FALSE(ActionRuns()) << "the cooldown for all holds every action";
}

TEST_F(EnemySelectionTest, UsesAndTheGaugeLimitWhatMayStart)
{
    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 0)};
        k.actions[0].MaxUses = 2;
    });
    // MaxUses of 2 lets two starts through. The third finds the uses spent, and the count stays at
    // 2.
    Select();
    Select();
    EXPECT_TRUE(ActionRuns());
    Select();
    EXPECT_FALSE(ActionRuns());
    EXPECT_EQ(rec().ActionUses[0], 2);

    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 0)};
        k.actions[0].NeedsGauge = 1;
        k.actions[0].GaugeMember = 1;
        k.actions[0].GaugeLimit = 50;
    });
    // The gauge needs member 1's ST at or above 50: 49 holds the action back, 50 lets it start.
    parts->party.st[1] = 49;
    Select();
    EXPECT_FALSE(ActionRuns());
    parts->party.st[1] = 50;
    Select();
    EXPECT_TRUE(ActionRuns());
}

// The circle test: 0 tests nothing; 1 to 3 hold the action back while the
// party's magic circle of kind test - 1 is up.
TEST_F(EnemySelectionTest, TheCircleTestHoldsAnActionWhileTheNamedCircleIsUp)
{
    struct Case {
        int circleTest;
        int circleUp; // the kind of the party's circle, -1 none
        bool starts;
    };
    // Test 1 blocks circle kind 0, test 2 blocks kind 1 and test 3 blocks kind 2. A circle of
    // another kind lets the action start.
    constexpr Case kCases[] = {{0, -1, true}, {0, 0, true},  {1, -1, true}, {1, 0, false},
                               {1, 1, true},  {2, 1, false}, {2, 0, true},  {3, 2, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "test " << c.circleTest << ", circle " << c.circleUp);
        OneEnemy([&](EnemyKind& k) {
            k.actions = {Act(0, 0)};
            k.actions[0].CircleTest = c.circleTest;
        });
        circles.ClearMagicCircles();
        if (c.circleUp >= 0)
            circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 2, 100, c.circleUp, false);
        Select();
        EXPECT_EQ(ActionRuns(), c.starts);
    }
    // The circle gone, the held action starts.
    circles.ClearMagicCircles();
    Select();
    EXPECT_TRUE(ActionRuns());
}

TEST_F(EnemySelectionTest, RetryDelaysAreJitteredByTheKindsFactor)
{
    for (std::uint32_t n = 1; n <= 12; ++n) {
        const std::uint32_t seed = n * 2654435761u;
        OneEnemy([](EnemyKind& k) {
            k.def.JitterDelays = 1;
            k.actions = {Act(0, 0)};
            k.actions[0].RetryDelay = 1000;
        });
        // The only action is waiting, so the choice fails and the retry delay lands in ActionHold.
        rec().ActionCooldown[0] = 5;
        // The roll comes first, then the jitter.
        const int expected = static_cast<int>(1000 * (0.875 + (PeekRandom(seed, 1) >> 5) / 4096.0));
        Select();
        EXPECT_EQ(rec().ActionHold, expected) << "seed " << seed;
        EXPECT_GE(rec().ActionHold, 875);
        EXPECT_LT(rec().ActionHold, 1125);
    }
}

TEST_F(EnemySelectionTest, EmptyListsChooseNothing)
{
    OneEnemy([](EnemyKind&) {});
    // Five frames with no actions or movements leave both running bits and both holds untouched.
    Frames(5);
    EXPECT_FALSE(ActionRuns());
    EXPECT_FALSE(rec().FlagsA & FLAGS_A_MOVE_RUNNING);
    EXPECT_EQ(rec().ActionHold, 0);
    EXPECT_EQ(rec().MoveHold, 0);
}

TEST_F(EnemySelectionTest, MovementsChooseLikeActionsAndYieldToARunningAttack)
{
    OneEnemy([](EnemyKind& k) {
        // Only move 1, which is marked to go with its action, may start beside the attack. Move 0
        // stays out even though it comes first in the list.
        k.moves = {Mv(0, 0), Mv(7, 0)};
        k.moves[0].Cooldown = 50;
        k.moves[1].WithAction = 1;
        k.actions = {Act(1, 0)};
        k.actions[0].Length = 100;
        k.actions[0].EndWithMove = 1; // lets the enemy move while it attacks
    });
    Frames(1);
    EXPECT_TRUE(rec().FlagsA & FLAGS_A_MOVE_RUNNING);
    EXPECT_EQ(RunningMove(), 1) << "only a movement with its action may start beside an attack";
    // Move 0's cooldown is still 0, which shows it never started.
    EXPECT_EQ(rec().MoveCooldown[0], 0);
}

// A movement's own cooldown and its use count hold it back as an action's do.
TEST_F(EnemySelectionTest, AMovementWaitsForItsCooldownAndStopsAtItsUses)
{
    OneEnemy([](EnemyKind& k) {
        k.moves = {Mv(0, 0)};
        k.moves[0].MaxUses = 1;
    });
    auto starts = [&] {
        rec().FlagsA &= ~FLAGS_A_MOVE_RUNNING;
        group().SelectEnemyMove(0);
        return (rec().FlagsA & FLAGS_A_MOVE_RUNNING) != 0;
    };
    // A cooldown of 3 holds the movement back. At 0 it starts, and its one use is then spent.
    rec().MoveCooldown[0] = 3;
    EXPECT_FALSE(starts());
    rec().MoveCooldown[0] = 0;
    EXPECT_TRUE(starts());
    EXPECT_FALSE(starts()) << "its one use is spent";
}

// Starting an entry writes its own fields only: the running movement's
// index and the bit beside the tracked target stay.
TEST_F(EnemySelectionTest, AStartKeepsTheOtherFieldsOfTheRecord)
{
    OneEnemy([](EnemyKind& k) {
        k.moves = {Mv(0, 0), Mv(0, 0)};
        k.actions = {Act(1, 0)};
        k.actions[0].TrackTarget = 1;
    });
    // Move 0 is waiting, so move 1 is the running movement before the action starts.
    rec().MoveCooldown[0] = 5;
    group().SelectEnemyMove(0);
    ASSERT_EQ(RunningMove(), 1);
    rec().FlagsE |= 1u << 24;
    Select();
    EXPECT_EQ(RunningMove(), 1);
    // The running-move reference still points at entry 1 of the kind's movements.
    EXPECT_EQ(&group().RunningMove(0), &group().MoveDefs[0][1]);
    EXPECT_NE(rec().FlagsE & (1u << 24), 0u);
}

// A tracking action follows the member its aim names (the aimed patterns
// 8, 9 and 10), else its AI target. The kind's AI target is member 2.
TEST_F(EnemySelectionTest, ATrackingActionFollowsTheMemberItsAimNamesElseTheAiTarget)
{
    // Each pair is an aim mode and the member it tracks. Aims 0 and 11 fall back to the AI target,
    // member 2.
    const int rows[][2] = {{8, 0}, {9, 1}, {10, 2}, {0, 2}, {11, 2}};
    for (const auto& [aim, tracked] : rows) {
        SCOPED_TRACE(testing::Message() << "aim " << aim);
        OneEnemy([aim = aim](EnemyKind& k) {
            k.def.AiType = 19;
            k.actions = {Act(1, 0)};
            k.actions[0].TrackTarget = 1;
            k.actions[0].AimMode = aim;
        });
        Select();
        ASSERT_TRUE(ActionRuns());
        // The tracked member sits in a 2-bit field of FlagsE.
        EXPECT_EQ(GetBits(rec().FlagsE, FLAGS_E_TRACKED_TARGET, 2), static_cast<std::uint32_t>(tracked));
    }
}

// The roll is rand x 100 >> 15: a draw that makes 50 goes past weights 50 + 50's first.
TEST_F(EnemySelectionTest, TheRollIsOfAHundred)
{
    std::uint32_t seed = 1;
    // Seeks a draw that scales to 50 out of 100 but to 49 out of 99. At 50 the first running sum
    // of 50 is passed and entry 1 starts; a scale of 99 would show up as entry 0.
    while ((PeekRandom(seed) * 100 >> 15) != 50 || (PeekRandom(seed) * 99 >> 15) != 49)
        ++seed;
    OneEnemy([](EnemyKind& k) { k.actions = {Act(0, 50), Act(0, 50)}; });
    SeedGameRandom(seed);
    Select();
    EXPECT_EQ(Running(), 1);
    // Movements roll alike.
    OneEnemy([](EnemyKind& k) { k.moves = {Mv(0, 50), Mv(0, 50)}; });
    SeedGameRandom(seed);
    group().SelectEnemyMove(0);
    EXPECT_EQ(RunningMove(), 1);
}

// A movement runs Duration + DurationExtra frames; a wait (type 0) with
// Param 1 runs Duration and a random share of DurationExtra.
TEST_F(EnemySelectionTest, AMovementsLimitAddsItsExtraOrForAWaitARandomShare)
{
    struct Row {
        int type, param;
        bool share;
    };
    // Type 0 with Param 0 and type 5 with Param 1 both run 40 + 200 = 240 frames. Only the wait
    // with Param 1 draws a share.
    for (const Row& row : {Row{0, 0, false}, Row{5, 1, false}, Row{0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " param " << row.param);
        OneEnemy([&](EnemyKind& k) {
            EnemyMoveDef m = Mv(row.type, 0);
            m.Duration = 40;
            m.DurationExtra = 200;
            m.Param = row.param;
            k.moves = {m};
        });
        SeedGameRandom(11);
        const int draw = PeekRandom(11);
        group().SelectEnemyMove(0);
        ASSERT_TRUE(rec().FlagsA & FLAGS_A_MOVE_RUNNING);
        // The share is draw × 200 / 32768 added to 40, so the limit falls between 40 and 239.
        EXPECT_EQ(rec().MoveLimit, row.share ? 40 + draw * 200 / 32768 : 240);
    }
}

TEST_F(EnemySelectionTest, ChainedMovementsFollowAtTheirEnd)
{
    OneEnemy([](EnemyKind& k) {
        k.moves = {Mv(0, 0), Mv(0, 0), Mv(0, 0)};
        // Move 0 runs for 4 frames and then chains to move 2, skipping 1. Its cooldown keeps it
        // from restarting.
        k.moves[0].Duration = 4;
        k.moves[0].ChainNext = 1;
        k.moves[0].NextMove = 2;
        k.moves[0].Cooldown = 100;
    });
    Frames(4);
    EXPECT_TRUE(rec().KindWord & KIND_WORD_MOVE_ENDED);
    Frames(1);
    // The frame after the end starts move 2.
    EXPECT_EQ(RunningMove(), 2);
}

} // namespace
} // namespace enemytest
