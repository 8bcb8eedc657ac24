// The group's answers to the party, its shots and the battle end.
#include "EnemyActFixture.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"

namespace enemytest {
namespace {

// Adds a row of three enemies and direct slot access to the shared act fixture. Each test rebuilds
// the group through OneEnemy and AddEnemy.
class EnemyQueryTest : public EnemyActTest {
protected:
    // Three enemies whose centres lie 100, 200 and 300 px right of (0, 300).
    void ThreeInARow()
    {
        // Each place is the wanted centre minus 16, so the centres land at x 100, 200 and 300 on
        // row 300. That puts them 100, 200 and 300 px from the search point.
        OneEnemy([](EnemyKind& k) { k.def.AllSeen = 1; }, 100 - 16, 300 - 16);
        AddEnemy(1, 200 - 16, 300 - 16);
        AddEnemy(2, 300 - 16, 300 - 16);
    }
    // Hands back a reference, so a test's writes land in the live record that the queries read.
    EnemyRecord& at(int slot) { return group().Records[slot]; }
};

// The arguments used here are a party member, the search point (0, 300), a slot to avoid (-1 for
// none) and a flag. Slot 0, at 100 px, comes out nearest.
TEST_F(EnemyQueryTest, NearestSearchesFallBackToInvisibleEnemiesAndAnswerZeroForNone)
{
    ThreeInARow();
    EXPECT_EQ(FindNearestEnemy(0, 0, 300, -1, false), 0);
    // Alpha 0 hides slot 0, so the visible slot 1 wins even though it lies farther away.
    at(0).Alpha = 0;
    EXPECT_EQ(FindNearestEnemy(0, 0, 300, -1, false), 1);
    at(1).Alpha = at(2).Alpha = 0;
    // With every enemy hidden, the search falls back to the nearest hidden one.
    EXPECT_EQ(FindNearestEnemyOrNone(0, 0, 300, -1, false), 0) << "invisible present enemies still count";
    for (int slot = 0; slot < 3; ++slot)
        at(slot).FlagsA |= FLAGS_A_DEFEATED;
    // Once all three are defeated, only the OrNone variant says -1. The plain search on the next
    // line still answers slot 0.
    EXPECT_EQ(FindNearestEnemyOrNone(0, 0, 300, -1, false), -1);
    EXPECT_EQ(FindNearestEnemy(0, 0, 300, -1, false), 0);
}

// The hit box is kept relative to the enemy's place: its edges on the field
// are the place plus the box.
TEST_F(EnemyQueryTest, HitEdgesAreThePlacePlusTheHitBox)
{
    OneEnemy(
        [](EnemyKind& k) {
            k.def.HitLeft = 4;
            k.def.HitTop = 6;
            k.def.HitRight = 40;
            k.def.HitBottom = 50;
        },
        100, 150);
    float left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(GetEnemyHitEdges(0, left, top, right, bottom));
    // Worked through: 100 + 4, 150 + 6, 100 + 40 and 150 + 50.
    EXPECT_EQ(left, 104.0f);
    EXPECT_EQ(top, 156.0f);
    EXPECT_EQ(right, 140.0f);
    EXPECT_EQ(bottom, 200.0f);
    EXPECT_FALSE(GetEnemyHitEdges(1, left, top, right, bottom)) << "no enemy in slot 1";
}

TEST_F(EnemyQueryTest, TheMemberSearchSkipsEnemiesItCannotSeeUnlessToldOrMarked)
{
    ThreeInARow();
    // Member 1, the first argument below, no longer sees slot 0, so its search passes on to slot 1
    // at 200 px.
    at(0).SeenBy[1] = 0;
    EXPECT_EQ(FindNearestEnemy(1, 0, 300, -1, false), 1);
    // With the last argument true, slot 0 is found despite the unseen mark.
    EXPECT_EQ(FindNearestEnemy(1, 0, 300, -1, true), 0);
    // Status bit 14 on slot 0 also brings it back, without the flag.
    at(0).Status.effectBits |= 1u << 14;
    EXPECT_EQ(FindNearestEnemy(1, 0, 300, -1, false), 0);
}

TEST_F(EnemyQueryTest, TheAvoidedSlotCountsAsNineTenthsOfBig)
{
    ThreeInARow();
    // Avoiding slot 0 lets slot 1 at 200 px win over slot 0 at 100 px.
    EXPECT_EQ(FindNearestEnemy(0, 0, 300, 0, false), 1);
    at(1).FlagsA |= FLAGS_A_DEFEATED;
    at(2).FlagsA |= FLAGS_A_DEFEATED;
    // With slots 1 and 2 defeated, the avoided slot is still answered rather than -1.
    EXPECT_EQ(FindNearestEnemyOrNone(0, 0, 300, 0, false), 0) << "chosen when nothing is nearer";
}

TEST_F(EnemyQueryTest, AutoTargetsPreferTheLeastMovingEnemyThenTheNearestAndKeepAKnockedBackOne)
{
    ThreeInARow();
    // Slot 0 has moved 2 px, slot 1 has moved 1 px and slot 2 has not moved. So the farthest
    // enemy, slot 2, is chosen.
    at(0).PrevX = at(0).PosX - 2;
    at(1).PrevY = at(1).PosY + 1;
    EXPECT_EQ(SelectAutoTargetEnemy(0, 0, 300, -1, -1, false), 2);
    // Slot 2 now moves 1 px as well, tying slot 1, and the nearer slot 1 wins.
    at(2).PrevX = at(2).PosX + 1;
    EXPECT_EQ(SelectAutoTargetEnemy(0, 0, 300, -1, -1, false), 1) << "equal movement: the nearer";
    // Passing 0 as the fourth argument keeps the knocked-back slot 0, though it moved most.
    at(0).State = ENEMY_KNOCKBACK;
    EXPECT_EQ(SelectAutoTargetEnemy(0, 0, 300, 0, -1, false), 0);
}

TEST_F(EnemyQueryTest, AnglesPicksAndMasks)
{
    ThreeInARow();
    float angle = 1.0f;
    // Enemy 1's centre is (200, 300). Points 100 px to either side of it along y give 0 and -pi.
    EXPECT_TRUE(GetEnemyAngleTo(angle, 1, 200, 200));
    EXPECT_NEAR(angle, 0.0f, 1e-6);
    EXPECT_TRUE(GetEnemyAngleTo(angle, 1, 200, 400));
    EXPECT_EQ(angle, -BATTLE_PI) << "straight up is -pi";
    // A point on the centre itself gives no angle.
    EXPECT_FALSE(GetEnemyAngleTo(angle, 1, 200, 300));
    at(1).FlagsA |= FLAGS_A_DEFEATED;
    // For a defeated enemy, GetEnemyAngleTo refuses while CalcEnemyAngleTo still answers.
    EXPECT_FALSE(GetEnemyAngleTo(angle, 1, 300, 300));
    EXPECT_TRUE(CalcEnemyAngleTo(angle, 1, 300, 300));
    // Only slot 1 is defeated, so the mask is bit 1, which is the value 2.
    EXPECT_EQ(GetDefeatedEnemyMask(), 2u);
    EXPECT_FALSE(AreAllEnemiesDefeated());
    // Slot 0 is excluded and slot 1 is defeated, so all twenty picks land on slot 2.
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(PickOtherEnemy(0, -1), 2);
    SetBits(group().GroupBits2, 0, 4, 1);
    EXPECT_EQ(PickOtherEnemy(0, kKind), 1) << "none left: the last defeated";
}

TEST_F(EnemyQueryTest, StatusQueriesRespectImmunities)
{
    ThreeInARow();
    for (int slot = 0; slot < 3; ++slot)
        at(slot).ImmunityMask = 1u << 7;
    // Every slot is immune to status bit 7 here.
    EXPECT_FALSE(CanEnemyTakeCircleStatus(0));
    EXPECT_FALSE(AnyEnemyAcceptsStatus(1u << 7));
    // Slot 2 loses its immunity and so accepts bit 7, but only until it already carries that bit.
    at(2).ImmunityMask = 0;
    EXPECT_TRUE(AnyEnemyAcceptsStatus(1u << 7));
    at(2).Status.effectBits = 1u << 7;
    EXPECT_FALSE(AnyEnemyAcceptsStatus(1u << 7));
    // Slot 2 still holds bit 7 here: an argument of -1 finds it and 0 does not.
    EXPECT_TRUE(AnyEnemyHasStatus(-1));
    EXPECT_FALSE(AnyEnemyHasStatus(0));
    ClearEnemyStatus();
    EXPECT_FALSE(AnyEnemyHasStatus(-1));
    // The kind's mask comes out as bits 17 and 18, whatever the records' own masks hold. The
    // arguments -1 and 194 answer 0.
    EXPECT_EQ(GetEnemyImmunityMask(-1), 0u);
    EXPECT_EQ(GetEnemyImmunityMask(194), 0u);
    EXPECT_EQ(GetEnemyImmunityMask(kKind), (1u << 17) | (1u << 18));
}

TEST_F(EnemyQueryTest, RankingOrdersTiesByTheTargetOrder)
{
    OneEnemy([](EnemyKind&) {});
    // The target order is member 0, then 2, then 1.
    rec().TargetOrder[0] = 0;
    rec().TargetOrder[1] = 2;
    rec().TargetOrder[2] = 1;
    struct Case {
        int values[3];
        int first, second;
    };
    const Case cases[] = {
        {{5, 9, 7}, 1, 2}, {{9, 9, 1}, 1, 0}, {{4, 4, 4}, 1, 2}, {{1, 3, 3}, 1, 2}, {{8, 1, 8}, 2, 0}};
    for (const Case& c : cases) {
        int first = -1, second = -1;
        RankMembersByValue(0, c.values, first, second);
        EXPECT_EQ(first, c.first) << c.values[0] << c.values[1] << c.values[2];
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(EnemyQueryTest, MoveHitClassesFollowTheRunningMovement)
{
    OneEnemy([](EnemyKind&) {});
    rec().FlagsA |= FLAGS_A_MOVE_RUNNING;
    const std::pair<int, int> cases[] = {{12, 1}, {13, 1}, {14, 1}, {15, 1}, {25, 1}, {26, 1}, {27, 1},
                                         {36, 1}, {38, 1}, {47, 1}, {16, 2}, {17, 4}, {37, 3}, {46, 3},
                                         {0, 0},  {7, 0},  {11, 0}, {18, 0}, {45, 0}, {48, 0}};
    for (auto [type, hitClass] : cases) {
        rec().MoveType = static_cast<std::uint16_t>(type);
        EXPECT_EQ(GetEnemyMoveHitClass(0), hitClass) << type;
    }
    // The class needs a running movement and the normal state. When both hold, type 16 gives 2.
    rec().MoveType = 16;
    rec().FlagsA &= ~FLAGS_A_MOVE_RUNNING;
    EXPECT_EQ(GetEnemyMoveHitClass(0), 0) << "no movement running";
    rec().FlagsA |= FLAGS_A_MOVE_RUNNING;
    rec().State = ENEMY_FLINCH;
    EXPECT_EQ(GetEnemyMoveHitClass(0), 0) << "not in normal state";
    EXPECT_EQ(GetEnemyMoveHitClass(1), 0) << "no enemy in slot 1";
}

TEST_F(EnemyQueryTest, ADrainHealsUpToTheMaximumAndShowsWhatWasGained)
{
    OneEnemy([](EnemyKind& k) { k.def.MaxHp = 100; });
    rec().Hp = 90;
    // Member 1 has far more HP than the drain, so only the enemy's maximum limits it.
    parts->party.hp[1] = parts->party.maxHp[1] = 1000;
    // Here 90 + 25 would pass 100, so the enemy stops at 100 and the popup shows the 10 actually
    // gained.
    DrainHealEnemy(0, 1, 25);
    EXPECT_EQ(rec().Hp, 100);
    ASSERT_EQ(effect.Popups().size(), 1u);
    EXPECT_EQ(effect.Popups().front().Kind(), POPUP_HEAL);
    EXPECT_EQ(std::u16string(effect.Popups().front().text), u"10") << "what was gained";
}

// A drain takes at most the member's HP; in the ratio mode it becomes the
// per-mille share of the member's maximum HP times its factor {1, 0.8, 0.6}.
TEST_F(EnemyQueryTest, ADrainIsLimitedByTheMemberAndWeighedByItsFactorInTheRatioMode)
{
    struct Case {
        int member, memberHp, memberMaxHp;
        bool ratioMode;
        int amount, gained;
    };
    // Outside the ratio mode, the gain is the amount up to the member's HP: 25 drained from 10 HP
    // gives 10. In the ratio mode, the HP taken is min(amount, member HP). That is scaled by 1000
    // over the member's maximum and then by the factor. So 2000 of 4000 gives 500, 50 HP for
    // member 1 gives 50 × 0.8 = 40, and 1 HP of 1 gives 1000. The 9000-HP row shows that a share
    // below one still heals 1.
    constexpr Case kCases[] = {
        {1, 500, 1000, false, 25, 25},   {0, 10, 1000, false, 25, 10},   {2, 0, 1000, false, 25, 0},
        {0, 1000, 1000, true, 100, 100}, {1, 1000, 1000, true, 100, 80}, {2, 1000, 1000, true, 100, 60},
        {1, 50, 1000, true, 100, 40},    {2, 9000, 9000, true, 1, 1},    {0, 2000, 4000, true, 2000, 500},
        {0, 1, 1, true, 5, 1000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "member " << c.member << " HP " << c.memberHp << " amount " << c.amount
                                        << (c.ratioMode ? " ratio" : ""));
        // OneEnemy resets the enemy for each case, so HP starts at 100 and the 5000 maximum is
        // never reached.
        OneEnemy([](EnemyKind& k) { k.def.MaxHp = 5000; });
        rec().Hp = 100;
        parts->party.maxHp[c.member] = c.memberMaxHp;
        parts->party.hp[c.member] = c.memberHp;
        // Touch flag 1 selects the ratio mode.
        parts->touch.flags = c.ratioMode ? 1u : 0u;
        DrainHealEnemy(0, c.member, c.amount);
        EXPECT_EQ(rec().Hp, 100 + c.gained);
    }
    // No member of that number, or an enemy not in the battle: nothing is drained.
    const int last = rec().Hp;
    for (int member : {-1, PARTY_MEMBER_COUNT})
        DrainHealEnemy(0, member, 25);
    DrainHealEnemy(1, 0, 25);
    EXPECT_EQ(rec().Hp, last);
}

} // namespace
} // namespace enemytest
