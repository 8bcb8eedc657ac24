// Damage, defeat, flight, the poison tick, rates and the edge steering.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemySteering.h"
#include "party/PartyWords.h"
#include "party/StatusEffects.h"

namespace enemytest {
namespace {

class EnemyDamage : public EnemyActTest {
protected:
    void Plain()
    {
        OneEnemy([](EnemyKind&) {});
        rec().Hp = rec().MaxHp = 200;
        rec().ExpValue = 40;
        group().ExpTotal = 0;
    }
};

TEST_F(EnemyDamage, ZeroDamageShowsAZeroAndTheDullSound)
{
    Plain();
    group().DamageEnemy(0, 0, 0, 0, 1);
    EXPECT_EQ(rec().Hp, 200);
    EXPECT_EQ(Played(32), 1);
    ASSERT_EQ(effect.Popups().size(), 1u);
    EXPECT_EQ(effect.Popups().front().Kind(), 2) << "a number over the enemy";
    EXPECT_EQ(std::u16string(effect.Popups().front().text), u"0");
}

TEST_F(EnemyDamage, OneHpLeftStandsAndTheNextHitDefeatsOnce)
{
    Plain();
    group().DamageEnemy(0, 199, 0, 0, 1);
    EXPECT_EQ(rec().Hp, 1);
    EXPECT_EQ(rec().State, ENEMY_NORMAL);
    EXPECT_EQ(Played(18), 1);

    group().DamageEnemy(0, 5, 0, 0, 2);
    EXPECT_EQ(rec().Hp, 0);
    EXPECT_EQ(rec().State, ENEMY_DEFEATED);
    EXPECT_NE(rec().FlagsA & FLAGS_A_DEFEATED, 0u);
    EXPECT_EQ(group().DefeatedBy[0], 2);
    EXPECT_EQ(group().ExpTotal, 40);
    EXPECT_EQ(Played(17), 1);

    // A hit on the defeated enemy changes nothing and pays nothing again.
    group().DamageEnemy(0, 5, 0, 0, 1);
    group().DefeatEnemy(0, 1);
    EXPECT_EQ(group().ExpTotal, 40);
    EXPECT_EQ(group().DefeatedBy[0], 2);
    EXPECT_EQ(Played(17), 1);
}

TEST_F(EnemyDamage, ADefeatRecordsTheDropOnceAndMarksItNeverRevived)
{
    Plain();
    rec().KindWord |= KIND_WORD_CARRIES_DROP;
    group().DefeatEnemy(0, 0);
    EXPECT_NE(rec().KindWord & KIND_WORD_DROP_TAKEN, 0u);
    EXPECT_TRUE(rec().DropShown);
    EXPECT_NE(rec().KindWord & KIND_WORD_NEVER_REVIVED, 0u);
    EXPECT_EQ(group().DropItemCount(0), 1);
    rec().FlagsC |= FLAGS_C_DEFEAT_DONE;
    EXPECT_FALSE(group().IsEnemyRevivable(0));
}

// An enemy that released its drop stays down after its picture is gone: a
// heal that revives finds it at its 0 HP.
TEST_F(EnemyDamage, AnEnemyThatDroppedItsItemIsNeverRevived)
{
    Plain();
    rec().KindWord |= KIND_WORD_CARRIES_DROP;
    group().DefeatEnemy(0, 0);
    Frames(200); // the defeat sequence ends and the picture goes
    ASSERT_NE(rec().FlagsC & FLAGS_C_DEFEAT_DONE, 0u);
    EXPECT_FALSE(group().IsEnemyRevivable(0));
    group().HealEnemy(0, 50, 50, false);
    EXPECT_EQ(rec().State, ENEMY_DEFEATED);
    EXPECT_NE(rec().FlagsA & FLAGS_A_DEFEATED, 0u);
}

TEST_F(EnemyDamage, TheStatusReactionShedsAilmentsByItsChance)
{
    Plain();
    rec().Status.effectBits = (1u << EFFECT_POISON) | (1u << EFFECT_ATTACK_UP);
    SetBits(rec().FlagsE, 0, 7, 100);
    group().DamageEnemy(0, 10, 0, 0, 0);
    EXPECT_FALSE(rec().Status.HasEffect(EFFECT_POISON));
    EXPECT_TRUE(rec().Status.HasEffect(EFFECT_ATTACK_UP));

    // Chance 0: the ailments laid by the hit stay.
    SetBits(rec().FlagsE, 0, 7, 0);
    group().DamageEnemy(0, 10, 1u << EFFECT_SLOW, 0, 0);
    EXPECT_TRUE(rec().Status.HasEffect(EFFECT_SLOW));
}

TEST_F(EnemyDamage, RatesFollowElementStatusAndGuard)
{
    Plain();
    rec().ElementResist[2] = 6;
    struct Case {
        std::uint32_t status;
        bool guard;
        bool element;
        float damage;
        float attack;
    };
    const Case cases[] = {
        {0, false, false, 1.0f, 1.0f},
        {0, false, true, 2.0f, 1.0f},
        {1u << EFFECT_DEFENCE_UP, false, false, 0.8333334f, 1.0f},
        {1u << EFFECT_ABILITY_DOWN, false, false, 1.3333334f, 0.75f},
        {1u << EFFECT_POISON, false, false, 1.0f, 0.9000001f},
        {1u << EFFECT_WEAKNESS, true, false, 0.5f, 0.85f},
        {1u << EFFECT_ATTACK_UP, false, false, 1.0f, 1.2f},
    };
    for (const Case& c : cases) {
        rec().Status.effectBits = c.status;
        rec().FlagsF = c.guard ? FLAGS_F_GUARDS : 0u;
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, c.element, 2), c.damage) << c.status;
        EXPECT_FLOAT_EQ(group().GetEnemyAttackRate(0), c.attack) << c.status;
    }
}

// The game's element multipliers by resistance index, and the attack-up and
// damage-taken factors by the level that the party's status routine stores.
TEST_F(EnemyDamage, ElementIndexAndStatusLevelsGiveTheTablesRates)
{
    Plain();
    rec().ImmunityMask = 0;
    const float element[8] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 2.5f};
    for (int index = 0; index < 8; ++index) {
        rec().ElementResist[1] = static_cast<std::uint8_t>(index);
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, true, 1), element[index]) << "index " << index;
    }
    // Elements 4 and 5 keep index 0; there is no element 6.
    EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, true, 4), 0.25f);
    EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, true, 5), 0.25f);
    EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, true, 6), 1.0f);

    const float attackUp[4] = {1.2f, 1.5f, 2.0f, 4.0f};
    const float damageDown[4] = {0.8333334f, 0.6666667f, 0.5f, 0.25f};
    for (int level = 0; level < 4; ++level) {
        ClearStatusEffects(rec().Status);
        rec().Status.boostLevels = 0;
        ApplyHitStatusEffects(rec().Status, EFFECT_SIDE_ENEMY, 0, EFFECT_ATTACK_UP, level);
        ApplyHitStatusEffects(rec().Status, EFFECT_SIDE_ENEMY, 0, EFFECT_DEFENCE_UP, level);
        EXPECT_FLOAT_EQ(group().GetEnemyAttackRate(0), attackUp[level]) << "level " << level;
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRate(0, false, 0), damageDown[level]) << "level " << level;
    }
}

// The party's prediction: the element rule of the record's four elements and
// the damage-taken factors of the effects it is given, never the enemy's own
// effects, guard or kind factor.
TEST_F(EnemyDamage, ThePredictedRateReadsTheGivenEffectsAndFourElements)
{
    Plain();
    rec().ElementResist[2] = 6;
    rec().ElementResist[4] = 7;
    DefenceUpLevel::Set(rec().Status.boostLevels, 2);
    rec().Status.effectBits = (1u << EFFECT_ABILITY_DOWN) | (1u << EFFECT_DEFENCE_UP);
    rec().FlagsF |= FLAGS_F_GUARDS;
    ASSERT_FLOAT_EQ(group().GetEnemyDamageRate(0, false, 0), 0.5f * 1.3333334f * 0.5f) << "the own rate differs";
    constexpr std::uint32_t kDefenceUp = 1u << EFFECT_DEFENCE_UP;
    constexpr std::uint32_t kAbilityDown = 1u << EFFECT_ABILITY_DOWN;
    struct Case {
        std::uint32_t flags;
        bool useElement;
        int element;
        float rate;
    };
    const Case cases[] = {
        {0, false, 2, 1.0f},
        {0, true, 2, 2.0f},
        {0, true, 4, 1.0f}, // elements 4 and 5 are not predicted
        {kDefenceUp, false, 0, 0.5f},
        {kAbilityDown, false, 0, 1.3333334f},
        {kDefenceUp | kAbilityDown | (1u << EFFECT_POISON), true, 2, 2.0f * 0.5f * 1.3333334f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(group().GetEnemyDamageRateFor(c.flags, 0, c.useElement, c.element), c.rate)
            << c.flags << " element " << c.element;
}

// The poison tick counts on its own: a poisoned enemy keeps its boost levels
// through a whole period of the tick.
TEST_F(EnemyDamage, ThePoisonTickLeavesTheBoostLevelsAlone)
{
    Plain();
    rec().ImmunityMask = 0;
    ApplyHitStatusEffects(rec().Status, EFFECT_SIDE_ENEMY, 0, EFFECT_ATTACK_UP, 1);
    ApplyHitStatusEffects(rec().Status, EFFECT_SIDE_ENEMY, 0, EFFECT_DEFENCE_UP, 2);
    ApplyHitStatusEffects(rec().Status, EFFECT_SIDE_ENEMY, 0, EFFECT_POISON, 0);
    rec().Hp = rec().MaxHp = 100000;
    for (int frame = 0; frame < 301; ++frame) {
        group().TickStatusDamage(0);
        ASSERT_FLOAT_EQ(group().GetEnemyAttackRate(0), 1.5f * 0.9000001f) << "frame " << frame;
        ASSERT_FLOAT_EQ(group().GetEnemyDamageRate(0, false, 0), 0.5f) << "frame " << frame;
    }
    EXPECT_LT(rec().Hp, 100000) << "the tick hurt once in the period";
}

// A shielded movement (the kind's only one) shields while it lasts and, with
// its flag, after its duration; an unshielded one never does.
TEST_F(EnemyDamage, AShieldedMovementShieldsForItsDuration)
{
    struct Case {
        bool shielded, past;
        int frame;
        bool safe;
    };
    const Case cases[] = {{true, false, 10, true},
                          {true, false, 40, false},
                          {true, true, 40, true},
                          {false, false, 10, false},
                          {false, true, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shielded << c.past << " frame " << c.frame);
        OneEnemy([&](EnemyKind& k) {
            EnemyMoveDef m = Mv(0);
            m.Shielded = c.shielded;
            m.ShieldedPastDuration = c.past;
            k.moves = {m};
        });
        rec().FlagsA |= FLAGS_A_MAY_MOVE | FLAGS_A_MOVE_RUNNING;
        rec().MoveFrame = c.frame;
        EXPECT_EQ(group().IsEnemyInvulnerable(0), c.safe);
    }
}

// The defeat ends the kind's timers (FlagsE bits 19-21, FlagsG bits 6, 7
// and 12) and leaves the other kind bits.
TEST_F(EnemyDamage, ADefeatEndsTheKindsTimersOnly)
{
    Plain();
    rec().FlagsE = 0xFFFFFFFFu;
    rec().FlagsG = 0xFFFFFFFFu;
    group().DefeatEnemy(0, 0);
    EXPECT_EQ(GetBits(rec().FlagsE, 18, 5), 0b10001u) << "bits 19-21 cleared, 18 and 22 kept";
    const std::uint32_t timers = (1u << 6) | (1u << 7) | (1u << 12);
    EXPECT_EQ(rec().FlagsG, ~timers);
}

// The status reaction sheds ailments when a draw falls below chance x 32767 / 100.
TEST_F(EnemyDamage, TheReactionsChanceIsOfThirtyTwoThousand)
{
    std::uint32_t seed = 1;
    while (!(PeekRandom(seed) >= 50 * 32767 / 101 && PeekRandom(seed) < 50 * 32767 / 100))
        ++seed;
    Plain();
    rec().Status.effectBits = 1u << EFFECT_POISON;
    SetBits(rec().FlagsE, 0, 7, 50);
    SeedGameRandom(seed);
    group().DamageEnemy(0, 10, 0, 0, 0);
    EXPECT_FALSE(rec().Status.HasEffect(EFFECT_POISON)) << PeekRandom(seed);
}

TEST_F(EnemyDamage, InvulnerabilityFollowsHardeningAndShieldedEntries)
{
    OneEnemy([](EnemyKind& k) {
        EnemyActionDef a = Act(1);
        a.ShieldedWhileAttacking = 1;
        k.actions = {a};
    });
    EXPECT_FALSE(group().IsEnemyInvulnerable(0));
    rec().Status.effectBits = 1u << EFFECT_HARDENING;
    EXPECT_TRUE(group().IsEnemyInvulnerable(0));
    rec().Status.effectBits = 0;
    rec().FlagsC |= FLAGS_C_ACTING;
    rec().FlagsA |= FLAGS_A_ACTION_RUNNING;
    EXPECT_TRUE(group().IsEnemyInvulnerable(0));
    rec().FlagsC |= FLAGS_C_ATTACK_DONE;
    EXPECT_FALSE(group().IsEnemyInvulnerable(0));
    rec().FlagsC &= ~FLAGS_C_ATTACK_DONE;
    rec().FlagsA &= ~FLAGS_A_ACTION_RUNNING;
    EXPECT_FALSE(group().IsEnemyInvulnerable(0)) << "free to act, its shielded attack is over";
}

// A cancel stops walking, action and movement with their holds, and cools
// both down for 120 frames.
TEST_F(EnemyDamage, ACancelStopsEverythingAndCoolsDownFor120Frames)
{
    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(1)};
        k.moves = {Mv(1)};
    });
    rec().WalkFrame = 5;
    rec().ActionHold = 7;
    rec().MoveHold = 3;
    rec().Alpha = 100;
    rec().FlagsA |= FLAGS_A_WALKING | FLAGS_A_ACTION_RUNNING | FLAGS_A_MOVE_RUNNING;
    group().CancelEnemyAction(0, true, true, true);
    EXPECT_EQ(rec().WalkFrame, 0);
    EXPECT_EQ(rec().ActionHold, 0);
    EXPECT_EQ(rec().MoveHold, 0);
    EXPECT_EQ(rec().Alpha, 255);
    EXPECT_EQ(rec().FlagsA & (FLAGS_A_WALKING | FLAGS_A_ACTION_RUNNING | FLAGS_A_MOVE_RUNNING), 0u);
    EXPECT_EQ(rec().ActionCooldownAll, 120);
    EXPECT_EQ(rec().MoveCooldownAll, 120);
}

// In play a poisoned enemy is hurt once every 300 frames, at the 300th
// frame of its count and not before.
TEST_F(EnemyDamage, APoisonedEnemyIsHurtOnceEveryThreeHundredFrames)
{
    Plain();
    rec().Hp = rec().MaxHp = 100000;
    rec().Status.effectBits = 1u << EFFECT_POISON;
    PoisonTicks::Set(rec().Status.effectState, 0);
    std::vector<int> hurtAt;
    for (int frame = 1; frame <= 600; ++frame) {
        rec().Status.effectTicks[EFFECT_POISON] = 0; // the poison outlasts the case
        const int before = rec().Hp;
        Frames(1);
        if (rec().Hp != before)
            hurtAt.push_back(frame);
    }
    EXPECT_EQ(hurtAt, (std::vector<int>{300, 600}));
}

TEST_F(EnemyDamage, TheDamageTickNeverDefeats)
{
    Plain();
    rec().Hp = 1;
    PoisonTicks::Set(rec().Status.effectState, 299);
    group().TickStatusDamage(0);
    EXPECT_EQ(rec().Hp, 1);
    EXPECT_EQ(PoisonTicks::Get(rec().Status.effectState), 0u);

    rec().Hp = 5;
    rec().MaxHp = 1000;
    PoisonTicks::Set(rec().Status.effectState, 299);
    group().TickStatusDamage(0);
    EXPECT_EQ(rec().Hp, 1);
}

// The tick takes 5 % of MaxHp, 15 % with weakness, times the draw's spread
// of (rand div 32) / 8192 + 0.9375.
TEST_F(EnemyDamage, TheDamageTickTakesItsShareOfMaxHp)
{
    // A large MaxHp shows the spread to the last of its 1024 steps.
    for (const int maxHp : {2000, 2000000}) {
        for (const bool weak : {false, true}) {
            SCOPED_TRACE(testing::Message() << maxHp << (weak ? " weak" : ""));
            Plain();
            rec().MaxHp = rec().Hp = maxHp;
            rec().Status.effectBits = weak ? 1u << EFFECT_WEAKNESS : 0u;
            PoisonTicks::Set(rec().Status.effectState, 299);
            std::uint32_t seed = 9; // a draw high enough to show its own step of the spread
            while (PeekRandom(seed) < 16384)
                ++seed;
            const double spread = static_cast<double>(PeekRandom(seed) / 32) / 8192.0 + 0.9375;
            const double share = (weak ? 15.0 : 5.0) * maxHp / 100.0;
            const int expected = static_cast<int>(std::trunc(share * spread));
            group().TickStatusDamage(0);
            EXPECT_EQ(rec().Hp, maxHp - expected);
        }
    }
}

class EnemyEscape : public EnemyActTest {
protected:
    void Escaper(float x, float y, int param, float speed)
    {
        OneEnemy(
            [&](EnemyKind& k) {
                EnemyActionDef a = Act(22);
                a.Param = param;
                a.ActionParam0 = speed;
                k.actions = {a};
            },
            x, y);
        rec().FlagsA |= FLAGS_A_ACTION_RUNNING;
    }
};

TEST_F(EnemyEscape, ABoundEnemyStaysWithItsHp)
{
    Escaper(300, 200, 0, 4.0f);
    const int hp = rec().Hp;
    rec().Status.effectBits = 1u << EFFECT_BIND;
    group().StartEnemyEscape(0);
    EXPECT_EQ(rec().State, ENEMY_NORMAL);
    EXPECT_EQ(rec().Hp, hp);
    EXPECT_EQ(rec().FlagsA & FLAGS_A_DEFEATED, 0u);
}

TEST_F(EnemyEscape, AFlightLeavesByTheNearestEdgeAndEnds)
{
    struct Case {
        float x, y;
        int param;
        int edge;
    };
    const Case cases[] = {
        {20, 250, 0, 0},  {300, 90, 0, 1}, {590, 250, 0, 2},
        {300, 420, 0, 3}, {300, 90, 1, 0}, // only sideways: the top does not count
        {288, 250, 1, 0},                  // a tie between the sides goes left
    };
    for (const Case& c : cases) {
        Escaper(c.x, c.y, c.param, 0.0f);
        if (c.x == 288)
            rec().PosX = FIELD_CENTER_X - (rec().OuterBox.left + rec().OuterBox.right) / 2.0f;
        group().ExpTotal = 0;
        group().StartEnemyEscape(0);
        EXPECT_EQ(rec().State, ENEMY_FLEEING);
        EXPECT_EQ(group().DefeatedBy[0], 255);
        EXPECT_EQ(group().ExpTotal, 0);
        int frames = 0;
        while (!(rec().KindWord & KIND_WORD_GONE) && frames < 2000) {
            group().UpdateFleeingEnemy(0);
            ++frames;
        }
        EXPECT_EQ(Facing(), c.edge) << c.x << "," << c.y;
        // A speed of 0 still leaves, a pixel a frame.
        EXPECT_LT(frames, 2000) << c.x << "," << c.y;
    }
}

// A fleeing enemy is drawn from the row of the edge it leaves by, its
// walking frames 1 and 2 taking turns every 8 frames of the flight.
// The nearest exit measures the box's far side to each edge: left by the
// box's right, up by its bottom, right by its left, down by its top. One
// pixel either way decides between two edges.
TEST_F(EnemyEscape, TheNearestExitMeasuresTheBoxsFarSide)
{
    struct Case {
        int edgeA, edgeB; // edge A 59 px away, edge B 60 (or the other way round)
        bool aNearer;
        int exit;
    };
    const Case cases[] = {{3, 0, true, 3}, {3, 0, false, 0}, {1, 2, true, 1}, {1, 2, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edgeA << " vs " << c.edgeB << (c.aNearer ? ", A nearer" : ""));
        Escaper(300, 250, 0, 1.0f);
        const auto& box = rec().OuterBox;
        const float a = c.aNearer ? 59.0f : 61.0f;
        const float b = 60.0f;
        auto place = [&](int edge, float distance) {
            switch (edge) {
            case 0:
                rec().PosX = FIELD_LEFT + distance - box.right;
                break;
            case 1:
                rec().PosY = FIELD_TOP + distance - box.bottom;
                break;
            case 2:
                rec().PosX = FIELD_RIGHT - distance - box.left;
                break;
            default:
                rec().PosY = FIELD_BOTTOM - distance - box.top;
                break;
            }
        };
        place(c.edgeA, a);
        place(c.edgeB, b);
        group().StartEnemyEscape(0);
        group().UpdateFleeingEnemy(0);
        EXPECT_EQ(Facing(), c.exit);
    }
}

// A flight ends once the enemy is wholly past the edge's margin: 32 px past
// the sides, above the screen's top, 18 px below the field.
TEST_F(EnemyEscape, AFlightEndsOnlyPastItsEdgesMargin)
{
    const struct {
        float x, y;
        int exit;
    } cases[] = {{20, 250, 0}, {300, 90, 1}, {590, 250, 2}, {300, 420, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit);
        Escaper(c.x, c.y, 0, 1.0f);
        group().StartEnemyEscape(0);
        int frames = 0;
        while (!(rec().KindWord & KIND_WORD_GONE) && frames < 2000) {
            group().UpdateFleeingEnemy(0);
            ++frames;
        }
        ASSERT_EQ(Facing(), c.exit);
        // Where it ended, and one step before, where it was still on its way.
        const float x = rec().EscapeDrawX, y = rec().EscapeDrawY, w = rec().Width, h = rec().Height;
        switch (c.exit) {
        case 0:
            EXPECT_LT(x + w, FIELD_LEFT - 32.0f);
            EXPECT_GE(x + 1.0f + w, FIELD_LEFT - 32.0f);
            break;
        case 1:
            EXPECT_LT(y + h, 0.0f);
            EXPECT_GE(y + 1.0f + h, 0.0f);
            break;
        case 2:
            EXPECT_GT(x, FIELD_RIGHT + 32.0f);
            EXPECT_LE(x - 1.0f, FIELD_RIGHT + 32.0f);
            break;
        default:
            EXPECT_GT(y, FIELD_BOTTOM + 18.0f);
            EXPECT_LE(y - 1.0f, FIELD_BOTTOM + 18.0f);
            break;
        }
    }
}

TEST_F(EnemyEscape, AFleeingEnemyWalksInTheRowOfItsExit)
{
    Escaper(300, 420, 0, 1.0f); // leaves by the bottom: row 3
    ASSERT_EQ(rec().FlagsE & FLAGS_E_ONE_ROW, 0u);
    group().StartEnemyEscape(0);
    const CTexture* texture = group().EnemyTexture(0);
    ASSERT_NE(texture, nullptr);
    const float width = texture->width;
    const float height = texture->height;
    struct Row {
        int flightFrames, column;
    };
    const Row rows[] = {{1, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 1}, {24, 2}};
    int done = 0;
    for (const Row& row : rows) {
        for (; done < row.flightFrames; ++done)
            group().UpdateFleeingEnemy(0);
        SCOPED_TRACE(row.flightFrames);
        ASSERT_FALSE(rec().KindWord & KIND_WORD_GONE);
        EXPECT_FLOAT_EQ(group().SpriteUv[0][0], row.column * rec().FrameWidth / width);
        EXPECT_FLOAT_EQ(group().SpriteUv[0][1], 3 * rec().FrameHeight / height);
    }
}

// The party's status code stops enemies through four services: a skill
// seal interrupts an action that is not a spell (and a vanishing walk), a
// magic seal stops the action, a bind cancels vanishing actions and walks,
// and the plain cancel takes its switches. A stopped action or movement
// shows as its 120-frame cooldown.
TEST_F(EnemyDamage, ThePartysStatusesInterruptTheActionsAndWalksTheyName)
{
    struct Row {
        const char* what;
        std::function<void()> call;
        int actionType;
        bool spell;
        int moveType; // -1: no movement running
        bool actionStopped, moveStopped;
    };
    const Row rows[] = {
        {"seal on an attack", [] { InterruptEnemyMagic(0); }, 1, false, -1, true, false},
        {"seal on a spell", [] { InterruptEnemyMagic(0); }, 1, true, -1, false, false},
        {"seal on an attack and a vanishing walk", [] { InterruptEnemyMagic(0); }, 1, false, 31, true, true},
        {"seal on a spell and a plain walk", [] { InterruptEnemyMagic(0); }, 1, true, 5, false, false},
        {"seal on a spell and a vanishing walk", [] { InterruptEnemyMagic(0); }, 1, true, 44, true, true},
        {"seal on an enemy not in the battle", [] { InterruptEnemyMagic(1); }, 1, false, 31, false, false},
        {"magic seal", [] { StopEnemyAction(0); }, 1, true, 31, true, false},
        {"bind on a vanishing action", [] { InterruptEnemyMotion(0); }, 17, false, 5, true, false},
        {"bind on a vanishing walk", [] { InterruptEnemyMotion(0); }, 1, false, 33, false, true},
        {"bind on plain ones", [] { InterruptEnemyMotion(0); }, 1, false, 5, false, false},
        {"cancel of the movement", [] { CancelEnemyAction(0, 0, 1, 1); }, 1, false, 5, false, true},
        {"cancel of the action", [] { CancelEnemyAction(0, 1, 0, 1); }, 1, false, 5, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OneEnemy([&](EnemyKind& k) {
            EnemyActionDef a = Act(row.actionType);
            a.IsSpell = row.spell ? 1 : 0;
            k.actions = {a};
            k.moves = {Mv(row.moveType < 0 ? 0 : row.moveType)};
        });
        rec().FlagsA |= FLAGS_A_ACTION_RUNNING;
        rec().ActionType = static_cast<std::uint16_t>(row.actionType);
        if (row.moveType >= 0)
            rec().FlagsA |= FLAGS_A_MAY_MOVE | FLAGS_A_MOVE_RUNNING;
        row.call();
        EXPECT_EQ(rec().ActionCooldownAll >= 120, row.actionStopped);
        EXPECT_EQ(rec().MoveCooldownAll == 120, row.moveStopped);
    }
}

// A flight ends the kind's timers (FlagsE bits 19-21, FlagsG bits 6, 7 and
// 12) and leaves the other kind bits; leaving left, the enemy is gone once
// its right side is more than 32 px past the field's left edge.
TEST_F(EnemyEscape, AFlightEndsTheKindsTimersAndGoesPastTheLeftEdge)
{
    Escaper(20, 250, 0, 4.0f);
    rec().FlagsE |= 0x1Fu << 18;
    const std::uint32_t timers = (1u << 6) | (1u << 7) | (1u << 12);
    const std::uint32_t kept = (1u << 5) | (1u << 13);
    rec().FlagsG |= timers | kept;
    group().StartEnemyEscape(0);
    EXPECT_EQ(GetBits(rec().FlagsE, 18, 5), 0b10001u) << "bits 19-21 cleared, 18 and 22 kept";
    EXPECT_EQ(rec().FlagsG & (timers | kept), kept);
    const float start = rec().PosX;
    const float width = rec().Width;
    int frames = 1;
    while (start - 4.0f * static_cast<float>(frames) + width >= FIELD_LEFT - 32.0f)
        ++frames;
    for (int f = 1; f < frames; ++f) {
        group().UpdateFleeingEnemy(0);
        ASSERT_FALSE(rec().KindWord & KIND_WORD_GONE) << f;
    }
    EXPECT_EQ(Facing(), 0);
    group().UpdateFleeingEnemy(0);
    EXPECT_TRUE(rec().KindWord & KIND_WORD_GONE);
}

TEST(EnemySteering, ClampsReflectionsAndReversalsKeepOffTheEdge)
{
    const float pi = BATTLE_PI;
    struct Case {
        float in;
        int edge;
        float out;
    };
    const Case clamps[] = {
        {-pi / 4, 0, 0.0f},      {-3 * pi / 4, 0, -pi}, {pi / 4, 0, pi / 4},  {-3 * pi / 4, 1, -pi / 2},
        {3 * pi / 4, 1, pi / 2}, {pi / 4, 2, 0.0f},     {3 * pi / 4, 2, -pi}, {-pi, 2, -pi},
        {-pi / 4, 3, -pi / 2},   {pi / 4, 3, pi / 2},   {pi, 3, pi},
    };
    for (const Case& c : clamps) {
        float h = c.in;
        ClampAngleAwayFromEdge(h, c.edge);
        EXPECT_FLOAT_EQ(h, c.out) << c.in << " at " << c.edge;
    }
    float h = pi / 4;
    ReflectAngleAtEdge(h, 3, 3);
    EXPECT_FLOAT_EQ(h, 3 * pi / 4);
    h = -pi / 4;
    ReflectAngleAtEdge(h, 0, 0);
    EXPECT_FLOAT_EQ(h, pi / 4);
    h = pi / 4;
    ReverseAngleAwayFromEdge(h, 2);
    EXPECT_FLOAT_EQ(h, -3 * pi / 4);
    SeedGameRandom(5);
    for (int i = 0; i < 200; ++i) {
        RandomAngleAwayFromEdge(h, 1);
        EXPECT_GE(std::fabs(h), 0.0f);
        EXPECT_LE(std::fabs(h), pi / 2 + 1e-6f) << h;
    }
    // A random heading away from an edge spreads over the half turn away
    // from it: along the edge both ways, and well off the edge line.
    SeedGameRandom(5);
    for (int edge = 0; edge < 4; ++edge) {
        bool alongBothWays[2] = {false, false};
        bool wellOff = false;
        for (int i = 0; i < 32; ++i) {
            float drawn = 0.0f;
            RandomAngleAwayFromEdge(drawn, edge);
            // x = sin, y = cos of the heading: left edge away is +x, top +y, right -x, bottom -y.
            const float away = edge == 0   ? std::sin(drawn)
                               : edge == 1 ? std::cos(drawn)
                               : edge == 2 ? -std::sin(drawn)
                                           : -std::cos(drawn);
            const float along = edge % 2 == 0 ? std::cos(drawn) : std::sin(drawn);
            EXPECT_GE(away, -1e-6f) << "edge " << edge << " heading " << drawn;
            alongBothWays[along > 0.0f ? 1 : 0] = true;
            wellOff = wellOff || away > 0.5f;
        }
        EXPECT_TRUE(alongBothWays[0] && alongBothWays[1]) << "edge " << edge;
        EXPECT_TRUE(wellOff) << "edge " << edge;
    }
}

class EnemyEdgeWalk : public EnemyActTest {};

TEST_F(EnemyEdgeWalk, ACornerCountsOneEdgeAndTheWalkStaysOnTheField)
{
    OneEnemy([](EnemyKind& k) { k.moves = {Mv(12)}; }, 2, 82);
    rec().FlagsA |= FLAGS_A_MOVE_RUNNING | FLAGS_A_MAY_MOVE;
    rec().PosX = FIELD_LEFT - rec().OuterBox.left + 1.0f;
    rec().PosY = FIELD_TOP - rec().OuterBox.top + 1.0f;
    // Heading up and left into the top-left corner: only the top edge turns it.
    rec().Heading = -3.0f * BATTLE_PI / 4.0f;
    group().WalkAlongHeading(0, 4.0f, rec().Heading);
    group().BounceAtFieldEdge(0, 1, 0);
    EXPECT_EQ(rec().EdgeTurns, 1);
    EXPECT_GT(std::cos(rec().Heading), 0.0f) << "turned down";
    EXPECT_LT(std::sin(rec().Heading), 0.0f) << "still left: the left edge was not counted";
    EXPECT_LT(rec().MoveY, 0.0f) << "this frame still moves as the walk did";

    OneEnemy([](EnemyKind& k) {
        EnemyMoveDef m = Mv(12);
        m.Speed = 4.0f;
        m.Duration = 400;
        m.Period = 0;
        k.moves = {m};
        k.actions = {Act(0)};
    });
    SeedGameRandom(8);
    Frames(400);
    EXPECT_GT(rec().EdgeTurns, 0);
    EXPECT_GE(rec().PosY + rec().OuterBox.top, FIELD_TOP);
    EXPECT_LE(rec().PosX + rec().OuterBox.right, FIELD_RIGHT);
}

// An edge turns the heading and nothing more: the frame still moves the enemy
// by the walk's own motion and its clamp stops it on the edge; the new
// heading moves it from the next frame.
TEST_F(EnemyEdgeWalk, AnEdgeTurnsTheHeadingAndTheFrameKeepsTheWalksMotion)
{
    constexpr float q = BATTLE_PI / 4.0f;
    // Headings run from straight down toward the right: x = sin, y = cos.
    struct Edge {
        const char* name;
        float in, reflected, reversed;
    };
    const Edge edges[4] = {
        {"left", -q, q, 3 * q},
        {"top", 3 * q, q, -q},
        {"right", q, -q, -3 * q},
        {"bottom", q, 3 * q, -3 * q},
    };
    struct Walk {
        const char* name;
        int type;
        bool reverses;
        float stepSpeed; // this frame's speed of the walk
    };
    // The charge starts at 1 and gains 10 a frame up to its top speed of 8:
    // from its second frame on it runs at 8, far from its movement's speed.
    const Walk walks[] = {
        {"reflecting", 12, false, 4.0f}, {"reversing", 37, true, 4.0f}, {"charging", 38, false, 8.0f}};
    for (const Walk& w : walks)
        for (int edge = 0; edge < 4; ++edge) {
            const Edge& e = edges[edge];
            SCOPED_TRACE(testing::Message() << w.name << " walk at the " << e.name << " edge");
            OneEnemy([&](EnemyKind& k) {
                EnemyMoveDef m = Mv(w.type);
                m.Speed = w.type == 38 ? 1.0f : w.stepSpeed;
                m.Speed2 = 10.0f;
                m.Duration = 400;
                m.Period = 0;
                k.moves = {m};
                k.actions = {Act(0)};
            });
            Frames(1); // the walk has chosen its first heading; now one pointing into the edge
            ASSERT_NE(rec().FlagsA & FLAGS_A_MOVE_RUNNING, 0u);
            const EnemyBox& o = rec().OuterBox;
            // One pixel short of the edge, halfway along it and clear of the members.
            const float x = edge == 0 ? FIELD_LEFT - o.left + 1.0f : edge == 2 ? FIELD_RIGHT - 2.0f - o.right : 200.0f;
            const float y = edge == 1 ? FIELD_TOP - o.top + 1.0f : edge == 3 ? FIELD_BOTTOM - 2.0f - o.bottom : 250.0f;
            group().SetEnemyPosition(0, x, y);
            rec().Heading = e.in;
            const int turnsBefore = rec().EdgeTurns;

            Frames(1);
            EXPECT_EQ(rec().EdgeTurns, turnsBefore + 1);
            EXPECT_NEAR(rec().Heading, w.reverses ? e.reversed : e.reflected, 1e-5f);
            const float walkX = w.stepSpeed * std::sin(e.in);
            const float walkY = w.stepSpeed * std::cos(e.in);
            EXPECT_NEAR(rec().MoveX, walkX, 1e-4f);
            EXPECT_NEAR(rec().MoveY, walkY, 1e-4f);
            // Across the edge the clamp holds it on the edge; along it the walk carries it on.
            if (edge % 2 == 0) {
                EXPECT_FLOAT_EQ(rec().PosX, edge == 0 ? FIELD_LEFT - o.left : FIELD_RIGHT - 1.0f - o.right);
                EXPECT_NEAR(rec().PosY, y + walkY, 1e-4f);
            } else {
                EXPECT_FLOAT_EQ(rec().PosY, edge == 1 ? FIELD_TOP - o.top : FIELD_BOTTOM - 1.0f - o.bottom);
                EXPECT_NEAR(rec().PosX, x + walkX, 1e-4f);
            }
        }
}

} // namespace
} // namespace enemytest
