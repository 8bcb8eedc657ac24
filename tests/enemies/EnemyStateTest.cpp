// The enemy's states over frames: flinches, knock-backs with their pushes,
// the field clamp and edges, and the wait after the last enemy went.
#include <algorithm>
#include <functional>

#include "EnemyActFixture.h"
#include "battle/BattleEnd.h"
#include "party/CharaShot.h"
#include "party/Character.h"

namespace enemytest {
namespace {

// Each row is a hit strength 0..3 and each column a frame 0..19 of the knock-back. The value is
// the number of pixels pushed along the hit's direction that frame. The rows add up to 28, 65, 152
// and 254 px.
constexpr int kPush[4][20] = {
    {4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {6, 6, 5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0},
    {12, 12, 11, 11, 11, 10, 10, 10, 9, 9, 9, 9, 8, 7, 6, 4, 2, 1, 1, 0},
    {20, 20, 19, 19, 18, 18, 17, 17, 16, 15, 14, 13, 12, 11, 9, 7, 5, 3, 1, 0},
};

using EnemyStateTest = EnemyActTest;

// A second flinch 10 frames in resets the timer to 0 and keeps the length of 16. The enemy is
// still flinching after 16 more frames and is normal on the 17th. With a length of 0 no flinch
// starts, and no further KillMagicCircles(0) is noted.
TEST_F(EnemyStateTest, AFlinchDuringAFlinchRestartsWithTheSameLengthAndZeroFramesNeverFlinch)
{
    OneEnemy([](EnemyKind& k) { k.def.FlinchFrames = 16; });
    group().StartEnemyFlinch(0);
    ASSERT_EQ(rec().State, ENEMY_FLINCH);
    Frames(10);
    group().StartEnemyFlinch(0);
    EXPECT_EQ(rec().FlinchTimer, 0);
    EXPECT_EQ(rec().FlinchFrames, 16);
    Frames(16);
    EXPECT_EQ(rec().State, ENEMY_FLINCH) << "16 counted frames, then the frame that ends it";
    Frames(1);
    EXPECT_EQ(rec().State, ENEMY_NORMAL);

    OneEnemy([](EnemyKind& k) { k.def.FlinchFrames = 0; });
    const int circlesKilled = Noted("KillMagicCircles(0)");
    group().StartEnemyFlinch(0);
    EXPECT_EQ(rec().State, ENEMY_NORMAL);
    EXPECT_EQ(Noted("KillMagicCircles(0)"), circlesKilled);
}

// An enemy that cannot be hurt now neither flinches nor is knocked back, and
// the attack it casts goes on (its circle and the burst over its head stay):
// a kind that never can, a hardened one, one shielded by the attack it is
// making or by the movement it runs; nor one that is gone or not yet there.
// An enemy whose shield is over reacts as a plain one.
TEST_F(EnemyStateTest, AnEnemyThatCannotBeHurtNowNeitherFlinchesNorIsKnockedBack)
{
    struct Case {
        const char* name;
        std::function<void(EnemyKind&)> kind;
        std::function<void(EnemyRecord&)> now;
        bool stands;
    };
    // The attack is shielded while it runs. With toTheEnd, the shield lasts until the whole action
    // ends, not just until the attack is made.
    auto shieldedAttack = [](bool toTheEnd) {
        return [toTheEnd](EnemyKind& k) {
            EnemyActionDef a = Act(1);
            a.ShieldedWhileAttacking = 1;
            a.ShieldedThroughAction = toTheEnd;
            k.actions = {a};
        };
    };
    auto shieldedMove = [](bool pastDuration) {
        return [pastDuration](EnemyKind& k) {
            EnemyMoveDef m = Mv(0);
            m.Shielded = 1;
            m.ShieldedPastDuration = pastDuration;
            k.moves = {m};
        };
    };
    // These flags mark the enemy as inside its action. The done flag marks the attack as already
    // made.
    auto attacking = [](bool done) {
        return [done](EnemyRecord& r) {
            r.FlagsA |= FLAGS_A_ACTION_RUNNING;
            r.FlagsC |= FLAGS_C_ACTING | (done ? FLAGS_C_ATTACK_DONE : 0u);
        };
    };
    // For this move, frame 39 is still inside its shielded duration and frame 40 is past it.
    auto moving = [](int frame) {
        return [frame](EnemyRecord& r) {
            r.FlagsA |= FLAGS_A_MAY_MOVE | FLAGS_A_MOVE_RUNNING;
            r.MoveFrame = frame;
        };
    };
    const auto plainKind = [](EnemyKind&) {};
    const auto asCreated = [](EnemyRecord&) {};
    const Case cases[] = {
        {"plain", plainKind, asCreated, false},
        {"a kind that cannot be hurt", [](EnemyKind& k) { k.def.Invulnerable = 1; }, asCreated, true},
        {"hardened", plainKind, [](EnemyRecord& r) { r.Status.effectBits |= 1u << EFFECT_HARDENING; }, true},
        {"its shielded attack under way", shieldedAttack(false), attacking(false), true},
        {"its shielded attack made", shieldedAttack(false), attacking(true), false},
        {"its attack made, shielded to the action's end", shieldedAttack(true), attacking(true), true},
        {"a shielded movement in its duration", shieldedMove(false), moving(39), true},
        {"a shielded movement past its duration", shieldedMove(false), moving(40), false},
        {"past its duration, shielded after it", shieldedMove(true), moving(40), true},
        {"defeated", plainKind, [](EnemyRecord& r) { r.State = ENEMY_DEFEATED; }, true},
        {"fleeing", plainKind, [](EnemyRecord& r) { r.State = ENEMY_FLEEING; }, true},
        {"not yet there", plainKind, [](EnemyRecord& r) { r.KindWord |= KIND_WORD_NOT_PRESENT; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneEnemy(c.kind);
        c.now(rec());
        // The state is saved so it can be put back after the flinch, which lets the knock-back
        // start from the same state.
        const std::int32_t before = rec().State;
        // The circle and the burst over its head of the attack it casts.
        auto casting = [&] {
            circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_ENEMY, 0, 80, 0, false);
            effect.AddDamagePopup(false, 0, POPUP_ACTION_START, false, 0);
        };
        // An enemy that stands keeps its circle and a popup that is not fading. A hurt one loses
        // the circle and its popup starts to fade. Both lists are then cleared so the next hit
        // starts empty.
        auto castGoesOn = [&](const char* hit) {
            EXPECT_EQ(circles.HasMagicCircleOfSide(MAGIC_CIRCLE_SIDE_ENEMY, 0), c.stands) << hit;
            ASSERT_EQ(effect.Popups().size(), 1u) << hit;
            EXPECT_EQ(effect.Popups().front().IsFading(), !c.stands) << hit;
            circles.ClearMagicCircles();
            effect.ClearBattleEffects();
        };
        // Alpha is set to 100 first, to show that only a flinch that lands raises it to 255.
        rec().Alpha = 100;
        casting();
        group().StartEnemyFlinch(0);
        EXPECT_EQ(rec().State, c.stands ? before : ENEMY_FLINCH) << "the flinch";
        EXPECT_EQ(rec().Alpha, c.stands ? 100 : 255) << "a flinch shows it whole";
        castGoesOn("the flinch");
        rec().State = before;
        casting();
        group().StartEnemyKnockback(0, 0, 0, 2, 1);
        EXPECT_EQ(rec().State, c.stands ? before : ENEMY_KNOCKBACK) << "the knock-back";
        castGoesOn("the knock-back");
    }
}

TEST_F(EnemyStateTest, KnockbackPushesByStrengthAndFrameAlongTheHitsDirection)
{
    struct Case {
        int direction, strength;
        float x, y;
    };
    const Case cases[] = {{2, 0, 100, 200}, {2, 1, 100, 200}, {2, 2, 100, 200},
                          {2, 3, 100, 200}, {1, 1, 300, 400}, {0, 2, 500, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " strength " << c.strength);
        // A length of 25 frames covers all 20 columns of the push table. The start points leave
        // room for the largest push, 254 px.
        OneEnemy([](EnemyKind& k) { k.def.KnockbackFrames = 25; }, c.x, c.y);
        group().StartEnemyKnockback(0, 0, 0, c.direction, c.strength);
        ASSERT_EQ(rec().State, ENEMY_KNOCKBACK);
        // Directions 0 and 1 push toward lower coordinates and 2 and 3 toward higher ones. Even
        // directions move x and odd ones move y.
        const float sign = c.direction < 2 ? -1.0f : 1.0f;
        for (int f = 0; f < 20; ++f) {
            const float before = c.direction % 2 == 0 ? rec().PosX : rec().PosY;
            Frames(1);
            const float after = c.direction % 2 == 0 ? rec().PosX : rec().PosY;
            EXPECT_EQ(after - before, sign * static_cast<float>(kPush[c.strength][f])) << "frame " << f;
        }
    }
}

TEST_F(EnemyStateTest, KnockbackModesDecideWhetherTheEnemyIsPushedButEveryModeHoldsIt)
{
    struct Case {
        int mode, strength;
        bool pushed;
        int frames;
    };
    // A pushing hit with strength lasts at least 20 frames unless the mode never pushes.
    const Case cases[] = {{0, 0, true, 12}, {1, 0, false, 12}, {1, 1, true, 20}, {2, 3, false, 12}, {3, 0, true, 12}};
    // Mode 0 strength 0 is pushed 12 frames; mode 1 is pushed only by strength 1, and then for 20
    // frames; mode 2 is not pushed even at strength 3; mode 3 strength 0 is pushed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " strength " << c.strength);
        OneEnemy([&](EnemyKind& k) {
            k.def.KnockbackMode = c.mode;
            k.def.KnockbackFrames = 12;
            k.actions = {Act(1)};
        });
        group().StartEnemyKnockback(0, 0, 0, 2, c.strength);
        EXPECT_EQ(rec().KnockbackFrames, c.frames);
        // The enemy is held through all its counted frames and returns to normal on the next one,
        // setting the knock-back-ended flag.
        Frames(c.frames);
        EXPECT_EQ(rec().PosX != 300.0f, c.pushed);
        EXPECT_EQ(rec().State, ENEMY_KNOCKBACK);
        // The kind has an action, so a shot count of 0 shows the action was held back the whole
        // time.
        EXPECT_EQ(shots().CountEnemyShots(), 0) << "no action while knocked back";
        Frames(1);
        EXPECT_EQ(rec().State, ENEMY_NORMAL);
        EXPECT_TRUE(rec().FlagsE & FLAGS_E_KNOCKBACK_ENDED);
    }
}

TEST_F(EnemyStateTest, AFrontGuardIgnoresThreeHitsInFourFromTheFrontOnly)
{
    int ignored = 0;
    for (std::uint32_t n = 1; n <= 40; ++n) {
        const std::uint32_t seed = n * 2654435761u;
        OneEnemy([](EnemyKind& k) { k.def.GuardsFront = 1; });
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, 2);
        // The hit is ignored when the draw shifted right by 13 is nonzero, that is, for draws of
        // 8192 and up. That is three in four of 0..32767.
        const bool expectIgnored = (PeekRandom(seed) >> 13) != 0;
        group().StartEnemyKnockback(0, 0, 0, 0, 1);
        EXPECT_EQ(rec().State == ENEMY_NORMAL, expectIgnored) << "seed " << seed;
        ignored += expectIgnored ? 1 : 0;
        // An ignored hit leaves the enemy normal and a landed one does not, so the state is reset
        // before the hit from behind.
        rec().State = ENEMY_NORMAL;
        group().StartEnemyKnockback(0, 0, 0, 2, 1);
        EXPECT_EQ(rec().State, ENEMY_KNOCKBACK) << "a hit from behind always lands";
    }
    // Over 40 seeds at three in four, some hits should be ignored and some should land.
    EXPECT_GT(ignored, 20);
    EXPECT_LT(ignored, 40);
}

TEST_F(EnemyStateTest, HitsThatNeverPushAndTheLongKnockbackAlongTheFacing)
{
    OneEnemy([](EnemyKind& k) { k.def.LongFacingKnockback = 1; });
    SetBits(rec().FlagsA, FLAGS_A_FACING, 2, 3);
    // Attack kind 32 is refused before any push.
    group().StartEnemyKnockback(0, 32, 0, 3, 1);
    EXPECT_EQ(rec().State, ENEMY_NORMAL) << "attack kind 32 never knocks back";
    group().StartEnemyKnockback(0, 0, 0, 3, 1);
    // A hit along the facing (direction 3) lasts 30 frames. Direction 1 gives 20.
    EXPECT_EQ(rec().KnockbackFrames, 30);
    rec().State = ENEMY_NORMAL;
    group().StartEnemyKnockback(0, 0, 0, 1, 1);
    EXPECT_EQ(rec().KnockbackFrames, 20);
    rec().State = ENEMY_NORMAL;
    rec().Status.effectBits = 1u << EFFECT_STOP;
    group().StartEnemyKnockback(0, 0, 0, 3, 1);
    EXPECT_EQ(rec().State, ENEMY_NORMAL) << "a stopped enemy is not knocked back";
}

// The guards a kind's set-up gives its enemies against knock-back: a
// guarding enemy is pushed only while it walks (a flinch does not guard);
// one that takes one knock-back at a time lets a light hit start one but not
// restart it; one open only to class 5 lets other attacks flagged 64 pass.
// A hit that lands knocks the enemy back and shows it whole, whatever
// alpha it had.
TEST_F(EnemyStateTest, TheKindsGuardsDecideWhichHitsKnockBack)
{
    // The class sits from bit 10 of the word upward, so class 5 is 5120 and class 3 is 3072.
    constexpr int kFlagged64 = 64;
    constexpr int kClass5 = 5 << 10;
    constexpr int kClass3 = 3 << 10;
    struct Case {
        const char* name;
        std::uint32_t flagsF;
        std::int32_t state;
        bool walking;
        int word23, word21, strength;
        bool knocked;
    };
    // A guarding enemy is pushed only while walking or flinching. One-at-a-time blocks only a
    // light hit on an enemy already knocked back. Class-5-only blocks a flagged-64 attack of
    // another class.
    const Case cases[] = {
        {"guarding, standing", FLAGS_F_GUARDS, ENEMY_NORMAL, false, 0, 0, 1, false},
        {"guarding, walking", FLAGS_F_GUARDS, ENEMY_NORMAL, true, 0, 0, 1, true},
        {"guarding, flinching", FLAGS_F_GUARDS, ENEMY_FLINCH, false, 0, 0, 1, true},
        {"one at a time, a light hit standing", FLAGS_F_ONE_KNOCKBACK, ENEMY_NORMAL, false, 0, 0, 0, true},
        {"one at a time, a light hit knocked back", FLAGS_F_ONE_KNOCKBACK, ENEMY_KNOCKBACK, false, 0, 0, 0, false},
        {"one at a time, a strong hit knocked back", FLAGS_F_ONE_KNOCKBACK, ENEMY_KNOCKBACK, false, 0, 0, 1, true},
        {"class 5 only, flagged 64 of class 3", FLAGS_F_CLASS_5_ONLY, ENEMY_NORMAL, false, kFlagged64, kClass3, 1,
         false},
        {"class 5 only, flagged 64 of class 5", FLAGS_F_CLASS_5_ONLY, ENEMY_NORMAL, false, kFlagged64, kClass5, 1,
         true},
        {"class 5 only, not flagged 64", FLAGS_F_CLASS_5_ONLY, ENEMY_NORMAL, false, 0, kClass3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneEnemy([](EnemyKind& k) { k.def.KnockbackFrames = 20; });
        rec().FlagsF |= c.flagsF;
        rec().State = c.state;
        // A timer of 7 shows whether a hit that landed restarted it at 0.
        rec().KnockbackTimer = 7;
        rec().Alpha = 100;
        if (c.walking)
            rec().FlagsA |= FLAGS_A_MAY_MOVE | FLAGS_A_MOVE_RUNNING;
        const std::uint32_t count = rec().KnockbackCount;
        group().StartEnemyKnockback(0, c.word23, c.word21, 2, c.strength);
        // The knock-back count rises by exactly one for a hit that lands and stays put otherwise.
        EXPECT_EQ(rec().KnockbackCount, count + (c.knocked ? 1u : 0u));
        EXPECT_EQ(rec().State, c.knocked ? ENEMY_KNOCKBACK : c.state);
        EXPECT_EQ(rec().KnockbackTimer, c.knocked ? 0 : 7);
        EXPECT_EQ(rec().Alpha, c.knocked ? 255 : 100);
    }
}

// A light hit on an enemy in the middle of a movement that may go on after a
// knock-back lets it walk on once the knock-back ends; a strong hit, a
// movement that may not go on, or an enemy standing when hit ends it there,
// and the enemy (turning at every chance) turns against the hit.
TEST_F(EnemyStateTest, AMovementCutByALightKnockBackGoesOnAfterIt)
{
    struct Case {
        const char* name;
        bool walking, resumable;
        int strength;
        bool goesOn;
    };
    // Only a light hit on a resumable walk lets the walk go on. The other three cases end the move
    // and leave the enemy facing left, against a hit from the right.
    const Case cases[] = {
        {"a light hit", true, true, 0, true},
        {"a strong hit", true, true, 1, false},
        {"a movement that may not go on", true, false, 0, false},
        {"standing when hit", false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneEnemy([&](EnemyKind& k) {
            EnemyMoveDef walk = Move(5, 1.0f);
            walk.ResumeAfterKnockback = c.resumable;
            k.moves = {walk};
            k.def.KnockbackFrames = 12;
            k.def.TurnChance = 10;
            if (!c.walking)
                k.def.FirstMoveDelay = 1000; // it keeps standing
        });
        // Three frames are enough for the first walk to start, which the next assertion checks.
        if (c.walking)
            Frames(3);
        ASSERT_EQ((rec().FlagsA & FLAGS_A_MAY_MOVE) && (rec().FlagsA & FLAGS_A_MOVE_RUNNING), c.walking);
        group().StartEnemyKnockback(0, 0, 0, FACING_RIGHT, c.strength);
        ASSERT_EQ(rec().State, ENEMY_KNOCKBACK);
        // The enemy is knocked back through all its counted frames and returns to normal on the
        // one after.
        Frames(rec().KnockbackFrames + 1);
        ASSERT_EQ(rec().State, ENEMY_NORMAL);
        EXPECT_EQ((rec().FlagsA & FLAGS_A_MOVE_RUNNING) != 0, c.goesOn);
        if (!c.goesOn) {
            EXPECT_EQ(Facing(), FACING_LEFT) << "turned against the hit";
        }
    }
}

// A kind that takes strong hits is pushed as by a hit of strength 2 at the
// least, however light the hit.
TEST_F(EnemyStateTest, AKindThatTakesStrongHitsIsPushedAtStrengthTwoAtLeast)
{
    for (int strength = 0; strength < 4; ++strength) {
        SCOPED_TRACE(strength);
        OneEnemy([](EnemyKind& k) { k.def.KnockbackFrames = 25; }, 100, 200);
        rec().FlagsF |= FLAGS_F_STRONG_HITS;
        group().StartEnemyKnockback(0, 0, 0, FACING_RIGHT, strength);
        // Strengths 0 and 1 are raised to 2 and push 12 px on the first frame, while 3 pushes 20.
        // The stored hit strength shows the raised value.
        const int pushed = std::max(strength, 2);
        EXPECT_EQ(GetBits(rec().FlagsB, FLAGS_B_HIT_STRENGTH, 2), static_cast<std::uint32_t>(pushed));
        Frames(1);
        EXPECT_EQ(rec().PosX, 100.0f + static_cast<float>(kPush[pushed][0]));
    }
}

TEST_F(EnemyStateTest, AtTheEndOfAKnockbackTheTurnChanceTurnsItAgainstTheHit)
{
    for (int chance : {0, 10}) {
        SCOPED_TRACE(chance);
        OneEnemy([&](EnemyKind& k) {
            k.def.TurnChance = chance;
            k.def.KnockbackFrames = 20;
        });
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, 1);
        // A hit from direction 2 on an enemy facing 1: a turn chance of 10 turns it to 0 when the
        // knock-back ends, while 0 leaves it facing 1.
        group().StartEnemyKnockback(0, 0, 0, 2, 0);
        Frames(21);
        EXPECT_EQ(rec().State, ENEMY_NORMAL);
        EXPECT_EQ(Facing(), chance == 10 ? 0 : 1);
    }
}

TEST_F(EnemyStateTest, APushPastAnEdgeLeavesTheOuterBoxInsideTheField)
{
    OneEnemy([](EnemyKind& k) { k.def.KnockbackFrames = 20; }, 10, 90);
    const EnemyBox box = rec().OuterBox;
    // Strength 3 pushes 20 + 20 + 19 + 19 + 18 = 96 px left from x 10 in five frames, far past the
    // edge. The clamp holds the outer box's left side at 0.
    group().StartEnemyKnockback(0, 0, 0, 0, 3);
    Frames(5);
    EXPECT_EQ(rec().PosX, -box.left);
    group().SetEnemyPosition(0, 700, 500);
    // Asking for both axes brings the box's right and bottom sides back to 639 and 479, and the
    // centre is recomputed from the new position.
    group().ClampEnemyToField(0, 3);
    EXPECT_EQ(rec().PosX + box.right, 639.0f);
    EXPECT_EQ(rec().PosY + box.bottom, 479.0f);
    EXPECT_EQ(rec().CenterX, rec().PosX + rec().Width / 2);
}

TEST_F(EnemyStateTest, TheNearestEdgeKeepsTheLowerNumberOnTies)
{
    struct Case {
        float x, y;
        int edge;
    };
    // Taking the edges at x 0 and 640 and y 80 and 480, the last four points each lie equally near
    // two edges. (50,130) is 50 from the left and the top, (590,430) 50 from the right and the
    // bottom, (320,280) 200 from the top and the bottom, and (40,440) 40 from the left and the
    // bottom.
    const Case cases[] = {{10, 280, 0}, {320, 90, 1},  {630, 280, 2}, {320, 470, 3},
                          {50, 130, 0}, {590, 430, 2}, {320, 280, 1}, {40, 440, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetNearestFieldEdge(c.x, c.y), c.edge) << c.x << ", " << c.y;
}

// The facing follows the larger part of the frame's motion, the horizontal
// one on a diagonal: walks of each of the eight directions.
TEST_F(EnemyStateTest, TheFacingFollowsTheLargerPartOfTheMotion)
{
    struct Row {
        const char* what;
        int type, recorded, facing;
    };
    const Row rows[] = {
        {"left", 5, 0, FACING_LEFT},        {"up", 5, 1, FACING_UP},          {"right", 5, 2, FACING_RIGHT},
        {"down", 5, 3, FACING_DOWN},        {"up-left", 6, 0, FACING_LEFT},   {"up-right", 6, 1, FACING_RIGHT},
        {"down-right", 6, 2, FACING_RIGHT}, {"down-left", 6, 3, FACING_LEFT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OneEnemy([&](EnemyKind& k) { k.moves = {Move(row.type)}; });
        SetBits(rec().KindWord, KIND_WORD_MOVE_DIRECTION, 2, static_cast<std::uint32_t>(row.recorded));
        // The facing is first set to a different one, so a matching result comes from the frame's
        // motion and not from the starting value.
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>((row.facing + 1) & 3));
        Frames(1);
        ASSERT_NE(rec().MoveX != 0.0f || rec().MoveY != 0.0f, false);
        EXPECT_EQ(Facing(), row.facing);
    }
}

// An enemy walking into a member is put against the member on the side it
// came from: moving left it stops right of the member's feet, moving up
// below them, moving right left of them, moving down above them.
TEST_F(EnemyStateTest, AWalkIntoAMemberStopsAgainstTheSideItCameFrom)
{
    struct Row {
        const char* what;
        int recorded;
        bool horizontal;
    };
    const Row rows[] = {
        {"left", 0, true},
        {"up", 1, false},
        {"right", 2, true},
        {"down", 3, false},
    };
    constexpr float kX = 300, kY = 200;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OneEnemy([&](EnemyKind& k) { k.moves = {Move(5, 2.0f)}; }, kX, kY);
        SetBits(rec().KindWord, KIND_WORD_MOVE_DIRECTION, 2, static_cast<std::uint32_t>(row.recorded));
        const EnemyBox body = rec().BodyBox;
        // The member's feet (x+3..x+29, y+9..y+22) overlap the body by one
        // pixel on the side the enemy walks to, centred on the other axis.
        float mx = kX + (body.left + body.right) / 2.0f - 16.0f;
        float my = kY + (body.top + body.bottom) / 2.0f - 15.5f;
        switch (row.recorded) {
        case 0:
            mx = kX + body.left + 1.0f - 29.0f;
            break;
        case 1:
            my = kY + body.top + 1.0f - 22.0f;
            break;
        case 2:
            mx = kX + body.right - 1.0f - 3.0f;
            break;
        default:
            my = kY + body.bottom - 1.0f - 9.0f;
            break;
        }
        parts->party.SetMemberPosX(0, mx);
        parts->party.SetMemberPosY(0, my);
        Frames(1);
        ASSERT_NE(rec().MoveX != 0.0f || rec().MoveY != 0.0f, false) << "the walk moved";
        switch (row.recorded) {
        case 0:
            // The body's left side ends up on the feet's right side (x + 29): the enemy is pushed
            // back by the one-pixel overlap.
            EXPECT_FLOAT_EQ(rec().PosX, mx + 29.0f - body.left);
            break;
        case 1:
            EXPECT_FLOAT_EQ(rec().PosY, my + 22.0f - body.top);
            break;
        case 2:
            EXPECT_FLOAT_EQ(rec().PosX, mx + 3.0f - body.right);
            break;
        default:
            EXPECT_FLOAT_EQ(rec().PosY, my + 9.0f - body.bottom);
            break;
        }
        EXPECT_FLOAT_EQ(row.horizontal ? rec().PosY : rec().PosX, row.horizontal ? kY : kX) << "the other axis stays";
    }
}

// A defeat runs 48 frames before it counts as finished, also for a kind
// whose sprite takes poses and is defeated halfway through a pose, its pose
// timer standing beside the defeat counter.
TEST_F(EnemyStateTest, ADefeatFinishesAfterFortyEightFrames)
{
    struct Row {
        const char* what;
        bool pose;
        int livedFrames;
    };
    const Row rows[] = {
        {"plain sprite", false, 0},
        {"pose sprite", true, 0},
        {"pose sprite mid-pose", true, 5},
        {"pose sprite late in its pose", true, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OneEnemy([&](EnemyKind& k) { k.def.PoseSprite = row.pose ? 1 : 0; });
        Frames(row.livedFrames);
        if (row.livedFrames > 0) {
            ASSERT_NE(GetBits(rec().FlagsB, FLAGS_B_POSE_TIMER, 5), 0u) << "the pose timer runs";
        }
        group().DefeatEnemy(0, 0);
        // 47 frames are not enough, and the 48th sets the defeat-done flag, whatever the pose
        // timer held.
        Frames(47);
        EXPECT_EQ(rec().FlagsC & FLAGS_C_DEFEAT_DONE, 0u);
        Frames(1);
        EXPECT_NE(rec().FlagsC & FLAGS_C_DEFEAT_DONE, 0u);
    }
}

TEST_F(EnemyStateTest, AnAppearingEnemyFadesInThenGetsItsContactGrace)
{
    OneEnemy([](EnemyKind&) {});
    rec().State = ENEMY_APPEARING;
    rec().Alpha = 0;
    rec().KindWord |= KIND_WORD_NOT_PRESENT;
    // The fade reaches full alpha within 64 frames. The enemy stays appearing until the next
    // frame, which clears not-present and starts a contact grace of 120.
    Frames(64);
    EXPECT_EQ(rec().Alpha, 255);
    EXPECT_EQ(rec().State, ENEMY_APPEARING);
    Frames(1);
    EXPECT_EQ(rec().State, ENEMY_NORMAL);
    EXPECT_FALSE(rec().KindWord & KIND_WORD_NOT_PRESENT);
    EXPECT_EQ(GetBits(rec().FlagsB, FLAGS_B_GRACE_COUNT, 7), 120u);
}

class WinWaitTest : public EnemyActTest {
protected:
    // The one enemy is marked defeated with its defeat finished, while the battle is in the action
    // phase. CheckAllEnemiesGone then finds nobody standing and switches to the victory phase.
    void Defeat()
    {
        OneEnemy([](EnemyKind&) {});
        rec().State = ENEMY_DEFEATED;
        rec().FlagsA |= FLAGS_A_DEFEATED;
        rec().FlagsC |= FLAGS_C_DEFEAT_DONE;
        parts->party.SetBattlePhase(BATTLE_PHASE_ACTION);
        group().CheckAllEnemiesGone();
        world.Keep(TheBattleEnd, &end);
    }
    // This is a plain shot at (200, 200) whose life of 1016 outlasts the whole wait.
    void AddShot()
    {
        EnemyShotSpec spec{};
        spec.x = spec.y = 200;
        spec.lifeMin = spec.lifeMax = 1000;
        shots().CreateEnemyShot(spec);
    }
    CBattleEnd end{};
};

// Trace: calls 1..71 leave alpha at 255. Calls 72..86 take off 16 each, 255 − 15 × 16 = 15. Call
// 87 brings it to 0 and clears both shot lists. Calls up to 119 keep waiting, and call 120 returns
// false and begins the battle end once.
TEST_F(WinWaitTest, ShotsFadeFromFrame72ToZeroSixteenFramesOnThenTheListsAreClearedAndTheEndStartsAt120)
{
    Defeat();
    EXPECT_EQ(parts->party.GetBattlePhase(), BATTLE_PHASE_VICTORY);
    AddShot();
    AddShot();
    CharaShotSpec spell{};
    spell.kind = SHOT_MAGIC;
    spell.x = spell.y = 200;
    spell.power = 100;
    spell.ownerRecord = &parts->party.members[0];
    ASSERT_TRUE(parts->charaShots.CreateCharaShot(spell));
    for (int f = 1; f < 72; ++f)
        ASSERT_TRUE(group().UpdateBattleWinWait());
    EXPECT_EQ(shots().Alpha, 255);
    for (int f = 72; f < 87; ++f)
        ASSERT_TRUE(group().UpdateBattleWinWait());
    EXPECT_EQ(shots().Alpha, 15);
    EXPECT_EQ(TheCharaShot->shotAlpha, 15) << "the party's shots fade alike";
    EXPECT_EQ(shots().CountEnemyShots(), 2);
    EXPECT_TRUE(group().UpdateBattleWinWait());
    EXPECT_EQ(shots().Alpha, 0);
    EXPECT_EQ(shots().CountEnemyShots(), 0);
    EXPECT_EQ(parts->charaShots.head, nullptr) << "the party's shots are cleared alike";
    // A shot added after the clear survives, which shows the lists are cleared once at the end of
    // the fade and not on every later frame.
    AddShot();
    for (int f = 88; f < 120; ++f)
        ASSERT_TRUE(group().UpdateBattleWinWait());
    EXPECT_EQ(shots().CountEnemyShots(), 1) << "the fade is over; the lists are cleared once";
    EXPECT_EQ(Noted("BeginBattleEnd(0)"), 0);
    EXPECT_FALSE(group().UpdateBattleWinWait());
    EXPECT_EQ(Noted("BeginBattleEnd(0)"), 1);
}

// The wait goes on while a drop picture is shown, even for 200 frames, and then while the defeat
// is not finished. It returns false only when both are over.
TEST_F(WinWaitTest, TheHandOverWaitsForTheDropPictureAndTheDefeat)
{
    Defeat();
    rec().DropShown = true;
    rec().FlagsC &= ~FLAGS_C_DEFEAT_DONE;
    for (int f = 0; f < 200; ++f)
        ASSERT_TRUE(group().UpdateBattleWinWait());
    rec().DropShown = false;
    EXPECT_TRUE(group().UpdateBattleWinWait());
    rec().FlagsC |= FLAGS_C_DEFEAT_DONE;
    EXPECT_FALSE(group().UpdateBattleWinWait());
}

// A standing enemy keeps the action phase. With the only enemy escaped but the battle already in
// the defeat phase, the check leaves defeat in place.
TEST_F(WinWaitTest, NoVictoryWhileAnEnemyStandsOrThePartyLost)
{
    OneEnemy([](EnemyKind&) {});
    parts->party.SetBattlePhase(BATTLE_PHASE_ACTION);
    group().CheckAllEnemiesGone();
    EXPECT_EQ(parts->party.GetBattlePhase(), BATTLE_PHASE_ACTION);
    rec().FlagsA |= FLAGS_A_ESCAPED;
    parts->party.SetBattlePhase(BATTLE_PHASE_DEFEAT);
    group().CheckAllEnemiesGone();
    EXPECT_EQ(parts->party.GetBattlePhase(), BATTLE_PHASE_DEFEAT);
}

} // namespace
} // namespace enemytest
