// The kinds' answers to a knock-back: counter-shots, the hit window of kind
// 182, the hitters kind 153 records and kind 120's phase steps.
#include "KindFixture.h"
#include "enemies/ShotSpawn.h"
#include "party/CharaShot.h"

namespace enemytest {
namespace {

// Direction codes handed to StartEnemyKnockback; in the kind 30 test code 0 puts the counter in
// the quarter around -π/2 and code 3 in the quarter around 0.
constexpr int kLeft = 0;
constexpr int kDown = 3;

// Builds on KindFixture's One, Make, Shots and rec. The hit helpers here go straight to the
// knock-back entry, so no shot or collision is needed to trigger a kind's reaction.
class KindReactionTest : public KindFixture {
protected:
    // A level-`strength` knock-back from `direction` by `member`, `flags` in the attack's word 23.
    void Hit(int slot, int direction, int member = 0, int strength = 0, std::uint32_t flags = 0)
    {
        // The hitter travels in the owner field of the attack's word 21; kind 153 records it and
        // kind 74 lines its shot up with that member's position.
        std::uint32_t word21 = 0;
        ShotOwner::Set(word21, static_cast<std::uint32_t>(member));
        // Argument order is flags, word 21, direction, then strength; strength 0 is the light
        // level that most counters require.
        group().StartEnemyKnockback(slot, static_cast<int>(flags), static_cast<int>(word21), direction, strength);
    }
    // Knocked back from the normal state, as a new hit finds it.
    void HitStanding(int slot, int direction, int member = 0)
    {
        // Resetting to normal makes each hit a fresh one; without it a second hit lands on an
        // enemy still knocked back, which kinds 158 and 180 answer with nothing.
        group().Records[slot].State = ENEMY_NORMAL;
        Hit(slot, direction, member);
    }
};

// Each of the four direction codes is tried under eight seeds; every one must give exactly one
// shot, of aim kind 17, inside the quarter the hit came from.
TEST_F(KindReactionTest, Kind30CountersIntoTheQuarterTheHitCameFrom)
{
    const struct {
        int direction;
        float from, to;
    } cases[] = {{0, -3 * BATTLE_PI / 4, -BATTLE_PI / 4},
                 {1, 3 * BATTLE_PI / 4, 5 * BATTLE_PI / 4},
                 {2, BATTLE_PI / 4, 3 * BATTLE_PI / 4},
                 {3, -BATTLE_PI / 4, BATTLE_PI / 4}};
    for (const auto& c : cases) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "direction " << c.direction << " seed " << seed);
            SeedGameRandom(seed);
            One(30);
            Hit(0, c.direction);
            ASSERT_EQ(Shots().size(), 1u);
            float a = Shots()[0]->Angle;
            EXPECT_GE(a, -BATTLE_PI) << "headings stay in [-pi, pi)";
            EXPECT_LT(a, BATTLE_PI);
            // Direction 1's quarter is [3π/4, 5π/4), which crosses π, so a negative heading is
            // lifted by 2π before the range check; for example -3.0 becomes about 3.28, inside it.
            if (c.direction == 1 && a < 0.0f)
                a += 2.0f * BATTLE_PI; // the upward quarter straddles ±π
            EXPECT_GE(a, c.from - 1e-4f);
            EXPECT_LT(a, c.to + 1e-4f);
            EXPECT_EQ(eshot::AimKind::Get(Shots()[0]->BitsA), 17u);
        }
    }
    // Erasable while its HP is at least 34 %; ailment 7 at rate 3 either way.
    for (const int hp : {34, 33}) {
        // 34 and 33 sit on either side of the erasable threshold, so the boundary value itself is
        // checked.
        SCOPED_TRACE(hp);
        One(30);
        SetHpPercent(0, hp);
        Hit(0, kLeft);
        ASSERT_EQ(Shots().size(), 1u);
        EXPECT_EQ(eshot::Erasable::IsSet(Shots()[0]->BitsB), hp >= 34);
        EXPECT_EQ(eshot::Ailment::Get(Shots()[0]->BitsC), 7u);
        EXPECT_EQ(eshot::AilmentRate::Get(Shots()[0]->BitsD), 3u);
    }
}

// Two separate refusals: a strength-1 hit, then a light hit on an enemy carrying the skill seal
// effect.
TEST_F(KindReactionTest, AStrongOrSealedHitBringsNoCounter)
{
    One(30);
    Hit(0, kLeft, 0, 1);
    EXPECT_TRUE(Shots().empty()) << "only a level-0 hit";
    One(30);
    rec().Status.effectBits |= 1u << EFFECT_SKILL_SEAL;
    Hit(0, kLeft);
    EXPECT_TRUE(Shots().empty());
}

// One counter per living kind-61 comrade. Shot life and erasability follow the count: 2 comrades
// give 120 frames and erasable shots, 3 give 120 and not erasable, 5 give 240.
TEST_F(KindReactionTest, Kind60CountersOnceForEachStandingComrade)
{
    const struct {
        int comrades;
        int life;
        bool erasable;
    } cases[] = {{0, 0, false}, {2, 120, true}, {3, 120, false}, {5, 240, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comrades);
        One(60);
        for (int s = 1; s <= c.comrades; ++s)
            Make(s, 61, 60.0f * s, 120);
        // The defeated comrade takes the slot right after the standing ones, so the scan meets it
        // and must skip it.
        Make(c.comrades + 1, 61, 560, 120);
        group().Records[c.comrades + 1].FlagsA |= FLAGS_A_DEFEATED; // a fallen comrade does not count
        Hit(0, kDown);
        const auto all = Shots();
        ASSERT_EQ(static_cast<int>(all.size()), c.comrades);
        for (const EnemyShotNode* s : all) {
            // The kind's own life comes out with the shot's ending frames added on top.
            EXPECT_EQ(s->Life, c.life + ENEMY_SHOT_ENDING_FRAMES);
            EXPECT_EQ(eshot::Erasable::IsSet(s->BitsB), c.erasable);
            EXPECT_EQ(eshot::Ailment::Get(s->BitsC), 1u);
            EXPECT_EQ(eshot::AilmentRate::Get(s->BitsD), 3u);
        }
    }
}

// Five hits cycle through top, left, bottom and right; the fifth wraps back to the top. Each shot
// sits 8 units past the member's top-left corner on the free axis, so it lines up with member 2.
TEST_F(KindReactionTest, Kind74FiresFromEachFieldEdgeInTurnLinedUpWithTheHitter)
{
    One(74);
    // Member 2 stands with its top-left at (500, 400).
    const float expected[4][3] = {{508, SHOT_EDGE_TOP_Y, 0.0f},
                                  {SHOT_EDGE_LEFT_X, 408, BATTLE_PI / 2.0f},
                                  {508, SHOT_EDGE_BOTTOM_Y, -BATTLE_PI},
                                  {SHOT_EDGE_RIGHT_X, 408, -BATTLE_PI / 2.0f}};
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(turn);
        shots().ClearEnemyShots();
        Hit(0, kLeft, 2);
        ASSERT_EQ(Shots().size(), 1u);
        const EnemyShotNode& s = *Shots()[0];
        EXPECT_FLOAT_EQ(s.X, expected[turn % 4][0]);
        EXPECT_FLOAT_EQ(s.Y, expected[turn % 4][1]);
        EXPECT_TRUE(Near(s.Angle, expected[turn % 4][2]));
    }
    // A hit carrying flag 6 brings nothing and leaves the side where it was.
    shots().ClearEnemyShots();
    // The side counter is kept in the kind's cycle field; a flag-6 hit must leave it unchanged as
    // well as fire nothing.
    const int side = KindField(rec(), FLAGS_E_KIND_CYCLE);
    Hit(0, kLeft, 2, 0, KNOCK_HIT_FLAG_6);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(KindField(rec(), FLAGS_E_KIND_CYCLE), side);
}

// Each hit turns the counter back by π/4 from -π. The ninth hit wraps to -π rather than π, because
// headings are kept in [-π, π).
TEST_F(KindReactionTest, Kind116TurnsItsCounterBackAnEighthEachHit)
{
    One(116);
    const float expected[9] = {-BATTLE_PI,     3 * BATTLE_PI / 4, BATTLE_PI / 2,      BATTLE_PI / 4, 0,
                               -BATTLE_PI / 4, -BATTLE_PI / 2,    -3 * BATTLE_PI / 4, -BATTLE_PI};
    for (int i = 0; i < 9; ++i) {
        Hit(0, kDown);
        ASSERT_EQ(static_cast<int>(Shots().size()), i + 1);
        EXPECT_TRUE(Near(Shots()[i]->Angle, expected[i])) << i;
    }
}

TEST_F(KindReactionTest, Kinds158And180CounterAheadOnlyWhenTheHitFindsThemStanding)
{
    // Both bring ailment 10: kind 158 at rate 3, kind 180 at rate 4.
    for (const auto& [kind, rate] : {std::pair{158, 3u}, std::pair{180, 4u}}) {
        SCOPED_TRACE(kind);
        One(kind); // facing down
        // The two hits are 1000 frames apart, well past kind 180's 301-frame gap, so only the
        // knocked-back state can explain why the second one fires nothing.
        group().FrameCounter = 1000;
        Hit(0, kLeft);
        ASSERT_EQ(Shots().size(), 1u);
        EXPECT_TRUE(Near(Shots()[0]->Angle, 0.0f));
        EXPECT_EQ(eshot::AimKind::Get(Shots()[0]->BitsA), 11u);
        EXPECT_EQ(eshot::Ailment::Get(Shots()[0]->BitsC), 10u);
        EXPECT_EQ(eshot::AilmentRate::Get(Shots()[0]->BitsD), rate);
        group().FrameCounter = 2000;
        Hit(0, kLeft); // still knocked back
        EXPECT_EQ(Shots().size(), 1u);
    }
}

// Frames 200 and 400 are refused because they are less than 301 frames after the counter at 100,
// and 401 fires. The refused tries do not restart the gap: 701 is 300 after 401 and is refused,
// while 702 fires.
TEST_F(KindReactionTest, Kind180CountersAtMostOncePer301Frames)
{
    One(180);
    const struct {
        std::uint32_t frame;
        bool fires;
    } steps[] = {{100, true}, {200, false}, {400, false}, {401, true}, {701, false}, {702, true}};
    std::size_t fired = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        group().FrameCounter = s.frame;
        HitStanding(0, kDown);
        fired += s.fires;
        EXPECT_EQ(Shots().size(), fired);
    }
    EXPECT_EQ(eshot::ChildCount::Get(Shots()[0]->BitsB), 6u);
}

// Fifteen hits 17 frames apart span 14 × 17 = 238 frames, inside 250; at 18 apart they span 252
// and miss. Even thirty such hits never fit fifteen into one window, and fourteen hits never fill
// it whatever their spacing.
TEST_F(KindReactionTest, Kind182FillsItsWindowWith15KnockbacksWithin250Frames)
{
    const struct {
        int hits;
        std::uint32_t framesApart;
        bool filled;
    } cases[] = {{14, 10, false}, {15, 10, true}, {15, 17, true}, {15, 18, false}, {30, 18, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hits << " hits " << c.framesApart << " apart");
        One(182);
        for (int i = 0; i < c.hits; ++i) {
            group().FrameCounter = 500 + i * c.framesApart;
            HitStanding(0, kDown);
        }
        EXPECT_EQ((rec().FlagsG & FLAGS_G_HIT_WINDOW_FILLED) != 0, c.filled);
    }
    // Its first movement clears the flag; another movement does not.
    rec().FlagsG |= FLAGS_G_HIT_WINDOW_FILLED;
    // The last argument is the movement index: index 1 leaves the flag set and index 0 clears it.
    OnEnemyKindMoveStart(group(), 0, 1);
    EXPECT_NE(rec().FlagsG & FLAGS_G_HIT_WINDOW_FILLED, 0u);
    OnEnemyKindMoveStart(group(), 0, 0);
    EXPECT_EQ(rec().FlagsG & FLAGS_G_HIT_WINDOW_FILLED, 0u);
}

// Ten hits from members 2, 0 and 1: only the first eight land in KindBytes, and the count in
// FlagsF bits 4–7 stops at 8.
TEST_F(KindReactionTest, Kind153RecordsTheFirstEightHitters)
{
    One(153);
    const int hitters[10] = {2, 0, 1, 1, 2, 0, 0, 2, 1, 1};
    for (int member : hitters)
        HitStanding(0, kDown, member);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rec().KindBytes[i], hitters[i]) << i;
    EXPECT_EQ(GetBits(rec().FlagsF, 4, 4), 8u);
}

TEST_F(KindReactionTest, Kind120StepsItsPhaseOnStrongHitsAndSometimesOnLightOnes)
{
    // A strong hit always moves the phase on by one or two, and stops the walk.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SeedGameRandom(seed);
        One(120);
        const int before = KindField(rec(), FLAGS_E_KIND_PHASE);
        rec().FlagsA |= FLAGS_A_MOVE_RUNNING;
        Hit(0, kDown, 0, 1);
        const int after = KindField(rec(), FLAGS_E_KIND_PHASE);
        // The phase stays within 0–2 and always changes, and the strong hit also stops a running
        // walk.
        EXPECT_LT(after, 3);
        EXPECT_NE(after, before);
        EXPECT_EQ(rec().FlagsA & FLAGS_A_MOVE_RUNNING, 0u);
    }
    // Light hits: some seeds move it on, others not; never during the walks' fixed steps.
    int moved = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedGameRandom(seed);
        One(120);
        const int before = KindField(rec(), FLAGS_E_KIND_PHASE);
        HitStanding(0, kDown);
        moved += KindField(rec(), FLAGS_E_KIND_PHASE) != before;
    }
    // Across forty seeds a light hit must sometimes move the phase and sometimes not.
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 40);
    const struct {
        int type, step;
        bool guarded;
    } walks[] = {{26, 1, true}, {26, 3, true}, {27, 0, true}, {27, 2, true}, {26, 0, false}, {27, 1, false}};
    for (const auto& w : walks) {
        SCOPED_TRACE(testing::Message() << "type " << w.type << " step " << w.step);
        bool everMoved = false;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            SeedGameRandom(seed);
            One(120);
            const int before = KindField(rec(), FLAGS_E_KIND_PHASE);
            rec().FlagsA |= FLAGS_A_MOVE_RUNNING;
            rec().MoveType = static_cast<std::uint16_t>(w.type);
            // The walk's step sits in two bits from bit 21 of FlagsC. Steps 1 and 3 of type 26 and
            // steps 0 and 2 of type 27 block every light-hit phase change, while the other steps
            // allow some.
            SetBits(rec().FlagsC, 21, 2, static_cast<std::uint32_t>(w.step));
            Hit(0, kDown);
            everMoved |= KindField(rec(), FLAGS_E_KIND_PHASE) != before;
        }
        EXPECT_EQ(everMoved, !w.guarded);
    }
}

} // namespace
} // namespace enemytest
