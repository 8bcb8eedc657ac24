// The headings of the shot patterns, the fans with their jitter, and the
// patterns an action resolves into an aim at one member as it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "enemies/ShotMemberChoices.h"
#include "enemies/ShotPatternAngles.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

constexpr float kHeadingEps = 1e-5f;

// Fixture with one enemy kind holding a single action, its AI type fixed at 19, placed at (320,
// 200) with facing 3; the helpers below all work on group slot 0.
class ShotPatternTest : public EnemyActTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, before OneEnemy replaces the enemy kind and PlaceEnemy writes
        // into the record.
        EnemyActTest::SetUp();
        OneEnemy([](EnemyKind& k) {
            k.actions = {Act(1)};
            k.def.AiType = 19; // always member 2
        });
        // Facing 3 is the default; the table below shows a single shot of a plain pattern heading
        // 0 at facing 3, -pi/2 at facing 0, -pi at facing 1 and pi/2 at facing 2.
        PlaceEnemy(320, 200, 3);
    }
    // The enemy's centre and facing, as the patterns read them.
    void PlaceEnemy(float cx, float cy, int facing)
    {
        rec().CenterX = cx;
        rec().CenterY = cy;
        // The facing is a 2-bit field of FlagsA, so only 0 to 3 can be stored.
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
    }
    // Member m's centre at (cx, cy).
    void PlaceMember(int m, float cx, float cy)
    {
        // The party keeps a member's position 16 units left of and above the centre the patterns
        // aim at, so the corner is stored here.
        parts->party.SetMemberPosX(m, cx - 16.0f);
        parts->party.SetMemberPosY(m, cy - 16.0f);
    }
    // KnockOut marks a member as out of the fight, which the aimed patterns answer by falling back
    // to the facing.
    void KnockOut(int m) { KnockedOut::Set(parts->party.members[m].state, 1); }
    // Cast sets the member's action state to ACTION_MAGIC, the state the caster-based patterns 3,
    // 4 and 5 look for.
    void Cast(int m) { ActionState::Set(parts->party.members[m].state, ACTION_MAGIC); }
    // Heading in radians of shot i out of n for the given pattern, in [-pi, pi).
    float Angle(int pattern, int i, int n) { return GetShotPatternAngle(group(), 0, pattern, i, n); }
    // Returns the pattern number ResolveShotPattern turns the given one into for slot 0.
    int Resolve(int pattern) { return ResolveShotPattern(group(), 0, pattern); }
    // Heading from the enemy's centre to a point, through the same AngleFromDelta the aimed
    // patterns are checked against.
    float To(float x, float y) { return AngleFromDelta(x - rec().CenterX, y - rec().CenterY); }
};

TEST_F(ShotPatternTest, FixedRingAndSideHeadingsByPatternFacingAndShot)
{
    struct Case {
        int pattern, facing, n;
        std::vector<float> headings; // for i = 0, 1, ...
    };
    // Rows trace the fixed spreads: pattern 12 steps a full turn from -pi by 2pi/n (n = 3 gives
    // -pi, -pi/3, pi/3), pattern 13 starts half a step later (-3pi/4 for n = 4), and pattern 26 at
    // facing 1 spreads a quarter turn edge to edge around -pi, so its edges -5pi/4 and -3pi/4 come
    // out as 3pi/4 and -3pi/4.
    const Case cases[] = {
        {0, 0, 1, {-kPi / 2}},
        {6, 1, 1, {-kPi}},
        {11, 2, 1, {kPi / 2}},
        {8, 3, 1, {0.0f}},
        {12, 3, 4, {-kPi, -kPi / 2, 0.0f, kPi / 2}},
        {12, 1, 3, {-kPi, -kPi / 3, kPi / 3}},
        {13, 3, 4, {-3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4}},
        {13, 3, 1, {0.0f}},
        {14, 3, 2, {-kPi / 2, kPi / 2}},
        {14, 0, 2, {-kPi, 0.0f}},
        {15, 2, 2, {kPi / 2, -kPi / 2}},
        {26, 2, 1, {0.0f}}, // one shot of an edge-to-edge fan goes straight down
        {26, 3, 3, {-kPi / 4, 0.0f, kPi / 4}},
        {26, 1, 2, {3 * kPi / 4, -3 * kPi / 4}},
        {27, 2, 1, {kPi / 2}}, // one shot of an inside fan goes along the facing
        {27, 1, 1, {-kPi}},
        {29, 1, 3, {kPi / 2, -kPi, -kPi / 2}},
        {29, 0, 1, {0.0f}},
        {30, 0, 1, {-kPi / 2}},
        {30, 3, 3, {-kPi / 4, 0.0f, kPi / 4}},
        {33, 0, 1, {0.0f}},
        {33, 3, 3, {-kPi / 8, 0.0f, kPi / 8}},
        {34, 3, 1, {0.0f}},
        {34, 1, 1, {-kPi}},
        {42, 0, 3, {-kPi / 4, 0.0f, kPi / 4}},
        {44, 0, 2, {-kPi / 4, 0.0f}},
        {55, 1, 2, {-kPi / 2, kPi / 2}},
        {56, 1, 2, {-kPi, 0.0f}},
        {67, 0, 4, {0.0f, -kPi / 8, -kPi / 4, -3 * kPi / 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " facing " << c.facing << " n " << c.n);
        PlaceEnemy(320, 200, c.facing);
        // Each row lists exactly n headings, so every slot of the fan is checked.
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            EXPECT_NEAR(Angle(c.pattern, static_cast<int>(i), c.n), c.headings[i], kHeadingEps) << "i " << i;
    }
}

TEST_F(ShotPatternTest, IndicesPastTheCountWrapAndPatterns43And45ShareEachHeadingByFour)
{
    // Patterns 43 and 45 hold each heading for four indices in a row: i / 4 picks the slot, so i =
    // 0..3 give -pi/4, 4..7 give 0 and 8..11 give pi/4 with n = 3, while with n = 2 the slot wraps
    // and 8..11 go back to -pi/4.
    for (int i = 0; i < 12; ++i) {
        const float expected[3] = {-kPi / 4, 0.0f, kPi / 4};
        EXPECT_NEAR(Angle(43, i, 3), expected[i / 4], kHeadingEps) << i;
        EXPECT_NEAR(Angle(45, i, 2), i / 4 % 2 == 0 ? -kPi / 4 : 0.0f, kHeadingEps) << i;
    }
    // Index 5 of 4 wraps to slot 1, which is -pi/2 for the full-turn pattern 12.
    EXPECT_NEAR(Angle(12, 5, 4), -kPi / 2, kHeadingEps);
    EXPECT_NEAR(Angle(12, 0, 0), -kPi, kHeadingEps) << "a count of 0 counts as 1";
    // A jittered fan counted past its end draws as its first slot does.
    SeedGameRandom(77);
    const float past = Angle(25, 4, 4);
    SeedGameRandom(77);
    EXPECT_EQ(past, Angle(25, 0, 4));
}

TEST_F(ShotPatternTest, ParamDegreesDirectionAndUnaimedPatterns)
{
    struct Case {
        int pattern, param;
        std::uint32_t kindDirection;
        float heading;
    };
    // Pattern 35 reads Param as degrees added to -pi, so 90 gives -pi/2 and 359 gives pi less one
    // degree (0.01745 rad); pattern 50 takes its heading from the direction field instead, 2
    // giving pi/2 and 1 giving -pi; the rest expect 0 whatever their param.
    const Case cases[] = {
        {35, 0, 0, -kPi},
        {35, 90, 0, -kPi / 2},
        {35, 450, 0, -kPi / 2}, // taken modulo 360
        {35, 359, 0, kPi - 0.017453292f},
        {50, 0, 2, kPi / 2},
        {50, 0, 1, -kPi},
        {2, 0, 0, 0.0f},
        {36, 90, 0, 0.0f},
        {41, 0, 0, 0.0f},
        {46, 0, 0, 0.0f},
        {54, 0, 0, 0.0f},
        {68, 0, 0, 0.0f},
        {69, 0, 0, 0.0f},
        {100, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " param " << c.param);
        OneEnemy([&](EnemyKind& k) {
            k.actions = {Act(1)};
            k.actions[0].Param = c.param;
        });
        PlaceEnemy(320, 200, 0);
        // Bits 13 and 14 of KindWord hold the direction pattern 50 reads; the facing stays 0
        // throughout, so only this field moves pattern 50's result.
        SetBits(rec().KindWord, 13, 2, c.kindDirection);
        const float heading = Angle(c.pattern, 0, 1);
        EXPECT_NEAR(heading, c.heading, 1e-4f);
        // The bounds show 359 degrees lands just below pi rather than wrapping to -pi.
        EXPECT_GE(heading, -kPi);
        EXPECT_LT(heading, kPi);
    }
}

TEST_F(ShotPatternTest, RandomPatternsTakeTheirStepsFromOneDraw)
{
    struct Case {
        int pattern, facing, i, n;
        std::function<float(int r)> heading;
    };
    // Each lambda rebuilds the heading from the raw draw r: pattern 18 takes r / 8192, one of four
    // quarter-turn steps from -pi, so r = 20000 gives step 2 and heading 0; pattern 22 takes r /
    // 32, one of 1024 steps round the whole turn; the fan patterns add a jitter of r / 64 or r /
    // 128 steps inside their slot.
    const Case cases[] = {
        {18, 0, 0, 1, [](int r) { return (r / 8192) * kPi / 2 - kPi; }},
        {19, 0, 0, 1, [](int r) { return (r / 8192) * kPi / 2 - 3 * kPi / 4; }},
        {20, 0, 0, 1, [](int r) { return (r / 4096) * kPi / 4 - kPi; }},
        {21, 0, 0, 1, [](int r) { return (r / 2048) * kPi / 8 - kPi; }},
        {22, 0, 0, 1, [](int r) { return (r / 32) * 2 * kPi / 1024 - kPi; }},
        {23, 0, 1, 4, [](int r) { return -kPi / 2 + (2 * kPi / 4) / 256 * (r / 128); }},
        {16, 3, 0, 1, [](int r) { return -kPi / 4 + kPi / 2 / 512 * (r / 64); }},
        {17, 1, 0, 1, [](int r) { return -kPi / 4 + kPi / 2 / 512 * (r / 64); }},
        {24, 0, 0, 1, [](int r) { return -kPi + kPi / 1024 * (r / 32); }},
        {25, 3, 1, 2, [](int r) { return -kPi / 4 + kPi / 4 + kPi / 4 / 512 * (r / 64); }},
        {28, 2, 1, 2, [](int r) { return kPi / 2 + kPi / 2 / 1024 * (r / 32); }},
        {31, 3, 0, 1, [](int r) { return -kPi / 8 + kPi / 4 / 256 * (r / 128); }},
        {32, 0, 1, 2, [](int r) { return -5 * kPi / 8 + kPi / 8 + kPi / 8 / 256 * (r / 128); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern);
        PlaceEnemy(320, 200, c.facing);
        for (std::uint32_t seed : {1u, 5u, 321u}) {
            // No SeedGameRandom follows, so PeekRandom(seed) has to leave the generator where the
            // pattern's single draw comes out as r.
            const int r = PeekRandom(seed);
            EXPECT_NEAR(Angle(c.pattern, c.i, c.n), c.heading(r), 1e-4f) << "seed " << seed;
        }
    }
}

TEST_F(ShotPatternTest, JitteredFansKeepEachShotInsideItsSlotAndInRange)
{
    struct Case {
        int pattern, facing;
        float width;
    };
    const Case cases[] = {{25, 1, kPi / 2}, {28, 1, kPi}, {28, 2, kPi}, {32, 1, kPi / 4}, {25, 3, kPi / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " facing " << c.facing);
        PlaceEnemy(320, 200, c.facing);
        // The fan's centre per facing, matching the single-shot headings in the first test.
        const float centre = c.facing == 1 ? -kPi : c.facing == 2 ? kPi / 2 : 0.0f;
        const int n = 4;
        // With n = 4 each slot is a quarter of the width: pattern 28 at facing 2 has width pi and
        // first edge 0, so slot 2 spans pi/2 to 3pi/4.
        const float step = c.width / n;
        // One seed, then 200 calls consuming draws in sequence, visiting each slot index 50 times.
        SeedGameRandom(9);
        for (int draw = 0; draw < 200; ++draw) {
            const int i = draw % n;
            const float heading = Angle(c.pattern, i, n);
            ASSERT_GE(heading, -kPi);
            ASSERT_LT(heading, kPi);
            // Its offset from the fan's first edge, measured round the turn.
            float offset = heading - (centre - c.width / 2) - step * i;
            // Adding 4pi keeps the fmod operand positive, and values above pi move down a turn;
            // for pattern 28 at facing 1 the edge is -3pi/2, so a slot 0 heading of 2.0 gives a
            // raw offset of about 6.71, reduced to about 0.43, inside the 0.785 slot.
            offset = std::fmod(offset + 4 * kPi, 2 * kPi);
            if (offset > kPi)
                offset -= 2 * kPi;
            EXPECT_GE(offset, -kHeadingEps);
            EXPECT_LT(offset, step);
        }
    }
}

TEST_F(ShotPatternTest, AimsAtMembersAndCornersFallBackToTheFacing)
{
    PlaceMember(0, 100, 400);
    PlaceMember(1, 320, 450);
    PlaceMember(2, 560, 300);
    PlaceEnemy(320, 200, 0);
    // Pattern 62 aims at member 0 and 64 at member 2, so 62 plus the member.
    EXPECT_NEAR(Angle(62, 0, 1), To(100, 400), kHeadingEps);
    EXPECT_NEAR(Angle(64, 0, 1), To(560, 300), kHeadingEps);
    // Pattern 49 aims at member i mod 3, so index 4 means member 1.
    EXPECT_NEAR(Angle(49, 4, 6), To(320, 450), kHeadingEps) << "member i mod 3";
    // Member 1 is 250 away, nearer than member 2 (about 260) and member 0 (about 297).
    EXPECT_NEAR(Angle(60, 0, 1), To(320, 450), kHeadingEps) << "the nearest";
    KnockOut(0);
    // Facing 0 gives -pi/2 as the fallback.
    EXPECT_NEAR(Angle(62, 0, 1), -kPi / 2, kHeadingEps) << "a knocked-out member: the facing";
    // Index 3 mod 3 is member 0, who is knocked out.
    EXPECT_NEAR(Angle(49, 3, 6), -kPi / 2, kHeadingEps);
    PlaceEnemy(320, 450, 2);
    // The enemy's centre is exactly member 1's, a zero delta, so facing 2's pi/2 is used.
    EXPECT_NEAR(Angle(63, 0, 1), kPi / 2, kHeadingEps) << "standing on the member: the facing";

    // Pattern 53 aims at these four points in turn, picked by i mod 4, so indices 4 to 7 repeat 0
    // to 3.
    const float corners[4][2] = {{0, 80}, {640, 80}, {0, 480}, {640, 480}};
    PlaceEnemy(200, 300, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(Angle(53, i, 8), To(corners[i % 4][0], corners[i % 4][1]), kHeadingEps) << i;
    // Index -1 of 4 picks the last point, (640, 480).
    EXPECT_NEAR(Angle(53, -1, 4), To(640, 480), kHeadingEps) << "a number below 0 counts from the end";
    PlaceEnemy(320, 80, 0);
    EXPECT_NEAR(Angle(53, 2, 4), To(0, 480), kHeadingEps);
    PlaceEnemy(640, 80, 0);
    // Unlike the member patterns, a zero delta here gives exactly 0 and not the facing's -pi/2.
    EXPECT_EQ(Angle(53, 1, 4), 0.0f) << "on the corner itself";
    PlaceEnemy(0, 480, 0);
    EXPECT_NEAR(Angle(53, 0, 4), -kPi, kHeadingEps) << "straight up is -pi";
}

// Pattern 48 aims at a member in the enemy's front half (the nearest of
// them), never at a nearer one behind it; with nobody in front it fires into
// the 180-degree fan behind.
TEST_F(ShotPatternTest, Pattern48AimsAtTheNearestMemberInFrontElseBehind)
{
    struct Row {
        const char* what;
        int facing;
        float places[3][2];
        int member; // -1: into the back fan
    };
    // In the third row member 2 at (330, 180) is only about 22 away but behind the facing, so
    // member 1 at about 128 is still chosen; in the fourth row all three are in front and member 1
    // is the nearest at 100.
    const Row rows[] = {
        {"two in front", FACING_DOWN, {{100, 400}, {400, 300}, {320, 100}}, 1},
        {"one in front", FACING_UP, {{100, 400}, {400, 300}, {320, 100}}, 2},
        {"a nearer one behind", FACING_DOWN, {{100, 400}, {400, 300}, {330, 180}}, 1},
        {"three in front", FACING_RIGHT, {{500, 400}, {400, 260}, {600, 100}}, 1},
        {"nobody in front", FACING_DOWN, {{100, 100}, {400, 120}, {320, 60}}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PlaceEnemy(320, 200, row.facing);
        for (int m = 0; m < 3; ++m)
            PlaceMember(m, row.places[m][0], row.places[m][1]);
        // All eight shot indices aim at the same member.
        for (int i = 0; i < 8; ++i) {
            const float heading = Angle(48, i, 8);
            if (row.member >= 0) {
                const float to = To(row.places[row.member][0], row.places[row.member][1]);
                // std::remainder folds the difference into [-pi, pi], so a heading of -pi still
                // matches a target heading of pi.
                EXPECT_NEAR(std::remainder(heading - to, 2 * kPi), 0.0f, kHeadingEps);
            } else {
                // The check accepts any heading at least pi/2 in size, the half turn centred on
                // plus or minus pi.
                EXPECT_GE(std::fabs(heading), kPi / 2 - kHeadingEps) << heading;
            }
        }
    }
}

TEST_F(ShotPatternTest, Pattern59KeepsTheMemberItChoseForTheActionsLaterShots)
{
    PlaceMember(0, 100, 400);
    PlaceMember(1, 320, 450);
    PlaceMember(2, 560, 300);
    KnockOut(1);
    for (std::uint32_t seed : {3u, 40u, 901u}) {
        // The 7-bit aim mode field is reset to 59 on each pass, since the previous call rewrote
        // it.
        SetBits(rec().FlagsD, FLAGS_D_AIM_MODE, 7, 59);
        // The draw times 2 over 32768 splits the range in half: a draw below 16384 picks member 0,
        // anything else member 2; member 1 is knocked out and never picked.
        const int member = PeekRandom(seed) * 2 / 32768 == 0 ? 0 : 2;
        const float heading = Angle(59, 0, 1);
        // The field now holds 62 plus the member, the fixed-member pattern, so later shots of the
        // action aim at that member without another draw.
        EXPECT_EQ(GetBits(rec().FlagsD, FLAGS_D_AIM_MODE, 7), 62u + member) << seed;
        const float targets[3][2] = {{100, 400}, {320, 450}, {560, 300}};
        EXPECT_NEAR(heading, To(targets[member][0], targets[member][1]), kHeadingEps);
    }
}

TEST_F(ShotPatternTest, FansByDirectionStartWhereTheirWidthIsCentredOnTheFacing)
{
    struct Case {
        float (*fan)(int, int, int, bool);
        float width;
    };
    const Case cases[] = {{GetFanAngle45, kPi / 4}, {GetFanAngle90, kPi / 2}, {GetFanAngle180, kPi}};
    for (const Case& c : cases) {
        for (int d = 0; d < 4; ++d) {
            SCOPED_TRACE(testing::Message() << "width " << c.width << " direction " << d);
            // Slot 1 of 2 starts on the facing itself.
            EXPECT_NEAR(c.fan(d, 1, 2, false), GetDirectionAngle(d), kHeadingEps);
            const float first = c.fan(d, 0, 1, false);
            EXPECT_GE(first, -kPi);
            EXPECT_LT(first, kPi);
        }
    }
    // Direction 2 is centred on pi/2 with width pi, so the single slot starts at 0; index 1 of 1
    // starts at pi, reported as -pi.
    EXPECT_NEAR(GetFanAngle180(2, 0, 1, false), 0.0f, kHeadingEps);
    EXPECT_NEAR(GetFanAngle180(2, 1, 1, false), -kPi, kHeadingEps) << "the right fan's far edge wraps";
    // Direction 1 is centred on -pi, so the 45-degree fan starts at -9pi/8, which wraps to 7pi/8.
    EXPECT_NEAR(GetFanAngle45(1, 0, 1, false), 7 * kPi / 8, kHeadingEps);
}

TEST_F(ShotPatternTest, PartyDependentPatternsResolveIntoAnAimAtOneMember)
{
    struct Case {
        const char* what;
        float members[3][2];
        int caster; // -1 none
        int pattern, resolved;
    };
    // The enemy stands at (320, 200) facing down; its front sector is the
    // quarter below it.
    const Case cases[] = {
        {"one in front", {{100, 150}, {330, 420}, {600, 120}}, -1, 2, 9},
        {"two in front, the nearer", {{300, 260}, {330, 420}, {600, 120}}, -1, 2, 8},
        {"two in front, the nearer of them", {{300, 420}, {340, 300}, {380, 205}}, -1, 2, 9},
        {"none in front: the nearest", {{100, 150}, {330, 100}, {600, 120}}, -1, 2, 9},
        {"all in front: the nearest", {{300, 420}, {330, 300}, {360, 400}}, -1, 2, 9},
        {"caster anywhere", {{300, 250}, {330, 420}, {600, 100}}, 2, 3, 10},
        {"no caster: the nearest", {{300, 250}, {330, 420}, {600, 100}}, -1, 3, 8},
        {"caster behind: the nearest", {{300, 250}, {330, 420}, {600, 100}}, 2, 4, 8},
        {"caster in front", {{300, 250}, {330, 420}, {330, 450}}, 2, 4, 10},
        {"another member casting is no caster", {{300, 250}, {330, 420}, {330, 450}}, 0, 4, 8},
        {"5: caster in front", {{300, 250}, {330, 420}, {330, 450}}, 2, 5, 10},
        {"5: else the front target", {{100, 150}, {330, 420}, {600, 100}}, 2, 5, 9},
        {"7: the AI's member", {{100, 150}, {330, 420}, {600, 100}}, -1, 7, 10},
        {"61: the AI's member", {{100, 150}, {330, 420}, {600, 100}}, -1, 61, 64},
        {"65: the nearest", {{100, 150}, {330, 420}, {340, 230}}, -1, 65, 10},
        {"65: the nearest, member 0", {{310, 240}, {330, 420}, {600, 100}}, -1, 65, 8},
        {"65: the nearest, member 1", {{100, 150}, {330, 250}, {600, 100}}, -1, 65, 9},
        {"others unchanged", {{100, 150}, {330, 420}, {340, 230}}, -1, 25, 25},
        {"aimed patterns unchanged", {{100, 150}, {330, 420}, {340, 230}}, -1, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int m = 0; m < 3; ++m) {
            PlaceMember(m, c.members[m][0], c.members[m][1]);
            // Every member's action state is cleared per row so a caster from an earlier row does
            // not carry over.
            ActionState::Set(parts->party.members[m].state, 0);
        }
        if (c.caster >= 0)
            Cast(c.caster);
        // FlagsE is cleared so the check below sees only what this Resolve sets.
        rec().FlagsE = 0;
        EXPECT_EQ(Resolve(c.pattern), c.resolved);
        EXPECT_FALSE(rec().FlagsE & FLAGS_E_KIND_SHOT_TEST);
    }
    // Pattern 51 resolves like pattern 7, to the AI type's member 2.
    EXPECT_EQ(Resolve(51), 10);
    EXPECT_TRUE(rec().FlagsE & FLAGS_E_KIND_SHOT_TEST) << "51 marks the enemy for the kind's shot test";
}

TEST_F(ShotPatternTest, Pattern47PicksFromTheActionsTargetMask)
{
    const std::uint8_t none[3] = {0, 0, 0};
    struct Case {
        std::uint8_t mask[3];
        std::uint32_t seed;
        int resolved;
    };
    // With one member marked that member is taken; with two marked a single draw splits the range
    // in half, below 16384 the first marked member (8), otherwise the second (10).
    const Case cases[] = {{{0, 1, 0}, 5, 9}, {{1, 0, 1}, 5, PeekRandom(5) * 2 / 32768 == 0 ? 8 : 10}};
    for (const Case& c : cases) {
        std::copy(c.mask, c.mask + 3, rec().ActionTargetMask);
        SeedGameRandom(c.seed);
        EXPECT_EQ(Resolve(47), c.resolved);
    }
    // With none marked, a random member still fighting.
    std::copy(none, none + 3, rec().ActionTargetMask);
    // With no mask set and members 0 and 2 knocked out, only member 1 can be drawn, so every seed
    // gives 9.
    KnockOut(0);
    KnockOut(2);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SeedGameRandom(seed);
        EXPECT_EQ(Resolve(47), 9);
    }
    // PickMoveTarget reads MoveTargetMask, separate from the action's mask, and returns the marked
    // index.
    std::copy(none, none + 3, rec().MoveTargetMask);
    rec().MoveTargetMask[2] = 1;
    EXPECT_EQ(PickMoveTarget(group(), 0), 2);
}

} // namespace
} // namespace enemytest
