// Shots that cannot be had: with the nothrow allocations of this program
// made to fail after a chosen number, a blow, a straight shot and a magic
// report the failure and start nothing, pay nothing and leave the shot list
// as it was. Its own program, since it replaces the nothrow operator new.
#include <new>

#include "PartyWorld.h"
#include "fakes/FakeEnemyGroup.h"
#include "party/MagicExecution.h"
#include "party/MemberAttacks.h"
#include "party/MemberThinking.h"
#include "party/PartyWords.h"
#include "record/UseRuleTables.h"

namespace {

// Nothrow allocations left before they fail; negative: never fail.
int allocationsLeft = -1;

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        --allocationsLeft;
    // The plain operator new, so that the plain delete that frees a node pairs with it.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    ::operator delete(pointer);
}

namespace {

using partytest::PartyBattleTest;

class ShotAllocation : public PartyBattleTest {
protected:
    void SetUp() override
    {
        PartyBattleTest::SetUp();
        ZephError = &errors;
        for (int k = 0; k < STOCK_COUNT; ++k)
            party.stockMax[k] = 100;
    }
    void TearDown() override
    {
        allocationsLeft = -1;
        PartyBattleTest::TearDown();
    }
    int Nodes() const
    {
        int count = 0;
        for (const CharaShotNode* n = shots.head; n != nullptr; n = n->next)
            ++count;
        return count;
    }

    fakes::RecordingError errors;
    fakes::FakeEnemyGroup group{enemies};
};

TEST_F(ShotAllocation, AttacksWithoutTheirShotStartNothingAndPayNothing)
{
    party.sp[0] = 50;
    party.sp[1] = 50;
    party.members[1].walkFrame = 7;
    party.members[1].moveCounters[0] = 3;
    const int facing = party.members[1].FacingDirection();
    allocationsLeft = 0;
    EXPECT_FALSE(StartMemberAttack(0, 1, FACING_LEFT));
    EXPECT_FALSE(StartMember1Attack(1, 0, FACING_LEFT));
    EXPECT_FALSE(StartMember1Attack(1, 1, (facing + 1) % 4));
    allocationsLeft = -1;
    EXPECT_EQ(party.sp[0], 50);
    EXPECT_EQ(party.sp[1], 50);
    EXPECT_EQ(party.st[1], 100);
    EXPECT_EQ(GaugeEvent::Get(party.members[1].flags), 0u);
    EXPECT_EQ(party.members[1].walkFrame, 7) << "member 1 walks on as it did";
    EXPECT_EQ(party.members[1].moveCounters[0], 3);
    EXPECT_EQ(party.members[1].FacingDirection(), facing) << "and faces as it did";
    EXPECT_EQ(Action(0), ACTION_FREE);
    EXPECT_EQ(Action(1), ACTION_FREE);
    EXPECT_EQ(shots.head, nullptr);
    EXPECT_EQ(shots.straightCount[FACING_LEFT], 0);
    EXPECT_TRUE(TakeSounds().empty());
    const fakes::ErrorReport report{"CharaShot", 89, 1};
    EXPECT_EQ(errors.reports, (std::vector<fakes::ErrorReport>{report, report, report}));
}

TEST_F(ShotAllocation, MagicTakesBackTheShotsItMadeAndSpendsNothing)
{
    ASSERT_TRUE(StartMember1Attack(1, 0, FACING_UP));
    for (const int magic : {2, 13, 11}) {
        SCOPED_TRACE(magic);
        party.stock[MagicStock(magic)] = 99;
        allocationsLeft = 3; // the fourth shot fails
        EXPECT_FALSE(ExecuteMemberMagic(magic));
        allocationsLeft = -1;
        EXPECT_EQ(party.stock[MagicStock(magic)], 99);
        EXPECT_EQ(Nodes(), 1) << "only the shot that flew before";
        EXPECT_EQ(shots.burstCount, 0);
    }
    EXPECT_EQ(errors.reports.size(), 3u);
    EXPECT_TRUE(ExecuteMemberMagic(2)) << "with memory again it runs";
    EXPECT_EQ(Nodes(), 1 + 8);
}

// A crowded member whose blow at the enemy in its way cannot be had falls
// back on crowd escape: the escape step fails, so the frame's escape
// movement does not run and the next step looks for a way out again.
TEST_F(ShotAllocation, ACrowdedMemberWhoseBlowCannotBeHadGoesIntoCrowdEscape)
{
    BattleMember& member = party.members[1];
    party.SetMemberPosX(1, 300);
    party.SetMemberPosY(1, 200);
    EnemyRecord& blocker = group.Place(0, 336, 200); // right beside it: struck through when it can
    blocker.InnerBox = blocker.HitBox;
    member.velX = 1.5f;
    member.velY = -0.5f;
    allocationsLeft = 0;
    EXPECT_EQ(CheckMemberCrowding(1), 1) << "busy, not attacking";
    allocationsLeft = -1;
    EXPECT_EQ(Action(1), ACTION_FREE);
    EXPECT_TRUE(CrowdMode::IsSet(member.flags));
    EXPECT_TRUE(CrowdEscape::IsSet(member.flags));
    EXPECT_EQ(member.moveCounters[0], 0);
    EXPECT_EQ(member.velX, 1.5f);
    EXPECT_EQ(member.velY, -0.5f);
}

} // namespace
