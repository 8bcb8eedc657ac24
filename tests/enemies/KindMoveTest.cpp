// The kinds' own walking: headings by kind, the edge bounce, and the
// whole-frame charge and boomerang run through the enemy update.
#include <cmath>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "core/GameConstants.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindMoves.h"

using namespace enemytest;

namespace {

constexpr float kJitter = 0.1309f;

float AngleGap(float a, float b)
{
    float d = std::fmod(std::fabs(a - b), 2.0f * BATTLE_PI);
    return d > BATTLE_PI ? 2.0f * BATTLE_PI - d : d;
}

class KindMoveTest : public EnemyActTest {
protected:
    // Every kind walks only by `move`.
    void KindsMoving(const EnemyMoveDef& move)
    {
        std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
        for (EnemyKind& k : kinds) {
            k.def.FirstActionDelay = 0;
            k.def.FirstMoveDelay = 0;
            k.def.TurnChance = 0;
            k.def.PeriodicSpecial = 0;
            k.moves = {move};
            k.actions.clear();
            k.def.MoveCount = 1;
            k.def.ActionCount = 0;
        }
        FreeEnemyKinds();
        LoadKinds(kinds);
        group().SetEnemyCount(0);
    }
    // Every kind walks only by a movement of `type` that decides its heading
    // every `period` frames (only at its start for 0) and lasts `duration`.
    void KindsWalking(int type, int period, int duration)
    {
        EnemyMoveDef move = Mv(type);
        move.Period = period;
        move.Duration = duration;
        KindsMoving(move);
    }
    void Make(int slot, int kind, float x, float y)
    {
        group().Records[slot] = EnemyRecord{};
        ASSERT_TRUE(group().CreateEnemy(slot, kind, x, y, false, false, 3));
        group().SetEnemyCount(std::max(group().EnemyCount(), slot + 1));
    }
    void PartyAt(float x, float y)
    {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            parts->party.SetMemberPosX(m, x);
            parts->party.SetMemberPosY(m, y);
        }
    }
    // One enemy at (x, 240) throwing itself as a boomerang (300 frames, turning
    // at `period`) towards the party at (600, 250).
    void Boomerang(float speed, int period, float x)
    {
        EnemyMoveDef boomerang = Mv(46);
        boomerang.Speed = speed;
        boomerang.Period = period;
        boomerang.Duration = kBoomerangFrames;
        KindsMoving(boomerang);
        PartyAt(600, 250);
        Make(0, 30, x, 240);
    }
    static constexpr int kBoomerangFrames = 300;
};

TEST_F(KindMoveTest, Kind90HeadsForTheCornerOfItsSlot)
{
    KindsMoving(Mv(41));
    struct Case {
        int slot;
        float goalX, goalY;
    };
    for (const Case c : {Case{0, 0, 80}, Case{5, 640, 480}, Case{6, 0, 0}, Case{7, 0, 0}, Case{3, 320, 480}}) {
        SCOPED_TRACE(c.slot);
        Make(c.slot, 90, 280, 240);
        const EnemyRecord& r = group().Records[c.slot];
        const float goal = AngleFromDelta(c.goalX - r.CenterX, c.goalY - r.CenterY);
        for (std::uint32_t seed : {1u, 77u, 4242u}) {
            SeedGameRandom(seed);
            EXPECT_LE(AngleGap(ExecuteEnemyKindMove(group(), c.slot), goal), kJitter);
        }
    }
}

// A kind movement's heading is kept in [-pi, pi) like every battle heading,
// also where the kind's jitter carries it past straight up.
TEST_F(KindMoveTest, AKindMovementsHeadingStaysInRange)
{
    KindsWalking(41, 1, 400);
    Make(0, 90, 300, 240);
    Make(1, 90, 300, 240);
    Make(2, 90, 300, 300);
    EnemyRecord& r = group().Records[2];
    r.PosX = FIELD_CENTER_X - r.Width / 2.0f;
    r.CenterX = FIELD_CENTER_X;
    bool pastUp = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedGameRandom(seed);
        r.FlagsA &= ~FLAGS_A_MOVE_RUNNING;
        r.PosY = 300.0f;
        r.CenterY = 300.0f + r.Height / 2.0f;
        group().SelectEnemyMove(2);
        group().ExecuteEnemyMove(2);
        EXPECT_GE(r.Heading, -BATTLE_PI) << seed;
        EXPECT_LT(r.Heading, BATTLE_PI) << seed;
        pastUp = pastUp || r.Heading > BATTLE_PI * 0.9f;
    }
    EXPECT_TRUE(pastUp) << "some draws turn past straight up";
}

// Without a period the kind decides once, on the movement's first frame, and
// the walk keeps that heading.
TEST_F(KindMoveTest, AKindMovementWithoutAPeriodDecidesOnItsFirstFrameOnly)
{
    KindsWalking(41, 0, 40);
    Make(0, 90, 280, 240);
    EnemyRecord& r = rec();
    const float goal = AngleFromDelta(0.0f - r.CenterX, 80.0f - r.CenterY); // slot 0's corner
    SeedGameRandom(3);
    group().SelectEnemyMove(0);
    r.Heading = 2.5f; // far from the corner
    group().ExecuteEnemyMove(0);
    EXPECT_LE(AngleGap(r.Heading, goal), kJitter) << "decided on the first frame";
    const float first = r.Heading;
    for (int frame = 1; frame < 10; ++frame) {
        group().ExecuteEnemyMove(0);
        EXPECT_EQ(r.Heading, first) << "frame " << frame;
    }
}

TEST_F(KindMoveTest, SidewaysKindsDrawTheirHeadingInTheHalfTowardsTheMiddle)
{
    KindsMoving(Mv(41));
    struct Case {
        int kind;
        float cx, cy;
        bool (*ok)(float);
    };
    const Case cases[] = {
        {143, 320, 280, [](float h) { return h < -BATTLE_PI / 2 || h >= BATTLE_PI / 2; }}, // on the line: up
        {143, 320, 200, [](float h) { return h >= -BATTLE_PI / 2 && h < BATTLE_PI / 2; }},
        {165, 200, 280, [](float h) { return h >= 0 && h < BATTLE_PI; }},
        {165, 320, 280, [](float h) { return h >= -BATTLE_PI && h < 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.cx << "," << c.cy);
        Make(0, c.kind, 300, 200);
        rec().CenterX = c.cx;
        rec().CenterY = c.cy;
        SeedGameRandom(9);
        for (int i = 0; i < 64; ++i)
            EXPECT_TRUE(c.ok(ExecuteEnemyKindMove(group(), 0)));
    }
}

TEST_F(KindMoveTest, TheEdgeBounceTurnsAwayFromANearEdgeAndAnOddMarginTakesTheFirst)
{
    KindsMoving(Mv(39));
    struct Case {
        float x, y;
        int p;
        bool (*ok)(float);
    };
    const Case cases[] = {
        {2, 240, 0, [](float h) { return h >= 0; }},                          // left edge: never leftwards
        {2, 240, 9, [](float h) { return h >= 0; }},                          // margin index beyond the table
        {300, 82, 0, [](float h) { return std::fabs(h) <= BATTLE_PI / 2; }},  // top edge: never up
        {630, 240, 0, [](float h) { return h <= 0; }},                        // right edge: never rightwards
        {300, 470, 0, [](float h) { return std::fabs(h) >= BATTLE_PI / 2; }}, // bottom edge: never down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " p " << c.p);
        Make(0, 30, c.x, c.y);
        SeedGameRandom(3);
        for (int i = 0; i < 64; ++i)
            EXPECT_TRUE(c.ok(BounceOffEdges(group(), 0, c.p)));
    }
    // Exactly a margin from the left edge is not near it: some headings still go left.
    Make(0, 30, 100, 240);
    rec().PosX = FIELD_LEFT - rec().OuterBox.left + BOUNCE_MARGINS[0];
    SeedGameRandom(3);
    bool leftwards = false;
    for (int i = 0; i < 64; ++i)
        leftwards = leftwards || BounceOffEdges(group(), 0, 0) < 0;
    EXPECT_TRUE(leftwards);
    // Walk type 39 takes the bounce whatever its heading was.
    Make(0, 30, 2, 240);
    for (int i = 0; i < 16; ++i) {
        rec().Heading = -BATTLE_PI / 2;
        EXPECT_GE(KindWalkHeading(group(), 0, 39), 0.0f);
    }
}

// Walk type 42 below a parameter of 16 turns to its target one time in two
// and bounces off the edges otherwise; from 16 up it only bounces.
TEST_F(KindMoveTest, TheTargetOrBounceWalkAimsOnlyBelowParameterSixteen)
{
    for (const int p : {15, 16}) {
        SCOPED_TRACE(p);
        EnemyMoveDef walk = Mv(42);
        walk.Param = p;
        KindsMoving(walk);
        PartyAt(437, 351);
        Make(0, 30, 300, 200);
        float aim = 0.0f;
        ASSERT_TRUE(group().HeadingToMoveTarget(0, aim));
        SeedGameRandom(11);
        int aimed = 0;
        for (int i = 0; i < 64; ++i)
            aimed += KindWalkHeading(group(), 0, 42) == aim ? 1 : 0;
        if (p < 16) {
            EXPECT_GT(aimed, 16);
            EXPECT_LT(aimed, 48);
        } else {
            EXPECT_EQ(aimed, 0);
        }
    }
}

TEST_F(KindMoveTest, AChargeTopsOutAtTheSpeedItsParameterNames)
{
    EnemyMoveDef charge = Mv(38);
    charge.Speed = 1.0f;
    charge.Speed2 = 0.5f;
    charge.Duration = 400;
    charge.Param = 0x35;
    KindsMoving(charge);
    PartyAt(300, 460);
    Make(0, 30, 290, 90);
    Frames(12);
    EXPECT_FLOAT_EQ(rec().SpecialTopSpeed, 3.0f);
    const float x = rec().PosX, y = rec().PosY;
    Frames(1);
    EXPECT_NEAR(std::hypot(rec().PosX - x, rec().PosY - y), 3.0f, 1e-3f);
}

TEST_F(KindMoveTest, ABoomerangSentRightEndsBackAtItsStartLine)
{
    Boomerang(2.0f, 30, 100);
    const float startX = rec().PosX;
    float farthest = startX;
    bool ended = false;
    for (int i = 0; i < 120 && !ended; ++i) {
        Frames(1);
        farthest = std::max(farthest, rec().PosX);
        ended = i > 0 && !(rec().FlagsA & FLAGS_A_MOVE_RUNNING);
    }
    ASSERT_TRUE(ended);
    EXPECT_GT(farthest, startX + 40.0f);
    EXPECT_LE(rec().PosX, startX);
    EXPECT_GT(rec().PosX, startX - 2.5f);
}

// The game's own rule: edges met by earlier walks do not count towards a
// boomerang's turns, so an enemy that has met two edges still flies out and back.
TEST_F(KindMoveTest, ABoomerangCountsOnlyTheEdgesOfItsOwnFlight)
{
    Boomerang(2.0f, 30, 100);
    rec().EdgeTurns = 2;
    const float startX = rec().PosX;
    float farthest = startX;
    int frames = 0;
    for (; frames < 120 && (frames == 0 || (rec().FlagsA & FLAGS_A_MOVE_RUNNING)); ++frames) {
        Frames(1);
        farthest = std::max(farthest, rec().PosX);
    }
    EXPECT_GT(farthest, startX + 40.0f);
    EXPECT_LE(rec().PosX, startX);
}

// A boomerang already at its start line after its first frame's move (one
// that cannot move, here at speed 0) ends on that frame, whichever way it
// was sent.
TEST_F(KindMoveTest, ABoomerangThatCannotLeaveItsStartLineEndsOnItsFirstFrame)
{
    const struct {
        const char* way;
        float x, y;
    } parties[] = {{"right", 600, 250}, {"down", 300, 460}, {"left", 0, 250}, {"up", 300, 90}};
    for (const auto& party : parties) {
        SCOPED_TRACE(party.way);
        Boomerang(0.0f, 30, 300);
        PartyAt(party.x, party.y);
        Frames(1);
        EXPECT_FALSE(rec().FlagsA & FLAGS_A_MOVE_RUNNING);
        EXPECT_EQ(rec().MoveFrame, kBoomerangFrames);
    }
}

// An edge met on the way out and its own turn make two turns: the flight
// ends on the frame it turns, short of its start line; the same turn in the
// open is only one and the flight goes on.
TEST_F(KindMoveTest, ABoomerangEndsOnItsSecondTurnEdgeOrOwn)
{
    struct Row {
        const char* what;
        float x;
        bool metEdge;
    };
    const Row rows[] = {{"an edge, then its turn", 590, true}, {"its turn in the open", 100, false}};
    constexpr int kPeriod = 16;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Boomerang(2.0f, kPeriod, row.x);
        const float startX = rec().PosX;
        for (int frame = 0; frame < kPeriod - 1; ++frame) {
            Frames(1);
            ASSERT_TRUE(rec().FlagsA & FLAGS_A_MOVE_RUNNING) << "frame " << frame;
        }
        ASSERT_EQ(rec().EdgeTurns, row.metEdge ? 1 : 0)
            << "edges met before its turn; x " << rec().PosX << " heading " << rec().Heading;
        Frames(1); // the turn
        EXPECT_EQ(!(rec().FlagsA & FLAGS_A_MOVE_RUNNING), row.metEdge);
        EXPECT_GT(rec().PosX, startX) << "short of its start line";
    }
}

} // namespace

namespace {

TEST_F(KindMoveTest, HeadingRulesForTheCentreAndAnotherKind)
{
    KindsMoving(Mv(45));
    Make(0, 30, 100, 300);
    Make(1, 30, 400, 300); // its own kind: never chosen
    Make(2, 31, 500, 100);
    Make(3, 32, 200, 120);
    const EnemyRecord& r = rec();
    auto towards = [&](int slot) {
        const EnemyRecord& o = group().Records[slot];
        return AngleFromDelta(o.CenterX - r.CenterX, o.CenterY - r.CenterY);
    };
    EXPECT_NEAR(TowardsFieldCentre(group(), 0, 0), AngleFromDelta(320 - r.CenterX, 280 - r.CenterY), 1e-6f);
    SeedGameRandom(8);
    EXPECT_LE(AngleGap(TowardsFieldCentre(group(), 0, 1), AngleFromDelta(320 - r.CenterX, 280 - r.CenterY)), kJitter);
    // The nearest enemy of another kind is chosen on the first frame and kept.
    rec().MoveFrame = 0;
    EXPECT_NEAR(TowardsOtherKind(group(), 0), towards(3), 1e-6f);
    rec().Heading = 1.0f;
    EXPECT_NEAR(KindWalkHeading(group(), 0, 45), towards(3), 1e-6f) << "walk type 45 takes this rule";
    rec().MoveFrame = 5;
    group().Records[2].CenterX = r.CenterX + 1; // a nearer one later does not change the choice
    group().Records[2].CenterY = r.CenterY + 1;
    EXPECT_NEAR(TowardsOtherKind(group(), 0), towards(3), 1e-6f);
    // Once it is defeated the walk wanders: not always the same heading.
    group().Records[3].FlagsA |= FLAGS_A_DEFEATED;
    group().Records[3].State = ENEMY_DEFEATED;
    SeedGameRandom(8);
    const float first = TowardsOtherKind(group(), 0);
    bool differs = false;
    for (int i = 0; i < 8; ++i)
        differs = differs || TowardsOtherKind(group(), 0) != first;
    EXPECT_TRUE(differs);
}

// The chosen enemy's slot is kept in three bits: a choice in the upper slots
// is followed, and the axis bits of a dash left above them change nothing.
TEST_F(KindMoveTest, TheWalkToAnotherKindFollowsAChoiceInAnUpperSlot)
{
    KindsWalking(45, 10, 40);
    Make(0, 30, 100, 300);
    for (int slot = 1; slot <= 4; ++slot)
        Make(slot, 30, 560, 100.0f + 60.0f * slot); // its own kind: never chosen
    Make(5, 31, 220, 180);
    Make(6, 32, 520, 400);
    EnemyRecord& r = rec();
    auto towards = [&](int slot) {
        const EnemyRecord& o = group().Records[slot];
        return AngleFromDelta(o.CenterX - r.CenterX, o.CenterY - r.CenterY);
    };
    SeedGameRandom(3);
    group().SelectEnemyMove(0);
    r.Heading = 2.5f;
    group().ExecuteEnemyMove(0);
    EXPECT_NEAR(r.Heading, towards(5), 1e-5f) << "decided on the first frame";
    for (int frame = 1; frame < 10; ++frame)
        group().ExecuteEnemyMove(0);
    r.FlagsF |= 3u << 11; // a dash's axis, just above the chosen slot
    r.Heading = 2.5f;
    const float goal = towards(5);
    group().ExecuteEnemyMove(0);
    EXPECT_NEAR(r.Heading, goal, 1e-5f) << "the next decision keeps the choice";
}

TEST_F(KindMoveTest, FollowingMovesGoWhereTheirMemberIs)
{
    struct Case {
        int type;
        float x, y;
        // Whether it ends on the member's row (1), column (2) or circling it (3).
        int expect;
    };
    // The aligning walk closes the smaller gap: far above, the column; beside, the row.
    for (const Case c : {Case{50, 100, 150, 2}, Case{50, 250, 380, 1}, Case{51, 150, 300, 3}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.x << "," << c.y);
        EnemyMoveDef m = Mv(c.type);
        m.Speed = 3.0f;
        m.Speed2 = 0.01f;
        m.Period = 200;
        m.Duration = 200;
        KindsMoving(m);
        PartyAt(300, 400);
        Make(0, 30, c.x, c.y);
        Frames(90);
        const BattleMember& member = parts->party.members[0];
        if (c.expect == 1)
            EXPECT_NEAR(rec().CenterY, member.centerY, 3.0f);
        else if (c.expect == 2)
            EXPECT_NEAR(rec().CenterX, member.centerX, 3.0f);
        else
            EXPECT_NEAR(std::hypot(rec().CenterX - member.centerX, rec().CenterY - member.centerY),
                        std::max(rec().Width, rec().Height) / 2.0f + 48.0f, 4.0f);
    }
    // With equal gaps it closes the vertical one, lining up on the member's row.
    EnemyMoveDef align = Mv(50);
    align.Speed = 3.0f;
    align.Duration = 200;
    KindsMoving(align);
    PartyAt(300, 400);
    Make(0, 30, 100, 100);
    const BattleMember& member = parts->party.members[0];
    group().SetEnemyPosition(0, member.centerX - 100.0f - rec().Width / 2.0f,
                             member.centerY - 100.0f - rec().Height / 2.0f);
    rec().MoveFrame = 0;
    AlignWithMember(group(), 0);
    EXPECT_EQ(rec().MoveX, 0.0f);
    EXPECT_GT(rec().MoveY, 0.0f);
}

// The vertical tracker starts up or down at random; with bit 3 of its
// parameter, an enemy already facing up or down keeps that way.
TEST_F(KindMoveTest, TheVerticalTrackerKeepsAnUpOrDownFacingWithItsBit)
{
    EnemyMoveDef track = Mv(36);
    track.Speed = 2.0f;
    track.Duration = 100;
    for (const int param : {8, 0}) {
        track.Param = param;
        KindsMoving(track);
        PartyAt(600, 250);
        for (const int facing : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "param " << param << " facing " << facing);
            bool drawn = false;
            for (std::uint32_t seed = 1; seed <= 8; ++seed) {
                SeedGameRandom(seed);
                Make(0, 30, 100, 240);
                SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
                rec().MoveFrame = 0;
                TrackMemberVertically(group(), 0);
                const auto way = static_cast<int>(GetBits(rec().FlagsC, FLAGS_C_WALK_DIR, 2));
                if (param == 8) {
                    EXPECT_EQ(way, facing) << seed;
                }
                drawn = drawn || way != facing;
            }
            EXPECT_EQ(drawn, param == 0) << "without the bit the way is drawn";
        }
    }
}

// The turn changes only the heading: the frame it turns on still carries the
// boomerang out along its throw, and the way back starts on the next frame.
TEST_F(KindMoveTest, ABoomerangsTurnFrameStillFliesOutAndTheNextComesBack)
{
    constexpr int kPeriod = 16;
    Boomerang(2.0f, kPeriod, 100);
    Frames(kPeriod - 1);
    const float beforeTurn = rec().PosX;
    const float outward = rec().Heading;
    Frames(1); // the turn
    EXPECT_GT(AngleGap(rec().Heading, outward), BATTLE_PI / 2) << "the heading turns round";
    EXPECT_GT(rec().PosX, beforeTurn) << "the turning frame moves out as the walk does";
    const float afterTurn = rec().PosX;
    Frames(1);
    EXPECT_LT(rec().PosX, afterTurn) << "the next frame comes back";
}

} // namespace
