// Members 0 and 1 on their own: the target and stand-off point they choose,
// the approach step, the crowd escape, the hit look-ahead and the attack they
// pick. Enemies are placed by hand; the contact queries compare their body
// and hurt boxes with the member's foot box (x + 3..29, y + 9..22).
#include "EnemyShotSpecs.h"
#include "PartyWorld.h"
#include "fakes/FakeEnemyGroup.h"
#include "core/EnemyDefs.h"
#include "party/MemberThinking.h"
#include "party/MemberThinkingTable.h"
#include "party/PartyWords.h"

namespace {

using partytest::PartyBattleTest;

class MemberThinking : public PartyBattleTest {
protected:
    void SetUp() override
    {
        PartyBattleTest::SetUp();
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            StFullSinceAction::Set(party.members[m].flags2, 1);
        SetLeader(2);
    }

    // A 32 × 32 enemy at (x, y) whose shot box is its whole picture; its kind knocks back `knock` frames.
    EnemyRecord& Place(int slot, float x, float y, int knock = 0, int moveClass = 0)
    {
        EnemyRecord& record = placer.Place(slot, x, y);
        record.InnerBox = record.HitBox;
        kinds[slot] = EnemyKindDef{};
        kinds[slot].KnockbackFrames = knock;
        kinds[slot].MoveClass = moveClass;
        enemies.KindDefs[slot] = &kinds[slot];
        return record;
    }

    void PutMember(int member, float x, float y)
    {
        party.SetMemberPosX(member, x);
        party.SetMemberPosY(member, y);
    }

    BattleMember& Member(int member) { return party.members[member]; }

    fakes::FakeEnemyGroup placer{enemies};
    EnemyKindDef kinds[8]{};
};

TEST_F(MemberThinking, TheTargetSetsTheApproachSideMarginsAndVelocity)
{
    struct Case {
        float enemyX, enemyY;
        int side;
        float margin; // on the approach side
        float velX, velY;
    };
    // Member 0 at (100, 200); a 32-px enemy keeps 13 + 16 + 16 px horizontally, 7 + 16 + 16 (6 + 16 + 16) vertically.
    const Case cases[] = {
        {300, 200, 2, 45, 3, 0},    // far right: full speed
        {146, 200, 2, 45, 1, 0},    // one pixel short of the margin
        {130, 200, 2, 45, -3, 0},   // too near: backs off
        {-100, 190, 0, 45, -3, -3}, // far left; the other axis closes in too
        {110, 400, 3, 38, 3, 3},    // below: vertical
        {90, 90, 1, 39, -3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enemyX << "," << c.enemyY);
        PutMember(0, 100, 200);
        Place(0, c.enemyX, c.enemyY);
        TargetChosen::Clear(Member(0).flags);
        ChooseMemberTarget(0);
        EXPECT_EQ(static_cast<int>(ApproachSide::Get(Member(0).flags)), c.side);
        EXPECT_FLOAT_EQ(Member(0).standOff[c.side], c.margin);
        Member(0).velX = Member(0).velY = 0;
        StepMemberApproach(0, Member(0).centerX, Member(0).centerY, c.enemyX + 16, c.enemyY + 16);
        EXPECT_FLOAT_EQ(Member(0).velX, c.velX);
        EXPECT_FLOAT_EQ(Member(0).velY, c.velY);
    }
}

TEST_F(MemberThinking, ATargetIsKeptUntilItMoves16PixelsOrTheApproachGivesUp)
{
    PutMember(0, 100, 200);
    Place(0, 300, 200);
    Place(1, 400, 200);
    ChooseMemberTarget(0);
    ASSERT_EQ(TargetEnemy::Get(Member(0).flags), 0u);
    enemies.Records[0].PosX = 500; // now farther than slot 1, but it moved
    enemies.Records[0].PosX = 315;
    ChooseMemberTarget(0);
    EXPECT_EQ(Member(0).targetX, 300.0f) << "15 px: kept, snapshot untouched";
    enemies.Records[0].PosX = 316;
    ChooseMemberTarget(0);
    EXPECT_EQ(Member(0).targetX, 316.0f) << "16 px: chosen again";

    ApproachRetry::Set(Member(0).flags2, 3);
    ChooseMemberTarget(0);
    EXPECT_EQ(TargetEnemy::Get(Member(0).flags), 1u) << "after three fruitless tries the target is avoided";
    EXPECT_EQ(ApproachRetry::Get(Member(0).flags2), 0u);
}

TEST_F(MemberThinking, TheRetargetTimerChoosesOnceASecond)
{
    PutMember(0, 100, 200);
    Place(0, 300, 200);
    int choices = 0;
    for (int frame = 0; frame < 120; ++frame) {
        TargetChosen::Clear(Member(0).flags);
        TickMemberRetarget(0);
        choices += TargetChosen::IsSet(Member(0).flags) ? 1 : 0;
    }
    EXPECT_EQ(choices, 2);
}

TEST_F(MemberThinking, AMovingEnemyInTheWayPausesTheApproach16Frames)
{
    PutMember(0, 100, 200);
    Place(0, 300, 200);
    ChooseMemberTarget(0);
    EnemyRecord& walker = Place(1, 110, 200);
    walker.PrevX = 108;
    StepMemberApproach(0, Member(0).centerX, Member(0).centerY, 316, 216);
    EXPECT_EQ(ApproachPause::Get(Member(0).flags2), 16u);
    EXPECT_FALSE(ApproachActive::IsSet(Member(0).flags));
    EXPECT_EQ(Member(0).velX, 0.0f);
    for (int frame = 0; frame < 16; ++frame) {
        StepMemberApproach(0, Member(0).centerX, Member(0).centerY, 316, 216);
        EXPECT_FALSE(ApproachActive::IsSet(Member(0).flags));
    }
    walker.PosX = walker.PrevX = 600;
    StepMemberApproach(0, Member(0).centerX, Member(0).centerY, 316, 216);
    EXPECT_TRUE(ApproachActive::IsSet(Member(0).flags)) << "walks again after the pause";
    EXPECT_EQ(Member(0).velX, 3.0f);
}

TEST_F(MemberThinking, AStandingEnemyInTheWayIsWalkedAround)
{
    PutMember(0, 100, 200);
    Place(0, 300, 200);
    ChooseMemberTarget(0);
    Place(1, 141, 200); // still, within the foot box's margin after the next step only
    StepMemberApproach(0, Member(0).centerX, Member(0).centerY, 316, 216);
    EXPECT_EQ(Member(0).velX, 0.0f) << "the slide is free, so no step along";
    EXPECT_EQ(Member(0).velY, -3.0f) << "the target is not lower: slides up";
}

// An enemy shot in the way stops the approach as an enemy does: one in
// flight, along either axis, pauses it; a still one is walked around.
TEST_F(MemberThinking, AShotInFlightInTheWayPausesTheApproachAndAStillOneIsWalkedAround)
{
    const struct {
        const char* name;
        float velX, velY;
        bool pauses;
    } cases[] = {
        {"flying sideways", 2.0f, 0.0f, true},
        {"flying up", 0.0f, -2.0f, true},
        {"flying aslant", -1.0f, 1.0f, true},
        {"still", 0.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PutMember(0, 100, 200);
        Place(0, 300, 200);
        ChooseMemberTarget(0);
        // Within member 0's 24 px shot margin after the next step along only.
        EnemyShotNode* shot = enemyShots.CreateEnemyShot(testsupport::PlainEnemyShot(150, 205));
        ASSERT_NE(shot, nullptr);
        shot->VelX = c.velX;
        shot->VelY = c.velY;
        StepMemberApproach(0, Member(0).centerX, Member(0).centerY, 316, 216);
        EXPECT_EQ(ApproachPause::Get(Member(0).flags2), c.pauses ? std::uint32_t{MEMBER_APPROACH_PAUSE} : 0u);
        EXPECT_EQ(ApproachActive::IsSet(Member(0).flags), !c.pauses);
        EXPECT_EQ(Member(0).velX, 0.0f);
        EXPECT_EQ(Member(0).velY, c.pauses ? 0.0f : -3.0f) << "a still shot is passed by sliding up";
        enemyShots.ClearEnemyShots();
    }
}

// A standing enemy in the way is walked around on the slide side (towards
// the target's side, up or left when level), except that a member standing
// on the field's edge turns away from it: it would otherwise press against
// the edge and stay there.
TEST_F(MemberThinking, AMemberOnTheFieldsEdgeWalksAroundAwayFromIt)
{
    constexpr float kBottom = FIELD_BOTTOM - 1.0f - 32.0f;
    constexpr float kRight = FIELD_RIGHT - 1.0f - 32.0f;
    const struct {
        const char* what;
        float memberX, memberY, targetX, targetY;
        float velX, velY;
    } cases[] = {
        // Sideways approaches, the enemy in the way 2 px beyond the crowd margin on the right.
        {"on the top edge, the target level: slides down", 100, FIELD_TOP, 300, FIELD_TOP, 0, 3},
        {"on the bottom edge, the target lower: slides up", 100, kBottom, 300, kBottom + 3, 0, -3},
        {"below the top edge, the target level: slides up", 100, FIELD_TOP + 1, 300, FIELD_TOP + 1, 0, -3},
        {"above the bottom edge, the target lower: slides down", 100, kBottom - 1, 300, kBottom + 2, 0, 3},
        // Approaches from above, the enemy in the way 2 px beyond the crowd margin below.
        {"on the left edge, the target straight below: slides right", FIELD_LEFT, 100, FIELD_LEFT, 300, 3, 0},
        {"on the right edge, the target below and right: slides left", kRight, 100, kRight + 3, 300, -3, 0},
        {"off the edges, the target straight below: slides left", 300, 100, 300, 300, -3, 0},
        {"off the edges, the target below and right: slides right", 300, 100, 303, 300, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        enemies.SetEnemyCount(0); // none left from the case before
        PutMember(0, c.memberX, c.memberY);
        Place(0, c.targetX, c.targetY);
        ChooseMemberTarget(0);
        const bool sideways = c.targetY - c.memberY < 100.0f;
        // Standing, in the way of the next step only (the foot box's 10 px margin reaches 139 and 132).
        Place(1, sideways ? c.memberX + 41 : c.memberX, sideways ? c.memberY : c.memberY + 34);
        RunMember0Auto();
        ASSERT_EQ(TargetEnemy::Get(Member(0).flags), 0u);
        ASSERT_FALSE(CrowdMode::IsSet(Member(0).flags));
        EXPECT_EQ(Member(0).velX, c.velX);
        EXPECT_EQ(Member(0).velY, c.velY);
    }
}

// A step that gets nowhere is tried again at once on the other axis, with
// the target on the side it will then stand (left or above when level), and
// then with no stand-off margins; three fruitless tries and the target is
// dropped at the next choice. Either way the member does not turn its back
// on the target.
TEST_F(MemberThinking, AnApproachThatGetsNowhereTriesTheOtherAxisThenTheTargetsCentre)
{
    struct Block {
        float x, y;
    };
    const struct {
        const char* what;
        float targetX, targetY; // member 0 stands at (100, 200)
        std::vector<Block> blocks;
        bool horizontal;
        int side;
        std::uint32_t retry;
        float velX, velY;
    } cases[] = {
        {"above the target at its stand-off point: beside it, the target on its left", 100, 238, {}, true, 0, 1, 3, 3},
        {"level with it at its stand-off point: below it, the target above", 145, 200, {}, false, 1, 1, 3, 3},
        {"at both stand-off points, blocked below and on the right: slides round with no margins",
         145,
         238,
         {{100, 234}, {141, 190}},
         false,
         3,
         2,
         3,
         -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        PutMember(0, 100, 200);
        const int facing = Member(0).FacingDirection();
        enemies.SetEnemyCount(0);
        Place(0, c.targetX, c.targetY);
        ChooseMemberTarget(0);
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            Place(static_cast<int>(i) + 1, c.blocks[i].x, c.blocks[i].y);
        RunMember0Auto();
        ASSERT_FALSE(CrowdMode::IsSet(Member(0).flags));
        EXPECT_EQ(HorizontalApproach::IsSet(Member(0).flags), c.horizontal);
        EXPECT_EQ(static_cast<int>(ApproachSide::Get(Member(0).flags)), c.side);
        EXPECT_EQ(ApproachRetry::Get(Member(0).flags2), c.retry);
        EXPECT_EQ(Member(0).velX, c.velX);
        EXPECT_EQ(Member(0).velY, c.velY);
        EXPECT_EQ(Member(0).FacingDirection(), facing);
        ChooseMemberTarget(0);
        EXPECT_EQ(TargetEnemy::Get(Member(0).flags), 0u) << "the target is kept";
    }
}

// The stand-off point is measured from the target's centre to the edge of
// its body box on the approach side, plus the member's own extra distance
// (16 px for member 0, 64 for member 1): a member one pixel short of it
// takes a one-pixel step towards it, one pixel too near a step back.
TEST_F(MemberThinking, TheStandOffPointFollowsTheTargetsBodyBox)
{
    // The target is 32 x 40 with its body box at (4, 6)-(30, 36).
    const struct {
        int member;
        int side; // the side the member approaches from
        float margin;
    } cases[] = {
        {0, 0, 13 + (30 - 16) + 16}, {0, 2, 13 + (16 - 4) + 16}, {0, 1, 7 + (36 - 20) + 16}, {0, 3, 6 + (20 - 6) + 16},
        {1, 0, 13 + (30 - 16) + 64}, {1, 2, 13 + (16 - 4) + 64}, {1, 1, 7 + (36 - 20) + 64}, {1, 3, 6 + (20 - 6) + 64},
    };
    for (const auto& c : cases) {
        for (const float beyond : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "member " << c.member << " side " << c.side << ", " << beyond);
            shots.ClearCharaShots();
            SetUp();
            PutMember(c.member, 300, 250);
            // Side 2 (right) has the target to the member's right.
            const float towards = c.side >= 2 ? 1.0f : -1.0f;
            const bool alongX = c.side == 0 || c.side == 2;
            const float distance = towards * (c.margin + beyond);
            const float targetX = Member(c.member).centerX + (alongX ? distance : 0.0f);
            const float targetY = Member(c.member).centerY + (alongX ? 0.0f : distance);
            EnemyRecord& target = placer.Place(0, targetX - 16.0f, targetY - 20.0f, 32.0f, 40.0f);
            target.BodyBox = {4.0f, 6.0f, 30.0f, 36.0f};
            ChooseMemberTarget(c.member);
            ASSERT_EQ(static_cast<int>(ApproachSide::Get(Member(c.member).flags)), c.side);
            EXPECT_FLOAT_EQ(Member(c.member).standOff[c.side], c.margin);
            StepMemberApproach(c.member, Member(c.member).centerX, Member(c.member).centerY, targetX, targetY);
            EXPECT_FLOAT_EQ(Member(c.member).velX, alongX ? towards * beyond : 0.0f);
            EXPECT_FLOAT_EQ(Member(c.member).velY, alongX ? 0.0f : towards * beyond);
        }
    }
}

TEST_F(MemberThinking, AtTheStandOffPointTheApproachTurnsToTheOtherAxis)
{
    PutMember(0, 100, 200);
    Place(0, 145, 200); // exactly 45 px between centres
    ChooseMemberTarget(0);
    StepMemberApproach(0, Member(0).centerX, Member(0).centerY, 161, 216);
    EXPECT_FALSE(HorizontalApproach::IsSet(Member(0).flags));
    EXPECT_EQ(ApproachRetry::Get(Member(0).flags2), 1u);
}

TEST_F(MemberThinking, EdgesStopOnlyTheComponentThatWouldLeaveTheField)
{
    struct Case {
        float x, y, velX, velY, endX, endY;
    };
    const Case cases[] = {
        {0, 200, -2, 1, 0, 1},  {607, 200, 2, -1, 0, -1}, {300, 80, 1, -2, 1, 0},
        {300, 447, 1, 2, 1, 0}, {0, 80, 2, 2, 2, 2},      {1, 81, -2, -2, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        PutMember(0, c.x, c.y);
        Member(0).velX = c.velX;
        Member(0).velY = c.velY;
        StopAtFieldEdge(0);
        EXPECT_EQ(Member(0).velX, c.endX);
        EXPECT_EQ(Member(0).velY, c.endY);
    }
}

TEST_F(MemberThinking, ACrowdedMemberBacksAwayAndGivesUpAfterItsLimit)
{
    const int limits[] = {45, 60, 60};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        SCOPED_TRACE(m);
        PutMember(m, 300, 200);
        party.st[m] = 0;                         // too spent to strike its way out, so it backs away
        EnemyRecord& enemy = Place(0, 336, 200); // within member 0's 10 px beside its foot box
        EXPECT_EQ(CheckMemberCrowding(m), 1);
        EXPECT_TRUE(CrowdMode::IsSet(Member(m).flags));
        // A lone enemy leaves the whole circle free; the way out runs three eighths of a turn past it, up and left.
        EXPECT_LT(Member(m).velX, 0.0f) << "away from the enemy on its right";
        EXPECT_LT(Member(m).velY, 0.0f);
        EXPECT_NEAR(Member(m).velY, Member(m).velX, 1e-3);
        enemy.PosX = enemy.PrevX = 600; // gone far: the next re-aim finds no crowd
        int frames = 0;
        while (CheckMemberCrowding(m) != 0 && frames < 200)
            ++frames;
        EXPECT_FALSE(CrowdMode::IsSet(Member(m).flags));
        const int period[] = {8, 12, 16};
        EXPECT_EQ(frames, period[m] - 1 + limits[m]) << "the rest of the escape step, then the give-up count";
    }
}

// A crowded member able to strike through strikes its way out instead: member
// 0 a plain blow, member 1 a plain shot, towards the blocking enemy's side.
TEST_F(MemberThinking, ACrowdedMemberStrikesItsWayOutWhenItCan)
{
    const struct {
        int member;
        float enemyX, enemyY;
        int facing;
    } cases[] = {{0, 336, 200, FACING_RIGHT}, {1, 336, 200, FACING_RIGHT}, {0, 300, 220, FACING_DOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "member " << c.member << " facing " << c.facing);
        shots.ClearCharaShots();
        SetUp();
        PutMember(c.member, 300, 200);
        Place(0, c.enemyX, c.enemyY);
        EXPECT_EQ(CheckMemberCrowding(c.member), 2);
        EXPECT_EQ(Action(c.member), ACTION_ATTACK);
        EXPECT_EQ(AttackLevel::Get(Member(c.member).state), 0u);
        EXPECT_EQ(Member(c.member).FacingDirection(), c.facing);
    }
}

TEST_F(MemberThinking, TheEscapeLeadsAwayFromTheEnemy)
{
    struct Case {
        float enemyX, enemyY;
        float signX, signY; // of the escape velocity
    };
    // A lone enemy: the way out runs three eighths of a turn on from it, never towards it.
    const Case cases[] = {{300, 230, 1, -1}, {300, 170, -1, 1}, {330, 200, -1, -1}, {270, 200, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enemyX << "," << c.enemyY);
        CrowdMode::Clear(Member(1).flags);
        ActionGroupA::Set(Member(1).flags, 0); // no sides kept from the case before
        ActionGroupB::Set(Member(1).flags, 0);
        PutMember(1, 300, 200);
        party.st[1] = 0; // cannot strike its way out
        Place(0, c.enemyX, c.enemyY);
        ASSERT_EQ(CheckMemberCrowding(1), 1);
        EXPECT_NEAR(Member(1).velX * c.signX, 2.0f, 1e-3) << "diagonal, at member 1's walking pace";
        EXPECT_NEAR(Member(1).velY * c.signY, 2.0f, 1e-3);
        const float awayX = Member(1).centerX - (c.enemyX + 16.0f);
        const float awayY = Member(1).centerY - (c.enemyY + 16.0f);
        EXPECT_GT(Member(1).velX * awayX + Member(1).velY * awayY, 0.0f) << "moves away from the enemy";
    }
}

// Between headings the member backs away at its escape velocity, unless
// the spot that takes it to meets an enemy that hurts on contact and its own
// spot does not.
TEST_F(MemberThinking, TheEscapeStopsShortOfAnEnemyInItsWay)
{
    const struct {
        const char* what;
        float enemyY;
        bool harmful;
        float escapeY, velY;
    } cases[] = {
        {"an enemy just below, backing down", 222, true, 2, 0},
        {"an enemy just below, backing up", 222, true, -2, -2},
        {"an enemy just above, backing up", 176, true, -2, 0},
        {"an enemy just above, backing down", 176, true, 2, 2},
        {"a harmless enemy just below, backing down", 222, false, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutMember(1, 300, 200);
        Place(0, 300, c.enemyY);
        kinds[0].HarmfulTouch = c.harmful ? 1 : 0;
        CrowdMode::Set(Member(1).flags, 1);
        CrowdEscape::Clear(Member(1).flags);
        Member(1).moveCounters[0] = 1; // between headings
        Member(1).escapeVelX = 0.0f;
        Member(1).escapeVelY = c.escapeY;
        EXPECT_EQ(CheckMemberCrowding(1), 1);
        EXPECT_EQ(Member(1).velX, 0.0f);
        EXPECT_EQ(Member(1).velY, c.velY);
    }
}

TEST_F(MemberThinking, TheShotLookAheadFollowsSideRangeAndPinning)
{
    struct Case {
        const char* what;
        int side;
        float memberX, enemyX, enemyY, prevX;
        int state, moveClass;
        bool hit;
    };
    // Member 1 stands at (300, 200) unless told.
    const Case cases[] = {
        {"level, ahead on the left", 0, 300, 100, 200, 100, ENEMY_NORMAL, 0, true},
        {"beside the line", 0, 300, 100, 300, 100, ENEMY_NORMAL, 0, false},
        {"behind", 0, 300, 400, 200, 400, ENEMY_NORMAL, 0, false},
        {"ahead on the right", 2, 300, 400, 200, 400, ENEMY_NORMAL, 0, true},
        {"beyond the shot's reach", 2, 0, 600, 200, 600, ENEMY_NORMAL, 0, false},
        {"fleeing into the edge, still class", 0, 300, 40, 200, 44, ENEMY_NORMAL, 0, true},
        {"fleeing into the edge, charging class", 0, 300, 40, 200, 44, ENEMY_NORMAL, 1, false},
        {"knocked back, ahead", 0, 300, 100, 200, 100, ENEMY_KNOCKBACK, 0, true},
        {"knocked back, behind", 0, 300, 400, 200, 400, ENEMY_KNOCKBACK, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutMember(1, c.memberX, 200);
        EnemyRecord& enemy = Place(0, c.enemyX, c.enemyY, 0, c.moveClass);
        enemy.PrevX = c.prevX;
        enemy.State = c.state;
        const bool hit =
            c.side == 0 ? PredictShotHitLeft(0, 0.0f, c.moveClass) : PredictShotHitRight(0, 0.0f, c.moveClass);
        EXPECT_EQ(hit, c.hit);
    }
    PutMember(1, 300, 300);
    Place(0, 300, 100);
    EXPECT_TRUE(PredictShotHitUp(0, 0.0f, 0));
    EXPECT_FALSE(PredictShotHitDown(0, 0.0f, 0));
    Place(0, 300, 450);
    EXPECT_TRUE(PredictShotHitDown(0, 0.0f, 0));
    Place(0, 380, 450);
    EXPECT_FALSE(PredictShotHitDown(0, 0.0f, 0)) << "beside the line";
}

// Member 1 fires on its own only where its shot will meet its target: a
// target walking into the field's edge stops there (a charging one is not
// shot at), one walking across the line is looked for where the shot meets
// it, and one still being knocked back at the end of its slide. The shot
// flies 6 px a frame from 16 px ahead of member 1's centre.
TEST_F(MemberThinking, MemberOneFiresWhereItsShotWillMeetItsTarget)
{
    struct Case {
        const char* what;
        float memberX, memberY, enemyX, enemyY;
        float velX, velY;  // the target's walk, px a frame
        int moveClass;     // 1: charging
        int knockedSide;   // the side a knock-back still carries it to, -1 none
        int knock, frames; // the kind's knock-back frames, and those it has run
        bool fires;
    };
    const Case cases[] = {
        // Up and down: the target's centre stays within what its box can reach on the field.
        {"walking up, would pass the top edge, still class", 300, 300, 300, 100, 0, -1, 0, -1, 0, 0, true},
        {"walking up, would pass the top edge, charging", 300, 300, 300, 100, 0, -1, 1, -1, 0, 0, false},
        {"walking down, charging, meets the shot short of the bottom edge", 300, 150, 300, 414, 0, 1, 1, -1, 0, 0,
         true},
        {"walking down, would pass the bottom edge, charging", 300, 150, 300, 440, 0, 1, 1, -1, 0, 0, false},
        {"walking across the line below it: met in the line", 300, 100, 300, 200, 1, 0, 0, -1, 0, 0, true},
        // Standing at the muzzle, knocked out of reach by the shot.
        {"standing at the muzzle", 400, 200, 381, 200, 0, 0, 0, -1, 25, 0, true},
        // Still knocked back 28 px: along the shot's line it stays in it, across it leaves the line.
        {"knocked away along the line, still within reach", 400, 200, 180, 200, 0, 0, 0, 0, 25, 0, true},
        {"knocked away along the line, out of reach", 400, 200, 60, 200, 0, 0, 0, 0, 25, 0, false},
        {"knocked back towards member 1, into reach", 400, 200, 40, 200, 0, 0, 0, 2, 25, 0, true},
        {"knocked up out of the line", 400, 200, 180, 200, 0, 0, 0, 1, 25, 0, false},
        {"knocked down out of the line", 400, 200, 180, 200, 0, 0, 0, 3, 25, 0, false},
        {"knocked up into the line", 400, 200, 180, 228, 0, 0, 0, 1, 25, 0, true},
        {"knocked back at the muzzle", 400, 200, 381, 200, 0, 0, 0, 0, 25, 0, true},
        {"knocked back just behind the muzzle", 400, 200, 391, 200, 0, 0, 0, 0, 25, 0, false},
        // A kind knocked back 2 frames (7 px, 4 in the first): 3 px left to go, or none.
        {"knocked up, a frame of its knock-back left: out of the line", 400, 200, 180, 187, 0, 0, 0, 1, 2, 0, false},
        {"knocked up, its knock-back over: in the line", 400, 200, 180, 187, 0, 0, 0, 1, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        PutMember(1, c.memberX, c.memberY);
        // Slot 1: member 1's own target, not member 2's.
        EnemyRecord& enemy = Place(1, c.enemyX, c.enemyY, c.knock, c.moveClass);
        enemy.PrevX = c.enemyX - c.velX;
        enemy.PrevY = c.enemyY - c.velY;
        enemy.InnerBox = {2.0f, 4.0f, 30.0f, 28.0f};
        if (c.knockedSide >= 0) {
            enemy.State = ENEMY_KNOCKBACK;
            enemy.KnockbackTimer = c.frames;
            SetBits(enemy.FlagsA, FLAGS_A_HIT_DIRECTION, 2, static_cast<std::uint32_t>(c.knockedSide));
        }
        ChooseMemberTarget(1);
        ASSERT_EQ(TargetEnemy::Get(Member(1).flags), 1u);
        EXPECT_EQ(ChooseMember1Attack(), c.fires);
        EXPECT_EQ(Action(1), c.fires ? ACTION_ATTACK : ACTION_FREE);
    }
}

// The target's shot box must cross the shot's row of its side, 2 px in from
// each of the row's edges: rows 4 to 7 of the attack boxes, around member 1
// moved 16 px towards the side. The target's shot box spans 2 .. 30 across
// and 4 .. 28 down its picture.
TEST_F(MemberThinking, MemberOneFiresOnlyWhenTheTargetCrossesTheShotsRow)
{
    const struct {
        int side;
        float enemyX, enemyY;
        bool fires;
    } cases[] = {
        // Member 1 stands at (300, 250); the target 200 px away (150 up or down).
        {0, 100, 235, false}, {0, 100, 236, true}, {0, 100, 263, true}, {0, 100, 264, false},
        {2, 500, 236, false}, {2, 500, 237, true}, {2, 500, 264, true}, {2, 500, 265, false},
        {1, 284, 100, false}, {1, 285, 100, true}, {1, 316, 100, true}, {1, 317, 100, false},
        {3, 283, 400, false}, {3, 284, 400, true}, {3, 315, 400, true}, {3, 316, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " at " << c.enemyX << "," << c.enemyY);
        shots.ClearCharaShots();
        SetUp();
        PutMember(1, 300, 250);
        Place(1, c.enemyX, c.enemyY).InnerBox = {2.0f, 4.0f, 30.0f, 28.0f};
        ChooseMemberTarget(1);
        ASSERT_EQ(static_cast<int>(ApproachSide::Get(Member(1).flags)), c.side);
        EXPECT_EQ(ChooseMember1Attack(), c.fires);
    }
}

// Member 0 keeps its skill for a target that would run back into it within
// the 20 frames of its look-ahead: knocked away for the kind's knock-back
// frames (against the field's edge at most), then walking on at its pace,
// looked at half-way too when at most 5 frames are left.
TEST_F(MemberThinking, MemberZeroLooksWhereItsKnockedBackTargetWillBe)
{
    const struct {
        const char* what;
        float memberX, enemyX, enemyY;
        int knock;
        float velX, velY;
        bool outerBox; // a box as large as its picture, so that it stops at the edge
        int rating;    // 1: a plain blow is safe, 2: the skill
    } cases[] = {
        {"knocked 19 frames, charging back 25 px a frame: on it in the last", 300, 325, 200, 19, -25, 0, false, 2},
        {"a one-frame knock-back takes it 4 px: clear", 300, 326, 200, 1, 0, 0, false, 1},
        {"knocked 15 frames and standing: clear", 300, 325, 200, 15, 0, 0, false, 1},
        {"knocked 15 frames, running past at 20 px a frame: on it half-way", 300, 325, 200, 15, -20, 0, false, 2},
        {"knocked down 10 frames, walking back up", 300, 300, 218, 10, 0, -3, false, 2},
        {"knocked against the right edge, walking back", 560, 585, 200, 15, -4, 0, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        party.memberOptions[0][1] = 1;
        PutMember(0, c.memberX, 200);
        EnemyRecord& enemy = Place(0, c.enemyX, c.enemyY, c.knock);
        enemy.PrevX = c.enemyX - c.velX;
        enemy.PrevY = c.enemyY - c.velY;
        if (c.outerBox)
            enemy.OuterBox = enemy.HitBox;
        ChooseMemberTarget(0);
        EXPECT_EQ(GetMember0StrikeRating(), c.rating);
    }
}

// Member 1's look-ahead takes its target's knock-back from the kind's
// knock-back length k (at most 20): k - 1 frames (none below 2) over the
// distance a target travels in k frames, none for a pinned kind.
TEST_F(MemberThinking, TheTargetsKnockBackIsEstimatedFromItsKindsLength)
{
    const struct {
        int knock, moveClass, frames;
        float distance;
    } cases[] = {
        {0, 0, 0, 0.0f}, {1, 0, 0, 4.0f}, {2, 0, 1, 7.0f}, {3, 0, 2, 10.0f}, {25, 0, 19, 28.0f}, {3, 2, 2, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "knock " << c.knock << ", class " << c.moveClass);
        PutMember(1, 300, 200);
        Place(0, 100, 200, c.knock, c.moveClass);
        TargetEnemy::Set(Member(1).flags, 0);
        ApproachSide::Set(Member(1).flags, 2);
        EstimateTargetKnockback();
        EXPECT_EQ(party.knockFrames, c.frames);
        EXPECT_FLOAT_EQ(party.knockDistance, c.distance);
    }
}

// Keeping its target, member 1 still estimates its knock-back anew: a target
// bound since it was chosen will not travel.
TEST_F(MemberThinking, MemberOneKeepingItsTargetEstimatesItsKnockBackAgain)
{
    PutMember(1, 300, 200);
    EnemyRecord& target = Place(0, 100, 200, 3);
    ChooseMemberTarget(1);
    ASSERT_TRUE(TargetChosen::IsSet(Member(1).flags));
    ASSERT_FLOAT_EQ(party.knockDistance, 10.0f);
    target.Status.effectBits |= 1u << EFFECT_BIND;
    ChooseMemberTarget(1);
    EXPECT_EQ(TargetEnemy::Get(Member(1).flags), 0u);
    EXPECT_EQ(Member(1).targetX, 100.0f) << "kept, snapshot untouched";
    EXPECT_EQ(party.knockDistance, 0.0f);
}

// A target still being knocked back is looked for where the rest of its
// knock-back leaves it: knocked across the shot's line, out of it.
TEST_F(MemberThinking, TheShotLookAheadFollowsTheRestOfAKnockBack)
{
    const struct {
        const char* what;
        int knock, framesRun;
        bool hit;
    } cases[] = {
        {"not knocked away: still in the line", 0, 0, true},
        {"28 px still to slide down: out of the line", 25, 0, false},
        {"its 19 frames of knock-back over: still in the line", 25, 19, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutMember(1, 300, 200);
        EnemyRecord& enemy = Place(0, 100, 200, c.knock);
        enemy.State = ENEMY_KNOCKBACK;
        enemy.KnockbackTimer = c.framesRun;
        SetBits(enemy.FlagsA, FLAGS_A_HIT_DIRECTION, 2, 3); // knocked down, across the shot's line
        TargetEnemy::Set(Member(1).flags, 0);
        ApproachSide::Set(Member(1).flags, 2);
        party.knockFrames = 0; // estimated afresh
        EXPECT_EQ(PredictShotHitLeft(0, 0.0f, 0), c.hit);
    }
}

TEST_F(MemberThinking, AKnockedBackEnemyReachesTheMemberOnlyWithinTheFrames)
{
    PutMember(0, 300, 200);
    Place(0, 325, 200); // its body overlaps the member's foot box (which ends at x + 29)
    EXPECT_TRUE(WouldEnemyReachMember(0, 0, 20, 2));
    Place(0, 325, 200, 25);
    EXPECT_FALSE(WouldEnemyReachMember(0, 0, 20, 2)) << "the knock-back outlasts the look-ahead";
    Place(0, 325, 200, 10);
    EXPECT_FALSE(WouldEnemyReachMember(0, 0, 20, 2)) << "knocked 10 frames away and standing still";
    EnemyRecord& charger = Place(0, 325, 200, 10);
    charger.PrevX = 330; // knocked 23 px away, runs back at 5 px a frame
    EXPECT_TRUE(WouldEnemyReachMember(0, 0, 20, 2));
    EnemyRecord& runner = Place(0, 360, 200, 0);
    runner.PrevX = 390; // 30 px a frame: on the member after 2 frames, past it after 4
    EXPECT_TRUE(WouldEnemyReachMember(0, 0, 4, 2)) << "within 6 frames the half-way point counts";
}

TEST_F(MemberThinking, MemberZerosStrikeRatingPicksItsBlow)
{
    PutMember(0, 300, 200);
    ChooseMemberTarget(0);
    Place(0, 500, 200);
    ChooseMemberTarget(0);
    EXPECT_EQ(GetMember0StrikeRating(), 0) << "out of the blow's box";

    Place(0, 325, 200, 25); // touching the member's foot box
    EXPECT_EQ(GetMember0StrikeRating(), 1) << "knocked out of reach: a plain blow is safe";

    Place(0, 325, 200, 0);
    party.memberOptions[0][1] = 1;
    EXPECT_EQ(GetMember0StrikeRating(), 2) << "it would strike back: the skill";
    party.memberOptions[0][1] = 0;
    EXPECT_EQ(GetMember0StrikeRating(), 0) << "the skill is not allowed";
    party.memberOptions[0][1] = 1;
    party.sp[0] = 19;
    EXPECT_EQ(GetMember0StrikeRating(), 0) << "too little SP";
    party.sp[0] = 50;
    enemies.Records[0].Status.effectBits |= 1u << EFFECT_PIERCE;
    EXPECT_EQ(GetMember0StrikeRating(), 0) << "a pierced, standing target";
    enemies.Records[0].FlagsA |= FLAGS_A_MOVE_RUNNING;
    EXPECT_EQ(GetMember0StrikeRating(), 0) << "pierced, one of its two move flags set";
    enemies.Records[0].FlagsA |= FLAGS_A_MAY_MOVE;
    EXPECT_EQ(GetMember0StrikeRating(), 2) << "pierced but moving: the skill";
    enemies.Records[0].FlagsA &= ~(FLAGS_A_MAY_MOVE | FLAGS_A_MOVE_RUNNING);

    enemies.Records[0].Status.effectBits = 0;
    enemies.Records[0].SeenBy[0] = 1;
    EXPECT_TRUE(ChooseMember0Attack());
    EXPECT_EQ(AttackLevel::Get(Member(0).state), 1u);
}

// "Cannot be hurt" (hardened, a hardened kind) is what stops the knock-back and
// the blow; a kind that only cannot be struck is still knocked away, and one
// that would strike back still earns the skill.
TEST_F(MemberThinking, OnlyAnEnemyThatCannotBeHurtStaysToStrikeBack)
{
    struct Case {
        const char* what;
        bool hardened, invulnerableKind, unstruckKind;
        int knock;  // the kind's knock-back frames
        int rating; // member 0's strike rating
        bool strikes;
        int moveClass = 0;
    };
    const Case cases[] = {
        {"knocked 25 frames out of reach", false, false, false, 25, 1, true},
        {"hardened: not knocked back, it would strike back", true, false, false, 25, 0, false},
        {"a kind that cannot be hurt", false, true, false, 25, 0, false},
        {"a kind that only cannot be struck is still knocked away", false, false, true, 25, 1, true},
        {"a kind that only cannot be struck and is not knocked away: the skill", false, false, true, 0, 2, true},
        {"a pinned kind knocked 5 frames: the skill", false, false, false, 5, 2, true, 2},
        {"a pinned kind knocked 4 frames: no blow", false, false, false, 4, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        party.memberOptions[0][1] = 1;
        party.sp[0] = 50;
        PutMember(0, 300, 200);
        EnemyRecord& enemy = Place(0, 325, 200, c.knock, c.moveClass); // touching the member's foot box
        if (c.moveClass != 0)
            enemy.PrevX = 326.5f; // walking back at 1.5 px a frame
        ChooseMemberTarget(0);
        if (c.hardened)
            enemy.Status.effectBits |= 1u << EFFECT_HARDENING;
        kinds[0].Invulnerable = c.invulnerableKind ? 1 : 0;
        kinds[0].Unhittable = c.unstruckKind ? 1 : 0;
        EXPECT_EQ(WouldEnemyReachMember(0, 0, 20, 2), c.rating != 1);
        EXPECT_EQ(GetMember0StrikeRating(), c.rating);
        EXPECT_EQ(ChooseMember0Attack(), c.strikes);
        EXPECT_EQ(Action(0), c.strikes ? ACTION_ATTACK : ACTION_FREE);
    }
}

TEST_F(MemberThinking, MemberOneKeepsItsStrongestShotForLowHp)
{
    struct Case {
        int hp;
        bool level1, level2;
        std::uint32_t level;
        bool sealed = false, protectedTarget = false, unseen = false;
    };
    const Case cases[] = {
        {50, true, true, 2},
        {84, false, true, 2},
        {85, true, true, 1},
        {100, true, true, 1},
        {100, false, true, 0},
        {50, true, false, 0},                    // below 85 % without level 2: the ailment rule says no
        {50, true, true, 0, true},               // skill seal: the plain shot
        {50, true, true, 0, false, true},        // a protected target: the plain shot
        {50, true, true, 0, false, false, true}, // the target has not seen member 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hp << " " << c.level1 << c.level2);
        party.hp[1] = c.hp;
        party.sp[1] = 50;
        party.st[1] = 100;
        party.memberOptions[1][1] = c.level1 ? 1 : 0;
        party.memberOptions[1][2] = c.level2 ? 1 : 0;
        ActionState::Set(Member(1).state, ACTION_FREE);
        StFullSinceAction::Set(Member(1).flags2, 1);
        Member(1).effectBits = c.sealed ? 1u << EFFECT_SKILL_SEAL : 0u;
        PutMember(1, 300, 200);
        // Slot 1: member 1's own target, not member 2's.
        EnemyRecord& enemy = Place(1, 100, 200, 20);
        enemy.SeenBy[1] = c.unseen ? 0 : 1;
        enemy.Status.effectBits = c.protectedTarget ? 1u << EFFECT_PROTECTION : 0u;
        TargetChosen::Clear(Member(1).flags);
        ChooseMemberTarget(1);
        ASSERT_TRUE(ChooseMember1Attack());
        EXPECT_EQ(AttackLevel::Get(Member(1).state), c.level);
        shots.ClearCharaShots();
    }
}

TEST_F(MemberThinking, TheAilmentRuleWantsOpenAilmentsOrARareChance)
{
    party.hp[1] = 100;
    party.memberOptions[1][1] = 1;
    const auto level = [this](std::uint32_t immune) {
        ActionState::Set(Member(1).state, ACTION_FREE);
        party.sp[1] = 50;
        party.st[1] = 100;
        StFullSinceAction::Set(Member(1).flags2, 1);
        PutMember(1, 300, 200);
        EnemyRecord& enemy = Place(0, 100, 200, 20);
        enemy.SeenBy[1] = 1;
        enemy.ImmunityMask = immune;
        TargetChosen::Clear(Member(1).flags);
        ChooseMemberTarget(1);
        EXPECT_TRUE(ChooseMember1Attack());
        shots.ClearCharaShots();
        return AttackLevel::Get(Member(1).state);
    };
    EXPECT_EQ(level(0x1Fu << 5), 1u) << "seven open";
    constexpr std::uint32_t kSixOpen = (0x3Fu << 5) | (1u << 16);
    // Six open with 15 among them: one chance in 64 (draws: the target coin, then the rule).
    SeedGameRandom(partytest::SeedDrawing({partytest::Within(0, 32768), partytest::Within(0, 512)}));
    EXPECT_EQ(level(kSixOpen), 1u);
    SeedGameRandom(partytest::SeedDrawing({partytest::Within(0, 32768), partytest::Within(512, 32768)}));
    EXPECT_EQ(level(kSixOpen), 0u);
    EXPECT_EQ(level(0x1FFFu << 5), 0u) << "nothing open";
}

TEST_F(MemberThinking, OnTheirOwnMembersWalkInAndStrike)
{
    PutMember(0, 100, 200);
    PutMember(1, 100, 400);
    Place(0, 300, 200);
    for (int frame = 0; frame < 120 && Action(0) == ACTION_FREE; ++frame)
        Frame();
    EXPECT_EQ(Action(0), ACTION_ATTACK) << "member 0 walked up and struck";
    EXPECT_LE(Member(0).x + 32.0f, 300.0f) << "from in front, as soon as its blow reaches";
    EXPECT_EQ(Member(0).FacingDirection(), 2);
    EXPECT_EQ(Action(1), ACTION_FREE) << "member 1 is not in line with the enemy";
}

} // namespace

namespace {

TEST_F(MemberThinking, ShotBoxesLengthenTowardsTheirSideAndRefuseUnknownSides)
{
    PutMember(1, 100, 200);
    MemberBox box{1, 2, 3, 4};
    EXPECT_EQ(GetMemberAttackBoxEx(box, 4, 50.0f), 12);
    EXPECT_EQ(box.left, 1.0f) << "an unknown side leaves the box untouched";
    // The rows around member 1 moved 16 px towards the side, lengthened on
    // the far side, 2 px thinner across.
    const struct {
        int side;
        float extension;
        MemberBox box;
    } sides[] = {
        {0, 50.0f, {38, 213, 97, 218}},   // row 4 around (84, 200): 88..97 × 211..220
        {1, 10.0f, {114, 178, 119, 197}}, // row 5 around (100, 184): 112..121 × 188..197
        {2, 10.0f, {135, 214, 154, 219}}, // row 6 around (116, 200): 135..144 × 212..221
        {3, 10.0f, {113, 235, 118, 254}}, // row 7 around (100, 216): 111..120 × 235..244
    };
    for (const auto& c : sides) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(GetMemberAttackBoxEx(box, c.side, c.extension), 0);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
    const MemberBox blow = GetMemberAttackBox(0, 2);
    EXPECT_EQ(blow.left, party.members[0].x + 32.0f);
}

// On the battle's first frame member 1 holds still; member 0 does not wait.
TEST_F(MemberThinking, MemberOneHoldsStillOnTheFirstFrame)
{
    ASSERT_TRUE(Member1HoldsFire::IsSet(party.partyWordE)) << "the battle set-up holds it";
    for (int m = 0; m < 2; ++m) {
        PutMember(m, 100.0f + 200.0f * m, 200);
        party.st[m] = 0; // too spent to strike, so a crowded member backs away
        Place(m, 136.0f + 200.0f * m, 200);
    }
    EXPECT_FALSE(RunMember1Auto(false));
    EXPECT_FALSE(CrowdMode::IsSet(Member(1).flags));
    RunMember0Auto();
    EXPECT_TRUE(CrowdMode::IsSet(Member(0).flags));
    Member1HoldsFire::Clear(party.partyWordE);
    RunMember1Auto(false);
    EXPECT_TRUE(CrowdMode::IsSet(Member(1).flags));
}

// A plain blow being safe, member 0 picks level 2 on 60 SP with its option,
// else level 1 on 20 SP while its ST is below 20; a skill seal keeps level 0.
TEST_F(MemberThinking, MemberZerosBlowLevelBySpStAndSeal)
{
    const struct {
        const char* name;
        int sp, st;
        bool sealed;
        std::uint32_t level;
    } cases[] = {
        {"60 SP", 60, 100, false, 2},       {"60 SP, sealed", 60, 100, true, 0}, {"59 SP, ST 19", 59, 19, false, 1},
        {"59 SP, ST 20", 59, 20, false, 0}, {"19 SP, ST 19", 19, 19, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shots.ClearCharaShots();
        SetUp();
        party.memberOptions[0][1] = party.memberOptions[0][2] = 1;
        party.sp[0] = static_cast<std::int16_t>(c.sp);
        party.st[0] = static_cast<std::int16_t>(c.st);
        Member(0).effectBits = c.sealed ? 1u << EFFECT_SKILL_SEAL : 0u;
        PutMember(0, 300, 200);
        Place(0, 325, 200, 25).SeenBy[0] = 1; // knocked out of reach: a plain blow is safe
        ChooseMemberTarget(0);
        ASSERT_EQ(GetMember0StrikeRating(), 1);
        ASSERT_TRUE(ChooseMember0Attack());
        EXPECT_EQ(AttackLevel::Get(Member(0).state), c.level);
    }
}

} // namespace
