// Heal, revive, status and summon steps, and the stock they cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

#include "EnemyActFixture.h"
#include "party/PartyWords.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemySupportRoutines.h"

namespace enemytest {
namespace {

class EnemySupport : public EnemyActTest {
protected:
    // Slot 0 runs support action `a`; slots 1 and 2 are its fellows.
    void Group3(const EnemyActionDef& a)
    {
        OneEnemy([&](EnemyKind& k) { k.actions = {a}; }, 300, 200);
        AddEnemy(1, 100, 150);
        AddEnemy(2, 500, 150);
        for (int s = 0; s < 3; ++s) {
            group().Records[s].Hp = group().Records[s].MaxHp = 1000;
            group().Records[s].ExpValue = 30;
        }
        rec().FlagsA |= FLAGS_A_ACTION_RUNNING;
        rec().ActionLength = 30;
    }
    int Target() { return static_cast<int>(GetBits(rec().FlagsC, 14, 3)); }
    // Slot 0 selects a heal of 10 % with a start delay of 4 frames (at most
    // `maxUses` times, 0 for no limit) and runs its first waiting frame;
    // slot 1 is the one below full HP.
    void StartDelayedHeal(int maxUses)
    {
        EnemyActionDef a = Act(23, 0);
        a.StartDelay = 4;
        a.ActionCount16 = 10;
        a.ActionLength18 = 10;
        a.MaxUses = maxUses;
        Group3(a);
        rec().FlagsA &= ~FLAGS_A_ACTION_RUNNING;
        group().Records[1].Hp = 400;
        group().SelectEnemyAction(0);
        group().ExecuteEnemyAction(0);
    }
    void Down(int slot, bool sequenceOver)
    {
        group().DefeatEnemy(slot, 0);
        if (sequenceOver)
            group().Records[slot].FlagsC |= FLAGS_C_DEFEAT_DONE;
    }
};

TEST_F(EnemySupport, HealModeZeroPicksTheLowestShareAndFullHpTheLowestSlot)
{
    EnemyActionDef a = Act(23);
    a.ActionCount16 = 10;
    a.ActionLength18 = 10;
    Group3(a);
    group().HealAction(0);
    EXPECT_EQ(Target(), 0); // all at 100 %: the lowest slot standing
    EXPECT_EQ(rec().Hp, 1000);

    Group3(a);
    group().Records[2].Hp = 500;
    group().HealAction(0);
    EXPECT_EQ(Target(), 2);
    EXPECT_EQ(group().Records[2].Hp, 600);
    EXPECT_NE(rec().FlagsC & FLAGS_C_ATTACK_DONE, 0u);
}

// Heal sparks (variant 0) over the healed enemy; cure sparks (variant 1)
// over every cured one.
TEST_F(EnemySupport, HealAndCureSparkleOverWhomTheyTreat)
{
    EnemyActionDef heal = Act(23);
    Group3(heal);
    group().Records[2].Hp = 500;
    group().HealAction(0);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(effect.EnemySparks(s).empty(), s != 2) << "heal, slot " << s;
    ASSERT_FALSE(effect.EnemySparks(2).empty());
    EXPECT_EQ(effect.EnemySparks(2).front().variant, 0);
    EXPECT_GT(Played(8), 0) << "the heal's sound";

    EnemyActionDef cure = Act(24);
    Group3(cure);
    Down(1, true);
    const std::size_t before[3] = {effect.EnemySparks(0).size(), effect.EnemySparks(1).size(),
                                   effect.EnemySparks(2).size()};
    group().CureAction(0);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(effect.EnemySparks(s).size() > before[s], s != 1) << "cure, slot " << s;
    EXPECT_EQ(effect.EnemySparks(0).back().variant, 1);
}

// Heals, revives, status actions and type 33 choose their target on the
// first frame of their start delay; the action keeps that target.
TEST_F(EnemySupport, ASupportActionAnnouncesItsTargetOnItsFirstWaitingFrame)
{
    StartDelayedHeal(1);
    EXPECT_NE(rec().KindWord & (1u << 20), 0u) << "chosen while waiting";
    EXPECT_EQ(Target(), 1);
    // Slot 2 falls lower during the delay: the announced slot 1 is healed.
    group().Records[2].Hp = 100;
    for (int f = 0; f < 4; ++f)
        group().ExecuteEnemyAction(0);
    EXPECT_EQ(group().Records[1].Hp, 500);
    EXPECT_EQ(group().Records[2].Hp, 100);

    for (const int type : {25, 26, 33}) {
        SCOPED_TRACE(type);
        EnemyActionDef b = Act(type, 0);
        b.StartDelay = 4;
        b.MaxUses = 1;
        Group3(b);
        rec().FlagsA &= ~FLAGS_A_ACTION_RUNNING;
        group().SelectEnemyAction(0);
        group().ExecuteEnemyAction(0);
        EXPECT_NE(rec().KindWord & (1u << 20), 0u);
    }
}

// A cancel (here the party's) cuts the heal short before it treats anyone and
// leaves its chosen target standing: the next heal treats the enemy chosen
// before, not the one that has fallen lower since.
TEST_F(EnemySupport, GameRuleACancelKeepsTheChosenTargetForTheNextSupportAction)
{
    StartDelayedHeal(0);
    ASSERT_EQ(Target(), 1);

    CancelEnemyAction(0, true, true, true);
    EXPECT_EQ(rec().FlagsA & FLAGS_A_ACTION_RUNNING, 0u);
    EXPECT_NE(rec().KindWord & KIND_WORD_TARGET_CHOSEN, 0u);

    group().Records[2].Hp = 100;
    rec().ActionCooldownAll = 0;
    std::fill(std::begin(rec().ActionCooldown), std::end(rec().ActionCooldown), 0);
    group().SelectEnemyAction(0);
    for (int f = 0; f < 5; ++f)
        group().ExecuteEnemyAction(0);
    EXPECT_EQ(group().Records[1].Hp, 500);
    EXPECT_EQ(group().Records[2].Hp, 100);
    EXPECT_EQ(rec().KindWord & KIND_WORD_TARGET_CHOSEN, 0u) << "the heal that ran ends the choice";
}

// The revive test of the action start: with `TestKind` -1, variant 2 asks
// for a finished defeat of the named kind, the others for any enemy that can
// be revived; any other `TestKind` starts without asking.
TEST_F(EnemySupport, ARevivesStartTestLooksForItsKindOrAnyRevivable)
{
    struct Case {
        int variant, kind;
        bool finished, dropped;
        bool starts;
        int testKind = -1;
    };
    const Case cases[] = {
        {2, kKind, true, false, true}, {2, kKind + 1, true, false, false}, {2, kKind, false, false, false},
        {0, 0, true, false, true},     {0, 0, false, false, false},        {0, 0, true, true, false},
        {1, 0, true, false, true},     {0, 0, false, false, true, 0},      {2, kKind + 1, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " kind " << c.kind << " finished " << c.finished
                                        << " dropped " << c.dropped << " test kind " << c.testKind);
        EnemyActionDef a = Act(25);
        a.Param = c.variant;
        a.TargetKindId = c.kind;
        a.TestKind = c.testKind;
        Group3(a);
        if (c.dropped)
            group().Records[1].KindWord |= KIND_WORD_CARRIES_DROP;
        Down(1, c.finished);
        rec().FlagsA &= ~FLAGS_A_ACTION_RUNNING;
        group().SelectEnemyAction(0);
        EXPECT_EQ((rec().FlagsA & FLAGS_A_ACTION_RUNNING) != 0, c.starts);
    }
}

// The stock member: codes 8, 9 and 10 name members 0, 1 and 2; any other
// code takes the AI target.
TEST_F(EnemySupport, TheStockMemberIsNamedOrTheAiTarget)
{
    Group3(Act(28));
    const int ai = group().GetAiTarget(0);
    const int codes[] = {7, 8, 9, 10, 11};
    const int members[] = {ai, 0, 1, 2, ai};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PickStockMember(group(), 0, codes[i]), members[i]) << codes[i];
}

TEST_F(EnemySupport, ReviveAllBringsBackOnlyFinishedDefeats)
{
    EnemyActionDef a = Act(25);
    a.Param = 1;
    a.ActionCount16 = 50;
    a.ActionLength18 = 50;
    Group3(a);
    Down(1, false);
    Down(2, true);
    group().ReviveAction(0);
    EXPECT_EQ(group().Records[1].State, ENEMY_DEFEATED);
    EXPECT_EQ(group().Records[2].State, ENEMY_NORMAL);
    EXPECT_EQ(group().Records[2].Hp, 500);
    EXPECT_EQ(group().Records[2].ExpValue, 15);
    EXPECT_NE(group().Records[2].KindWord & KIND_WORD_GRACE, 0u);
    EXPECT_EQ(GetBits(group().Records[2].FlagsB, 0, 7), 120u) << "the contact grace's countdown";
}

TEST_F(EnemySupport, AReviveWithNothingToReviveCostsNothing)
{
    EnemyActionDef a = Act(25);
    a.GaugeLimit = 2;
    a.GaugeMember = 1;
    Group3(a);
    parts->party.stock[1] = 5;
    group().ReviveAction(0);
    EXPECT_EQ(parts->party.stock[1], 5);
    EXPECT_EQ(rec().FlagsC & FLAGS_C_ATTACK_DONE, 0u);
}

TEST_F(EnemySupport, StockIsPaidOrTheActionRefused)
{
    struct Case {
        int stockIndex;
        int held;
        bool paid;
    };
    const Case cases[] = {{1, 5, true}, {1, 1, false}, {6, 99, false}, {-1, 99, false}};
    for (const Case& c : cases) {
        Group3(Act(24));
        // The kind loader refuses a stock number outside 0-5; a copy made in play may still hold one.
        EnemyActionDef a = Act(24);
        a.GaugeLimit = 2;
        a.GaugeMember = c.stockIndex;
        parts->party.stockMax[1] = 99;
        parts->party.stock[1] = static_cast<std::int16_t>(c.held);
        EXPECT_EQ(group().PayActionStock(0, a), c.paid) << c.stockIndex << "/" << c.held;
        EXPECT_EQ(parts->party.stock[1], c.paid ? c.held - 2 : c.held);
        EXPECT_EQ((rec().FlagsC & FLAGS_C_STOCK_REFUSED) != 0, !c.paid);
    }
}

TEST_F(EnemySupport, StatusModesLayOnTheirTargets)
{
    struct Case {
        int mode;
        bool self, others, party;
    };
    const Case cases[] = {{1, true, false, false}, {3, true, true, false}, {4, true, true, true}};
    for (const Case& c : cases) {
        EnemyActionDef a = Act(26);
        a.Param = 1; // a status class laying attack-up
        a.ActionLength18 = c.mode;
        Group3(a);
        const std::uint32_t mask = StatusClassMask(1);
        ASSERT_NE(mask, 0u);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            parts->party.members[m].effectBits = 0;
        group().StatusAction(0);
        EXPECT_EQ(rec().Status.effectBits != 0, c.self) << c.mode;
        EXPECT_EQ(group().Records[1].Status.effectBits != 0, c.others) << c.mode;
        EXPECT_EQ(parts->party.members[0].effectBits != 0, c.party) << c.mode;
        ASSERT_FALSE(effect.Popups().empty());
        EXPECT_EQ(effect.Popups().back().Kind(), 4) << "the status popup";
    }
}

TEST_F(EnemySupport, SummonsFacingUpGoAboveThenLeftAndStopAtEight)
{
    EnemyActionDef a = Act(27);
    a.Param = 2;
    a.ActionCount16 = kKind;
    OneEnemy([&](EnemyKind& k) { k.actions = {a}; }, 300, 250);
    SetBits(rec().FlagsA, FLAGS_A_FACING, 2, 1);
    rec().FlagsA |= FLAGS_A_ACTION_RUNNING;
    rec().ActionLength = 30;
    group().SummonAction(0);
    ASSERT_EQ(group().EnemyCount(), 3);
    const EnemyRecord& above = group().Records[1];
    const EnemyRecord& left = group().Records[2];
    EXPECT_FLOAT_EQ(above.CenterX, rec().CenterX);
    EXPECT_LT(above.CenterY, rec().CenterY);
    EXPECT_LT(left.CenterX, rec().CenterX);
    EXPECT_FLOAT_EQ(left.CenterY, rec().CenterY);
    EXPECT_EQ(above.State, ENEMY_APPEARING);
    EXPECT_EQ(above.Alpha, 0);
    // The kind starts free to act and move; its appearance holds both for 120 frames.
    EXPECT_EQ(above.ActionCooldownAll, 120);
    EXPECT_EQ(above.MoveCooldownAll, 120);
    EXPECT_GT(Played(9), 0);

    // A full group places none; a kind the game lacks is never made.
    group().SetEnemyCount(8);
    rec().ActionFrame = 0;
    group().SummonAction(0);
    EXPECT_EQ(group().EnemyCount(), 8);
    group().SetEnemyCount(3);
    EXPECT_FALSE(group().SpawnSummonedEnemy(194, 0, 100, 0));
    EXPECT_FALSE(group().SpawnSummonedEnemy(-1, 0, 100, 0));
    EXPECT_EQ(group().EnemyCount(), 3);
}

// A shielded summon costing 2 from stock 1: a summon the stock refuses has
// not done its attack, so the summoner stays shielded and still counts as
// running it; one that pays, or meets a full group, is done.
TEST_F(EnemySupport, ASummonTheStockRefusesIsNotDone)
{
    struct Case {
        const char* what;
        int held, enemies;
        int countAfter, heldAfter;
        bool done;
    };
    const Case cases[] = {
        {"paid", 5, 1, 2, 3, true},
        {"refused", 1, 1, 1, 1, false},
        {"full group", 5, 8, 8, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyActionDef a = Act(27);
        a.Param = 1;
        a.ActionCount16 = kKind;
        a.GaugeMember = 1;
        a.GaugeLimit = 2;
        a.ShieldedWhileAttacking = 1;
        OneEnemy([&](EnemyKind& k) { k.actions = {a}; }, 300, 250);
        for (int s = 1; s < c.enemies; ++s)
            AddEnemy(s, 40.0f + 70.0f * static_cast<float>(s), 120);
        parts->party.stockMax[1] = 99;
        parts->party.stock[1] = static_cast<std::int16_t>(c.held);
        Frames(1); // selects the summon and runs its first frame
        ASSERT_EQ(rec().ActionType, 27);
        EXPECT_EQ(group().EnemyCount(), c.countAfter);
        EXPECT_EQ(parts->party.stock[1], c.heldAfter);
        EXPECT_EQ((rec().FlagsC & FLAGS_C_STOCK_REFUSED) != 0, !c.done && c.enemies < 8);
        EXPECT_EQ((rec().FlagsC & FLAGS_C_ATTACK_DONE) != 0, c.done);
        EXPECT_EQ(group().IsEnemyInvulnerable(0), !c.done);
        EXPECT_EQ(IsEnemyRunningAction(group(), 0, 27), !c.done);
        // The rest of the action does not make up for it.
        Frames(9);
        EXPECT_EQ(group().EnemyCount(), c.countAfter);
        EXPECT_EQ(group().IsEnemyInvulnerable(0), !c.done);
    }
}

// Every facing and summon number: the compass place of the summoning order,
// one step (the larger of the two sizes) from the summoner's centre.
TEST_F(EnemySupport, SummonsTakeTheCompassPlacesOfTheSummonersFacing)
{
    const int order[4][8] = {
        {0, 6, 2, 4, 7, 1, 5, 3}, // left
        {2, 0, 4, 6, 1, 3, 7, 5}, // up
        {4, 2, 6, 0, 3, 5, 1, 7}, // right
        {6, 4, 0, 2, 5, 7, 3, 1}, // down
    };
    const int dx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const int dy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    OneEnemy([](EnemyKind&) {}, 300, 250);
    const float side = rec().Width; // the summoned kind is the summoner's own
    ASSERT_EQ(rec().Height, side);
    for (int facing = 0; facing < 4; ++facing) {
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
        for (int number = 0; number < 8; ++number) {
            float x = 0, y = 0;
            group().GetSummonPosition(0, kKind, number, x, y);
            const int c = order[facing][number];
            EXPECT_FLOAT_EQ(x, rec().CenterX + static_cast<float>(dx[c]) * side - side / 2) << facing << "/" << number;
            EXPECT_FLOAT_EQ(y, rec().CenterY + static_cast<float>(dy[c]) * side - side / 2) << facing << "/" << number;
        }
    }
}

// In a battle that turns the fixed-damage mode on, an enemy summoned later
// is set up like those placed at the start: its fixed HP and damage values,
// no EXP in a formation battle, and the kind's own choice of who sees it.
TEST_F(EnemySupport, ASummonInTheFixedDamageModeTakesTheFixedSetUp)
{
    constexpr int kSummoned = kKind + 1;
    std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
    EnemyActionDef a = Act(27);
    a.Param = 1;
    a.ActionCount16 = kSummoned;
    kinds[kKind].def.FixedDamageTrigger = 1;
    kinds[kKind].def.FirstActionDelay = 0;
    kinds[kKind].actions = {a};
    kinds[kKind].def.ActionCount = 1;
    EnemyKindDef& summoned = kinds[kSummoned].def;
    summoned.FixedHp = 77;
    summoned.Exp = 40;
    summoned.AllSeen = 0;
    summoned.TestSeenBy0 = 5;
    summoned.TestSeenBy1 = 0;
    summoned.TestSeenBy2 = 9;
    FreeEnemyKinds();
    LoadKinds(kinds);
    ASSERT_TRUE(SetupFormation(FormationBytes({kKind}, 1)));
    ASSERT_TRUE(TheBattleTouch->FixedDamageMode());
    rec().ActionCooldownAll = 0;
    group().SelectEnemyAction(0);
    group().ExecuteEnemyAction(0);
    ASSERT_EQ(group().EnemyCount(), 2);
    const EnemyRecord& r = record(1);
    EXPECT_EQ(r.Hp, 77);
    EXPECT_EQ(r.MaxHp, 77);
    EXPECT_EQ(r.FixedDamage[0], 5);
    EXPECT_EQ(r.FixedDamage[2], 9);
    EXPECT_EQ(r.ExpValue, 0);
    EXPECT_EQ(r.SeenBy[0], 1);
    EXPECT_EQ(r.SeenBy[1], 0);
    EXPECT_EQ(r.SeenBy[2], 1);
}

// A summoned kind of its own: placed by its own size, carrying its drop by
// its own chance, and set up for a fixed-damage battle only in one.
class EnemySummon : public EnemySupport {
protected:
    static constexpr int kSummoned = kKind + 1;
    static constexpr int kOwnHp = 500, kFixedHp = 77;

    // Slot 0, alone in a formation battle at the field's centre facing up,
    // runs the first frame of its summon of one kSummoned changed by `change`.
    void SummonOne(const std::function<void(EnemyKindDef&)>& change, bool fixedMode = false)
    {
        std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
        EnemyActionDef a = Act(27);
        a.Param = 1;
        a.ActionCount16 = kSummoned;
        kinds[kKind].def.FixedDamageTrigger = fixedMode ? 1 : 0;
        kinds[kKind].def.FirstActionDelay = 0;
        kinds[kKind].actions = {a};
        kinds[kKind].def.ActionCount = 1;
        EnemyKindDef& summoned = kinds[kSummoned].def;
        summoned.MaxHp = kOwnHp;
        summoned.FixedHp = kFixedHp;
        change(summoned);
        FreeEnemyKinds();
        LoadKinds(kinds);
        ASSERT_TRUE(SetupFormation(FormationBytes({kKind}, 1)));
        ASSERT_EQ(TheBattleTouch->FixedDamageMode(), fixedMode);
        group().SetEnemyPosition(0, 320.0f - rec().Width / 2, 280.0f - rec().Height / 2);
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, 1);
        rec().ActionCooldownAll = 0;
        group().SelectEnemyAction(0);
        group().ExecuteEnemyAction(0);
        ASSERT_EQ(group().EnemyCount(), 2);
    }
};

TEST_F(EnemySummon, ALargerKindIsPlacedOneOfItsOwnStepsInFront)
{
    SummonOne([](EnemyKindDef& k) { k.SizeClass = 3; }); // 96 px
    ASSERT_LT(rec().Width, 96.0f);
    EXPECT_FLOAT_EQ(record(1).Width, 96.0f);
    EXPECT_FLOAT_EQ(record(1).CenterX, 320.0f);
    EXPECT_FLOAT_EQ(record(1).CenterY, 280.0f - 96.0f);
}

TEST_F(EnemySummon, ASummonCarriesItsDropByItsKindsChance)
{
    for (const int chance : {0, 1}) {
        SummonOne([&](EnemyKindDef& k) { k.DropChance = chance; });
        EXPECT_EQ(CarriesDrop(1), chance == 1) << "chance " << chance;
    }
}

TEST_F(EnemySummon, OnlyAFixedDamageBattleGivesTheSummonItsFixedHp)
{
    for (const bool fixedMode : {false, true}) {
        SummonOne([](EnemyKindDef&) {}, fixedMode);
        EXPECT_EQ(record(1).MaxHp, fixedMode ? kFixedHp : kOwnHp) << fixedMode;
    }
}

// A cast cut short: the action-running and target-chosen flags go, the
// action cooldown rises to at least the wait drawn for 120 frames, and only
// this enemy's circles and start bursts go. Cases: old cooldown, jitter on,
// seed -> the cooldown afterwards.
TEST_F(EnemySupport, EndingACastClearsItsFlagsAndWaitsAtLeastTheDrawnWait)
{
    struct Case {
        int before;
        bool jitter;
        std::uint32_t seed;
    };
    const Case cases[] = {{0, false, 1}, {119, false, 1},  {121, false, 1},    {500, false, 1},
                          {0, true, 7},  {0, true, 12345}, {135, true, 12345}, {500, true, 99}};
    for (const Case& c : cases) {
        OneEnemy([&](EnemyKind& k) {
            k.actions = {Act(23)};
            k.def.JitterDelays = c.jitter;
        });
        AddEnemy(1, 500, 150);
        rec().FlagsA |= FLAGS_A_ACTION_RUNNING;
        rec().KindWord |= KIND_WORD_TARGET_CHOSEN;
        rec().FlagsA |= FLAGS_A_MOVE_RUNNING | FLAGS_A_WALKING;
        rec().ActionCooldownAll = c.before;
        circles.SpawnMagicCircle(0, 0, 60, 0, false);
        circles.SpawnMagicCircle(0, 1, 60, 0, false);
        effect.AddDamagePopup(false, 0, POPUP_ACTION_START, false, 0);
        effect.AddDamagePopup(false, 1, POPUP_ACTION_START, false, 0);
        const std::uint32_t flagsA = rec().FlagsA;
        const int drawn = c.jitter ? static_cast<int>(120 * (0.875 + (PeekRandom(c.seed) >> 5) / 4096.0)) : 120;
        SeedGameRandom(c.seed);

        EndEnemyCasting(group(), 0);

        const std::string at = "cooldown " + std::to_string(c.before) + (c.jitter ? " jittered" : "");
        EXPECT_EQ(rec().ActionCooldownAll, std::max(c.before, drawn)) << at;
        EXPECT_EQ(rec().FlagsA, flagsA & ~FLAGS_A_ACTION_RUNNING) << at;
        EXPECT_EQ(rec().KindWord & KIND_WORD_TARGET_CHOSEN, 0u) << at;
        EXPECT_FALSE(circles.HasMagicCircleOfSide(0, 0)) << at;
        EXPECT_TRUE(circles.HasMagicCircleOfSide(0, 1)) << at;
        for (const DamagePopup& p : effect.Popups()) {
            if (!p.IsMember() && p.Kind() == POPUP_ACTION_START) {
                EXPECT_EQ(p.IsFading(), p.Actor() == 0) << at << ", burst of " << p.Actor();
            }
        }
        circles.ClearMagicCircles();
        effect.ClearBattleEffects();
    }
}

// The revive routines over one group: slot 0 stands (or finished its defeat
// too), slot 1 finished its defeat, slot 2 is still falling, slot 3 finished
// its defeat and is of another kind, slot 4 dropped its item at defeat, slot
// 5 finished its defeat but has left the battle. The record after slot 5
// holds a finished defeat that is not part of the group.
class EnemyRevive : public EnemySupport {
protected:
    static constexpr int kOtherKind = kKind + 1;
    void SetUp() override
    {
        EnemySupport::SetUp();
        Build();
    }
    void Build(bool firstDown = false)
    {
        Group3(Act(25));
        AddEnemy(3, 300, 100);
        AddEnemy(4, 400, 100);
        AddEnemy(5, 200, 100);
        for (int s = 3; s < 6; ++s)
            group().Records[s].Hp = group().Records[s].MaxHp = 1000;
        SetBits(group().Records[3].KindWord, KIND_WORD_KIND, 10, kOtherKind);
        group().Records[4].KindWord |= KIND_WORD_CARRIES_DROP;
        Down(1, true);
        Down(2, false);
        Down(3, true);
        Down(4, true);
        Down(5, true);
        group().Records[5].FlagsA |= FLAGS_A_ESCAPED;
        if (firstDown)
            Down(0, true);
        EnemyRecord& outside = group().Records[6];
        outside = group().Records[1];
        ASSERT_TRUE(group().IsEnemyRevivable(6));
    }
    bool Back(int slot) { return group().Records[slot].State == ENEMY_NORMAL && group().Records[slot].Hp > 0; }
};

// The random picks gather the revivable slots in slot order and take one by
// rand × n / 32768; with none they give slot 0.
TEST_F(EnemyRevive, ThePicksDrawAmongTheRevivableSlotsInSlotOrder)
{
    for (const std::uint32_t seed : {1u, 7u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        const int draw = PeekRandom(seed);
        EXPECT_EQ(group().PickRevivableEnemy(), draw * 2 / 32768 == 0 ? 1 : 3);
        SeedGameRandom(seed);
        EXPECT_EQ(group().PickRevivableEnemyOfKind(kKind), 1);
        SeedGameRandom(seed);
        EXPECT_EQ(group().PickRevivableEnemyOfKind(kOtherKind), 3);
    }
    EXPECT_EQ(group().PickRevivableEnemyOfKind(kKind + 2), 0) << "no revivable one of that kind";
    Build(true);
    for (const std::uint32_t seed : {1u, 7u, 99u, 12345u}) {
        SCOPED_TRACE(testing::Message() << "slot 0 down too, seed " << seed);
        const int draw = PeekRandom(seed);
        const int all[3] = {0, 1, 3};
        EXPECT_EQ(group().PickRevivableEnemy(), all[draw * 3 / 32768]);
        SeedGameRandom(seed);
        EXPECT_EQ(group().PickRevivableEnemyOfKind(kKind), draw * 2 / 32768 == 0 ? 0 : 1);
    }
    Build();
    Down(1, false);
    Down(3, false);
    group().Records[1].FlagsC &= ~FLAGS_C_DEFEAT_DONE;
    group().Records[3].FlagsC &= ~FLAGS_C_DEFEAT_DONE;
    EXPECT_EQ(group().PickRevivableEnemy(), 0) << "none revivable";
}

// A revive asks for a target first: with `all` any revivable enemy, else the
// target itself; it then brings back every revivable one, or the target.
TEST_F(EnemyRevive, AReviveBringsBackTheRevivableTargetOrEveryRevivableOne)
{
    struct Case {
        int target;
        bool all;
        bool hasTarget;
        std::array<bool, 6> back;
        bool firstDown = false;
    };
    const Case cases[] = {
        {1, false, true, {true, true, false, false, false, false}},
        {3, false, true, {true, false, false, true, false, false}},
        {2, false, false, {true, false, false, false, false, false}},
        {4, false, false, {true, false, false, false, false, false}},
        {5, false, false, {true, false, false, false, false, false}},
        {0, false, false, {true, false, false, false, false, false}},
        {0, true, true, {true, true, false, true, false, false}},
        {0, false, true, {true, false, false, false, false, false}, true},
        {2, true, true, {true, true, false, true, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << (c.all ? " all" : "")
                                        << (c.firstDown ? ", slot 0 down" : ""));
        Build(c.firstDown);
        if (!c.firstDown)
            rec().Hp = 500;
        EXPECT_EQ(group().HasReviveTarget(c.target, c.all), c.hasTarget);
        group().ReviveEnemies(c.target, 50, 50, c.all);
        for (int s = 0; s < 6; ++s)
            EXPECT_EQ(Back(s), c.back[s]) << "slot " << s;
        EXPECT_FALSE(Back(6)) << "not part of the group";
        if (!c.firstDown) {
            EXPECT_EQ(rec().Hp, 500) << "a standing target is no revive's";
        }
    }
    Build();
    group().ReviveEnemies(0, 50, 50, true);
    EXPECT_FALSE(group().HasReviveTarget(0, true)) << "nobody left to revive";
}

// A cure in mode 0 takes effects 5-18 off every enemy still standing; any
// other mode off the enemy itself when it stands. Effects 0-4 stay. The
// record after the group's last slot is no one's to cure.
TEST_F(EnemySupport, CureEnemiesTakesTheAilmentsOffWhomTheModeNames)
{
    struct Case {
        int slot, mode;
        bool slotDown;
        std::array<bool, 3> cured;
    };
    const Case cases[] = {
        {0, 0, false, {true, true, false}},  {1, 0, true, {true, false, false}},  {1, 1, false, {false, true, false}},
        {0, 3, false, {true, false, false}}, {1, 1, true, {false, false, false}},
    };
    constexpr std::uint32_t kAilment = 1u << 5;
    constexpr std::uint32_t kBoost = 1u << EFFECT_ATTACK_UP;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " mode " << c.mode << (c.slotDown ? " down" : ""));
        Group3(Act(24));
        Down(2, true);
        if (c.slotDown)
            Down(c.slot, true);
        for (int s = 0; s < 4; ++s)
            group().Records[s].Status.effectBits = kAilment | kBoost;
        group().CureEnemies(c.slot, c.mode);
        EXPECT_EQ(group().Records[3].Status.effectBits, kAilment | kBoost) << "past the group";
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ((group().Records[s].Status.effectBits & kAilment) == 0, c.cured[s]) << "slot " << s;
            EXPECT_NE(group().Records[s].Status.effectBits & kBoost, 0u) << "slot " << s;
        }
    }
}

// The first standing enemy is the lowest slot not defeated, or the last
// slot when all are.
TEST_F(EnemySupport, TheFirstStandingEnemyIsTheLowestStandingSlotElseTheLast)
{
    struct Case {
        std::array<bool, 3> down;
        int first;
    };
    const Case cases[] = {
        {{false, false, false}, 0}, {{true, false, false}, 1}, {{true, true, false}, 2},
        {{false, true, true}, 0},   {{true, true, true}, 2},
    };
    for (const Case& c : cases) {
        Group3(Act(23));
        for (int s = 0; s < 3; ++s)
            if (c.down[s])
                Down(s, true);
        EXPECT_EQ(group().FirstStandingEnemy(), c.first) << c.down[0] << c.down[1] << c.down[2];
    }
}

// Modes 3 and 4 lay the status on every enemy still standing, mode 4 also
// on every member not knocked out; the others on the target unless it is
// defeated. Slot 2 is defeated and member 1 knocked out; the record after
// the group's last slot is no one's to touch.
TEST_F(EnemySupport, ApplyActionStatusLaysTheStatusWhereTheModeSays)
{
    struct Case {
        int target, mode;
        std::array<bool, 3> enemies;
        std::array<bool, 3> members;
    };
    const Case cases[] = {
        {1, 0, {false, true, false}, {false, false, false}}, {0, 1, {true, false, false}, {false, false, false}},
        {1, 5, {false, true, false}, {false, false, false}}, {2, 2, {false, false, false}, {false, false, false}},
        {2, 3, {true, true, false}, {false, false, false}},  {0, 4, {true, true, false}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " mode " << c.mode);
        Group3(Act(26));
        Down(2, true);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            parts->party.members[m].effectBits = 0;
            KnockedOut::Set(parts->party.members[m].state, m == 1 ? 1 : 0);
        }
        for (int s = 0; s < 4; ++s)
            group().Records[s].Status.effectBits = 0;
        group().ApplyActionStatus(c.target, c.mode, 1, 1); // status class 1 lays attack up
        EXPECT_EQ(group().Records[3].Status.effectBits, 0u) << "past the group";
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(group().Records[s].Status.effectBits != 0, c.enemies[s]) << "enemy " << s;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            EXPECT_EQ(parts->party.members[m].effectBits != 0, c.members[m]) << "member " << m;
    }
}

// The contact grace ends once no member still standing touches the enemy;
// the frame update asks it every frame.
TEST_F(EnemySupport, TheContactGraceEndsOnceNoStandingMemberTouches)
{
    struct Case {
        const char* what;
        bool memberOver, memberDown;
        bool kept;
    };
    const Case cases[] = {
        {"a member stands on it", true, false, true},
        {"the members stand away", false, false, false},
        {"a knocked-out member lies on it", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group3(Act(23));
        rec().KindWord |= KIND_WORD_GRACE;
        parts->party.SetMemberPosX(1, c.memberOver ? rec().CenterX - 16.0f : 300.0f);
        parts->party.SetMemberPosY(1, c.memberOver ? rec().CenterY - 16.0f : 420.0f);
        KnockedOut::Set(parts->party.members[1].state, c.memberDown ? 1 : 0);
        group().ClearContactGrace(0);
        EXPECT_EQ((rec().KindWord & KIND_WORD_GRACE) != 0, c.kept);
    }
    Group3(Act(23));
    rec().KindWord |= KIND_WORD_GRACE;
    KnockedOut::Set(parts->party.members[1].state, 0);
    parts->party.SetMemberPosX(1, 300.0f);
    parts->party.SetMemberPosY(1, 420.0f);
    Frames(1);
    EXPECT_EQ(rec().KindWord & KIND_WORD_GRACE, 0u) << "the frame update ends it";
}

} // namespace
} // namespace enemytest
