// The per-kind hooks: their neutral defaults, the periodic special and its
// forcing, what creation sets up by kind, the kinds' own conditions and the
// selection bias.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "EnemyActFixture.h"
#include "enemies/EnemyQueries.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

// Fixture for the per-kind hooks. Each test first reloads the kind table through LoadKindsLike,
// then builds enemies with Make, and calls Fresh between cases so that group-wide values one
// creation wrote cannot leak into the next case.
class EnemyKindTest : public EnemyActTest {
protected:
    // Every kind in `ids` takes the stub's lists changed by `change`, with the
    // periodic special and the creation set-up switched on.
    void LoadKindsLike(const std::function<void(EnemyKind&)>& change)
    {
        // The sample kinds are the base. The start delays and the turn chance are set to 0 so that
        // nothing else acts during a test, and the move and action lists are emptied so that only
        // what `change` adds is present.
        std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
        for (EnemyKind& k : kinds) {
            k.def.FirstActionDelay = 0;
            k.def.FirstMoveDelay = 0;
            k.def.TurnChance = 0;
            k.def.PeriodicSpecial = 1;
            k.def.CreationHook = 1;
            k.def.PhaseRotation = 0;
            k.moves.clear();
            k.actions.clear();
            // `change` runs after the reset, so it can override any of those fields. The counts
            // are recomputed after it, so MoveCount and ActionCount always match the lists it
            // left.
            change(k);
            k.def.MoveCount = static_cast<std::int32_t>(k.moves.size());
            k.def.ActionCount = static_cast<std::int32_t>(k.actions.size());
        }
        // The old kind table is freed before the new one is loaded. Enemy shots are cleared so
        // that none from an earlier load stay on the field.
        FreeEnemyKinds();
        LoadKinds(kinds);
        shots().ClearEnemyShots();
    }
    void Make(int slot, int kind, float x = 300, float y = 200)
    {
        // The record is reset to a default EnemyRecord before creation, so fields set by a
        // previous case or setUp in this slot do not survive into the new enemy.
        group().Records[slot] = EnemyRecord{};
        // ASSERT_TRUE here returns only from Make. The calling test goes on, but the failure is
        // still reported.
        ASSERT_TRUE(group().CreateEnemy(slot, kind, x, y, false, false, 3));
        // The enemy count is only ever raised to cover the slot, never lowered. For example,
        // Make(4) after Make(1) gives a count of 5, and a later Make(1) keeps it at 5.
        group().SetEnemyCount(std::max(group().EnemyCount(), slot + 1));
    }
    void Fresh()
    {
        // The group values are reset as well as the count, because creating kinds 154, 161, 177
        // and 189 writes GroupBits2 or GroupDeadline. A leftover value would change what later
        // creations and conditions see.
        group().SetEnemyCount(0);
        group().GroupBits2 = 0;
        group().GroupDeadline = 0;
        group().FrameCounter = 0;
    }
};

TEST_F(EnemyKindTest, KindsWithoutACaseTakeTheNeutralDefaults)
{
    LoadKindsLike([](EnemyKind&) {});
    // These kinds appear in no case table below. They must give true for any condition parameter,
    // a zero move result, zero biases, no timer, and none of FlagsF bits 13 to 31.
    for (int kind : {0, 18, 30, 55, 150, 191, 193}) {
        SCOPED_TRACE(kind);
        Fresh();
        Make(0, kind);
        EXPECT_TRUE(CheckEnemyKindCondition(group(), 0, 0));
        EXPECT_TRUE(CheckEnemyKindCondition(group(), 0, 7));
        EXPECT_EQ(ExecuteEnemyKindMove(group(), 0), 0.0f);
        EXPECT_EQ(GetEnemyKindActionBias(group(), 0), 0);
        EXPECT_EQ(GetEnemyKindMoveBias(group(), 0), 0);
        EXPECT_EQ(rec().KindTimer, 0);
        // The mask 0xFFFFE000 covers bits 13 to 31, where the creation switches in the table
        // further down live.
        EXPECT_EQ(rec().FlagsF & 0xFFFFE000u, 0u);
    }
}

TEST_F(EnemyKindTest, ThePeriodicSpecialCountsUnlessAStatusOrStateHoldsIt)
{
    struct Case {
        int kind;
        // status is an effect bit index. It is turned into a mask with `1u << status` before the
        // update.
        int status; // -1 none
        int state;
        bool counts;
    };
    const Case cases[] = {
        {20, -1, ENEMY_NORMAL, true},
        {20, EFFECT_SKILL_SEAL, ENEMY_NORMAL, false},
        {78, EFFECT_SKILL_SEAL, ENEMY_NORMAL, true},
        {78, EFFECT_STOP, ENEMY_NORMAL, false},
        {20, -1, ENEMY_DEFEATED, false},
        {20, -1, ENEMY_APPEARING, false},
        {20, -1, ENEMY_KNOCKBACK, true},
    };
    LoadKindsLike([](EnemyKind&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " status " << c.status << " state " << c.state);
        Fresh();
        Make(0, c.kind);
        rec().State = c.state;
        if (c.status >= 0)
            rec().Status.effectBits |= 1u << c.status;
        // A single update from a fresh counter of 0 gives 1 if the special counts, and leaves 0 if
        // it is held.
        UpdateEnemyKindSpecial(group(), 0);
        EXPECT_EQ(rec().SpecialCounter, c.counts ? 1 : 0);
    }
}

TEST_F(EnemyKindTest, TheSpecialFiresAtItsPeriodAndAForcedOneFiresOnce)
{
    LoadKindsLike([](EnemyKind&) {});
    Make(0, 20);
    // Kind 20's period is 75. Updates 1 to 74 raise the counter to 74, and the 75th reaches the
    // period, fires, and restarts the counter at 0.
    ASSERT_EQ(rec().KindTimer, 75);
    for (int i = 0; i < 74; ++i)
        UpdateEnemyKindSpecial(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 74);
    UpdateEnemyKindSpecial(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 0); // fired and starts again

    rec().SpecialCounter = 10;
    // Forcing sets the counter to 0 whatever it held (10 here), and the next update counts
    // normally from there.
    ForceEnemySpecial(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 0);
    UpdateEnemyKindSpecial(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 1); // once, not again

    rec().Status.effectBits |= 1u << EFFECT_STOP;
    // Under the stop effect the forced special does not fire. Instead the counter is left at 74,
    // one below the period of 75.
    ForceEnemySpecial(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 74); // held back: it waits one frame short of the period
}

TEST_F(EnemyKindTest, Kind166StepsSixtyFramesAKnockbackAndForcesOnceTheStepReachesThePeriod)
{
    LoadKindsLike([](EnemyKind&) {});
    Make(0, 166);
    ASSERT_EQ(rec().KindTimer, 540);
    ASSERT_EQ(rec().SpecialStep, 60);
    // Each knock-back reaction adds the step of 60. From 0 this gives 60; from 479 it gives 539,
    // still below 540; from 539 it would give 599, past the period, so the special is forced and
    // the counter goes back to 0.
    RunKindKnockReactions(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 60);
    rec().SpecialCounter = 479;
    RunKindKnockReactions(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 539);
    RunKindKnockReactions(group(), 0);
    EXPECT_EQ(rec().SpecialCounter, 0);
}

TEST_F(EnemyKindTest, CreationSetsTheKindsPeriodsSwitchesAndStartValues)
{
    struct Case {
        int kind;
        int timer;
        std::uint32_t flagsF, flagsG, group2;
    };
    const Case cases[] = {
        {20, 75, 0, 0, 0},
        {111, 75, 0, 0, 0},
        {42, 300, 0, 0, 0},
        {50, 350, 0, 0, 0},
        {78, 240, 1u << 16, 0, 0},
        {110, 240, 1u << 16, 0, 0},
        {183, 300, (1u << 16) | (1u << 19), 0, 0},
        {166, 540, 1u << 26, 0, 0},
        {67, 0, 1u << 13, 0, 0},
        {80, 0, 1u << 14, 0, 0},
        {90, 0, 1u << 15, 0, 0},
        {173, 0, 1u << 15, 0, 0},
        {94, 600, 0, 0, 0},
        {114, 300, (1u << 16) | (1u << 17), 0, 0},
        {120, 0, 1u << 18, 0, 0},
        {135, 0, (1u << 19) | (1u << 20), 0, 0},
        {142, 0, 1u << 23, 0, 0},
        {144, 0, 1u << 24, 0, 0},
        {147, 0, 1u << 25, 0, 0},
        {153, 0, (1u << 28) | 8u, 0, 0},
        {154, 0, 1u << 29, 0, 1u << 24},
        {157, 0, 1u << 30, 0, 0},
        {161, 0, 0, 0, 1u << 25},
        {172, 0, 1u << 31, 0, 0},
        {175, 0, 1u << 19, 0, 0},
        {178, 0, (1u << 19) | (1u << 17), 0, 0},
        {182, 0, 1u << 20, 1u << 13, 0},
        {185, 0, 1u << 19, 0, 0},
        {189, 0, 0, 1u << 17, 1u << 26},
        {190, 0, (1u << 30) | (1u << 17) | (1u << 24), (1u << 18) | (1u << 19), 0},
    };
    LoadKindsLike([](EnemyKind&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Fresh();
        Make(0, c.kind);
        EXPECT_EQ(rec().KindTimer, c.timer);
        EXPECT_EQ(rec().FlagsF, c.flagsF);
        // The low 8 bits of FlagsG are masked out, so only bits 8 and up are compared with the
        // table. In GroupBits2 only bits 24 to 26 are checked.
        EXPECT_EQ(rec().FlagsG & ~0xFFu, c.flagsG);
        EXPECT_EQ(group().GroupBits2 & ((1u << 24) | (1u << 25) | (1u << 26)), c.group2);
        // No kind starts its special counter above 0, whatever period it sets.
        EXPECT_EQ(rec().SpecialCounter, 0);
    }
}

// Kind 152 takes its five-byte order at creation from the game data's
// shuffle: for position k a draw j = rand x (5 - k) / 32768 takes entry j of
// the pool of what is left. Its draws come at one place among the
// creation's draws, the same for every seed.
TEST_F(EnemyKindTest, Kind152TakesItsOrderFromTheGameDatasShuffle)
{
    LoadKindsLike([](EnemyKind&) {});
    // The lambda rebuilds the expected order: it seeds the generator, throws away `skip` draws,
    // and then shuffles exactly as the kind is meant to.
    auto shuffled = [](std::uint32_t seed, int skip) {
        SeedGameRandom(seed);
        for (int i = 0; i < skip; ++i)
            GameRandom();
        std::vector<int> pool = {0, 1, 2, 3, 4};
        std::vector<int> order;
        for (int k = 0; k < 5; ++k) {
            // For example, with k = 0 and a draw of 16384, j = 16384 × 5 / 32768 = 2. Pool entry 2
            // is taken, and the pool left is {0, 1, 3, 4}.
            const int j = GameRandom() * (5 - k) / 32768;
            order.push_back(pool[j]);
            pool.erase(pool.begin() + j);
        }
        return order;
    };
    constexpr int kMostDrawsBefore = 16;
    // placeFits[skip] stays true only while every seed's made order equals the shuffle that
    // follows `skip` earlier draws. So a true entry marks a place in the draw sequence that fits
    // all 24 seeds.
    bool placeFits[kMostDrawsBefore];
    std::fill(std::begin(placeFits), std::end(placeFits), true);
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SeedGameRandom(seed);
        Fresh();
        Make(0, 152);
        const std::vector<int> made(rec().KindBytes, rec().KindBytes + 5);
        for (int skip = 0; skip < kMostDrawsBefore; ++skip)
            placeFits[skip] = placeFits[skip] && shuffled(seed, skip) == made;
    }
    // The test requires only that some offset below 16 fits every seed. It does not pin which
    // offset that is.
    EXPECT_NE(std::find(std::begin(placeFits), std::end(placeFits), true), std::end(placeFits));
}

TEST_F(EnemyKindTest, CreationStartValuesStayInTheirRanges)
{
    LoadKindsLike([](EnemyKind&) {});
    int phaseOne = 0;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        SeedGameRandom(seed);
        Fresh();
        Make(0, 53);
        // Kind 53 starts with FlagsE bit 29 set, a tick of 0 to 2, and a tick limit of 3, for
        // every seed.
        EXPECT_NE(rec().FlagsE & (1u << 29), 0u);
        EXPECT_LE(KindField(rec(), FLAGS_E_KIND_TICK), 2);
        EXPECT_EQ(KindField(rec(), FLAGS_E_KIND_TICK_LIMIT), 3);
        Make(1, 152);
        std::uint8_t seen[5] = {};
        for (int i = 0; i < 5; ++i)
            ++seen[group().Records[1].KindBytes[i] % 5];
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(seen[i], 1) << "a shuffled order holds each of 0-4 once";
        Make(2, 82);
        int started = 0;
        // The run of leading action starts equal to 1 is counted, capped at 16 entries. Kind 82
        // may begin with at most three of its actions started.
        while (started < 16 && group().Records[2].ActionStarts[started] == 1)
            ++started;
        EXPECT_LE(started, 3);
        Make(3, 183);
        EXPECT_LE(group().Records[3].KindBytes[0], 3);
        Make(4, 185);
        // Kind 185's first seven FlagsE bits start at 25 for every seed.
        EXPECT_EQ(GetBits(group().Records[4].FlagsE, 0, 7), 25u);
        // Kind 125 starts the first n of its moves, n the battle's own random
        // 0-3 in the group's bits 14-15: the same for each kind-125 enemy.
        Make(5, 125);
        Make(6, 125);
        // Both kind-125 enemies are checked against the same GroupBits2 field, so their run of
        // started moves (capped at 14) must match each other as well as the group value.
        for (const int slot : {5, 6}) {
            int moving = 0;
            while (moving < 14 && group().Records[slot].MoveStarts[moving] == 1)
                ++moving;
            EXPECT_EQ(moving, static_cast<int>(GetBits(group().GroupBits2, 14, 2))) << slot;
        }
        // Kinds 135 and 174 start in phase 1 one time in four, else in 0.
        Make(7, 135);
        EXPECT_LE(KindField(group().Records[7], FLAGS_E_KIND_PHASE), 1);
        phaseOne += KindField(group().Records[7], FLAGS_E_KIND_PHASE);
    }
    // Over the 24 seeds the phase sum must be strictly between 0 and 24. This means kind 135
    // starts in phase 1 for some seeds and in phase 0 for others.
    EXPECT_GT(phaseOne, 0);
    EXPECT_LT(phaseOne, 24);
}

TEST_F(EnemyKindTest, Kind177InSlotZeroSetsTheDeadlineAndSlotForTheGroup)
{
    LoadKindsLike([](EnemyKind&) {});
    Fresh();
    Make(1, 177);
    // Created in slot 1 while slot 0 is empty, kind 177 sets only its own FlagsF bits 17 and 19.
    // The deadline and the group bits stay 0.
    EXPECT_EQ(group().Records[1].FlagsF, (1u << 19) | (1u << 17));
    EXPECT_EQ(group().GroupDeadline, 0);
    EXPECT_EQ(group().GroupBits2, 0u);
    bool named[4] = {};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedGameRandom(seed);
        Fresh();
        Make(0, 177);
        EXPECT_EQ(group().GroupDeadline, 660);
        // Slot 0 writes a deadline of 660 and a two-bit slot choice in bits 18 and 19 of
        // GroupBits2. The choice is recorded so the test can check that every value appears.
        const std::uint32_t chosen = GetBits(group().GroupBits2, 18, 2);
        named[chosen] = true;
        // The enemy in slot 1 leaves the group's values to slot 0.
        group().GroupDeadline = 700;
        Make(1, 177);
        EXPECT_EQ(group().GroupDeadline, 700);
        EXPECT_EQ(GetBits(group().GroupBits2, 18, 2), chosen);
    }
    // Forty seeds must produce all four values of the two-bit field.
    EXPECT_TRUE(named[0] && named[1] && named[2] && named[3]) << "each of the four slots can be named";
}

// Condition rows: the kind, how the enemy is set up, the parameter, the answer.
struct ConditionCase {
    // name labels the row in the failure trace.
    const char* name;
    int kind;
    // setUp runs after the enemy is created in slot 0, so the values it sets override creation's.
    // It gets the group and record 0.
    std::function<void(CEnemyGroup&, EnemyRecord&)> setUp;
    // p is the condition parameter that is passed through unchanged.
    int p;
    // holds is the expected answer to the condition.
    bool holds;
};

TEST_F(EnemyKindTest, KindConditionsAnswerByTheirRowsAndFalseOutsideTheirArrays)
{
    auto hp = [](int value, int maxHp) {
        return [=](CEnemyGroup&, EnemyRecord& r) {
            r.Hp = value;
            r.MaxHp = maxHp;
        };
    };
    auto frame = [](std::uint32_t f) { return [=](CEnemyGroup& g, EnemyRecord&) { g.FrameCounter = f; }; };
    // With MaxHp 100, Hp equals the HP percentage. For example, kindBytes4(19) means 19 % with
    // KindBytes[2] set to 4, which the p = 2 rows ask about.
    auto kindBytes4 = [](int percent) {
        return [=](CEnemyGroup&, EnemyRecord& r) {
            r.KindBytes[2] = 4;
            r.MaxHp = 100;
            r.Hp = percent;
        };
    };
    // GroupDeadline is fixed at 660 and the named slot is written to bits 18 and 19. The rows show
    // that frame 660 is not yet past the deadline and frame 661 is.
    auto deadline = [](std::uint32_t f, int slotNamed) {
        return [=](CEnemyGroup& g, EnemyRecord&) {
            g.FrameCounter = f;
            g.GroupDeadline = 660;
            SetBits(g.GroupBits2, 18, 2, static_cast<std::uint32_t>(slotNamed));
        };
    };
    // Only the first v.size() action counters are written. The rest keep what creation left,
    // unlike moveStarts, which zeroes every move counter first.
    auto starts = [](std::vector<std::uint32_t> v) {
        return [=](CEnemyGroup&, EnemyRecord& r) {
            for (std::size_t i = 0; i < v.size(); ++i)
                r.ActionStarts[i] = v[i];
        };
    };
    auto moveStarts = [](std::vector<std::uint32_t> v) {
        return [=](CEnemyGroup&, EnemyRecord& r) {
            std::fill(std::begin(r.MoveStarts), std::end(r.MoveStarts), 0u);
            std::copy(v.begin(), v.end(), r.MoveStarts);
        };
    };
    // For kind 101 with p = 3, six knock-backs answer true and none answers false. With p = 0 the
    // answer is false rather than a division.
    auto knockbacks = [](std::uint32_t n) { return [=](CEnemyGroup&, EnemyRecord& r) { r.KnockbackCount = n; }; };
    auto belowHalfInPhase = [](int phase) {
        return [=](CEnemyGroup&, EnemyRecord& r) {
            r.Hp = 40;
            r.MaxHp = 100;
            SetKindField(r, FLAGS_E_KIND_PHASE, phase);
        };
    };
    auto none = [](CEnemyGroup&, EnemyRecord&) {};
    const ConditionCase cases[] = {
        {"152 at 19 %", 152, kindBytes4(19), 2, true},
        {"152 at 20 %", 152, kindBytes4(20), 2, false},
        {"152 at 0 %", 152, kindBytes4(0), 2, true},
        {"152 parameter past the bytes", 152, kindBytes4(10), 9, false},
        {"152 negative parameter", 152, kindBytes4(10), -1, false},
        {"90 frame 1800 is late", 90, frame(1800), 3, true},
        {"90 frame 1799 is early", 90, frame(1799), 10, true},
        {"90 frame 2999 is t 4", 90, frame(2999), 3, true},
        {"90 frame 2999 is not t 2", 90, frame(2999), 2, false},
        {"90 frame 3000 is t 0 again", 90, frame(3000), 0, true},
        {"90 unknown parameter", 90, frame(0), 5, false},
        {"133 at 1235 HP answers 2", 133, hp(1235, 5000), 2, true},
        {"133 at 1230 HP answers 0", 133, hp(1230, 5000), 0, true},
        {"133 at 1230 HP not 2", 133, hp(1230, 5000), 2, false},
        {"133 at 1238 HP answers 1", 133, hp(1238, 5000), 1, true},
        {"170 at 1232 HP answers 2", 170, hp(1232, 5000), 2, true},
        {"170 at 1235 HP answers 1", 170, hp(1235, 5000), 1, true},
        {"84 below half, p 1, phase 0", 84, belowHalfInPhase(0), 1, true},
        {"84 below half, p 1, phase 1", 84, belowHalfInPhase(1), 1, false},
        {"81 move 0 short of its uses", 81, [](CEnemyGroup&, EnemyRecord& r) { r.MoveUses[0] = 1; }, 0, false},
        {"81 move 0 used up", 81, [](CEnemyGroup&, EnemyRecord& r) { r.MoveUses[0] = 2; }, 0, true},
        {"92 beside a kind 93", 92,
         [](CEnemyGroup& g, EnemyRecord&) {
             // Slot 1 gets a second enemy so that the condition can look at its neighbour. An
             // ASSERT failure here returns only from this lambda.
             g.Records[1] = EnemyRecord{};
             ASSERT_TRUE(g.CreateEnemy(1, 93, 450, 200, false, false, 3));
             g.SetEnemyCount(2);
         },
         0, true},
        {"173 p 2 beside a free one of its kind busy with another action", 173,
         [](CEnemyGroup& g, EnemyRecord&) {
             g.Records[1] = EnemyRecord{};
             ASSERT_TRUE(g.CreateEnemy(1, 173, 330, 200, false, false, 3));
             g.SetEnemyCount(2);
             // The kind-173 neighbour is shown as running an action, with ActionType 1.
             g.Records[1].FlagsA |= FLAGS_A_ACTION_RUNNING;
             g.Records[1].ActionType = 1;
         },
         2, true},
        {"177 before the deadline", 177, deadline(660, 0), 1, false},
        {"177 past the deadline", 177, deadline(661, 0), 1, true},
        {"177 past the deadline, another slot named", 177, deadline(661, 2), 1, false},
        {"177 p 0 by the starts", 177, starts({0, 0, 2, 1, 2}), 0, true},
        {"101 every third knock-back", 101, knockbacks(6), 3, true},
        {"101 no knock-back yet", 101, knockbacks(0), 3, false},
        {"101 parameter 0 divides by nothing", 101, knockbacks(6), 0, false},
        {"66 parameter 1 reads before the starts", 66, starts({5, 0, 0, 0}), 1, false},
        {"66 parameter 2", 66, starts({3, 3, 1, 1}), 2, true},
        {"82 p 0: first equals last", 82, starts({2, 1, 1, 1, 2}), 0, true},
        {"82 p 0: first differs from last", 82, starts({2, 1, 1, 1, 1}), 0, false},
        {"82 p 2: behind the one before", 82, starts({2, 2, 1, 2}), 2, true},
        {"82 parameter past the record's counters", 82, starts({2, 2, 1, 2}), 20, false},
        // Counters of entries the kind does not use are 0 and are read as such.
        {"66 p 0 with fewer than ten actions", 66, starts({0, 0, 1, 1}), 0, true},
        {"66 p 0 with fewer than ten actions, started", 66, starts({1, 0, 1, 1}), 0, false},
        {"66 parameter at the last action", 66, starts({0, 0, 1, 1, 1}), 4, true},
        {"82 parameter past the actions", 82, starts({2, 2, 1, 2, 1}), 5, true},
        {"82 parameter past the actions, nothing started", 82, starts({2, 2, 1, 2, 0}), 5, false},
        {"78 parameter past the actions: never used", 78, hp(20, 100), 7, true},
        {"125 p 0: first equals last", 125, moveStarts({1, 0, 1}), 0, true},
        {"125 p 0: first differs from last", 125, moveStarts({1, 1, 0}), 0, false},
        {"125 p 2: behind the one before", 125, moveStarts({1, 1, 0}), 2, true},
        {"125 parameter at the movement count", 125, moveStarts({1, 1, 1}), 3, true},
        {"125 parameter past the movements, nothing started", 125, moveStarts({1, 1, 1}), 4, false},
        {"125 parameter past the record's counters", 125, moveStarts({1, 1, 1}), 14, false},
        {"125 negative parameter", 125, moveStarts({1, 1, 1}), -1, false},
        {"78 second use below 75 %", 78,
         [](CEnemyGroup&, EnemyRecord& r) { r.ActionUses[1] = 1, r.Hp = 74, r.MaxHp = 100; }, 1, true},
        {"78 second use at 75 %", 78,
         [](CEnemyGroup&, EnemyRecord& r) { r.ActionUses[1] = 1, r.Hp = 75, r.MaxHp = 100; }, 1, false},
        {"78 fifth use never", 78, [](CEnemyGroup&, EnemyRecord& r) { r.ActionUses[1] = 4, r.Hp = 1, r.MaxHp = 100; },
         1, false},
        {"155 five knock-backs", 155, knockbacks(5), 0, true},
        {"155 four knock-backs", 155, knockbacks(4), 0, false},
        {"185 odd HP percent", 185, hp(51, 100), 1, true},
        {"HP percent of a huge enemy", 185, hp(9999999, 9999999), 0, true},
        {"162 high up", 162, none, 0, false}, // centre y 216 at y 200
        {"143 p 0 above the centre", 143, none, 0, true},
        {"143 p 1 above the centre", 143, none, 1, false},
        {"123 confused", 123, [](CEnemyGroup&, EnemyRecord& r) { r.Status.effectBits |= 1u << 8; }, 0, false},
        {"53 tick", 53, [](CEnemyGroup&, EnemyRecord& r) { SetKindField(r, FLAGS_E_KIND_TICK, 2); }, 2, true},
        {"46 set by type 36", 46, [](CEnemyGroup&, EnemyRecord& r) { r.FlagsE |= 1u << 28; }, 1, true},
        {"46 clear", 46, none, 1, false},
        {"110 stage 4", 110, [](CEnemyGroup&, EnemyRecord& r) { SetKindField(r, FLAGS_E_KIND_STAGE, 4); }, 0, false},
        {"113 facing down asks bit 2", 113, none, 4, true},
        {"113 facing down, bit 0", 113, none, 1, false},
    };
    // Every kind gets 100 HP, five actions and three moves. Rows that name parameters past the
    // actions or moves therefore refer to indexes beyond 5 and 3.
    LoadKindsLike([](EnemyKind& k) {
        k.def.MaxHp = 100;
        for (int i = 0; i < 5; ++i)
            k.actions.push_back(Act(0));
        for (int i = 0; i < 3; ++i)
            k.moves.push_back(Mv(0));
        // Move 0 is allowed two uses, so one use answers false and two answers true for kind 81.
        k.moves[0].MaxUses = 2; // for kind 81's question
    });
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Make(0, c.kind);
        // setUp runs after Make, so it can also place other enemies beside slot 0.
        c.setUp(group(), rec());
        EXPECT_EQ(CheckEnemyKindCondition(group(), 0, c.p), c.holds);
    }
}

// Kind 183's fifth condition: a party shot on the field or a member up
// with a boost (status effects 0-4); an ailment alone does not count.
TEST_F(EnemyKindTest, Kind183AsksForAMemberUpWithABoost)
{
    struct Case {
        const char* name;
        int effect;
        bool down, holds;
    };
    const Case cases[] = {
        {"attack up", 0, false, true},
        {"protection", 4, false, true},
        {"an ailment only", 5, false, false},
        {"the last ailment only", 18, false, false},
        {"the boosted member is down", 0, true, false},
    };
    LoadKindsLike([](EnemyKind& k) { k.actions.push_back(Act(0)); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Make(0, 183);
        // All three members are cleared of effects and knockouts, so only member 1's setting below
        // decides the answer.
        for (int m = 0; m < 3; ++m) {
            parts->party.members[m].effectBits = 0;
            KnockedOut::Set(parts->party.members[m].state, 0);
        }
        // Effects 0 to 4 count as boosts, while 5 and 18 are ailments. Member 1 being knocked out
        // cancels its boost.
        parts->party.members[1].effectBits = 1u << c.effect;
        KnockedOut::Set(parts->party.members[1].state, c.down ? 1u : 0u);
        EXPECT_EQ(CheckEnemyKindCondition(group(), 0, 5), c.holds);
    }
}

TEST_F(EnemyKindTest, TheKindConditionIsAskedThroughConditionCode29)
{
    LoadKindsLike([](EnemyKind& k) {
        k.def.MaxHp = 100;
        k.actions.push_back(Act(0));
    });
    Make(0, 155);
    rec().KnockbackCount = 4;
    // Condition code 29 gives the same answers as the direct kind-155 rows: four knock-backs give
    // false and five give true.
    EXPECT_FALSE(group().EvaluateEnemyCondition(0, 0, 29, false, 0, 0, true, 0));
    rec().KnockbackCount = 5;
    EXPECT_TRUE(group().EvaluateEnemyCondition(0, 0, 29, false, 0, 0, true, 0));
}

// Kind 17 asks, in its phase, whether its seventh action (a status action)
// still has someone to give its status to, chosen by that action's own target
// rule: itself, another enemy, one of another kind, or anyone. Slot 0 is the
// asker, slot 1 another of kind 17, slot 2 of kind 155.
TEST_F(EnemyKindTest, Kind17AsksWhetherItsSeventhActionsTargetRuleFindsSomeoneOpen)
{
    struct Case {
        const char* name;
        int whom;
        bool open[3];
        int p;
        bool holds;
    };
    const Case cases[] = {
        {"itself, open", kStatusOnSelf, {true, false, false}, 2, true},
        {"itself, closed, the others open", kStatusOnSelf, {false, true, true}, 2, false},
        {"another, only itself open", kStatusOnOther, {true, false, false}, 2, false},
        {"another, one of its kind open", kStatusOnOther, {false, true, false}, 2, true},
        {"another kind, only its own kind open", kStatusOnOtherKind, {true, true, false}, 2, false},
        {"another kind, open", kStatusOnOtherKind, {false, false, true}, 2, true},
        {"anyone, itself open", 0, {true, false, false}, 2, true},
        {"anyone, none open", 0, {false, false, false}, 2, false},
        {"another phase", kStatusOnSelf, {true, true, true}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kinds are reloaded for each case because the seventh action's target byte depends on
        // c.whom. The lambda captures c by reference and runs within this iteration.
        LoadKindsLike([&](EnemyKind& k) {
            for (int i = 0; i < 7; ++i)
                k.actions.push_back(Act(0));
            // Only the seventh action, index 6, is a type-26 status action. The other six stay as
            // Act(0).
            k.actions[6].ActionType = 26;
            k.actions[6].Param = 0;                        // status effect 0
            k.actions[6].ActionLength18 = 0x1400 | c.whom; // only the low byte names whom
        });
        Fresh();
        Make(0, 17);
        Make(1, 17, 100, 150);
        Make(2, 155, 500, 150);
        for (int s = 0; s < 3; ++s)
            group().Records[s].ImmunityMask = c.open[s] ? 0u : 1u;
        // The phase index is set to 2, so only p = 2 asks in the enemy's own phase, and the p = 1
        // row answers false.
        SetBits(rec().FlagsD, FLAGS_D_PHASE_INDEX, 3, 2);
        EXPECT_EQ(group().EvaluateEnemyCondition(0, 0, 29, false, 0, c.p, true, 0), c.holds);
    }
}

TEST_F(EnemyKindTest, Kinds157And190AskForABiasByTheirStartsOrTheFirstSlot)
{
    LoadKindsLike([](EnemyKind& k) {
        for (int i = 0; i < 6; ++i)
            k.actions.push_back(Act(0));
    });
    Make(0, 157);
    for (int i = 0; i < 6; ++i)
        rec().ActionStarts[i] = 0;
    // For kind 157 the action bias is 0 when the first and sixth starts are equal (2 and 2) and
    // 100 once they differ (2 and 1). Its move bias stays 0 either way.
    rec().ActionStarts[0] = 2;
    rec().ActionStarts[5] = 2;
    EXPECT_EQ(GetEnemyKindActionBias(group(), 0), 0);
    rec().ActionStarts[5] = 1;
    EXPECT_EQ(GetEnemyKindActionBias(group(), 0), 100);
    EXPECT_EQ(GetEnemyKindMoveBias(group(), 0), 0);

    Fresh();
    // Slot 0 holds a kind-30 enemy, which has the neutral defaults. Kind 190 in slot 1 gives both
    // biases as 0 while slot 0 is alive, and 100 once slot 0 is defeated.
    Make(0, 30);
    Make(1, 190);
    EXPECT_EQ(GetEnemyKindActionBias(group(), 1), 0);
    EXPECT_EQ(GetEnemyKindMoveBias(group(), 1), 0);
    group().DefeatEnemy(0, 0);
    EXPECT_EQ(GetEnemyKindActionBias(group(), 1), 100);
    EXPECT_EQ(GetEnemyKindMoveBias(group(), 1), 100);
}

} // namespace
} // namespace enemytest
