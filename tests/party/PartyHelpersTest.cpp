// The party's small battle answers: MaxHP shares, stock ranking, the centre,
// corners, special codes and the on-hit rolls at their boundaries.
#include "PartyWorld.h"
#include "core/BattleAngles.h"
#include "fakes/FakeEnemyGroup.h"
#include "party/MemberThinking.h"
#include "party/Equipment.h"
#include "party/PartyBattleHelpers.h"
#include "party/StatusEffects.h"

namespace {

using partytest::PartyBattleTest;
using PartyHelpers = PartyBattleTest;

// Each call is checked against a max HP chosen so the share is not a whole number: 101 × 0.1 =
// 10.1 must come back as 11, so the result is rounded up and never truncated.
TEST_F(PartyHelpers, MaxHpSharesRoundUp)
{
    party.maxHp[0] = 101;
    EXPECT_EQ(ScaleMemberMaxHp(0, 0), 11u) << "101 × 0.1 rounds up";
    // With a round 100, member 2's two kinds are pinned at 18 and 8, so a later change to either
    // share shows up here.
    party.maxHp[2] = 100;
    EXPECT_EQ(ScaleMemberMaxHp(2, 0), 18u);
    EXPECT_EQ(ScaleMemberMaxHp(2, 1), 8u);
    // With pierce on member 2, kind 1 turns into a third: 100 / 3 = 33.3, rounded up to 34.
    GiveEffect(2, EFFECT_PIERCE);
    EXPECT_EQ(ScaleMemberMaxHp(2, 1), 34u) << "a third, rounded up";
}

TEST_F(PartyHelpers, StocksRankFullestFirstWithTiesByIndex)
{
    // One ranking case: the six stock counts and the stock indices expected from fullest to
    // emptiest.
    struct Case {
        std::int16_t stock[STOCK_COUNT];
        std::uint8_t order[STOCK_COUNT];
    };
    // Third case traced: with every maximum at 10 the ratios are 0.9, 0, 0.9, 0, 0.5, 0.5, so the
    // ranks are 0 and 2 (tie by index), then 4 and 5, then the empty 1 and 3.
    const Case cases[] = {
        {{5, 5, 5, 5, 5, 5}, {0, 1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5, 6}, {5, 4, 3, 2, 1, 0}},
        {{9, 0, 9, 0, 5, 5}, {0, 2, 4, 5, 1, 3}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < STOCK_COUNT; ++k) {
            // Every maximum is the same, so the ranking follows the stock counts alone.
            party.stockMax[k] = 10;
            party.stock[k] = c.stock[k];
        }
        RankPartyStocks();
        for (int k = 0; k < STOCK_COUNT; ++k)
            EXPECT_EQ(party.stockOrder[k], c.order[k]) << k;
    }
    party.stockMax[3] = 0; // no maximum counts as empty
    // The ranking is redone after the maximum is zeroed, and stock 3's ratio must read 0.
    RankPartyStocks();
    EXPECT_EQ(party.stockRatio[3], 0.0f);
}

TEST_F(PartyHelpers, CentreCornersAndTargets)
{
    // With every member knocked out, the centre is expected at the fixed point (320, 280).
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        KnockedOut::Set(party.members[m].state, 1);
    float x = 0, y = 0;
    GetPartyCentre(x, y);
    EXPECT_EQ(x, 320.0f);
    EXPECT_EQ(y, 280.0f);
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        KnockedOut::Clear(party.members[m].state);
    // Positions are top-left corners; x = 0, 600 and 300 average to 300, and the expected 316 is
    // that mean plus 16.
    party.SetMemberPosX(0, 0);
    party.SetMemberPosY(0, 80);
    party.SetMemberPosX(1, 600);
    party.SetMemberPosY(1, 440);
    party.SetMemberPosX(2, 300);
    party.SetMemberPosY(2, 80);
    GetPartyCentre(x, y);
    EXPECT_FLOAT_EQ(x, 316.0f);
    // The flags start at 1 so each flag must be written by the call, cleared where a member is not
    // off the field.
    std::uint8_t flags[3] = {1, 1, 1};
    // Member 0 at x = 0 and member 1 at (600, 440) count as off the field; member 2 only touches
    // the top.
    EXPECT_EQ(MarkMembersOffField(flags, false), 2);
    EXPECT_EQ(flags[2], 0) << "at the top but not at a side";
    // With true nothing is marked and every flag is cleared, so the flags are written for all
    // members either way.
    EXPECT_EQ(MarkMembersOffField(flags, true), 0);
    EXPECT_EQ(flags[0] + flags[1] + flags[2], 0);
}

TEST_F(PartyHelpers, SpecialCodesHoldOnlyUnderTheirCondition)
{
    struct Case {
        int code, hp;
        bool ailing;
        int result;
    };
    // Code 15 holds only while the member ails, code 20 only at 100 HP and not 99, code 21 at 24
    // HP but not 25, and code 14 holds even at 1 HP.
    const Case cases[] = {{15, 100, false, 0}, {15, 100, true, 15}, {20, 100, false, 20}, {20, 99, false, 0},
                          {21, 24, false, 21}, {21, 25, false, 0},  {14, 1, false, 14}};
    for (const Case& c : cases) {
        party.specialCode[0] = static_cast<std::uint8_t>(c.code);
        party.hp[0] = c.hp;
        // Ailing is set up with the slow bit alone; effectBits is replaced each case, so no
        // earlier case leaks in.
        party.members[0].effectBits = c.ailing ? 1u << EFFECT_SLOW : 0u;
        EXPECT_EQ(GetMemberSpecialCode(0), c.result) << c.code << " " << c.hp;
    }
}

TEST_F(PartyHelpers, OnHitRollsSucceedBelowTheirChance)
{
    struct Case {
        int code, chance;
        std::uint32_t effect;
    };
    // Each on-hit code is paired with the draw threshold it is checked at and the single effect
    // bit it must give.
    const Case cases[] = {
        {1, 3276, 1u << 5}, {2, 655, 1u << 6}, {4, 983, 1u << 8}, {11, 218, 1u << 15}, {33, 3276, 1u << 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The seed is picked so the first draw lands just under the chance, which must give the
        // effect.
        SeedGameRandom(partytest::SeedDrawing({partytest::Within(c.chance - 1, c.chance)}));
        EXPECT_EQ(RollOnHitStatus(c.code), c.effect);
        // A draw equal to the chance gives nothing, so a roll succeeds only strictly below it.
        SeedGameRandom(partytest::SeedDrawing({partytest::Within(c.chance, c.chance + 1)}));
        EXPECT_EQ(RollOnHitStatus(c.code), 0u);
    }
    // Codes 14 and 34 give no effect whatever the random state left by the loop.
    EXPECT_EQ(RollOnHitStatus(14), 0u);
    EXPECT_EQ(RollOnHitStatus(34), 0u);
    // Two draws: the first under 1638 passes the chance, the second at the top of the range picks
    // the last ailment this code can give, bit 16.
    SeedGameRandom(partytest::SeedDrawing({partytest::Within(0, 1638), partytest::Within(32767, 32768)}));
    EXPECT_EQ(RollOnHitStatus(13), 1u << 16) << "the highest of the random ailments";
}

// One hit in five carries one of the fourteen ailments (bits 5-18), the
// second draw choosing which; a miss takes one draw only.
TEST_F(PartyHelpers, AHitOnAMemberCarriesARandomAilmentOneTimeInFive)
{
    struct Case {
        int chanceLow, chanceHigh, pickLow, pickHigh;
        std::uint32_t flags;
        int draws;
    };
    // More traced picks: 2340 × 14 >> 15 = 0 gives bit 5, and 30428 × 14 >> 15 = 13 gives bit 5 +
    // 13 = 18; the pick ranges are read as lower bound up to, not including, the upper one.
    const Case cases[] = {
        {0, 1, 0, 2341, 1u << 5, 2},             // the lowest draws give the first ailment
        {6552, 6553, 30428, 32768, 1u << 18, 2}, // the last draw inside the chance, the last ailment
        {6552, 6553, 16384, 18724, 1u << 12, 2}, // 16384 × 14 >> 15 = 7
        {6553, 6554, 0, 32768, 0u, 1},           // the chance just missed
        {32767, 32768, 0, 32768, 0u, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chanceLow << ", " << c.pickLow);
        // The seed is searched so that its first draw falls in the chance range and its second in
        // the pick range.
        const std::uint32_t seed = partytest::SeedDrawing(
            {partytest::Within(c.chanceLow, c.chanceHigh), partytest::Within(c.pickLow, c.pickHigh)});
        // Replaying the expected number of draws from the same seed records the random state the
        // call must leave behind.
        SeedGameRandom(seed);
        for (int d = 0; d < c.draws; ++d)
            GameRandom();
        const std::uint32_t after = GameRandomState();
        SeedGameRandom(seed);
        // Run again from that seed, the roll must give the flags and use exactly that many draws,
        // so a miss never takes the pick draw.
        EXPECT_EQ(RollMemberFlagChance(1), c.flags);
        EXPECT_EQ(GameRandomState(), after);
    }
}

// A member stays open to targeting unless it is invincible (state bit 29)
// or hardened (effect 3); other effects do not matter.
TEST_F(PartyHelpers, OnlyAnInvincibleOrHardenedMemberCannotBeTargeted)
{
    struct Case {
        bool invincible;
        int effect; // -1: none
        bool targeted;
    };
    const Case cases[] = {
        {false, -1, true},
        {true, -1, false},
        {false, EFFECT_HARDENING, false},
        {true, EFFECT_HARDENING, false},
        {false, EFFECT_POISON, true},
        {false, EFFECT_PROTECTION, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invincible << ", " << c.effect);
        BattleMember& record = party.members[2];
        // Both the invincible bit and the effect bits are written every case, so each case starts
        // clean of the one before.
        Invincible::Set(record.state, c.invincible ? 1 : 0);
        record.effectBits = c.effect >= 0 ? 1u << c.effect : 0u;
        EXPECT_EQ(CanMemberBeTargeted(2), c.targeted);
    }
}

TEST_F(PartyHelpers, EffectsOutlastAStretchOnlyBeforeTheirDurationRunsOut)
{
    // Poison lasts 5400 frames for a member, 7200 for an enemy.
    StatusEffectBlock block{};
    block.effectBits = (1u << EFFECT_POISON) | (1u << EFFECT_ATTACK_UP);
    block.effectTicks[EFFECT_POISON] = 5000;
    block.effectTicks[EFFECT_ATTACK_UP] = 0;
    // Poison at 5000 ticks: 5000 + 399 = 5399 stays under its 5400, so it is still in the mask;
    // attack-up with 0 ticks is kept in every check here.
    EXPECT_EQ(GetExpiringEffects(block, 399, EFFECT_ROW_PARTY), block.effectBits);
    EXPECT_EQ(GetExpiringEffects(block, 400, EFFECT_ROW_PARTY), 1u << EFFECT_ATTACK_UP) << "at its duration it is over";
    // For an enemy the same poison runs to 7200: 5000 + 2199 = 7199 keeps it.
    EXPECT_EQ(GetExpiringEffects(block, 2199, EFFECT_ROW_ENEMY), block.effectBits);
    block.effectTicks[EFFECT_SLOW] = 0; // not active: never reported
    // Slow is absent from effectBits, so its zeroed tick count is never looked at.
    EXPECT_EQ(GetExpiringEffects(block, 0, EFFECT_ROW_PARTY) & (1u << EFFECT_SLOW), 0u);
}

TEST_F(PartyHelpers, MembersLackingFlagsNarrowTheMask)
{
    const std::uint32_t wanted = (1u << EFFECT_POISON) | (1u << EFFECT_SLOW);
    GiveEffect(0, EFFECT_POISON);
    GiveEffect(0, EFFECT_SLOW);                           // has both: dropped
    party.members[1].immuneEffects = 1u << EFFECT_POISON; // lacks slow: kept
    std::uint8_t marks[3] = {1, 1, 0};                    // member 2 was not marked
    // True is returned while some mark is left, here member 1's; marks are only cleared, so member
    // 2's 0 stays 0.
    EXPECT_TRUE(MarkMembersLackingFlags(wanted, marks));
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(marks[1], 1);
    EXPECT_EQ(marks[2], 0);
    KnockedOut::Set(party.members[1].state, 1);
    // Once member 1 is down its mark goes too and no mark is left, so false comes back.
    EXPECT_FALSE(MarkMembersLackingFlags(wanted, marks)) << "a member down is dropped";
    EXPECT_EQ(marks[1], 0);
}

TEST_F(PartyHelpers, SpecialCodesBoostTheirColours)
{
    struct Case {
        int code, bits, mode;
        float factor;
    };
    // Codes 22 to 25 give single guard bits from 1 up to 8 in mode 0 at 1.1, codes 26 to 29 the
    // same in mode 1 at 1.2, codes 30 and 31 give the pairs 3 and 12, and codes outside, 21 and
    // 32, give no bits and a factor of 1.
    const Case cases[] = {{22, 1, 0, 1.1f}, {25, 8, 0, 1.1f},  {26, 1, 1, 1.2f}, {29, 8, 1, 1.2f},
                          {30, 3, 0, 1.1f}, {31, 12, 0, 1.1f}, {21, 0, 0, 1.0f}, {32, 0, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetEffectColorBits(c.code), c.bits);
        EXPECT_EQ(GetEffectColorMode(c.code), c.mode);
        party.specialCode[2] = static_cast<std::uint8_t>(c.code);
        // Applying the code writes the guard bits into flags2 and the factor into guardFactor on
        // that member.
        ApplyMemberElementSpecial(2);
        EXPECT_EQ(GuardDirections::Get(party.members[2].flags2), static_cast<std::uint32_t>(c.bits));
        EXPECT_FLOAT_EQ(party.members[2].guardFactor, c.factor);
    }
    // Battle set-up applies it to every member.
    party.specialCode[0] = 27;
    // Set-up handles member 0 too: code 27 ends as guard bits 2 at factor 1.2.
    SetupPartyForBattle(0, true, false, false);
    EXPECT_EQ(GuardDirections::Get(party.members[0].flags2), 2u);
    EXPECT_FLOAT_EQ(party.members[0].guardFactor, 1.2f);
}

TEST_F(PartyHelpers, ItemCounterSetsOrMovesWithinThreeBits)
{
    // With true the count is set outright to 5.
    SetBattleItemCounter(5, true);
    EXPECT_EQ(ItemUsesLeft::Get(party.partyWordD), 5u);
    // With false the value is added: 5 - 1 = 4.
    SetBattleItemCounter(-1, false);
    EXPECT_EQ(ItemUsesLeft::Get(party.partyWordD), 4u);
    // 4 + 5 = 9 is kept to three bits, 9 & 7 = 1.
    SetBattleItemCounter(5, false);
    EXPECT_EQ(ItemUsesLeft::Get(party.partyWordD), 1u) << "9 wraps to 1";
}

// A member hit by an enemy shot is thrown by angle: along the shot's own
// heading when kind 139 fired it, else back the way the shot came.
TEST_F(PartyHelpers, AShotHitThrowsTheMemberByAngle)
{
    // Enemy 0 is of kind 5 and enemy 1 of kind 139; the shot's owner slot chooses which one fired.
    fakes::FakeEnemyGroup group(enemies);
    group.Place(0, 300, 200, 32, 32, 5);
    group.Place(1, 400, 200, 32, 32, 139);
    const struct {
        int member, owner;
        float knockAngle;
        std::uint32_t source;
    } cases[] = {{0, 0, 0.5f - BATTLE_PI, 0}, {2, 1, 0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        BattleMember& record = party.members[c.member];
        // flags2 is cleared first, so the knock-by-angle bit can only come from the call.
        record.flags2 = 0;
        EnemyShotNode shot{};
        shot.Angle = 0.5f;
        eshot::OwnerSlot::Set(shot.BitsB, static_cast<std::uint32_t>(c.owner));
        SetMemberHitAngle(c.member, shot);
        EXPECT_TRUE(KnockByAngle::IsSet(record.flags2));
        EXPECT_NEAR(record.knockAngle, c.knockAngle, 1e-5);
        EXPECT_EQ(HitAngleSource::Get(record.flags2), c.source);
    }
}

// Each axis of the push works against the member's drift (hit) or pull
// (shove): all of it below the member's limit {3, 2, 1}, else the limit; an
// axis without drift leaves the velocity alone.
TEST_F(PartyHelpers, PushStepsWorkAgainstTheDriftUpToTheMembersLimit)
{
    // Traced: member 0's drift 2.5 is within its limit 3 and gives -2.5, but a drift of -4 is
    // capped at 3; member 1's pull of -5 is capped at its limit 2, while 1.5 gives -1.5; member
    // 2's pull of 4 is capped at 1.
    const struct {
        const char* name;
        int member;
        bool shove;
        float vx, vy, velX, velY;
    } cases[] = {
        {"member 0, drift within the limit", 0, false, 2.5f, -1.0f, -2.5f, 1.0f},
        {"member 0, drift over the limit", 0, false, -4.0f, 0.0f, 3.0f, 7.0f},
        {"member 1, pull", 1, true, -5.0f, 1.5f, 2.0f, -1.5f},
        {"member 2, pull over the limit", 2, true, 0.0f, 4.0f, 7.0f, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleMember& record = party.members[c.member];
        // Both velocities start at 7, so an axis the push leaves alone still reads 7.
        record.velX = record.velY = 7.0f;
        (c.shove ? record.pullX : record.driftX) = c.vx;
        (c.shove ? record.pullY : record.driftY) = c.vy;
        if (c.shove)
            SetMemberPushFromShove(c.member);
        else
            SetMemberPushFromHit(c.member);
        EXPECT_EQ(record.velX, c.velX);
        EXPECT_EQ(record.velY, c.velY);
    }
}

} // namespace
