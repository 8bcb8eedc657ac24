// The volleys of a shot action: their countdown and cost, the repetitions
// and shot numbering, where each action type spawns its shots, how shots
// from the edges and corners turn into the field, the angle modes and the
// random headings in front of an enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "enemies/EnemyVolleys.h"
#include "enemies/ShotHeadingRules.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/ShotSpawn.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

// Tolerance for heading and position comparisons where float rounding enters.
constexpr float kVolleyEps = 1e-4f;

struct Shot {
    float x, y, angle;
    int age;
};

class EnemyVolleyTest : public EnemyActTest {
protected:
    // Walks the shot list from ShotHead along Next. The tests read the result in list order as the
    // order the shots were spawned.
    std::vector<Shot> Shots()
    {
        std::vector<Shot> all;
        for (EnemyShotNode* n = shots().ShotHead; n != nullptr; n = n->Next)
            all.push_back({n->X, n->Y, n->Angle, n->Age});
        return all;
    }
    // The enemy at (300, 200) (32 × 32, centre (316, 216)) with `a` as its
    // only action, running with `volleys` volleys left and `pattern` resolved.
    void Ready(const EnemyActionDef& a, int volleys, int pattern, int facing = 3)
    {
        OneEnemy([&](EnemyKind& k) { k.actions = {a}; });
        // The record keeps its own action type, remaining volleys and volley index, which
        // FireActionVolley reads instead of the kind's action.
        rec().ActionType = static_cast<std::uint16_t>(a.ActionType);
        rec().RepeatsLeft = static_cast<std::uint16_t>(volleys);
        rec().VolleyIndex = 0;
        // The pattern goes in a 7-bit field of FlagsD and the facing in 2 bits of FlagsA; later
        // tests pass facings 0 to 3.
        SetBits(rec().FlagsD, FLAGS_D_AIM_MODE, 7, static_cast<std::uint32_t>(pattern));
        // The target mode stored beside it (nearest member) has no say in the pattern.
        SetBits(rec().FlagsD, FLAGS_D_TARGET_MODE, 5, 1);
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
    }
    // Builds an action of the given type that fires count shots per volley, spread over slots ring
    // or line positions.
    static EnemyActionDef Volley(int type, int count, int slots)
    {
        EnemyActionDef a = Act(type);
        a.ShotsPerVolley = count;
        a.ShotSlots = slots;
        return a;
    }
    // Fires one volley for the enemy in slot 0 directly, without running frames, so the countdown
    // and cost can be checked call by call.
    void Fire() { FireActionVolley(group(), 0); }
    void KnockOut(int m) { KnockedOut::Set(parts->party.members[m].state, 1); }
    // The only action starts at once and is never chosen again.
    void OneAction(const EnemyActionDef& action)
    {
        // Weight 0 and MaxUses 1 keep the action from being picked again once it has run.
        OneEnemy([&](EnemyKind& k) {
            k.actions = {action};
            k.actions[0].Weight = 0;
            k.actions[0].MaxUses = 1;
        });
    }
};

TEST_F(EnemyVolleyTest, VolleysFireOnTheirFramesAndTheLastMarksTheAttackDone)
{
    EnemyActionDef a = Volley(1, 2, 2);
    a.Repeats = 3;
    a.RepeatPeriod = 1;
    a.Length = 10;
    OneAction(a);
    // Three volleys of two shots, one per frame: the count grows 2, 4, 6 and stays at 6. The
    // attack-done flag is set from the frame of the third volley on.
    const int expected[5] = {2, 4, 6, 6, 6};
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        EXPECT_EQ(shots().CountEnemyShots(), expected[frame]) << frame;
        EXPECT_EQ((rec().FlagsC & FLAGS_C_ATTACK_DONE) != 0, frame >= 2) << frame;
    }
    EXPECT_EQ(rec().RepeatsLeft, 0);
    EXPECT_EQ(rec().VolleyIndex, 3);
}

TEST_F(EnemyVolleyTest, EveryVolleyPaysTheStockAndARefusedOneStillCountsDown)
{
    EnemyActionDef a = Volley(1, 1, 1);
    a.GaugeMember = 2;
    a.GaugeLimit = 10;
    parts->party.stockMax[2] = 50;
    parts->party.stock[2] = 25;
    // Two paid volleys take the stock from 25 to 5, 10 each, the action's GaugeLimit.
    Ready(a, 3, 0);
    Fire();
    Fire();
    EXPECT_EQ(shots().CountEnemyShots(), 2);
    EXPECT_EQ(parts->party.stock[2], 5);
    // 5 left is less than the cost of 10, so this volley fires nothing and takes nothing. It still
    // uses up the last volley and marks the attack done.
    Fire();
    EXPECT_EQ(shots().CountEnemyShots(), 2) << "the third cannot be paid";
    EXPECT_EQ(rec().RepeatsLeft, 0);
    EXPECT_TRUE(rec().FlagsC & FLAGS_C_ATTACK_DONE);
    EXPECT_EQ(parts->party.stock[2], 5);
    Fire();
    EXPECT_EQ(shots().CountEnemyShots(), 2) << "no volleys left";
}

TEST_F(EnemyVolleyTest, ContinueIndexNumbersTheNextVolleysShotsOnAndRepetitionsStartLater)
{
    struct Case {
        bool continueIndex, singleShot;
        int repeats, volleys;
        std::vector<int> numbers; // the ring slot of each shot, in order
        std::vector<int> ages;
    };
    // A shot in ring slot s of 8 gets heading s / 8 · 2π − π; slot 4, for example, gives 0. With
    // ContinueIndex the second volley or repetition goes on with slots 4 to 7, and without it
    // starts again at 0. The repetition's ages, −7, are 12 lower than 5, matching RepeatPeriod 12.
    const Case cases[] = {
        {true, false, 1, 2, {0, 1, 2, 3, 4, 5, 6, 7}, {5, 5, 5, 5, 5, 5, 5, 5}},
        {false, false, 1, 2, {0, 1, 2, 3, 0, 1, 2, 3}, {5, 5, 5, 5, 5, 5, 5, 5}},
        {true, true, 2, 1, {0, 1, 2, 3, 4, 5, 6, 7}, {5, 5, 5, 5, -7, -7, -7, -7}},
        {false, true, 2, 1, {0, 1, 2, 3, 0, 1, 2, 3}, {5, 5, 5, 5, -7, -7, -7, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "continue " << c.continueIndex << " single " << c.singleShot);
        EnemyActionDef a = Volley(1, 4, 8);
        a.ContinueIndex = c.continueIndex;
        a.SingleShot = c.singleShot;
        a.Repeats = c.repeats;
        a.RepeatPeriod = 12;
        a.TestKind = 5;
        // Pattern 12 is the one that spreads the shots over the ring slots by their number.
        Ready(a, c.volleys, 12);
        for (int v = 0; v < c.volleys; ++v)
            Fire();
        const std::vector<Shot> fired = Shots();
        ASSERT_EQ(fired.size(), c.numbers.size());
        for (std::size_t s = 0; s < fired.size(); ++s) {
            EXPECT_NEAR(fired[s].angle, c.numbers[s] / 8.0f * 2 * kPi - kPi, kVolleyEps) << s;
            EXPECT_EQ(fired[s].age, c.ages[s]) << s;
        }
    }
}

// Each spawn point is a centre less 8 on both axes. The enemy's centre (316, 216) gives (308,
// 208), and member 0's centre (116, 416) gives (108, 408) for type 16. A line volley splits its
// span into slots + 1 parts: three slots over 640 give 160 · (k + 1) − 8, that is 152, 312 and
// 472. Rows over the height give 100 · (k + 1) + 72, that is 172, 272 and 372.
TEST_F(EnemyVolleyTest, EachActionTypeSpawnsItsShotsAtItsPlace)
{
    // Members' centres (116, 416), (316, 436), (516, 416); the enemy's (316, 216).
    struct Case {
        int type, count, slots, pattern;
        std::vector<ShotPoint> points;
    };
    const float top = SHOT_EDGE_TOP_Y;
    const float bottom = SHOT_EDGE_BOTTOM_Y;
    const float left = SHOT_EDGE_LEFT_X;
    const float right = SHOT_EDGE_RIGHT_X;
    // With more shots than slots the slots repeat in turn. Type 10 sends its fifth shot to the
    // first corner again, and type 15 alternates top and bottom. Types 44 and 2 leave their shots
    // at (−640, −480).
    const Case cases[] = {
        {1, 2, 2, 12, {{308, 208}, {308, 208}}},
        {21, 1, 1, 0, {{308, 208}}},
        {38, 1, 1, 0, {{308, 208}}},
        {3, 2, 2, 12, {{308, 192}, {308, 224}}}, // the rim: up, then down
        {5, 1, 1, 0, {{312, 272}}},
        {14, 1, 1, 0, {{312, 64}}},
        {16, 1, 1, 0, {{108, 408}}},
        {7, 3, 3, 0, {{152, top}, {312, top}, {472, top}}},
        {47, 3, 3, 0, {{152, bottom}, {312, bottom}, {472, bottom}}},
        {35, 3, 3, 0, {{left, 172}, {left, 272}, {left, 372}}},
        {40, 3, 3, 0, {{left, 172}, {right, 272}, {left, 372}}},
        {10, 5, 4, 0, {{left, top}, {right, top}, {left, bottom}, {right, bottom}, {left, top}}},
        {42,
         8,
         8,
         0,
         {{left, top},
          {left, top},
          {right, top},
          {right, top},
          {left, bottom},
          {left, bottom},
          {right, bottom},
          {right, bottom}}},
        {42, 3, 3, 0, {{left, top}, {right, top}, {left, bottom}}}, // fewer than four slots: one a corner
        {15, 4, 2, 0, {{312, top}, {312, bottom}, {312, top}, {312, bottom}}},
        {46, 6, 6, 0, {{312, top}, {312, bottom}, {left, 272}, {right, 272}, {left, top}, {right, top}}},
        {11, 4, 4, 0, {{308, top}, {308, bottom}, {left, 428}, {right, 428}}}, // member 1 (below)
        {45, 4, 4, 0, {{308, top}, {308, bottom}, {left, 208}, {right, 208}}},
        {34, 2, 2, 0, {{108, top}, {108, top}}},
        {32, 1, 1, 0, {{308, 224}}},
        {44, 2, 2, 0, {{-640, -480}, {-640, -480}}}, // no spawn rule
        {2, 1, 1, 0, {{-640, -480}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " count " << c.count);
        Ready(Volley(c.type, c.count, c.slots), 1, c.pattern);
        // Sets the action's member to 1, the one type 11 centres its shots on.
        SetBits(rec().FlagsB, FLAGS_B_ACTION_MEMBER, 2, 1);
        Fire();
        const std::vector<Shot> fired = Shots();
        ASSERT_EQ(fired.size(), c.points.size());
        for (std::size_t s = 0; s < fired.size(); ++s) {
            EXPECT_FLOAT_EQ(fired[s].x, c.points[s].x) << s;
            EXPECT_FLOAT_EQ(fired[s].y, c.points[s].y) << s;
        }
    }
}

// The shots of the column and row volleys take their columns (rows) in the
// order the action's Param names: 0 in turn, 1 from the far end, 2 from
// both ends alternately, 3 the same from the far end. Taking the order from
// the Param (bits 0-3) is the game's own choice of where the order comes from.
TEST_F(EnemyVolleyTest, TheGamesOwnChoiceColumnsAndRowsFollowTheOrderTheParamNames)
{
    struct Row {
        int type, param;
        int columns[4];
    };
    const Row rows[] = {
        {7, 0, {0, 1, 2, 3}},  {7, 1, {3, 2, 1, 0}},  {7, 2, {0, 3, 1, 2}},  {7, 3, {2, 1, 3, 0}},
        {47, 1, {3, 2, 1, 0}}, {35, 2, {0, 3, 1, 2}}, {40, 1, {3, 2, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " param " << row.param);
        EnemyActionDef a = Volley(row.type, 4, 4);
        a.Param = row.param;
        Ready(a, 1, 0);
        Fire();
        const std::vector<Shot> fired = Shots();
        ASSERT_EQ(fired.size(), 4u);
        const bool rowsOfTheHeight = row.type == 35 || row.type == 40;
        for (int k = 0; k < 4; ++k) {
            // With four slots the span splits into five parts. Column 0 is at 128 − 8 = 120, and
            // row 0 at 80 + 80 − 8 = 152, rows starting at y 80.
            const float place = rowsOfTheHeight ? 400.0f / 5.0f * (row.columns[k] + 1) + 80.0f - 8.0f
                                                : 640.0f / 5.0f * (row.columns[k] + 1) - 8.0f;
            EXPECT_FLOAT_EQ(rowsOfTheHeight ? fired[k].y : fired[k].x, place) << k;
        }
    }
}

// With Param 4 a volley starts its shots at a random slot, the same for each
// repetition of the volley, so that all its shots fit the slots.
TEST_F(EnemyVolleyTest, ParamFourStartsTheVolleyAtOneRandomSlot)
{
    std::set<float> firsts;
    for (std::uint32_t n = 1; n <= 40; ++n) {
        const std::uint32_t seed = n * 2654435761u;
        SCOPED_TRACE(seed);
        EnemyActionDef a = Volley(7, 3, 8);
        a.Param = 4;
        a.SingleShot = 1;
        a.Repeats = 2;
        Ready(a, 1, 0);
        SeedGameRandom(seed);
        Fire();
        const std::vector<Shot> fired = Shots();
        ASSERT_EQ(fired.size(), 6u);
        const float step = 640.0f / 9.0f;
        const float first = fired[0].x;
        // The eight slots sit at a ninth of the width apart. The start may be no later than step ·
        // 5 − 8, and every shot, the repetition's three included, is one step from the last in the
        // same three places.
        EXPECT_LE(first, step * 5.0f - 8.0f + kVolleyEps) << "the last shot still has a slot";
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(fired[k].x, first + step * (k % 3), 1e-3f) << k;
        firsts.insert(first);
    }
    // Across the forty seeds the start must vary, so the slot is really drawn.
    EXPECT_GT(firsts.size(), 1u);
}

TEST_F(EnemyVolleyTest, RandomPlacesLieOnTheirLinesInsideTheField)
{
    struct Case {
        int type;
        std::function<bool(const Shot&, int)> onLine;
    };
    // A random place on a horizontal line is a whole number in [0, 624); on a vertical line, a
    // whole number in [80, 464).
    auto alongX = [](const Shot& s) { return s.x >= 0 && s.x < 624 && s.x == std::floor(s.x); };
    auto alongY = [](const Shot& s) { return s.y >= 80 && s.y < 464 && s.y == std::floor(s.y); };
    // Type 6 alternates left (−16) and right (640) by shot parity. Type 31 keeps to the left line,
    // type 8 to the top (y 64) and type 41 to the bottom (y 480). Type 9 cycles top, bottom, left,
    // right.
    const Case cases[] = {
        {6, [&](const Shot& s, int k) { return s.x == (k % 2 == 0 ? -16.0f : 640.0f) && alongY(s); }},
        {31, [&](const Shot& s, int) { return s.x == -16.0f && alongY(s); }},
        {8, [&](const Shot& s, int) { return s.y == 64.0f && alongX(s); }},
        {41, [&](const Shot& s, int) { return s.y == 480.0f && alongX(s); }},
        {9,
         [&](const Shot& s, int k) {
             const bool lines[4] = {s.y == 64.0f && alongX(s), s.y == 480.0f && alongX(s), s.x == -16.0f && alongY(s),
                                    s.x == 640.0f && alongY(s)};
             return lines[k % 4];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        for (std::uint32_t seed : {1u, 77u, 4096u}) {
            SeedGameRandom(seed);
            Ready(Volley(c.type, 8, 8), 1, 0);
            Fire();
            const std::vector<Shot> fired = Shots();
            ASSERT_EQ(fired.size(), 8u);
            for (int k = 0; k < 8; ++k)
                EXPECT_TRUE(c.onLine(fired[k], k)) << "shot " << k << " at " << fired[k].x << ", " << fired[k].y;
        }
    }
}

TEST_F(EnemyVolleyTest, CornerShotsOfPattern39CrossTheFieldDiagonally)
{
    Ready(Volley(10, 4, 4), 1, 39);
    Fire();
    const std::vector<Shot> fired = Shots();
    ASSERT_EQ(fired.size(), 4u);
    const float b = 1.0040007f;
    const float expected[4] = {b, -b, kPi - b, b - kPi};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(fired[k].angle, expected[k], kVolleyEps) << k;
        // Heading into the field: towards its centre's side on both axes.
        const float cx = fired[k].x + 8 - 320;
        const float cy = fired[k].y + 8 - 280;
        EXPECT_LT(std::sin(fired[k].angle) * cx, 0.0f) << k;
        EXPECT_LT(std::cos(fired[k].angle) * cy, 0.0f) << k;
    }
}

TEST_F(EnemyVolleyTest, ShotsAroundAPartnerAndAZeroSlotCountCountsAsOne)
{
    struct Case {
        int radiusIndex;
        float radius;
    };
    // The partner in slot 1: centre (116, 166), its shot position (108, 158).
    for (const Case& c : {Case{0, 32}, Case{1, 96}, Case{2, 20}, Case{9, 32}}) {
        // ShotChildCount picks the ring radius: index 0 gives 32, 1 gives 96, 2 gives 20, and 9
        // gives 32 again. Shots sit 16 + radius from the partner's shot position. With index 1,
        // for example, the upper shot is at y 158 − 112 = 46.
        SCOPED_TRACE(c.radiusIndex);
        EnemyActionDef a = Volley(33, 4, 4);
        a.ShotChildCount = c.radiusIndex;
        Ready(a, 1, 12);
        AddEnemy(1, 100, 150);
        // The partner's slot is the 4-bit field at bit 17 of FlagsD.
        SetBits(rec().FlagsD, 17, 4, 1);
        Fire();
        const std::vector<Shot> fired = Shots();
        ASSERT_EQ(fired.size(), 4u);
        const float r = 16 + c.radius;
        EXPECT_NEAR(fired[0].y, 158 - r, kVolleyEps) << "up";
        EXPECT_NEAR(fired[1].x, 108 - r, kVolleyEps) << "left";
        EXPECT_NEAR(fired[2].y, 158 + r, kVolleyEps) << "down";
        EXPECT_NEAR(fired[3].x, 108 + r, kVolleyEps) << "right";
    }
    // Slot 0 is a partner like any other: the enemy in slot 1 rings it.
    {
        Ready(Volley(33, 4, 4), 1, 12);
        SetBits(rec().FlagsD, 17, 4, 0);
        AddEnemy(1, 300, 200);
        // The firing enemy's record is copied to slot 1, so slot 0 can hold the partner.
        group().Records[1] = rec();
        AddEnemy(0, 100, 150);
        FireActionVolley(group(), 1);
        const std::vector<Shot> fired = Shots();
        ASSERT_EQ(fired.size(), 4u);
        // 48 = 16 + 32, the radius of index 0.
        for (const Shot& f : fired)
            EXPECT_NEAR(std::hypot(f.x - 108, f.y - 158), 48, 1e-3) << "around slot 0's shot position";
    }
    Ready(Volley(33, 4, 4), 1, 12);
    // Read as a signed 4-bit value, 0xC is −4, no enemy slot, so the shots stay at −640.
    SetBits(rec().FlagsD, 17, 4, 0xC); // slot -4: no partner
    shots().ClearEnemyShots();
    rec().RepeatsLeft = 1;
    Fire();
    ASSERT_EQ(shots().CountEnemyShots(), 4);
    EXPECT_EQ(shots().ShotHead->X, -640.0f);

    // The loader refuses a slot count of 0; a private copy can still hold one.
    EnemyActionDef zero = Volley(1, 3, 1);
    // The volley reads the record's ActionCopy, so the copy's slot count of 0 is used.
    zero.PrivateCopy = 1;
    Ready(zero, 1, 12);
    rec().ActionCopy = zero;
    rec().ActionCopy.ShotSlots = 0;
    Fire();
    ASSERT_EQ(shots().CountEnemyShots(), 3);
    // A slot count of 0 counts as 1. Each shot then has ring slot 0, and its heading is 0 / 1 · 2π
    // − π = −π.
    for (const Shot& s : Shots())
        EXPECT_NEAR(s.angle, -kPi, kVolleyEps);
}

TEST_F(EnemyVolleyTest, SpawnedShotsTurnByPatternAndEdge)
{
    // Members' centres (116, 416), (316, 436), (516, 416).
    struct Case {
        int pattern, param;
        float x, y;
        int m;
        float heading;
    };
    // Each case gives pattern, Param, spawn point, member index and expected heading. Pattern 36
    // with Param 90 heads straight in from each edge, and Param 450 turns the same way as 90.
    // Pattern 12 keeps the given heading of 0.25.
    const Case cases[] = {
        {36, 90, -16, 200, 0, kPi / 2},     {36, 90, 300, 64, 0, 0.0f},         {36, 90, 640, 200, 0, -kPi / 2},
        {36, 90, 300, 480, 0, -kPi},        {36, 450, -16, 200, 0, kPi / 2},    {36, 135, 640, 200, 0, -kPi / 4},
        {38, 0, -16, 64, 0, kPi / 2},       {38, 0, 300, 480, 0, -kPi},         {40, 30, 640, 64, 0, -kPi / 6},
        {40, 30, -16, 480, 0, 5 * kPi / 6}, {41, 0, 640, 480, 0, -3 * kPi / 4}, {43, 0, -16, 100, 0, kPi / 2},
        {43, 0, 640, 100, 0, -kPi / 2},     {43, 0, 300, 64, 0, 0.0f},          {45, 0, 300, 480, 0, -kPi},
        {46, 0, 312, 64, 0, 0.0f},          {46, 0, 312, 272, 0, 0.0f},         {46, 0, -16, 272, 0, kPi / 2},
        {54, 0, 108, 200, 3, 0.0f},         {54, 0, 108, 408, 3, -kPi / 2},     {69, 0, 308, 200, 4, 0.0f},
        {54, 0, 508, 200, -1, 0.0f},        {12, 0, 300, 64, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " at " << c.x << ", " << c.y);
        EnemyActionDef a = Volley(1, 1, 1);
        a.Param = c.param;
        Ready(a, 1, c.pattern, 0);
        // Member 0 is knocked out in every case before the heading is taken.
        KnockOut(0);
        const float heading =
            AdjustSpawnedShotHeading(group(), 0, c.pattern == 12 ? 0.25f : 0.0f, c.pattern, c.x, c.y, c.m);
        EXPECT_NEAR(heading, c.heading, kVolleyEps);
    }
}

TEST_F(EnemyVolleyTest, ConesOfPatterns38And41StayInsideTheirWidth)
{
    EnemyActionDef a = Volley(1, 1, 1);
    // A Param of 60 makes a 60-degree cone. Pattern 38 on the top line stays within ±π/6 of
    // straight down, and pattern 41 at the top-left corner within ±π/6 of π/4.
    a.Param = 60;
    Ready(a, 1, 38);
    SeedGameRandom(12);
    for (int draw = 0; draw < 100; ++draw) {
        const float in = AdjustSpawnedShotHeading(group(), 0, 0.0f, 38, 300, 64, 0);
        EXPECT_GE(in, -kPi / 6 - kVolleyEps);
        EXPECT_LT(in, kPi / 6 + kVolleyEps);
        const float corner = AdjustSpawnedShotHeading(group(), 0, 0.0f, 41, -16, 64, 0);
        EXPECT_GE(corner, kPi / 4 - kPi / 6 - kVolleyEps);
        EXPECT_LT(corner, kPi / 4 + kPi / 6 + kVolleyEps);
    }
}

// A cone is as wide as `Param` says, all nine bits of it: past a full turn
// it overlaps itself rather than starting again from nothing. Pattern 38
// draws ((180 - D) / 2 + rand * D / 32768) degrees into the field (on the
// top line, less a quarter turn), pattern 41 ((90 - D) / 2 + rand * D / 32768)
// degrees from the top-left corner; the table holds those degrees for the
// lowest and the highest draw.
TEST_F(EnemyVolleyTest, TheConesOfAFullTurn)
{
    struct Case {
        int param;
        int lowest38, highest38;
        int lowest41, highest41;
    };
    // For Param 360 the lowest draw gives (180 − 360) / 2 = −90 degrees. The highest gives −90 +
    // 32767 · 360 / 32768, about 269.99, kept as 269. Param 511 is all nine bits set.
    const Case cases[] = {
        {0, 90, 90, 45, 45},         {1, 89, 89, 44, 44},        {359, -89, 269, -134, 224},
        {360, -90, 269, -135, 224},  {361, -90, 270, -135, 225}, {450, -135, 314, -180, 269},
        {511, -165, 345, -210, 300},
    };
    const float degree = 0.017453292f;
    // The gap between two headings, taken the short way round.
    auto gap = [](float a, float b) { return std::fabs(WrapHeading(a - b)); };
    for (const Case& c : cases) {
        EnemyActionDef a = Volley(1, 1, 1);
        a.Param = c.param;
        Ready(a, 1, 38);
        struct Draw {
            int value, degrees38, degrees41;
        };
        for (const Draw d : {Draw{0, c.lowest38, c.lowest41}, Draw{32767, c.highest38, c.highest41}}) {
            SCOPED_TRACE(testing::Message() << "Param " << c.param << ", draw " << d.value);
            // Reseeding before each call gives patterns 38 and 41 the same draw.
            SeedGameRandom(SeedDrawing(0, d.value));
            const float in = AdjustSpawnedShotHeading(group(), 0, 0.0f, 38, 300, SHOT_EDGE_TOP_Y, 0);
            EXPECT_LT(gap(in, static_cast<float>(d.degrees38) * degree - kPi / 2), kVolleyEps) << in;
            SeedGameRandom(SeedDrawing(0, d.value));
            const float corner = AdjustSpawnedShotHeading(group(), 0, 0.0f, 41, SHOT_EDGE_LEFT_X, SHOT_EDGE_TOP_Y, 0);
            EXPECT_LT(gap(corner, static_cast<float>(d.degrees41) * degree), kVolleyEps) << corner;
        }
    }
}

TEST_F(EnemyVolleyTest, EdgeMirrorLeavesAStraightInHeadingAlone)
{
    struct Case {
        float x, y, heading;
        bool mirrored;
        float result;
    };
    // A heading that already points into the field is kept and the call returns false. One
    // pointing out is changed, returns true, and stays in [−π, π).
    const Case cases[] = {
        {-16, 200, kPi / 2, false, kPi / 2},   {-16, 200, -kPi / 4, true, -3 * kPi / 4},
        {300, 64, 0.0f, false, 0.0f},          {300, 64, 3 * kPi / 4, true, -3 * kPi / 4},
        {640, 200, -kPi / 2, false, -kPi / 2}, {640, 200, kPi / 4, true, 3 * kPi / 4},
        {300, 480, -kPi, false, -kPi},         {300, 480, kPi / 3, true, -kPi / 3},
        {-16, 64, 0.0f, true, -kPi},         // the left line is tested first
        {100, 300, kPi / 2, true, -kPi / 2}, // off every line counts as the bottom one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " heading " << c.heading);
        float heading = c.heading;
        EXPECT_EQ(MirrorEdgeShotHeading(heading, c.x, c.y), c.mirrored);
        EXPECT_NEAR(heading, c.result, kVolleyEps);
        EXPECT_GE(heading, -kPi);
        EXPECT_LT(heading, kPi);
    }
}

TEST_F(EnemyVolleyTest, AngleModesMirrorByAxisAndFacing)
{
    struct Case {
        int mode, facing;
        float heading, result;
    };
    // Mode 1 turns h into π − h: π/4 becomes 3π/4, and 0 becomes π, wrapped to −π. Mode 2 negates,
    // mode 3 does both, and modes 0 and 6 keep the heading. Mode 4 acts like mode 2 for facings 0
    // and 2 and like mode 1 for 1 and 3. Mode 5 acts like mode 1 for facing 0 and like mode 2 for
    // facing 3.
    const Case cases[] = {
        {1, 0, kPi / 4, 3 * kPi / 4}, {1, 0, -kPi / 4, -3 * kPi / 4},
        {1, 0, 0.0f, -kPi},           {2, 0, kPi / 4, -kPi / 4},
        {2, 0, -kPi, -kPi},           {3, 0, kPi / 4, -3 * kPi / 4},
        {4, 0, kPi / 4, -kPi / 4},    {4, 2, kPi / 4, -kPi / 4},
        {4, 1, kPi / 4, 3 * kPi / 4}, {4, 3, kPi / 4, 3 * kPi / 4},
        {5, 0, kPi / 4, 3 * kPi / 4}, {5, 3, kPi / 4, -kPi / 4},
        {6, 0, kPi / 4, kPi / 4},     {0, 0, kPi / 4, kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " facing " << c.facing << " heading " << c.heading);
        Ready(Volley(1, 1, 1), 1, 0, c.facing);
        EXPECT_NEAR(MirrorHeading(group(), 0, c.heading, c.mode), c.result, kVolleyEps);
    }
    // The shot step mirrors the given angle before it makes the shot and its extra shots.
    EnemyActionDef a = Volley(1, 1, 1);
    // With AngleMode 2 and a back shot, the first shot leaves at −π/2 and the back shot at the
    // opposite heading, π/2.
    a.AngleMode = 2;
    a.BackShot = 1;
    Ready(a, 1, 0, 2);
    Fire();
    const std::vector<Shot> fired = Shots();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0].angle, -kPi / 2, kVolleyEps);
    EXPECT_NEAR(fired[1].angle, kPi / 2, kVolleyEps);
}

TEST_F(EnemyVolleyTest, RandomFrontHeadingsStayInFrontOfTheEnemy)
{
    for (int facing = 0; facing < 4; ++facing) {
        SCOPED_TRACE(facing);
        Ready(Volley(1, 1, 1), 1, 0, facing);
        const float front = GetDirectionAngle(facing);
        SeedGameRandom(static_cast<std::uint32_t>(31 + facing));
        float least90 = kPi, most90 = -kPi, least180 = kPi, most180 = -kPi;
        for (int draw = 0; draw < 400; ++draw) {
            const float h90 = RandomHeadingInFront90(group(), 0);
            const float h180 = RandomHeadingInFront180(group(), 0);
            for (float h : {h90, h180}) {
                ASSERT_GE(h, -kPi);
                ASSERT_LT(h, kPi);
            }
            // std::remainder puts the offset from the facing's heading in [−π, π], so facings near
            // the wrap compare correctly.
            const float off90 = std::remainder(h90 - front, 2 * kPi);
            const float off180 = std::remainder(h180 - front, 2 * kPi);
            least90 = std::min(least90, off90);
            most90 = std::max(most90, off90);
            least180 = std::min(least180, off180);
            most180 = std::max(most180, off180);
            EXPECT_GT(off90, -kPi / 4) << "strictly inside the quarter";
            EXPECT_LT(off90, kPi / 4);
            EXPECT_GE(off180, -kPi / 2 - kVolleyEps) << "inside the half-plane";
            EXPECT_LT(off180, kPi / 2);
            // 512 steps of a 1024th of a turn each from the half-plane's edge.
            const float steps = (off180 + kPi / 2) * 512.0f / kPi;
            // The half-plane heading lies on steps of π/512 from its edge: an offset of 0 is step
            // 256.
            EXPECT_NEAR(steps, std::round(steps), 1e-2f);
        }
        // After 400 draws the extremes must pass ±π/5 and ±2π/5, so the draws cover the whole
        // range and not just its middle.
        EXPECT_LT(least90, -kPi / 5) << "the whole quarter is reached";
        EXPECT_GT(most90, kPi / 5);
        EXPECT_LT(least180, -2 * kPi / 5) << "the whole half-plane is reached";
        EXPECT_GT(most180, 2 * kPi / 5);
    }
}

} // namespace
} // namespace enemytest
