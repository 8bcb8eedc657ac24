// Hit-stun: 20 frames of knock-back by side or by angle along the speed
// rows, the slip copy on the first frame, and out-of-range rows held to the tables.
#include <cmath>

#include "PartyWorld.h"

namespace {

using partytest::PartyBattleTest;

// Per-frame speeds of the four knock-back rows over the 20 stun frames. Each row ends at 0, and
// row 2's sum is the distance the party-update test expects.
const float kSideRows[4][20] = {
    {4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {6, 6, 5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0},
    {12, 12, 11, 11, 11, 10, 10, 10, 9, 9, 9, 9, 8, 7, 6, 4, 2, 1, 1, 0},
    {20, 20, 19, 19, 18, 18, 17, 17, 16, 15, 14, 13, 12, 11, 9, 7, 5, 3, 1, 0},
};

class Knockback : public PartyBattleTest {
protected:
    // Puts member 1 into hit-stun at frame 0 with the given side, row and angle mode, the state
    // the knock-back handler reads.
    void Stun(int side, int row, bool byAngle, float angle)
    {
        BattleMember& r = party.members[1];
        ActionState::Set(r.state, ACTION_HIT_STUN);
        KnockSide::Set(r.state, static_cast<std::uint32_t>(side));
        KnockKind::Set(r.state, static_cast<std::uint32_t>(row));
        KnockByAngle::Set(r.flags2, byAngle ? 1u : 0u);
        r.knockAngle = angle;
        r.stunFrame = 0;
    }
    // One frame of the knock-back handler from rest.
    void Step()
    {
        BattleMember& r = party.members[1];
        // Velocity is zeroed first, so each step shows only what the handler set on that frame.
        r.velX = r.velY = 0.0f;
        UpdateMemberKnockback(1);
    }
};

TEST_F(Knockback, SideRowsGiveEachFramesSpeed)
{
    struct Case {
        int side, row;
        int tableRow;
        float dirX, dirY;
    };
    // Side 0 pushes along (-1, 0), side 1 along (0, -1), side 2 along (1, 0) and side 3 along (0,
    // 1).
    const Case cases[] = {
        {0, 0, 0, -1, 0}, {1, 1, 1, 0, -1}, {2, 2, 2, 1, 0},
        {3, 3, 3, 0, 1},  {2, 7, 3, 1, 0}, // a row beyond the table runs the last one
        {9, 1, 1, 0, 1},                   // a side beyond 3 is taken as down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " row " << c.row);
        Stun(c.side, c.row, false, 0.0f);
        for (int k = 0; k < 20; ++k) {
            Step();
            EXPECT_EQ(party.members[1].velX, c.dirX * kSideRows[c.tableRow][k]) << "frame " << k;
            EXPECT_EQ(party.members[1].velY, c.dirY * kSideRows[c.tableRow][k]) << "frame " << k;
        }
        // After the twentieth frame the member is free again.
        EXPECT_EQ(Action(1), ACTION_FREE);
    }
}

TEST_F(Knockback, AngleRowsMoveAlongTheHeading)
{
    struct Case {
        int row;
        int tableRow;
        float angle;
    };
    // By angle, row 0 runs table row 2 and row 2 runs row 0, while rows 1, 5 and 7 run row 3.
    // Velocity is (sin a, cos a) times the frame's speed, so angle 0 pushes straight down.
    const Case cases[] = {{0, 2, 0.0f}, {1, 3, 1.5707964f}, {2, 0, -2.0f}, {5, 3, 3.0f}, {7, 3, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " angle " << c.angle);
        Stun(0, c.row, true, c.angle);
        for (int k = 0; k < 20; ++k) {
            Step();
            EXPECT_FLOAT_EQ(party.members[1].velX, std::sin(c.angle) * kSideRows[c.tableRow][k]) << k;
            EXPECT_FLOAT_EQ(party.members[1].velY, std::cos(c.angle) * kSideRows[c.tableRow][k]) << k;
        }
    }
}

TEST_F(Knockback, SlipKeepsTheFirstFramesVelocity)
{
    GiveEffect(1, EFFECT_SLIP);
    // A side-2 push has no y part. The first-frame copy therefore keeps the 7 in slideY, while
    // slideX takes that frame's speed of 20.
    party.members[1].slideY = 7.0f;
    Stun(2, 3, false, 0.0f);
    Step();
    EXPECT_EQ(party.members[1].slideX, 20.0f);
    EXPECT_EQ(party.members[1].slideY, 7.0f) << "a zero component is not copied";
    Step();
    EXPECT_EQ(party.members[1].slideX, 20.0f) << "only the first frame";
}

TEST_F(Knockback, BoundMemberIsNotMovedButStillRecovers)
{
    // Under bind the push stays at 0 on every frame, yet the stun still counts down to free.
    GiveEffect(1, EFFECT_BIND);
    Stun(0, 3, false, 0.0f);
    for (int k = 0; k < 20; ++k) {
        Step();
        EXPECT_EQ(party.members[1].velX, 0.0f);
    }
    EXPECT_EQ(Action(1), ACTION_FREE);
}

TEST_F(Knockback, ThroughThePartyUpdateTheMemberTravelsTheRow)
{
    // The hit knocks member 1 left along row 2 from x 544. After 20 frames the member has moved by
    // that row's sum.
    DamagePartyMember(10, 1, 0, NO_ATTACK_KIND, 0, 2);
    Frames(20);
    float travelled = 0.0f;
    for (float step : kSideRows[2])
        travelled += step;
    EXPECT_EQ(party.members[1].x, 544.0f - travelled);
    EXPECT_EQ(Action(1), ACTION_FREE);
}

TEST_F(Knockback, ThirdMemberRunsItsDeferredOrderWhenFree)
{
    // A stored order of the plain attack (level 0).
    party.partyWordD |= DeferredOrderPending::kMask;
    Stun(0, 0, false, 0.0f);
    for (int k = 0; k < 20; ++k)
        Step();
    ASSERT_EQ(Action(1), ACTION_FREE);
    EXPECT_TRUE(DeferredOrderPending::IsSet(party.partyWordD)) << "member 1's recovery leaves member 2's order";
    // Member 2 is then hit and stays stunned for 19 frames. On the twentieth frame it is free,
    // starts the stored attack, and the pending flag is cleared.
    DamagePartyMember(10, 2, 0, NO_ATTACK_KIND, 1, 0);
    Frames(19);
    EXPECT_EQ(Action(2), ACTION_HIT_STUN);
    Frame();
    EXPECT_EQ(Action(2), ACTION_ATTACK);
    EXPECT_EQ(AttackLevel::Get(party.members[2].state), 0u);
    EXPECT_FALSE(DeferredOrderPending::IsSet(party.partyWordD));
}

} // namespace
