// The kinds' own attacks: the stock drain with its burst and ring, the
// attack cases by family, the pattern and volley-count hooks and the
// shielding kind's damage factor.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "core/Random.h"
#include "enemies/EnemySteering.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindShotHooks.h"
#include "party/PartyWords.h"
#include "party/StatusEffects.h"

namespace enemytest {
namespace {

// 39 is the drain action type and 37 the type the kind-attack tests give their actions. kStock is
// the stock index most of the drain tests use.
constexpr int kDrainType = 39;
constexpr int kKindAttackType = 37;
constexpr int kStock = 2;

// Builds enemies of chosen kinds from the sample kinds and runs their actions frame by frame.
// kindList keeps the edited kinds, so a test can change one definition and reload, as the
// moving-pattern test does.
class KindAttackTest : public EnemyActTest {
protected:
    // Slot 0 becomes the one enemy of kind `kind`: the stub kind's picture and
    // stats, no periodic special or creation switches unless `change` sets
    // them. The kinds are loaded afresh, so this comes first.
    void KindEnemy(int kind, const std::function<void(EnemyKind&)>& change, float x = 300, float y = 200)
    {
        // Reloading from sample data on each call drops the edits of any earlier call or case.
        kindList = sampledata::SampleEnemyKinds();
        // Every test kind starts as a copy of the kKind entry, and the copy then replaces the
        // entry of the kind under test.
        EnemyKind k = kindList[kKind];
        k.def.FirstActionDelay = 0;
        k.def.FirstMoveDelay = 0;
        k.def.TurnChance = 0;
        k.def.PeriodicSpecial = 0;
        k.def.CreationHook = 0;
        k.moves.clear();
        k.actions.clear();
        change(k);
        // The counts are recounted after change, so they match whatever moves and actions it left.
        k.def.MoveCount = static_cast<std::int32_t>(k.moves.size());
        k.def.ActionCount = static_cast<std::int32_t>(k.actions.size());
        kindList[kind] = k;
        // Frees the old kinds before loading the new list, clears the shots and blanks record 0,
        // so nothing from an earlier case carries over.
        FreeEnemyKinds();
        LoadKinds(kindList);
        shots().ClearEnemyShots();
        group().Records[0] = EnemyRecord{};
        ASSERT_TRUE(group().CreateEnemy(0, kind, x, y, false, false, 3));
        // The count is set back to 1, so enemies left in higher slots by an earlier case are not
        // counted until OtherEnemy raises the count again.
        group().SetEnemyCount(1);
    }

    // Another enemy, of a kind as loaded, in `slot` at (x, y).
    void OtherEnemy(int slot, int kind, float x, float y)
    {
        group().Records[slot] = EnemyRecord{};
        ASSERT_TRUE(group().CreateEnemy(slot, kind, x, y, false, false, 3));
        // Raises the count just enough to cover the slot and never lowers it.
        group().SetEnemyCount(std::max(group().EnemyCount(), slot + 1));
    }

    // Action `index` of slot `slot` runs from its first frame.
    void Start(int slot, int index)
    {
        // Puts the record in the normal state with the running bit, writes the 5-bit action index
        // into FlagsA and copies type and repeats from the slot's definition. With delays, wait
        // and frame at 0 and the done bit cleared, the next ExecuteEnemyAction call is the
        // action's frame 0.
        EnemyRecord& r = group().Records[slot];
        r.State = ENEMY_NORMAL;
        r.FlagsA |= FLAGS_A_ACTION_RUNNING;
        SetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5, static_cast<std::uint32_t>(index));
        r.ActionType = static_cast<std::uint16_t>(group().ActionDefs[slot][index].ActionType);
        r.ActionDelay = 0;
        r.ActionWait = 0;
        r.ActionFrame = 0;
        r.Alpha = 255;
        r.RepeatsLeft = static_cast<std::uint16_t>(group().ActionDefs[slot][index].Repeats);
        r.FlagsC &= ~FLAGS_C_ATTACK_DONE;
    }

    // Each call of the executor is one frame of the action.
    void Act(int slot, int frames)
    {
        for (int f = 0; f < frames; ++f)
            group().ExecuteEnemyAction(slot);
    }

    // Collects the enemy shot list from head to tail.
    std::vector<const EnemyShotNode*> Shots()
    {
        std::vector<const EnemyShotNode*> list;
        for (const EnemyShotNode* n = shots().ShotHead; n != nullptr; n = n->Next)
            list.push_back(n);
        return list;
    }

    // Param picks the stock to drain, which for kind 88 is also its variant. ActionCount16 is the
    // drain period (1 means every frame) and ActionLength18 the 45 drain frames. The later ring
    // has 12 shots of speed 2 and turn 0.04.
    static EnemyActionDef Drain(int stock)
    {
        EnemyActionDef a = EnemyActTest::Act(kDrainType);
        a.Param = stock;
        a.ActionCount16 = 1;
        a.ActionLength18 = 45;
        a.Length = 120;
        a.ActionParam0 = 2.0f;
        a.ActionParam1 = 0.04f;
        a.ShotsPerVolley = 12;
        return a;
    }

    // An attack with n shots in each volley and as many shot slots.
    static EnemyActionDef KindAttack(int shotsPerVolley)
    {
        EnemyActionDef a = EnemyActTest::Act(kKindAttackType);
        a.Length = 120;
        a.ShotsPerVolley = shotsPerVolley;
        a.ShotSlots = shotsPerVolley;
        return a;
    }

    std::vector<EnemyKind> kindList;
};

TEST_F(KindAttackTest, Kind88BurstsByWhatItDrainedAndItsVariant)
{
    // shots is the ring size, speed and turn hold for every shot, life lies between lifeMin and
    // lifeMax, and ailment is the value read back from eshot::Ailment. In variant 0, speed and
    // turn scale by drained / 20: 10 drained gives 2 x 0.5 = 1.0 and 0.04 x 0.5 = 0.02.
    struct Case {
        int variant, stock, shots;
        float speed, turn;
        int lifeMin, lifeMax, ailment;
    };
    // The ring has 12 shots of speed 2 and turn 0.04; 40 in stock counts as 30.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 10, 12, 1.0f, 0.02f, 180, 180, 0},
        {0, 15, 12, 1.5f, 0.03f, 270, 270, 0},
        {0, 30, 12, 3.0f, 0.05f, 420, 420, 0},
        {0, 40, 12, 3.0f, 0.05f, 420, 420, 0},
        {1, 15, 12, 1.5f, 0.04f, 315, 405, 0},
        {1, 30, 12, 3.0f, 0.04f, 540, 660, 0},
        {2, 15, 12, 1.5f, 0.04f, 270, 270, 0},
        {2, 30, 12, 3.0f, 0.04f, 614, 614, 0},
        {3, 15, 12, 1.5f, 0.04f, 675, 675, 0},
        {3, 30, 12, 2.25f, 0.04f, 1500, 1500, 0},
        {5, 10, 12, 1.0f, 0.02f, 180, 180, 0},
        {5, 15, 12, 1.5f, 0.03f, 270, 270, 15},
        {5, 30, 12, 2.0f, 0.06f, 480, 480, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", stock " << c.stock);
        KindEnemy(88, [&](EnemyKind& k) { k.actions = {Drain(c.variant)}; });
        // A max of 99 leaves room for stocks of up to 40.
        parts->party.stockMax[c.variant] = 99;
        parts->party.stock[c.variant] = static_cast<std::int16_t>(c.stock);
        SeedGameRandom(5);
        Start(0, 0);
        // Through 44 frames it only drains; the next two frames pass the 45 drain frames and fire
        // the burst.
        Act(0, 44);
        EXPECT_TRUE(Shots().empty()) << "the burst waits for the drain's end";
        Act(0, 2);
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(static_cast<int>(list.size()), c.shots);
        // One unit leaves the stock each frame for 45 frames, so 40 ends at 0 and never goes
        // below.
        EXPECT_EQ(parts->party.stock[c.variant], std::max(0, c.stock - 45));
        // The drained count is back to 0 once the burst has fired.
        EXPECT_EQ(rec().DrainCount, 0);
        EXPECT_TRUE(rec().FlagsC & FLAGS_C_ATTACK_DONE);
        for (int i = 0; i < c.shots; ++i) {
            const EnemyShotNode& s = *list[static_cast<std::size_t>(i)];
            EXPECT_NEAR(s.Speed, c.speed, 1e-4f);
            EXPECT_NEAR(s.Turn, c.turn, 1e-4f);
            EXPECT_GE(s.Life, c.lifeMin + ENEMY_SHOT_ENDING_FRAMES);
            EXPECT_LE(s.Life, c.lifeMax + ENEMY_SHOT_ENDING_FRAMES);
            EXPECT_EQ(static_cast<int>(eshot::Ailment::Get(s.BitsC)), c.ailment);
            // Shot i sits i / 12 of a turn round from -pi: shot 0 at -pi, shot 6 at 0.
            EXPECT_NEAR(s.Angle, static_cast<float>(i) / 12.0f * 2.0f * BATTLE_PI - BATTLE_PI, 1e-4f);
        }
    }
}

TEST_F(KindAttackTest, Kind88HealsTheGroupInItsFourthVariant)
{
    struct Case {
        int stock, hpAfter;
        bool revives;
    };
    // Max HP 1000, each at 100 HP: 15 drained heals 75 %, 30 heals fully and revives.
    const Case cases[] = {{15, 850, false}, {30, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        KindEnemy(88, [&](EnemyKind& k) { k.actions = {Drain(4)}; });
        OtherEnemy(1, 88, 400, 200);
        for (int s = 0; s < 2; ++s) {
            group().Records[s].MaxHp = 1000;
            group().Records[s].Hp = 100;
        }
        // Slot 1 is defeated and its defeat marked done before the drain starts, so only a revive
        // can make it present again.
        group().DefeatEnemy(1, 0);
        group().Records[1].FlagsC |= FLAGS_C_DEFEAT_DONE; // its defeat picture is over
        parts->party.stockMax[4] = 99;
        parts->party.stock[4] = static_cast<std::int16_t>(c.stock);
        Start(0, 0);
        Act(0, 46);
        EXPECT_TRUE(Shots().empty());
        EXPECT_EQ(rec().Hp, c.hpAfter);
        EXPECT_EQ(group().IsPresent(1), c.revives);
    }
}

TEST_F(KindAttackTest, TheDrainTakesFromItsStockOnlyAndItsPeriodZeroMeansEveryFrame)
{
    struct Case {
        int param, period, stockBefore, takenFrom2;
    };
    const Case cases[] = {
        {kStock, 5, 20, 9},  // frames 0, 5, ..., 40
        {kStock, 0, 20, 20}, // every frame, until the stock is empty
        {7, 1, 20, 0},       // no such stock: nothing drained
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param * 100 + c.period);
        KindEnemy(164, [&](EnemyKind& k) {
            EnemyActionDef a = Drain(c.param);
            // ActionCount16 is the period between drain frames.
            a.ActionCount16 = c.period;
            k.actions = {a};
        });
        parts->party.stockMax[kStock] = 99;
        parts->party.stock[kStock] = static_cast<std::int16_t>(c.stockBefore);
        Start(0, 0);
        Act(0, 45);
        // Stock 2 must lose exactly what DrainCount reports. With param 7 there is no such stock,
        // so stock 2 stays at 20 and the count at 0.
        EXPECT_EQ(parts->party.stock[kStock], c.stockBefore - c.takenFrom2);
        EXPECT_EQ(rec().DrainCount, c.takenFrom2);
    }
}

TEST_F(KindAttackTest, Kind164RingsAShotPerFourDrainedAndALargeRingAtTwentyFive)
{
    struct Case {
        int drained, shots;
        float speed;
        int lifeMin, lifeMax;
    };
    // 24 drained gives 24 / 4 = 6 shots at 24 / 25 x 3 + 2 = 4.88. At 25 it switches to the large
    // ring of 10 at speed 6 with power 2 and edge mode 2. 3 drained gives 3 / 4 = 0 shots.
    const Case cases[] = {
        {24, 6, 24.0f / 25.0f * 3.0f + 2.0f, 300, 420},
        {25, 10, 6.0f, 480, 600},
        {3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drained);
        KindEnemy(164, [&](EnemyKind& k) { k.actions = {Drain(kStock)}; });
        parts->party.stockMax[kStock] = 99;
        parts->party.stock[kStock] = static_cast<std::int16_t>(c.drained);
        Start(0, 0);
        Act(0, 46);
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(static_cast<int>(list.size()), c.shots);
        for (const EnemyShotNode* s : list) {
            EXPECT_NEAR(s->Speed, c.speed, 1e-4f);
            EXPECT_GE(s->Life, c.lifeMin + ENEMY_SHOT_ENDING_FRAMES);
            EXPECT_LE(s->Life, c.lifeMax + ENEMY_SHOT_ENDING_FRAMES);
            EXPECT_FLOAT_EQ(s->Power, c.drained == 25 ? 2.0f : 0.0f);
            // Power and edge mode are only non-zero for the large ring.
            EXPECT_EQ(static_cast<int>(eshot::EdgeMode::Get(s->BitsA)), c.drained == 25 ? 2 : 0);
        }
    }
    // Each life is drawn over the whole span, up to 10c + 180.
    int longest = 0;
    // Ten seeds at 24 drained: the longest life seen must pass 400, so the draw covers the top of
    // the 300 to 420 range.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SeedGameRandom(seed);
        KindEnemy(164, [&](EnemyKind& k) { k.actions = {Drain(kStock)}; });
        parts->party.stockMax[kStock] = 99;
        parts->party.stock[kStock] = 24;
        Start(0, 0);
        Act(0, 46);
        for (const EnemyShotNode* s : Shots())
            longest = std::max(longest, s->Life);
    }
    EXPECT_GT(longest, 400 + ENEMY_SHOT_ENDING_FRAMES) << "lives reach the top sixth of 300 to 420";
}

TEST_F(KindAttackTest, TopEdgeAttacksLeaveTheirGapsAndFireNothingWithTwoShots)
{
    // Kind 176 fires n - 2 shots from the top edge, the first and last columns left out.
    for (const int n : {2, 5}) {
        SCOPED_TRACE(n);
        KindEnemy(176, [&](EnemyKind& k) { k.actions = {KindAttack(n)}; });
        Start(0, 0);
        Act(0, 1);
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(static_cast<int>(list.size()), n - 2);
        for (int i = 0; i < n - 2; ++i) {
            // The field is cut into n + 1 columns of 640 / (n + 1) px, and shot i sits on column
            // line i + 2 with its centre there, 8 px right of X. For n = 5 the first is at 640 / 6
            // x 2 - 8, about 205.3.
            EXPECT_FLOAT_EQ(list[static_cast<std::size_t>(i)]->X, 640.0f / (n + 1) * (i + 2) - 8.0f);
            EXPECT_FLOAT_EQ(list[static_cast<std::size_t>(i)]->Y, 64.0f);
            EXPECT_FLOAT_EQ(list[static_cast<std::size_t>(i)]->Angle, 0.0f);
        }
        EXPECT_TRUE(rec().FlagsC & FLAGS_C_ATTACK_DONE);
    }
    // Kind 167's eight lanes: two gaps, one in each half; a lane fires only
    // beside an open right-hand neighbour, the last lane on its own.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        KindEnemy(167, [&](EnemyKind& k) {
            EnemyActionDef a = KindAttack(4);
            a.Repeats = 2;
            k.actions = {a};
        });
        SeedGameRandom(seed);
        // Predicts the gaps from the same seed: the first gap falls in lanes 0 to 3, the second in
        // lanes 4 to 7. Reseeding before Start makes the enemy use exactly these two draws.
        const int firstGap = GameRandom() * 4 >> 15;
        const int secondGap = 4 + GameRandom() * 4 / 32768;
        SeedGameRandom(seed);
        Start(0, 0);
        Act(0, 1);
        std::vector<float> expected;
        auto open = [&](int i) { return i != firstGap && i != secondGap; };
        // Lanes stand at 640 / 9 x (i + 1) - 8. With gaps 1 and 5, lane 0 is silent (lane 1
        // closed), lanes 2 and 3 fire, lane 4 is silent (lane 5 closed) and lanes 6 and 7 fire.
        for (int i = 0; i < 8; ++i)
            if (open(i) && (i == 7 || open(i + 1)))
                expected.push_back(640.0f / 9.0f * (i + 1) - 8.0f);
        std::vector<float> xs;
        for (const EnemyShotNode* s : Shots())
            xs.push_back(s->X);
        EXPECT_EQ(xs, expected);
    }
}

TEST_F(KindAttackTest, StageKindsStepTheirStageAndFireTheirSpecialAtOnce)
{
    KindEnemy(78, [&](EnemyKind& k) { k.actions = {KindAttack(1)}; });
    rec().KindTimer = 240;
    // Stage 7 steps to 8, which wraps to 0.
    SetKindField(rec(), FLAGS_E_KIND_STAGE, 7);
    // A special counter of 3 must come back as 0 once the forced special has fired.
    rec().SpecialCounter = 3;
    Start(0, 0);
    Act(0, 1);
    EXPECT_EQ(KindField(rec(), FLAGS_E_KIND_STAGE), 0) << "the stage wraps at 8";
    EXPECT_EQ(rec().SpecialCounter, 0) << "the forced special fired and restarted the count";
    EXPECT_TRUE(rec().FlagsC & FLAGS_C_ATTACK_DONE);
}

TEST_F(KindAttackTest, Kind90RingsOnlyWhenCrowded)
{
    // Four others within 96 px make a ring; three do not, nor four with one far off.
    struct Case {
        int near, far, shots;
    };
    const Case cases[] = {{4, 0, 6}, {3, 0, 0}, {3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.near * 10 + c.far);
        KindEnemy(90, [&](EnemyKind& k) { k.actions = {KindAttack(6)}; });
        int slot = 1;
        for (int i = 0; i < c.near; ++i)
            OtherEnemy(slot++, 30, 300 + 40.0f * ((i % 2) * 2 - 1), 200 + 40.0f * (i / 2));
        for (int i = 0; i < c.far; ++i)
            OtherEnemy(slot++, 30, 500, 350);
        Start(0, 0);
        Act(0, 1);
        EXPECT_EQ(static_cast<int>(Shots().size()), c.shots);
    }
}

// A ring of n runs i / n x 2 pi - pi round the turn; every shot takes its
// erasable and magic switches from the action.
TEST_F(KindAttackTest, AKindsRingShotsCarryTheActionsSwitches)
{
    for (const int on : {0, 1}) {
        SCOPED_TRACE(on);
        KindEnemy(90, [&](EnemyKind& k) {
            EnemyActionDef a = KindAttack(6);
            // Both switches follow the loop value together, so one pass checks both off and the
            // other both on.
            a.ShotErasable = on;
            a.UsesAttackB = on;
            k.actions = {a};
        });
        for (int i = 0; i < 4; ++i)
            OtherEnemy(1 + i, 30, 300 + 40.0f * ((i % 2) * 2 - 1), 200 + 40.0f * (i / 2));
        Start(0, 0);
        Act(0, 1);
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(list.size(), 6u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // With six shots, shot 3 lies at 0 and shot 0 at -pi.
            EXPECT_NEAR(list[i]->Angle, static_cast<float>(i) / 6.0f * 2.0f * BATTLE_PI - BATTLE_PI, 1e-5f) << i;
            EXPECT_EQ(eshot::Erasable::IsSet(list[i]->BitsB), on == 1);
            EXPECT_EQ(eshot::Magic::IsSet(list[i]->BitsD), on == 1);
        }
    }
}

// "Within" a reach is nearer than it: kind 90 counts no neighbour at
// exactly 96 px, kind 186 no other kind at exactly 104 px.
TEST_F(KindAttackTest, ReachesCountOnlyWhatIsNearerThanThem)
{
    for (const float off : {0.0f, -1.0f}) {
        SCOPED_TRACE(off);
        KindEnemy(90, [&](EnemyKind& k) { k.actions = {KindAttack(6)}; });
        // off 0 puts the neighbours exactly at the reach; -1 puts them a pixel inside.
        const float d = 96.0f + off;
        // One neighbour at distance d to the left, right, above and below the enemy at (300, 200).
        const float spots[4][2] = {{300 - d, 200}, {300 + d, 200}, {300, 200 - d}, {300, 200 + d}};
        for (int i = 0; i < 4; ++i)
            OtherEnemy(i + 1, 30, spots[i][0], spots[i][1]);
        Start(0, 0);
        Act(0, 1);
        EXPECT_EQ(static_cast<int>(Shots().size()), off < 0.0f ? 6 : 0) << "kind 90";

        // KindEnemy sets the count back to 1 and OtherEnemy raises it to 2, so of the four
        // neighbours only the rebuilt slot 1 counts.
        KindEnemy(186, [&](EnemyKind& k) { k.actions = {KindAttack(1)}; });
        OtherEnemy(1, 30, 300 + 104.0f + off, 200);
        Start(0, 0);
        Act(0, 1);
        EXPECT_EQ(static_cast<int>(Shots().size()), off < 0.0f ? 1 : 0) << "kind 186";
    }
}

TEST_F(KindAttackTest, TheShieldingKindLowersWhatTheOthersTake)
{
    struct Case {
        int shielders;
        float otherRate, oneFewer;
    };
    // Each shielder takes a quarter off the others' rate, with a floor of 0.125: four would give 1
    // - 1 = 0, which is held at 0.125. oneFewer is the rate after one shielder is defeated.
    const Case cases[] = {
        {1, 0.75f, 1.0f}, {2, 0.5f, 0.75f}, {3, 0.25f, 0.5f}, {4, 0.125f, 0.25f}, {5, 0.125f, 0.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shielders);
        KindEnemy(30, [](EnemyKind&) {});
        for (int s = 1; s <= c.shielders; ++s)
            OtherEnemy(s, 154, 60.0f * s, 300);
        ASSERT_TRUE(group().GroupBits2 & GROUP2_SHIELD_KIND);
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, false, 0), c.otherRate);
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(1, false, 0), 1.0f) << "never on a shielder itself";
        group().DefeatEnemy(1, 0);
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, false, 0), c.oneFewer) << "a defeated shielder no longer counts";
    }
    // A shielder in the first slot shields the others as well.
    KindEnemy(30, [](EnemyKind&) {});
    // Slot 0 is rebuilt as a shielder and the kind-30 enemy moves to slot 1, which then gets the
    // one-shielder rate of 0.75.
    OtherEnemy(0, 154, 60, 300);
    OtherEnemy(1, 30, 300, 200);
    ASSERT_TRUE(group().GroupBits2 & GROUP2_SHIELD_KIND);
    EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(1, false, 0), 0.75f);
}

TEST_F(KindAttackTest, KindPatternHooksGiveTheirKindsAngles)
{
    struct Case {
        int kind;
        bool second;
        int i, n;
        float angle;
    };
    // second picks the B hook; kind 30 has neither hook and gets 0 from both.
    const Case cases[] = {
        {105, false, 0, 1, 0.9707964f},
        {136, false, 0, 4, BATTLE_PI / 6.0f - BATTLE_PI},
        {136, false, 3, 4, 5.0f * BATTLE_PI / 6.0f - BATTLE_PI},
        {168, false, 2, 3, 0.6707964f},
        {30, false, 1, 3, 0.0f},
        // Kind 160: q = n / 4 shots in each quadrant's fan.
        {160, true, 0, 8, BATTLE_PI / 2.0f / 3.0f},
        {160, true, 3, 8, BATTLE_PI / 2.0f / 3.0f * 2.0f - BATTLE_PI / 2.0f},
        {160, true, 7, 8, BATTLE_PI / 2.0f / 3.0f * 2.0f - BATTLE_PI},
        {160, true, 1, 3, 0.0f}, // fewer than four shots: no quarters, no division by zero
        {30, true, 1, 8, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.i << "/" << c.n);
        KindEnemy(c.kind, [](EnemyKind&) {});
        const float a =
            c.second ? GetKindPatternAngleB(group(), 0, c.i, c.n) : GetKindPatternAngle(group(), 0, c.i, c.n);
        EXPECT_NEAR(a, c.angle, 1e-5f);
    }
}

// Kind 191 aims within 67.5° either side of π: (draw >> 6) steps of
// 0.0046019424 from 1.9634955, headings from π on taken round by 2π.
TEST_F(KindAttackTest, Kind191AimsAtRandomRoundPi)
{
    struct Case {
        int step; // the draw >> 6
        float angle;
    };
    const Case cases[] = {
        {0, 1.9634955f},
        {255, 1.9634955f + 255 * 0.0046019424f},
        {256, 1.9634955f + 256 * 0.0046019424f - 2.0f * BATTLE_PI},
        {511, 1.9634955f + 511 * 0.0046019424f - 2.0f * BATTLE_PI},
    };
    KindEnemy(191, [](EnemyKind&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::uint32_t seed = 0;
        // Finds the first seed whose first draw, shifted down by 6, gives the step. The draw runs
        // from 0 to 32767, so the step runs from 0 to 511.
        while (PeekRandom(seed) >> 6 != c.step)
            ++seed;
        SeedGameRandom(seed);
        // At step 256 the heading is 1.9634955 + 1.1780972 = 3.1415927, which has reached pi and
        // so is taken down by 2 pi.
        EXPECT_NEAR(GetKindPatternAngle(group(), 0, 0, 1), c.angle, 1e-5f);
    }
}

TEST_F(KindAttackTest, Kind156MirrorsOneDrawnBaseOverFourShots)
{
    KindEnemy(156, [](EnemyKind&) {});
    SeedGameRandom(11);
    // theta is drawn once from the same seed: (draw >> 7) steps up from -3.063053.
    const float theta = -3.063053f + static_cast<float>(GameRandom() >> 7) * 0.0055223308f;
    SeedGameRandom(11);
    // The pattern repeats every four shots: theta, its mirror -theta - pi, theta + pi and -theta;
    // shot 4 is theta again.
    const float expected[5] = {theta, -theta - BATTLE_PI, theta + BATTLE_PI, -theta, theta};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(GetKindPatternAngleB(group(), 0, i, 8), expected[i], 1e-5f) << i;
}

TEST_F(KindAttackTest, Kind174FansRoundItsNamedMember)
{
    KindEnemy(
        174, [](EnemyKind&) {}, 300, 200);
    // Target mode 3 + m names member m.
    SetBits(rec().FlagsD, FLAGS_D_TARGET_MODE, 5, 3 + 1); // member 1 at (316, 436)
    // atan2 of (dx, dy) measures the heading from straight down, which is the convention the
    // hook's angles use.
    const float aim =
        std::atan2(parts->party.members[1].centerX - rec().CenterX, parts->party.members[1].centerY - rec().CenterY);
    const float fiveDegrees = BATTLE_PI / 36.0f;
    // The fan alternates round the aim: aim, -5 degrees, +5 degrees, -10 degrees.
    const float expected[4] = {aim, aim - fiveDegrees, aim + fiveDegrees, aim - 2.0f * fiveDegrees};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(GetKindPatternAngle(group(), 0, i, 4), expected[i], 1e-5f) << i;
    SetBits(rec().FlagsD, FLAGS_D_TARGET_MODE, 5, 0);
    EXPECT_NEAR(GetKindPatternAngle(group(), 0, 0, 4), 0.0f, 1e-5f) << "no member named: its facing (down)";
}

TEST_F(KindAttackTest, TheMovingPatternFollowsTheWalkUntilItsEnd)
{
    KindEnemy(30, [](EnemyKind& k) { k.moves = {Mv(0)}; });
    struct Case {
        bool running;
        int frame, endless;
        float angle;
        int duration = 40;
    };
    // Facing down (0); the walk heads at 1.0 for 40 frames. A walk of no
    // length is past its end only once its frame is above 0.
    const Case cases[] = {{false, 0, 0, 0.0f}, {true, 0, 0, 1.0f},    {true, 39, 0, 1.0f},  {true, 40, 0, 0.0f},
                          {true, 40, 1, 1.0f}, {true, 0, 0, 1.0f, 0}, {true, 1, 0, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Edits the kept kind list and reloads it, then rebuilds slot 0, so each case's walk
        // settings take effect.
        kindList[30].moves[0].Endless = c.endless;
        kindList[30].moves[0].Duration = c.duration;
        FreeEnemyKinds();
        LoadKinds(kindList);
        group().Records[0] = EnemyRecord{};
        ASSERT_TRUE(group().CreateEnemy(0, 30, 300, 200, false, false, 3));
        rec().Heading = 1.0f;
        rec().MoveFrame = c.frame;
        if (c.running)
            rec().FlagsA |= FLAGS_A_MOVE_RUNNING;
        // If no walk is running, the angle is the facing, down (0). During the walk it is the
        // heading 1.0; at frame 40 of 40 it goes back to 0 unless the walk is endless.
        EXPECT_NEAR(GetMovingShotAngle(group(), 0), c.angle, 1e-6f);
    }
}

TEST_F(KindAttackTest, TheKindDecidesTheVolleyCount)
{
    KindEnemy(176, [](EnemyKind&) {});
    // The bytes are set once; each case changes the kind by rewriting the 10-bit kind field of
    // KindWord, without rebuilding the enemy.
    rec().KindBytes[0] = 5;
    rec().KindBytes[2] = 3;
    struct Case {
        int kind, count;
        std::uint32_t seed;
        int expected;
    };
    SeedGameRandom(3);
    // r1 is the first draw of seed 3. Each case reseeds with 3, so the hook sees the same draw.
    const int r1 = GameRandom();
    // 176 takes KindBytes[0] (5) and 183 takes KindBytes[2] (3). 131 draws from 4 to 9. Kind 30
    // draws from 1 up to the given count of 9.
    const Case cases[] = {
        {176, 9, 3, 5},
        {183, 9, 3, 3},
        {131, 9, 3, 4 + r1 * 6 / 32768},
        {30, 9, 3, 1 + r1 * 9 / 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetBits(rec().KindWord, KIND_WORD_KIND, 10, static_cast<std::uint32_t>(c.kind));
        SeedGameRandom(c.seed);
        int count = c.count;
        int slots = 9;
        int offset = 0;
        ApplyKindVolleyHook(group(), 0, count, slots, offset);
        EXPECT_EQ(count, c.expected);
    }
}

// One attack case: the kind with ten copies of an attack of n shots, the
// running action `action`, what the case sets first and what it must show.
struct AttackCase {
    const char* name;
    // action is the index of the running definition among the ten copies. repeats and interval
    // become Repeats and RepeatPeriod. shots is the list size and done the attack-done bit
    // expected after one frame.
    int kind, action, n, repeats, interval;
    std::function<void(EnemyRecord&)> before;
    int shots;
    bool done;
    std::function<void(const std::vector<const EnemyShotNode*>&, const EnemyRecord&)> check;
};

TEST_F(KindAttackTest, EachKindsAttackOnItsFirstFrame)
{
    auto none = [](EnemyRecord&) {};
    auto age = [](const EnemyShotNode* s) { return s->Age; };
    const AttackCase cases[] = {
        {"153 aims each shot at a remembered hitter", 153, 0, 1, 1, 0,
         [](EnemyRecord& r) {
             // Stores hitters 0, 1, 2, 0, 1, 2, 0, 1 in the first eight bytes and 5 in the 4-bit
             // hitter count at bit 4 of FlagsF.
             for (int i = 0; i < 8; ++i)
                 r.KindBytes[i] = static_cast<std::uint8_t>(i % 3);
             SetBits(r.FlagsF, 4, 4, 5);
         },
         8, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord& r) {
             for (std::size_t i = 0; i < list.size(); ++i)
                 EXPECT_EQ(static_cast<int>(eshot::TargetMode::Get(list[i]->BitsB)), static_cast<int>(i % 3) + 3);
             EXPECT_EQ(GetBits(r.FlagsF, 4, 4), 0u) << "the hitter count starts again";
         }},
        {"159 fires every repetition from the field's centre", 159, 0, 3, 2, 10, none, 6, true,
         [&](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (std::size_t i = 0; i < list.size(); ++i) {
                 // The top-left (312, 272) puts each shot's centre, 8 px in, on (320, 280).
                 EXPECT_FLOAT_EQ(list[i]->X, 312.0f);
                 EXPECT_FLOAT_EQ(list[i]->Y, 272.0f);
                 EXPECT_FLOAT_EQ(list[i]->Speed, i % 2 == 0 ? 1.25f : 2.0f);
                 // Two repetitions of three shots: the second three start held back by the
                 // 10-frame interval.
                 EXPECT_EQ(age(list[i]), i < 3 ? 0 : -10);
             }
         }},
        {"190 rings ten rings, each later", 190, 9, 1, 1, 0, none, 55, true,
         [&](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             // 55 shots over ten rings; the tenth starts 95 x 9 = 855 frames late.
             EXPECT_EQ(age(list.front()), 0);
             EXPECT_EQ(age(list.back()), -95 * 9);
         }},
        {"190 comes in from the edge nearest its member", 190, 2, 1, 1, 0,
         [](EnemyRecord& r) { SetBits(r.FlagsD, FLAGS_D_TARGET_MODE, 5, 3 + 2); }, 1, true,
         [&](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             // Member 2 stands nearest the bottom edge: the shot rises from there.
             EXPECT_FLOAT_EQ(list[0]->Y, 480.0f);
             // An angle of size pi points straight up.
             EXPECT_NEAR(std::fabs(list[0]->Angle), BATTLE_PI, 1e-5f);
         }},
        {"180 facing down splits into its child row", 180, 0, 3, 1, 0, none, 3, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (const EnemyShotNode* s : list)
                 EXPECT_EQ(static_cast<int>(eshot::ChildRow::Get(s->BitsB)), 1);
         }},
        {"180 facing left keeps its row", 180, 0, 3, 1, 0,
         [](EnemyRecord& r) { SetBits(r.FlagsA, FLAGS_A_FACING, 2, 0); }, 3, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (const EnemyShotNode* s : list)
                 EXPECT_EQ(static_cast<int>(eshot::ChildRow::Get(s->BitsB)), 0);
         }},
        {"157 alternates the edge mode over eight shots", 157, 0, 1, 3, 10,
         [](EnemyRecord& r) { SetBits(r.FlagsD, FLAGS_D_SUBPATTERN_MODE, 5, 4); }, 8, false,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (std::size_t i = 0; i < list.size(); ++i)
                 EXPECT_EQ(static_cast<int>(eshot::EdgeMode::Get(list[i]->BitsA)), i % 2 == 1 ? 4 : 0);
         }},
        {"181 closes in with two columns of five", 181, 2, 1, 1, 0, none, 10, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (std::size_t i = 0; i < list.size(); ++i) {
                 // The first five shots fly right (pi / 2) and the last five left. Every Y lies
                 // between the lowest row, 80, and the highest row plus the 255 px draw range.
                 EXPECT_NEAR(list[i]->Angle, i < 5 ? BATTLE_PI / 2.0f : -BATTLE_PI / 2.0f, 1e-5f);
                 EXPECT_GE(list[i]->Y, 80.0f);
                 EXPECT_LE(list[i]->Y, 208.0f + 255.0f);
             }
             // Both shots of a column share one draw, so their gap is just the gap between their
             // rows.
             EXPECT_FLOAT_EQ(list[1]->Y - list[0]->Y, 98.745167f - 144.0f);
         }},
        {"159 with one shot a volley holds back each repetition by the interval", 159, 0, 1, 3, 10, none, 3, true,
         [&](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (std::size_t i = 0; i < list.size(); ++i)
                 EXPECT_EQ(age(list[i]), -10 * static_cast<int>(i));
         }},
        {"180 facing down splits whichever side it was last hit from", 180, 0, 3, 1, 0,
         [](EnemyRecord& r) { SetBits(r.FlagsA, FLAGS_A_HIT_DIRECTION, 2, 3); }, 3, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (const EnemyShotNode* s : list)
                 EXPECT_EQ(static_cast<int>(eshot::ChildRow::Get(s->BitsB)), 1);
         }},
        {"185 without an interval fires its one repeat and is done", 185, 0, 1, 1, 0, none, 1, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             // Power 1.0 with no defeats recorded, compared with the defeated-count case further
             // down.
             EXPECT_FLOAT_EQ(list[0]->Power, 1.0f) << "nobody defeated yet";
         }},
        {"183's last volley action chooses the fourth volley", 183, 5, 1, 1, 0,
         [](EnemyRecord& r) { r.KindBytes[3] = 2; }, 0, true,
         [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) {
             // With 2 in KindBytes[3], action 5 writes volley 3 and stage 2 and fires no shot.
             EXPECT_EQ(r.KindBytes[1], 3);
             EXPECT_EQ(KindField(r, FLAGS_E_KIND_STAGE), 2);
         }},
        {"186 alone gives up and skips to its last repeat", 186, 0, 1, 4, 10, none, 0, true,
         [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) { EXPECT_GE(r.ActionFrame, 30); }},
        {"113 fires its slanted pair", 113, 7, 1, 1, 0, none, 2, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             // The pair slants -pi / 4 and +pi / 4 at different speeds. Motion, edge mode and
             // ailment are not set in the definition, so they come from the kind's own attack.
             EXPECT_NEAR(list[0]->Angle, -BATTLE_PI / 4.0f, 1e-5f);
             EXPECT_FLOAT_EQ(list[0]->Speed, 2.75f);
             EXPECT_EQ(static_cast<int>(eshot::Motion::Get(list[0]->BitsA)), 6) << "the first curves";
             EXPECT_NEAR(list[1]->Angle, BATTLE_PI / 4.0f, 1e-5f);
             EXPECT_FLOAT_EQ(list[1]->Speed, 4.6f);
             EXPECT_EQ(static_cast<int>(eshot::EdgeMode::Get(list[1]->BitsA)), 5) << "the second's edge mode";
             EXPECT_EQ(static_cast<int>(eshot::Ailment::Get(list[1]->BitsC)), 9);
         }},
        {"113's second action fires both shots along its facing", 113, 8, 1, 1, 0,
         [](EnemyRecord& r) {
             // Aim mode 5 and facing left.
             SetBits(r.FlagsD, FLAGS_D_AIM_MODE, 7, 5);
             SetBits(r.FlagsA, FLAGS_A_FACING, 2, FACING_LEFT);
         },
         2, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             for (const EnemyShotNode* s : list) {
                 // Both shots go along the facing (left is -pi / 2) and keep the record's aim
                 // mode. The first is slow and long-lived with shot action 15; the second is fast
                 // with none.
                 EXPECT_NEAR(s->Angle, -BATTLE_PI / 2.0f, 1e-5f);
                 EXPECT_EQ(static_cast<int>(eshot::AimKind::Get(s->BitsA)), 5) << "its own aim mode";
             }
             EXPECT_FLOAT_EQ(list[0]->Speed, 2.75f);
             EXPECT_EQ(list[0]->Life, 280 + ENEMY_SHOT_ENDING_FRAMES);
             EXPECT_EQ(list[0]->Period, 70);
             EXPECT_EQ(static_cast<int>(eshot::Action::Get(list[0]->BitsA)), 15);
             EXPECT_EQ(static_cast<int>(eshot::Once::Get(list[0]->BitsB)), 1);
             EXPECT_EQ(static_cast<int>(eshot::Chance::Get(list[0]->BitsB)), 100);
             EXPECT_EQ(static_cast<int>(eshot::Ailment::Get(list[0]->BitsC)), 2);
             EXPECT_FLOAT_EQ(list[1]->Speed, 6.0f);
             EXPECT_EQ(list[1]->Life, 180 + ENEMY_SHOT_ENDING_FRAMES);
             EXPECT_EQ(list[1]->Period, 0);
             EXPECT_EQ(static_cast<int>(eshot::Action::Get(list[1]->BitsA)), 0);
             EXPECT_EQ(static_cast<int>(eshot::Ailment::Get(list[1]->BitsC)), 9);
         }},
        {"181 turns its volley by its facing", 181, 1, 3, 2, 10,
         [](EnemyRecord& r) { SetBits(r.FlagsA, FLAGS_A_FACING, 2, FACING_LEFT); }, 3, false,
         [&](const std::vector<const EnemyShotNode*>& list, const EnemyRecord& r) {
             for (const EnemyShotNode* s : list)
                 EXPECT_NEAR(s->Turn, -BATTLE_PI / 2.0f, 1e-5f);
             EXPECT_NEAR(r.ActionCopy.ActionParam1, -BATTLE_PI / 2.0f, 1e-5f);
             Act(0, 10); // on to frame 10, its second and last repeat
             EXPECT_NE(r.FlagsC & FLAGS_C_ATTACK_DONE, 0u) << "done at its last repeat";
         }},
        {"186 fires beside an enemy of another kind", 186, 0, 1, 4, 10,
         [&](EnemyRecord&) { OtherEnemy(1, kKind, 380, 200); }, 1, false,
         [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) {
             // An action frame of at most 1 means the repeats were not skipped.
             EXPECT_LE(r.ActionFrame, 1) << "its repeats go on";
         }},
        {"186 beside its own kind gives up", 186, 0, 1, 4, 10, [&](EnemyRecord&) { OtherEnemy(1, 186, 380, 200); }, 0,
         true, [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) { EXPECT_GE(r.ActionFrame, 30); }},
        {"186 with the other kind out of reach gives up", 186, 0, 1, 4, 10,
         [&](EnemyRecord&) { OtherEnemy(1, kKind, 300, 320); }, 0, true,
         [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) { EXPECT_GE(r.ActionFrame, 30); }},
        {"167 shoots at the nearest other standing enemy from its rim", 167, 4, 1, 1, 0,
         [&](EnemyRecord&) {
             // Three others: 220 px below, 150 px to the right, and 40 px to the right but
             // defeated.
             OtherEnemy(1, kKind, 300, 420);
             OtherEnemy(2, kKind, 450, 200);
             OtherEnemy(3, kKind, 340, 200);
             group().DefeatEnemy(3, 0); // nearest, but down
         },
         1, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord& r) {
             // FlagsD's target field holds slot 2, the nearest enemy still standing.
             EXPECT_EQ(GetBits(r.FlagsD, 7, 5), 2u) << "the nearer enemy's slot";
             EXPECT_NEAR(list[0]->Angle, BATTLE_PI / 2.0f, 1e-4f);
             // The shot's centre, 8 px in from its top-left, starts on the rim facing the target:
             // the enemy's centre plus half its width.
             EXPECT_NEAR(list[0]->X + 8.0f, r.CenterX + r.Width / 2.0f, 1e-3f) << "from the rim facing it";
             EXPECT_NEAR(list[0]->Y + 8.0f, r.CenterY, 1e-3f);
         }},
        {"185 grows with the defeated count", 185, 0, 1, 2, 10, [](EnemyRecord& r) { SetBits(r.FlagsG, 0, 3, 2); }, 1,
         false,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             EXPECT_FLOAT_EQ(list[0]->Power, 3.0f);
         }},
        {"135 picks a member and changes phase", 135, 0, 1, 1, 0, none, 0, true,
         [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) {
             // Its phase advances to 1 and no shot is fired.
             EXPECT_EQ(KindField(r, FLAGS_E_KIND_PHASE), 1);
         }},
        {"183 chooses its volley and takes its stage", 183, 3, 1, 1, 0, [](EnemyRecord& r) { r.KindBytes[3] = 5; }, 0,
         true,
         [](const std::vector<const EnemyShotNode*>&, const EnemyRecord& r) {
             // With 5 in KindBytes[3], action 3 writes volley 1 and stage 5.
             EXPECT_EQ(r.KindBytes[1], 1);
             EXPECT_EQ(KindField(r, FLAGS_E_KIND_STAGE), 5);
         }},
        {"183 shoots back from where the line to the nearest member leaves the field", 183, 8, 1, 1, 0, none, 1, true,
         [](const std::vector<const EnemyShotNode*>& list, const EnemyRecord&) {
             // Member 1 stands below it: out at the bottom, heading back up.
             EXPECT_FLOAT_EQ(list[0]->Y, 480.0f);
             // An angle larger than pi / 2 in size heads upward.
             EXPECT_GT(std::fabs(list[0]->Angle), BATTLE_PI / 2.0f);
         }},
        {"183 left of its member shoots back from the bottom on the line to it", 183, 8, 1, 1, 0,
         [&](EnemyRecord&) { group().SetEnemyPosition(0, 260, 200); }, 1, true,
         [&](const std::vector<const EnemyShotNode*>& list, const EnemyRecord& r) {
             const BattleMember& m = parts->party.members[1];
             // slope is dx per dy on the line from the enemy to member 1. The shot's top-left
             // meets Y = 480 at X = CenterX - 8 + (480 - (CenterY - 8)) x slope.
             const float slope = (m.centerX - r.CenterX) / (m.centerY - r.CenterY);
             EXPECT_FLOAT_EQ(list[0]->Y, 480.0f);
             EXPECT_NEAR(list[0]->X, r.CenterX - 8.0f + (480.0f - (r.CenterY - 8.0f)) * slope, 1e-3f);
         }},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        KindEnemy(c.kind, [&](EnemyKind& k) {
            EnemyActionDef a = KindAttack(c.n);
            a.Repeats = c.repeats;
            a.RepeatPeriod = c.interval;
            // Ten copies of the definition, so any action index from 0 to 9 runs the same attack.
            k.actions.assign(10, a);
        });
        c.before(rec());
        // Reseeding after before() gives every case the same draws, whatever its setup drew.
        SeedGameRandom(21);
        Start(0, c.action);
        Act(0, 1);
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(static_cast<int>(list.size()), c.shots);
        EXPECT_EQ((rec().FlagsC & FLAGS_C_ATTACK_DONE) != 0, c.done);
        c.check(list, rec());
    }
}

// Kind 181's columns start at a random height: a draw of 0 to 255 steps of
// (400 - 128 - 16) / 256 below their fixed rows, one draw for each column.
TEST_F(KindAttackTest, Kind181sColumnsStartAtARandomHeightWithinTheField)
{
    // (400 - 128 - 16) / 256 is exactly 1 px a step, so a column's offset runs from 0 to 255 px.
    constexpr float kStep = (400.0f - 128.0f - 16.0f) / 256.0f;
    float lowest = 0.0f;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        KindEnemy(181, [&](EnemyKind& k) { k.actions.assign(3, KindAttack(1)); });
        SeedGameRandom(seed);
        Start(0, 2);
        Act(0, 1);
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(list.size(), 10u);
        // Shots 0 and 5 head the two columns of five; each column's top row is at 144.
        for (const std::size_t first : {std::size_t{0}, std::size_t{5}}) {
            const float offset = list[first]->Y - 144.0f;
            EXPECT_GE(offset, 0.0f);
            EXPECT_LE(offset, 255.0f * kStep);
            lowest = std::max(lowest, offset);
        }
    }
    // Over forty seeds the largest offset must pass 192 steps.
    EXPECT_GT(lowest, 192.0f * kStep) << "the draw reaches its last quarter";
}

// Kind 167 in a later slot takes slot 0 as its nearest enemy like any other.
TEST_F(KindAttackTest, Kind167InALaterSlotAimsAtTheFirstSlot)
{
    KindEnemy(167, [&](EnemyKind& k) { k.actions.assign(5, KindAttack(1)); });
    // The kind-167 enemy in slot 1 at (380, 200) has slot 0 80 px to its left and slot 2 220 px
    // below.
    OtherEnemy(1, 167, 380, 200);
    OtherEnemy(2, kKind, 380, 420);
    Start(1, 4);
    Act(1, 1);
    const std::vector<const EnemyShotNode*> list = Shots();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(GetBits(group().Records[1].FlagsD, FLAGS_D_TARGET_MODE, 5), 0u) << "slot 0 is the nearer";
    EXPECT_NEAR(list[0]->Angle, -BATTLE_PI / 2.0f, 1e-4f) << "to its left";
}

// Kinds 135 and 174 take a random standing member as their target.
TEST_F(KindAttackTest, Kinds135And174TargetAStandingMember)
{
    // Members 0 and 1 are knocked out, which leaves member 2 as the only possible random pick.
    KnockedOut::Set(parts->party.members[0].state, 1);
    KnockedOut::Set(parts->party.members[1].state, 1);
    for (const int kind : {135, 174}) {
        SCOPED_TRACE(kind);
        KindEnemy(kind, [&](EnemyKind& k) { k.actions = {KindAttack(1)}; });
        Start(0, 0);
        Act(0, 1);
        EXPECT_EQ(GetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2), 2u) << "the only member standing";
        EXPECT_EQ(KindField(rec(), FLAGS_E_KIND_PHASE), 1);
    }
}

// Kind 185's marked volley: grown by a third per defeated enemy, one shot of
// the whole attack, drawn on the first frame among the shot slots, keeps the
// action's period, shot action and child row; every other shot flies plain.
TEST_F(KindAttackTest, Kind185MarksOneShotOfItsVolleyAndGrowsByAThird)
{
    constexpr int kSlots = 4;
    auto makeKind = [&] {
        // Four slots but two shots a volley, two repeats 10 frames apart. The marked shot takes
        // its Period from TargetKindId 7, its shot action 5 and its child row 3.
        KindEnemy(185, [&](EnemyKind& k) {
            EnemyActionDef a = KindAttack(2);
            a.ShotSlots = kSlots;
            a.Repeats = 2;
            a.RepeatPeriod = 10;
            a.TargetKindId = 7;
            a.ShotAction = 5;
            a.ShotChildRow = 3;
            k.actions.assign(10, a);
        });
        // The low three bits of FlagsG count 5 defeated enemies.
        SetBits(rec().FlagsG, 0, 3, 5);
        rec().FlagsG |= 1u << 3; // the next flag up is no part of the count
    };
    auto special = [](const EnemyShotNode* s) {
        return s->Period == 7 && static_cast<int>(eshot::Action::Get(s->BitsA)) == 5 &&
               static_cast<int>(eshot::ChildRow::Get(s->BitsB)) == 3;
    };
    auto plain = [](const EnemyShotNode* s) {
        return s->Period == 0 && eshot::Action::Get(s->BitsA) == 0 && eshot::ChildRow::Get(s->BitsB) == 0;
    };
    bool marks[kSlots] = {};
    // Forty seeds, enough that each of the four slots must turn up as the mark at least once.
    for (std::uint32_t i = 1; i <= 40; ++i) {
        const std::uint32_t seed = i * 0x9E3779B9u;
        SCOPED_TRACE(seed);
        makeKind();
        SeedGameRandom(seed);
        Start(0, 4);
        Act(0, 1);
        // The mark, drawn on the first frame, is kept in KindBytes[0].
        const int mark = rec().KindBytes[0];
        ASSERT_GE(mark, 0);
        ASSERT_LT(mark, kSlots) << "the mark is a shot slot";
        marks[mark] = true;
        const std::vector<const EnemyShotNode*> list = Shots();
        ASSERT_EQ(list.size(), 2u) << "the first volley only";
        for (const EnemyShotNode* s : list) {
            EXPECT_NEAR(s->Power, 1.0f + 5.0f / 3.0f, 1e-5f) << "five defeated add five thirds";
            // Only the shot whose Index equals the mark is special. If the mark falls on slot 2 or
            // 3, both first-volley shots (indices 0 and 1) are plain.
            EXPECT_TRUE(s->Index == mark ? special(s) : plain(s)) << "shot " << s->Index;
        }
        EXPECT_FALSE(rec().FlagsC & FLAGS_C_ATTACK_DONE);
    }
    for (int m = 0; m < kSlots; ++m)
        EXPECT_TRUE(marks[m]) << "slot " << m << " is never drawn";

    // The second volley goes on counting the shots: with the mark on the
    // last slot only the second volley's second shot keeps the values.
    makeKind();
    Start(0, 4);
    Act(0, 1);
    // After the first frame the mark is forced onto slot 3 and the first volley cleared.
    rec().KindBytes[0] = kSlots - 1;
    shots().ClearEnemyShots();
    // Frames 1 to 10 reach the second and last repeat. Its shots carry indices 2 and 3, so shot 3
    // alone is special.
    Act(0, 10);
    const std::vector<const EnemyShotNode*> list = Shots();
    ASSERT_EQ(list.size(), 2u);
    int specials = 0;
    for (const EnemyShotNode* s : list) {
        if (s->Index == kSlots - 1) {
            EXPECT_TRUE(special(s));
            ++specials;
        } else {
            EXPECT_TRUE(plain(s)) << "shot " << s->Index;
        }
    }
    EXPECT_EQ(specials, 1);
    EXPECT_TRUE(rec().FlagsC & FLAGS_C_ATTACK_DONE) << "done once the last repeat has fired";
}

TEST_F(KindAttackTest, Kind142FacesUpThenFansUpwardUntilItsRepeatsAreOut)
{
    KindEnemy(142, [&](EnemyKind& k) {
        EnemyActionDef a = KindAttack(3);
        a.Repeats = 2;
        a.RepeatPeriod = 10;
        k.actions = {a};
    });
    Start(0, 0);
    Act(0, 1);
    // The first frame only turns it up (facing 1).
    EXPECT_EQ(Facing(), 1);
    // Nothing is fired through frame 19; the first fan comes on frame 20 and the second on frame
    // 30.
    Act(0, 19);
    EXPECT_TRUE(Shots().empty()) << "a repeat's pause before the fan";
    Act(0, 1);
    EXPECT_EQ(Shots().size(), 3u);
    EXPECT_FALSE(rec().FlagsC & FLAGS_C_ATTACK_DONE);
    Act(0, 10);
    EXPECT_EQ(Shots().size(), 6u) << "one fan a repeat, from the second on";
    EXPECT_TRUE(rec().FlagsC & FLAGS_C_ATTACK_DONE) << "done at the repeats plus one";
    for (const EnemyShotNode* s : Shots())
        EXPECT_GT(std::fabs(s->Angle), 2.1205f) << "upward, within the fan";
}

// The raid reaches the first five of the six stocks; the last keeps all it holds.
TEST_F(KindAttackTest, Kind183TakesFromFiveStocksAndEndsTheMembersBoosts)
{
    constexpr int kRaided = 5;
    KindEnemy(183, [&](EnemyKind& k) { k.actions.assign(2, KindAttack(1)); });
    // Member 0 gets a defence boost before the raid so that its removal can be seen.
    ApplyHitStatusEffects(parts->party.members[0], 1, 0, EFFECT_DEFENCE_UP, 1);
    // Each stock loses min(r15 x 6 >> 15, stock) with a chance of 5 in 6:
    // enough seeds that both draws' edges show.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Each stock starts at 3 of 50.
        for (int s = 0; s < STOCK_COUNT; ++s) {
            parts->party.stockMax[s] = 50;
            parts->party.stock[s] = 3;
        }
        SeedGameRandom(seed);
        int expected[STOCK_COUNT];
        for (int s = 0; s < STOCK_COUNT; ++s) {
            // Mirrors the raid's draws. For stocks 0 to 4, a first draw of 0 (1 chance in 6)
            // spares the stock with no second draw; otherwise the second draw, 0 to 5, is taken
            // off, capped at 3. Draws of 4 then 2 leave 1. Stock 5 draws nothing.
            const bool takes = s < kRaided && (GameRandom() * 6 >> 15) != 0;
            expected[s] = takes ? 3 - std::min(GameRandom() * 6 >> 15, 3) : 3;
        }
        SeedGameRandom(seed);
        Start(0, 1);
        Act(0, 1);
        for (int s = 0; s < STOCK_COUNT; ++s)
            EXPECT_EQ(parts->party.stock[s], expected[s]) << "stock " << s;
        // The boost and the sound are checked only on the first seed.
        if (seed == 1) {
            EXPECT_FALSE(parts->party.members[0].HasEffect(EFFECT_DEFENCE_UP));
            EXPECT_EQ(Played(35), 1);
        }
    }
}

TEST_F(KindAttackTest, Kind160sQuarterFansNeedFourSlots)
{
    for (const int slots : {3, 4, 8}) {
        SCOPED_TRACE(slots);
        KindEnemy(160, [&](EnemyKind& k) {
            EnemyActionDef a = EnemyActTest::Act(1);
            a.ShotSlots = slots;
            a.ShotsPerVolley = slots;
            k.actions = {a};
        });
        Start(0, 0);
        // Aim mode 66 is set after Start, so the first frame uses it.
        SetBits(rec().FlagsD, FLAGS_D_AIM_MODE, 7, 66);
        Act(0, 1);
        // With fewer than four slots nothing is fired; with four or more every slot fires.
        EXPECT_EQ(static_cast<int>(Shots().size()), slots < 4 ? 0 : slots);
    }
}

// The attack cases that aim, value by value: the kind's hook runs once on
// the action's first frame with the generator seeded just before it.
class KindAimedAttackTest : public KindAttackTest {
protected:
    // The seed that Run gives the generator just before the hook runs.
    static constexpr std::uint32_t kSeed = 21;
    // Ten copies of a plain attack of n shots; definitions 5 and 6 fly at
    // their own speeds so that their shots can be told apart.
    void Kind(int kind, int n, int repeats = 1, int interval = 0)
    {
        // ActionParam0 is the shot speed (2.0, or 5.5 and 6.5 in definitions 5 and 6).
        // TargetKindId 70 shows up as the shots' Period, together with shot action 15, once,
        // chance 100 and gauge member 2.
        KindEnemy(kind, [&](EnemyKind& k) {
            EnemyActionDef a = KindAttack(n);
            a.ActionParam0 = 2.0f;
            a.Repeats = repeats;
            a.RepeatPeriod = interval;
            a.TargetKindId = 70;
            a.ShotAction = 15;
            a.ShotOnce = 1;
            a.ShotChance = 100;
            a.GaugeMember = 2;
            k.actions.assign(10, a);
            k.actions[5].ActionParam0 = 5.5f;
            k.actions[6].ActionParam0 = 6.5f;
        });
    }
    // Primes the action, sets its frame and reseeds, then calls the kind's attack hook directly
    // once, so each call is one hook run at the chosen frame.
    void Run(int action, int frame = 0)
    {
        Start(0, action);
        rec().ActionFrame = frame;
        SeedGameRandom(kSeed);
        ExecuteEnemyKindAttack(group(), 0);
    }
    void Pattern(int pattern) { SetBits(rec().FlagsD, FLAGS_D_AIM_MODE, 7, static_cast<std::uint32_t>(pattern)); }
    void Face(int facing) { SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing)); }
    bool Done() { return (rec().FlagsC & FLAGS_C_ATTACK_DONE) != 0; }
    // The expected angle from the shared pattern function for a given pattern, shot and count.
    float PatternAngle(int pattern, int i, int n) { return GetShotPatternAngle(group(), 0, pattern, i, n); }
};

constexpr int kRingPattern = 4;

TEST_F(KindAimedAttackTest, Kind147SpendsAGaugePointAndFiresItsPattern)
{
    struct Case {
        int gauge, left;
    };
    // A gauge of 3 drops to 2, 1 drops to 0, and 0 stays 0; the five-shot ring fires in all three
    // cases.
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.gauge);
        Kind(147, 5);
        // KindBytes[2] is the gauge of member 2, the definition's gauge member. KindBytes[1] is
        // set to 7 and must not move.
        rec().KindBytes[2] = static_cast<std::uint8_t>(c.gauge);
        rec().KindBytes[1] = 7;
        Pattern(kRingPattern);
        Run(0);
        EXPECT_EQ(rec().KindBytes[2], c.left);
        EXPECT_EQ(rec().KindBytes[1], 7) << "only the named member's gauge";
        const auto list = Shots();
        ASSERT_EQ(list.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(list[i]->Angle, PatternAngle(kRingPattern, i, 5), 1e-5f);
            EXPECT_EQ(list[i]->Index, i);
        }
        EXPECT_TRUE(Done());
    }
}

TEST_F(KindAimedAttackTest, Kind150FiresAtItsMarkedMembersOnlyWhenAllAreInFront)
{
    struct Case {
        int facing;
        bool mask[3];
        std::vector<int> members; // the members shot at, in order
    };
    // The members stand below the enemy.
    const Case cases[] = {
        {3, {true, false, true}, {0, 2}},
        {3, {false, true, false}, {1}},
        {1, {false, true, false}, {}},
        {3, {false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " mask " << c.mask[0] << c.mask[1] << c.mask[2]);
        Kind(150, 1);
        rec().CenterY = 80; // high enough that all three stand within its downward sight
        Face(c.facing);
        Pattern(kRingPattern);
        for (int m = 0; m < 3; ++m)
            rec().ActionTargetMask[m] = c.mask[m];
        Run(0);
        const auto list = Shots();
        ASSERT_EQ(list.size(), c.members.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k]->Index, c.members[k]);
            // Each shot takes the ring angle for its member's index out of three, rather than
            // aiming at the member.
            EXPECT_NEAR(list[k]->Angle, PatternAngle(kRingPattern, c.members[k], 3), 1e-5f);
        }
        EXPECT_TRUE(Done());
    }
    // One marked member behind it holds the whole volley back.
    Kind(150, 1);
    rec().CenterY = 80;
    Face(3);
    // Member 2's top-left is moved to y 20, above the enemy's centre at 80 and so behind a
    // downward-facing enemy.
    parts->party.SetMemberPosY(2, 20);
    for (int m = 0; m < 3; ++m)
        rec().ActionTargetMask[m] = true;
    Run(0);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(KindAimedAttackTest, Kind157Action6FiresThreeQuarterTurnsAndOneAimedShot)
{
    Kind(157, 1, 3, 10);
    SetBits(rec().FlagsD, FLAGS_D_SUBPATTERN_MODE, 5, 4);
    Run(6);
    // Reseeding after Run replays the hook's three draws for the expected angles.
    SeedGameRandom(kSeed);
    const auto list = Shots();
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Shot i lies within [i, i + 1) quarter turns from 3 pi / 4, taken into [-pi, pi). With i
        // = 2 and a fraction of 0.5, 2.5 x pi / 2 + 3 pi / 4 = 2 pi, which comes out as 0.
        const float turn = static_cast<float>(i) + static_cast<float>(GameRandom() >> 7) / 256.0f;
        EXPECT_NEAR(list[i]->Angle, WrapHeading(turn * BATTLE_PI / 2.0f + 3.0f * BATTLE_PI / 4.0f), 1e-5f);
        EXPECT_GE(list[i]->Angle, -BATTLE_PI);
        EXPECT_LT(list[i]->Angle, BATTLE_PI);
        EXPECT_EQ(list[i]->Period, 0);
        EXPECT_EQ(eshot::Action::Get(list[i]->BitsA), 0u);
        EXPECT_EQ(eshot::EdgeMode::Get(list[i]->BitsA), 0u);
        EXPECT_EQ(eshot::Once::Get(list[i]->BitsB), 0u);
        EXPECT_EQ(eshot::Chance::Get(list[i]->BitsB), 0u);
    }
    // The fourth keeps the action's values.
    EXPECT_NEAR(list[3]->Angle, PatternAngle(11, 3, 4), 1e-5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list[i]->Index, i);
    EXPECT_EQ(list[3]->Period, 70);
    EXPECT_EQ(eshot::Action::Get(list[3]->BitsA), 15u);
    EXPECT_EQ(eshot::EdgeMode::Get(list[3]->BitsA), 4u);
    EXPECT_EQ(eshot::Once::Get(list[3]->BitsB), 1u);
    EXPECT_EQ(eshot::Chance::Get(list[3]->BitsB), 100u);
    // Done when frames / interval + 1 reaches the repeats.
    EXPECT_FALSE(Done());
    // frame / interval + 1 is 2 at frames 10 and 19, and reaches 3, the repeat count, at frame 20.
    for (const int frame : {10, 19}) {
        Run(6, frame);
        EXPECT_FALSE(Done()) << frame;
    }
    Run(6, 20);
    EXPECT_TRUE(Done());
    // Without an interval the one volley ends it.
    Kind(157, 1, 3, 0);
    Run(6);
    EXPECT_TRUE(Done());
}

TEST_F(KindAimedAttackTest, Kind163AimsItsCopyAtTheNamedMemberElseItsFacing)
{
    struct Case {
        int named;  // FlagsD bits 7-11
        int member; // -1: its facing
    };
    // Values 3, 4 and 5 name members 0, 1 and 2. Values 2 and 6 name no member, so the facing is
    // used.
    for (const Case c : {Case{3, 0}, Case{4, 1}, Case{5, 2}, Case{2, -1}, Case{6, -1}}) {
        SCOPED_TRACE(c.named);
        Kind(163, 3);
        Face(2);
        Pattern(kRingPattern);
        SetBits(rec().FlagsD, FLAGS_D_TARGET_MODE, 5, static_cast<std::uint32_t>(c.named));
        Run(0);
        float want = BATTLE_PI / 2.0f; // facing right
        if (c.member >= 0) {
            const BattleMember& m = parts->party.members[c.member];
            // The heading from the enemy's centre to the member's centre.
            want = AngleFromDelta(m.centerX - rec().CenterX, m.centerY - rec().CenterY);
        }
        const auto list = Shots();
        ASSERT_EQ(list.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(list[i]->Turn, want, 1e-5f) << "the aim rides in the copy's turn";
            EXPECT_NEAR(list[i]->Angle, PatternAngle(kRingPattern, i, 3), 1e-5f);
        }
        // Only the record's copy carries the aim; the loaded definition's ActionParam1 stays 0.
        EXPECT_FLOAT_EQ(group().ActionDefs[0][0].ActionParam1, 0.0f) << "its own definition is untouched";
        EXPECT_TRUE(Done());
    }
}

TEST_F(KindAimedAttackTest, Kind179LeadsWithItsSixthDefinitionThenFansOut)
{
    for (const int facing : {1, 3}) {
        SCOPED_TRACE(facing);
        Kind(179, 4, 3, 10);
        Face(facing);
        Run(7);
        // The fan's base is 3 pi / 4 facing up and -pi / 4 facing down; the fan spans 0.7823 rad
        // from there.
        const float base = facing == 1 ? 3.0f * BATTLE_PI / 4.0f : -BATTLE_PI / 4.0f;
        auto list = Shots();
        ASSERT_EQ(list.size(), 1u + 4u);
        // The lead shot has definition 5's speed of 5.5.
        EXPECT_FLOAT_EQ(list[0]->Speed, 5.5f) << "the sixth definition";
        EXPECT_NEAR(list[0]->Angle, facing == 1 ? -2.7489f : 0.3927f, 1e-5f);
        EXPECT_EQ(eshot::EdgeMode::Get(list[0]->BitsA), 1u);
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_FLOAT_EQ(list[i]->Speed, 2.0f);
            EXPECT_GE(list[i]->Angle, base);
            EXPECT_LE(list[i]->Angle, base + 0.7823f);
            EXPECT_EQ(eshot::EdgeMode::Get(list[i]->BitsA), 0u);
        }
        // The sub-pattern mode is cleared once the lead shot has gone.
        EXPECT_EQ(GetBits(rec().FlagsD, FLAGS_D_SUBPATTERN_MODE, 5), 0u);
        EXPECT_FALSE(Done());
        // Later repeats fan without a lead; done from (repeats - 1) x interval on.
        shots().ClearEnemyShots();
        // At frame 10 the four-shot fan fires without a lead. From frame 20, which is (3 - 1) x
        // 10, the action is done.
        Run(7, 10);
        EXPECT_EQ(Shots().size(), 4u);
        EXPECT_FALSE(Done());
        Run(7, 20);
        EXPECT_TRUE(Done());
    }
    // Action 8: the seventh definition's shot, then one of its own, both at
    // its facing and both with sub-pattern mode 1, so both leave by the edge.
    Kind(179, 4);
    Face(0);
    Run(8);
    const auto list = Shots();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0]->Speed, 6.5f);
    EXPECT_FLOAT_EQ(list[1]->Speed, 2.0f);
    for (const EnemyShotNode* s : list) {
        EXPECT_NEAR(s->Angle, -BATTLE_PI / 2.0f, 1e-5f);
        EXPECT_EQ(s->Index, 0);
        EXPECT_EQ(eshot::EdgeMode::Get(s->BitsA), 1u);
    }
    EXPECT_TRUE(Done());
}

// The random spreads take their whole range and no more: kind 142's fan
// from 2.1206 to 4.1546 rad (taken into [-pi, pi)), kind 179's fan 0.7823 rad
// wide from its base, kind 181's columns (r >> 7) steps of (400 - 128 - 16) /
// 256 below their rows, the left column's draw first.
TEST_F(KindAimedAttackTest, RandomSpreadsFollowTheirDraws)
{
    // Reseeds with the same seed as Run and returns the first count draws, the same draws the hook
    // used.
    auto draws = [](int count) {
        SeedGameRandom(kSeed);
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(GameRandom());
        return values;
    };
    Kind(142, 3, 2, 10);
    // At frame 20 kind 142 fires its first fan.
    Run(0, 20);
    std::vector<int> r = draws(3);
    auto list = Shots();
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_NEAR(list[i]->Angle, WrapHeading(2.1206f + static_cast<float>(r[i]) / 32768.0f * (4.1546f - 2.1206f)),
                    1e-4f)
            << "kind 142, shot " << i;

    Kind(179, 4);
    Face(3);
    Run(7);
    r = draws(4);
    list = Shots();
    ASSERT_EQ(list.size(), 5u);
    // Shots 1 to 4 take draws 0 to 3 in order; the lead shot takes no draw.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_NEAR(list[i]->Angle, -BATTLE_PI / 4.0f + static_cast<float>(r[i - 1]) / 32768.0f * 0.7823f, 1e-4f)
            << "kind 179, shot " << i;

    Kind(181, 1);
    Run(2);
    r = draws(2);
    list = Shots();
    ASSERT_EQ(list.size(), 10u);
    // The five rows of a column; the second column repeats them with its own draw.
    const float rows[5] = {144.0f, 98.745167f, 189.254833f, 80.0f, 208.0f};
    const float step = (400.0f - 128.0f - 16.0f) / 256.0f;
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_NEAR(list[i]->Y, rows[i % 5] + static_cast<float>(r[i / 5] >> 7) * step, 1e-3f)
            << "kind 181, shot " << i;
}

// Kind 183's slant is one of four, drawn as a quarter of the draw's range.
TEST_F(KindAttackTest, Kind183SlantsOneOfFourByTheDrawsQuarter)
{
    // The slants in quarter order: quarters 0 and 1 lean one way, quarters 2 and 3 the other.
    const float slants[4] = {-BATTLE_PI / 3.0f, -BATTLE_PI / 6.0f, BATTLE_PI / 3.0f, BATTLE_PI / 6.0f};
    KindEnemy(183, [](EnemyKind&) {});
    for (int quarter = 0; quarter < 4; ++quarter) {
        SCOPED_TRACE(quarter);
        std::uint32_t seed = 0;
        // Finds the first seed whose first draw falls in the quarter. A draw of 20000 gives 80000
        // / 32768 = 2, and so pi / 3.
        while (PeekRandom(seed) * 4 / 32768 != quarter)
            ++seed;
        SeedGameRandom(seed);
        EXPECT_NEAR(GetKindPatternAngle(group(), 0, 0, 1), slants[quarter], 1e-5f);
    }
}

} // namespace
} // namespace enemytest
