// The end of a battle for the party: falling and what follows by battle
// kind, victory, the reset at the battle end, the rewards shared out and
// poured in, and the battle menu's orders to member 2.
#include "PartyWorld.h"
#include "battle/BattleEnd.h"
#include "battle/GameOverEffect.h"
#include "core/SceneState.h"
#include "fakes/RecordingPlayBGM.h"
#include "party/BattleOutcome.h"
#include "party/HitCombo.h"
#include "party/MemberAttacks.h"
#include "party/StatusEffects.h"
#include "party/ThirdMember.h"

namespace {

using partytest::PartyBattleTest;

// Adds fakes for game over, battle end and music to PartyBattleTest, plus helpers that set
// knock-outs, levels and exp directly.
class BattleOutcome : public PartyBattleTest {
protected:
    void SetUp() override
    {
        PartyBattleTest::SetUp();
        // The global hooks point at this fixture's members, so hand-overs and music calls land in
        // objects the test can read.
        TheGameOverEffect = &gameOver;
        TheBattleEnd = &battleEnd;
        ThePlayBGM = &music;
        // The music recorder is a member and is not rebuilt when a test calls SetUp again, so its
        // calls are cleared here for each case.
        music.calls.clear();
        // Each case starts in the battle scene, so any change of SceneState comes from the
        // hand-over.
        SceneState = SCENE_BATTLE;
    }

    // Sets only the knocked-out flag in the member's state; its action is left as it is.
    void KnockOut(int member) { KnockedOut::Set(party.members[member].state, 1); }

    // Level and exp are stored as 16-bit values, so the exp values given here stay small.
    void SetLevel(int member, int level, int exp)
    {
        party.level[member] = static_cast<std::int16_t>(level);
        party.exp[member] = static_cast<std::int16_t>(exp);
    }

    // Collects the three pending exp values into one vector, so each case compares them in a
    // single check.
    std::vector<std::int32_t> Pending() const
    {
        return {party.pendingExp[0], party.pendingExp[1], party.pendingExp[2]};
    }

    CGameOverEffect gameOver{};
    CBattleEnd battleEnd{};
    fakes::RecordingPlayBGM music;
};

// With all three members down, the phase becomes the defeat phase. The wait then returns true for
// PARTY_DOWN_FRAMES - 1 ticks and hands over by battle kind on the next tick, only once.
TEST_F(BattleOutcome, TheFallenPartyHandsOverAfter180FramesByBattleKind)
{
    struct Case {
        int kind;
        const char* handOver;
        // The SceneState expected after the hand-over. Kind 3 leaves the battle scene in place.
        std::int32_t scene;
        // The retry offer expected on the game-over effect: 1 only for kind 2.
        int offerRetry;
    };
    // Kind 3 hands over to nothing: the battle stays in its defeat phase.
    const Case cases[] = {
        {0, "StartGameOver", SCENE_GAME_OVER, 0},
        {1, "BeginBattleEnd(1)", SCENE_BATTLE_END, 0},
        {2, "StartGameOver", SCENE_GAME_OVER, 1},
        {3, nullptr, SCENE_BATTLE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        BattleKind::Set(party.partyWordD, static_cast<std::uint32_t>(c.kind));
        // Each member in turn is left as the only one standing, and one standing member keeps the
        // action phase.
        for (int standing = 0; standing < PARTY_MEMBER_COUNT; ++standing) {
            for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
                KnockedOut::Set(party.members[m].state, m == standing ? 0u : 1u);
            CheckPartyDown();
            EXPECT_EQ(party.GetBattlePhase(), BATTLE_PHASE_ACTION) << "member " << standing << " still stands";
        }
        KnockOut(0);
        KnockOut(1);
        KnockOut(2);
        // A stale countdown shows that CheckPartyDown restarts it at 0 when the party falls.
        party.downCountdown = 77;
        CheckPartyDown();
        EXPECT_EQ(party.GetBattlePhase(), BATTLE_PHASE_DEFEAT);
        EXPECT_EQ(party.downCountdown, 0);
        for (int frame = 1; frame < PARTY_DOWN_FRAMES; ++frame)
            ASSERT_TRUE(PartyDownWaitTick()) << frame;
        // Counts both possible hand-overs together, so a call to the wrong one is caught as well.
        const auto handOvers = [] { return Count("StartGameOver") + Count("BeginBattleEnd(1)"); };
        EXPECT_EQ(handOvers(), 0);
        // The PARTY_DOWN_FRAMES-th tick ends the wait and makes the hand-over.
        EXPECT_FALSE(PartyDownWaitTick());
        const int expected = c.handOver != nullptr ? 1 : 0;
        EXPECT_EQ(handOvers(), expected);
        if (c.handOver != nullptr) {
            EXPECT_EQ(Count(c.handOver), 1);
        }
        EXPECT_EQ(SceneState, c.scene);
        if (c.scene == SCENE_GAME_OVER) {
            EXPECT_EQ(gameOver.offerRetry, c.offerRetry) << "only a battle that may be retried offers it";
        }
        // A tick after the hand-over still returns false and does not hand over again.
        EXPECT_FALSE(PartyDownWaitTick());
        EXPECT_EQ(handOvers(), expected) << "handed over once";
    }
}

// The leader marker, item-ready flag, gauge event and hardening mark all last exactly 48 timer
// ticks. Over those ticks, FramesSinceHit and the effect's tick count each grow by one a tick.
TEST_F(BattleOutcome, PartyTimersRunWhileThePartyStandsStill)
{
    LeaderMarkerShown::Set(party.partyWordB, 1);
    ItemReadyShown::Set(party.partyWordC, 1);
    GaugeEvent::Set(party.members[1].flags, 1);
    FramesSinceHit::Set(party.partyWordA, 0);
    // Hardening on member 0 gives it one mark and starts its effect tick count.
    ApplyHitStatusEffects(party.members[0], EFFECT_SIDE_PARTY, 0, EFFECT_HARDENING, 0);
    // After 47 ticks, everything is still shown.
    for (int frame = 0; frame < 47; ++frame)
        TickPartyTimers();
    EXPECT_TRUE(LeaderMarkerShown::IsSet(party.partyWordB));
    EXPECT_TRUE(ItemReadyShown::IsSet(party.partyWordC));
    EXPECT_TRUE(GaugeEvent::IsSet(party.members[1].flags));
    EXPECT_EQ(MarkCount::Get(party.members[0].effectState), 1u);
    // The 48th tick clears all four.
    TickPartyTimers();
    EXPECT_FALSE(LeaderMarkerShown::IsSet(party.partyWordB));
    EXPECT_FALSE(ItemReadyShown::IsSet(party.partyWordC));
    EXPECT_FALSE(GaugeEvent::IsSet(party.members[1].flags));
    EXPECT_EQ(MarkCount::Get(party.members[0].effectState), 0u);
    EXPECT_EQ(FramesSinceHit::Get(party.partyWordA), 48u);
    EXPECT_EQ(party.members[0].effectTicks[EFFECT_HARDENING], 48);
}

// Entering victory stops member 2's magic, clears the stored and pending orders, and fades the
// music out when the music switch is on. FramesSinceHit goes from 5 to 32 here but stays at 100
// below.
TEST_F(BattleOutcome, VictoryInterruptsMemberTwosCastAndFadesTheMusicWhenItSwitches)
{
    ActionState::Set(party.members[2].state, ACTION_MAGIC);
    DeferredOrderPending::Set(party.partyWordD, 1);
    PendingOrderKind::Set(party.partyWordC, 1);
    FramesSinceHit::Set(party.partyWordA, 5);
    party.SetMusicSwitch(true);
    BeginPartyPhase4();
    EXPECT_EQ(party.GetBattlePhase(), BATTLE_PHASE_VICTORY);
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_FALSE(DeferredOrderPending::IsSet(party.partyWordD));
    EXPECT_FALSE(PendingOrderKind::IsSet(party.partyWordC));
    EXPECT_EQ(FramesSinceHit::Get(party.partyWordA), 32u);
    ASSERT_EQ(music.calls.size(), 1u);
    EXPECT_EQ(music.calls[0].what, "FadeOut(1,2000)");

    // A fresh world with the music switch off and member 1 attacking.
    SetUp();
    party.SetMusicSwitch(false);
    ActionState::Set(party.members[1].state, ACTION_ATTACK);
    FramesSinceHit::Set(party.partyWordA, 100);
    BeginPartyPhase4();
    EXPECT_EQ(Action(1), ACTION_ATTACK) << "only member 2 is stopped";

    // Unlike the 5 above, a count of 100 is left as it is.
    EXPECT_EQ(FramesSinceHit::Get(party.partyWordA), 100u);
    // With the switch off, no music call is made.
    EXPECT_TRUE(music.calls.empty());
    // Member 2's strike or knock-back plays on: only attacks and magic stop.
    for (const std::uint32_t running : {ACTION_STRIKE, ACTION_HIT_STUN}) {
        SetUp();
        ActionState::Set(party.members[2].state, running);
        BeginPartyPhase4();
        EXPECT_EQ(Action(2), running);
    }
}

// Victory moves a member placed outside the field to MEMBER_MAX_X and MEMBER_MIN_Y, keeps 700 as
// its previous x, and still ticks poison by one.
TEST_F(BattleOutcome, InVictoryMembersMoveWithinTheFieldAndEffectsRunOn)
{
    BeginPartyPhase4();
    party.SetMemberPosX(1, 700.0f);
    party.SetMemberPosY(1, 20.0f);
    ApplyHitStatusEffects(party.members[1], EFFECT_SIDE_PARTY, 1, EFFECT_POISON, 0);
    UpdatePartyVictory();
    EXPECT_EQ(party.members[1].x, MEMBER_MAX_X);
    EXPECT_EQ(party.members[1].y, MEMBER_MIN_Y);
    EXPECT_EQ(party.members[1].prevX, 700.0f);
    EXPECT_EQ(party.members[1].effectTicks[EFFECT_POISON], 1);
}

// The win wait only lets running actions play out: a button pushed on the
// killing frame starts nothing afterwards, nor does member 2's own thinking.
TEST_F(BattleOutcome, InVictoryNobodyStartsAnythingWhateverWasPushedLast)
{
    // Every leader pushes each of these four buttons in turn, for 12 runs.
    const int buttons[] = {BUTTON_ATTACK, BUTTON_STRIKE, BUTTON_SKILL1, BUTTON_SKILL2};
    for (int leader = 0; leader < PARTY_MEMBER_COUNT; ++leader) {
        for (const int button : buttons) {
            SCOPED_TRACE(::testing::Message() << "leader " << leader << ", button " << button);
            SetUp();
            SetLeader(leader);
            // Options 1 and 2 are on for every member, so no option holds back an action. The
            // option test below shows option 1 off stopping a level 1 attack.
            for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
                party.memberOptions[m][1] = party.memberOptions[m][2] = 1;
            // The killing frame: the push is read, then the last enemy falls.
            keys.PushButton(button);
            // The push is read in this frame, so an action it starts is already recorded below as
            // the member's running action.
            Frame();
            BeginPartyPhase4();
            // A snapshot of SP, ST and each member's action, taken after victory began.
            std::int16_t sp[PARTY_MEMBER_COUNT], st[PARTY_MEMBER_COUNT];
            std::uint32_t action[PARTY_MEMBER_COUNT];
            for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
                sp[m] = party.sp[m];
                st[m] = party.st[m];
                action[m] = Action(m);
            }
            // For 200 victory frames, an action may only run on or end, and SP and ST never
            // change, so nothing new starts or is paid.
            for (int frame = 1; frame <= 200; ++frame) {
                UpdatePartyVictory();
                for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
                    ASSERT_TRUE(Action(m) == ACTION_FREE || Action(m) == action[m])
                        << "member " << m << " started action " << Action(m) << " on frame " << frame;
                    action[m] = Action(m);
                    ASSERT_EQ(party.sp[m], sp[m]) << "member " << m << " on frame " << frame;
                    ASSERT_EQ(party.st[m], st[m]) << "member " << m << " on frame " << frame;
                }
            }
            // No protection effect reached member 2 during the wait.
            EXPECT_FALSE(party.HasEffect(2, EFFECT_PROTECTION));
            // After 200 frames, every action has played out.
            for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
                EXPECT_EQ(Action(m), ACTION_FREE) << "member " << m << "'s action played out";
        }
    }
}

// In victory only the leader follows the held directions; the other two stay where they were.
TEST_F(BattleOutcome, InVictoryTheLeaderStillWalksWhereItIsSteered)
{
    struct Case {
        int leader;
        // Direction bits of the fake key input, combined for a diagonal.
        int directions;
        float dx, dy; // over ten frames
    };
    // Over ten frames, member 0 moves 3 a frame, member 1 moves 2 a frame, and member 2 moves 1 a
    // frame on each axis of its diagonal.
    const Case cases[] = {
        {0, fakes::FakeKeyInput::kRight, 30, 0},
        {1, fakes::FakeKeyInput::kUp, 0, -20},
        {2, fakes::FakeKeyInput::kLeft | fakes::FakeKeyInput::kDown, -10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        SetUp();
        SetLeader(c.leader);
        BeginPartyPhase4();
        float x[PARTY_MEMBER_COUNT], y[PARTY_MEMBER_COUNT];
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            x[m] = party.members[m].x;
            y[m] = party.members[m].y;
        }
        keys.Hold(c.directions);
        for (int frame = 0; frame < 10; ++frame)
            UpdatePartyVictory();
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            const bool led = m == c.leader;
            EXPECT_EQ(party.members[m].x - x[m], led ? c.dx : 0.0f) << m;
            EXPECT_EQ(party.members[m].y - y[m], led ? c.dy : 0.0f) << m;
        }
    }
}

// ResetPartyAfterBattle clears member 0's poison and slow with their counts and marks, member 2's
// gauge event and action, and the item-ready flag. It sets FramesSinceHit to HIT_COMBO_IDLE and
// rebuilds the member indicators once.
TEST_F(BattleOutcome, TheBattleEndResetsEffectsMarksAndTimers)
{
    ApplyHitStatusEffects(party.members[0], EFFECT_SIDE_PARTY, 0, EFFECT_POISON, 0);
    ApplyHitStatusEffects(party.members[0], EFFECT_SIDE_PARTY, 0, EFFECT_SLOW, 0);
    GaugeEvent::Set(party.members[2].flags, 2);
    ItemReadyShown::Set(party.partyWordC, 1);
    ActionState::Set(party.members[2].state, ACTION_ATTACK);
    ResetPartyAfterBattle();
    const BattleMember& record = party.members[0];
    EXPECT_EQ(record.effectBits, 0u);
    EXPECT_EQ(ActiveEffectCount::Get(record.effectState), 0u);
    EXPECT_EQ(MarkCount::Get(record.effectState), 0u);
    EXPECT_FALSE(GaugeEvent::IsSet(party.members[2].flags));
    EXPECT_FALSE(ItemReadyShown::IsSet(party.partyWordC));
    EXPECT_EQ(FramesSinceHit::Get(party.partyWordA), static_cast<std::uint32_t>(HIT_COMBO_IDLE));
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_EQ(Count("RebuildMemberIndicators"), 1);

    // Stopping member 2's strike frees it and restores full alpha from a mid-fade 40.
    ActionState::Set(party.members[2].state, ACTION_STRIKE);
    party.members[2].alpha = 40;
    StopThirdMemberStrike();
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_EQ(party.members[2].alpha, 255);
}

// Worked case: levels 5 and 7 with 0 and 500 exp give keys of level × 1000 + exp of 5000 and 7500.
// The gap of 2500 moves 25 of the 300 share, so 325 and 275, while the knocked-out member 2 gets
// 0.
TEST_F(BattleOutcome, ExperienceIsSharedWithTheGapRule)
{
    struct Case {
        const char* name;
        int levels[3];
        int exps[3];
        bool down[3];
        std::uint32_t abilities0;
        std::uint32_t exp;
        std::vector<std::int32_t> pending;
    };
    // Gaps of 149, 150, 600 and 990 move 0, 5, 6 and 9. In the last row, a gap of 99000 would move
    // 990, but member 0 takes only the 9 that bring it to 9999, and member 1 gives the same 9.
    const Case cases[] = {
        {"the lowest takes from the highest", {5, 7, 1}, {0, 500, 0}, {false, false, true}, 0, 300, {325, 275, 0}},
        {"level 255 takes nothing and still gives", {10, 255, 1}, {0, 0, 0}, {false, false, true}, 0, 300, {450, 0, 0}},
        {"a single survivor", {5, 9, 9}, {0, 0, 0}, {false, true, true}, 0, 300, {300, 0, 0}},
        {"equal keys: no gap", {1, 1, 1}, {0, 0, 0}, {false, false, false}, 1u << 23, 1000, {1100, 1000, 1000}},
        {"a small gap moves nothing", {1, 1, 1}, {0, 149, 0}, {false, false, false}, 0, 300, {300, 300, 300}},
        {"at least 5 moves", {1, 1, 1}, {0, 150, 0}, {false, false, false}, 0, 300, {305, 295, 300}},
        {"the highest without room keeps its share",
         {1, 254, 1},
         {0, 900, 0},
         {false, false, false},
         0,
         300,
         {300, 100, 300}},
        {"shares are capped", {1, 1, 1}, {0, 0, 0}, {false, false, false}, 0, 20000, {9999, 9999, 9999}},
        {"the highest with room for its share exactly keeps it",
         {1, 254, 1},
         {0, 700, 0},
         {false, false, false},
         0,
         300,
         {300, 300, 300}},
        {"a gap of 600 moves 6", {1, 1, 1}, {0, 600, 0}, {false, false, false}, 0, 300, {306, 294, 300}},
        {"a gap of 990 moves 9", {1, 1, 1}, {0, 990, 0}, {false, false, false}, 0, 300, {309, 291, 300}},
        {"of two highest the first gives", {1, 5, 5}, {0, 0, 0}, {false, false, false}, 0, 300, {340, 260, 300}},
        {"member 0 the highest gives", {7, 5, 1}, {500, 0, 0}, {false, false, false}, 0, 300, {235, 300, 365}},
        {"the lowest is filled only to 9999",
         {1, 100, 1},
         {0, 0, 0},
         {false, false, false},
         0,
         9990,
         {9999, 9981, 9990}},
    };
    // There is no SetUp between cases; each case sets every member's level, exp and knock-out and
    // member 0's abilities.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            SetLevel(m, c.levels[m], c.exps[m]);
            KnockedOut::Set(party.members[m].state, c.down[m] ? 1u : 0u);
        }
        // Only member 0's ability bits change; bit 23 in the equal-keys case raises its share from
        // 1000 to 1100.
        party.abilityBits[0] = c.abilities0;
        DistributeBattleRewards(c.exp);
        EXPECT_EQ(Pending(), c.pending);
        // The shown exp starts equal to the pending exp.
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            EXPECT_EQ(party.shownExp[m], c.pending[m]);
    }
}

// Each member at level 1 with 900 exp gets 325 pending. 100 of it brings member 0 to 1000 and
// level 2, and after the rest its exp is 225 on the new level. Money pours in at most 1000 a call,
// and both texts right-align the amount still pending.
TEST_F(BattleOutcome, RewardsPourInStepByStepWithTheirTexts)
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        SetLevel(m, 1, 900);
    DistributeBattleRewards(325);
    EXPECT_EQ(std::u16string(party.expText[0]), u" 325");
    GiveExpToMember(0, 100);
    EXPECT_EQ(party.level[0], 2) << "900 + 100";
    EXPECT_EQ(party.pendingExp[0], 225);
    EXPECT_EQ(std::u16string(party.expText[0]), u" 225");
    // Three more calls of 100 pour in only the 225 left, the last one 25.
    for (int i = 0; i < 3; ++i)
        GiveExpToMember(0, 100);
    EXPECT_EQ(party.pendingExp[0], 0);
    EXPECT_EQ(party.exp[0], 225);
    EXPECT_EQ(std::u16string(party.expText[0]), u"   0");
    // Member 3 does not exist and a negative amount gives nothing, so member 1 keeps its 325.
    GiveExpToMember(3, 100);
    GiveExpToMember(1, -50);
    EXPECT_EQ(party.pendingExp[1], 325);

    // Money starts at 10, so three pours of 1000, 1000 and 500 bring it to 2510.
    party.money = 10;
    SetBattleMoneyReward(2500, 6);
    EXPECT_EQ(std::u16string(party.moneyText), u"  2500");
    for (int i = 0; i < 3; ++i)
        GiveMoneyReward(1000);
    EXPECT_EQ(party.money, 2510u);
    EXPECT_EQ(party.pendingMoney, 0);
    // The shown money keeps the whole reward while the pending amount runs down.
    EXPECT_EQ(party.shownMoney, 2500);
    EXPECT_EQ(std::u16string(party.moneyText), u"     0");

    struct Text {
        std::uint32_t amount;
        std::int8_t width;
        std::u16string text;
    };
    // A width of 9 still shows six places, and 999999 fills six exactly.
    const Text texts[] = {{0, 6, u"     0"},      {9, 6, u"     9"},      {10, 6, u"    10"},
                          {999999, 6, u"999999"}, {999999, 9, u"999999"}, {42, 3, u" 42"}};
    for (const Text& t : texts) {
        SetBattleMoneyReward(t.amount, t.width);
        EXPECT_EQ(std::u16string(party.moneyText), t.text) << t.amount;
    }
}

// The room numbers fit (255 - level) × 1000 - exp: 235000 - 300 = 234700 for level 20 with 300
// exp, and 0 at level 255.
TEST_F(BattleOutcome, QueriesOverTheMembersStanding)
{
    SetLevel(0, 255, 0);
    SetLevel(1, 20, 300);
    SetLevel(2, 40, 0);
    EXPECT_EQ(GetExpRoom(0), 0);
    EXPECT_EQ(GetExpRoom(1), 234 * 1000 + 700);
    // With members 0 and 2 down, the maximum room and level are member 1's.
    KnockOut(0);
    KnockOut(2);
    EXPECT_EQ(GetMaxStatOfAlive(), 234700);
    EXPECT_EQ(GetMaxAliveLevel(), 20);
    // With nobody standing, the maximum room is 0 but the maximum level is 1.
    KnockOut(1);
    EXPECT_EQ(GetMaxStatOfAlive(), 0);
    EXPECT_EQ(GetMaxAliveLevel(), 1);
    EXPECT_FALSE(IsPartyActionable());

    // HasMemberAbility is true when a member has any bit of the mask: member 2's bit 9 matches the
    // mask of bits 9 and 0.
    party.abilityBits[2] = 1u << 9;
    EXPECT_TRUE(HasMemberAbility((1u << 9) | 1u));
    EXPECT_FALSE(HasMemberAbility(1u << 8));

    SetUp();
    // Bind on member 0, stop on member 1 and member 2 down leave nobody able to act. Poison alone
    // does not stop member 1.
    party.members[0].effectBits = 1u << EFFECT_BIND;
    party.members[1].effectBits = 1u << EFFECT_STOP;
    KnockOut(2);
    EXPECT_FALSE(IsPartyActionable());
    party.members[1].effectBits = 1u << EFFECT_POISON;
    EXPECT_TRUE(IsPartyActionable());
}

TEST_F(BattleOutcome, OrdersToMemberTwoByItsState)
{
    // STARTED runs the ordered action at once, KEPT finds it already running, STORED defers it
    // while member 2 strikes or is knocked back, and REFUSED rejects it for a knocked-out member.
    enum Result { STARTED, KEPT, STORED, REFUSED };
    struct Case {
        const char* name;
        std::uint32_t state;
        int current; // the magic cast or the level attacked at now
        bool magic;  // a magic order, else a skill
        int id;
        Result result;
    };
    const Case cases[] = {
        {"free: casts", ACTION_FREE, 0, true, 3, STARTED},
        {"attacking: casts", ACTION_ATTACK, 0, true, 3, STARTED},
        {"casting another: casts this one", ACTION_MAGIC, 5, true, 3, STARTED},
        {"casting this one: keeps it", ACTION_MAGIC, 3, true, 3, KEPT},
        {"knocked back: stored", ACTION_HIT_STUN, 0, true, 3, STORED},
        {"knocked out: refused", ACTION_KNOCKED_OUT, 0, true, 3, REFUSED},
        {"striking: stored", ACTION_STRIKE, 0, true, 3, STORED},
        {"free: attacks", ACTION_FREE, 0, false, 1, STARTED},
        {"attacking at this level: keeps it", ACTION_ATTACK, 1, false, 1, KEPT},
        {"attacking at another level: attacks", ACTION_ATTACK, 0, false, 1, STARTED},
        {"casting: attacks", ACTION_MAGIC, 5, false, 2, STARTED},
        {"knocked back: stored", ACTION_HIT_STUN, 0, false, 2, STORED},
        {"knocked out: refused", ACTION_KNOCKED_OUT, 0, false, 1, REFUSED},
        {"striking: stored", ACTION_STRIKE, 0, false, 1, STORED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.magic ? "magic, " : "skill, ") + c.name);
        SetUp();
        BattleMember& third = party.members[2];
        ActionState::Set(third.state, c.state);
        // A knocked-out member also gets the knocked-out flag, not only the action state.
        if (c.state == ACTION_KNOCKED_OUT)
            KnockOut(2);
        if (c.state == ACTION_MAGIC)
            MagicIdField::Set(third.state, static_cast<std::uint32_t>(c.current));
        if (c.state == ACTION_ATTACK)
            AttackLevel::Set(third.state, static_cast<std::uint32_t>(c.current));
        // A magic order answers with a bool; a skill order answers with a value that is nonzero on
        // acceptance.
        const bool accepted = c.magic ? OrderThirdMemberMagic(static_cast<std::uint32_t>(c.id), 1)
                                      : OrderThirdMemberSkill(static_cast<std::uint32_t>(c.id)) != 0;
        EXPECT_EQ(accepted, c.result != REFUSED);
        const bool kept = c.magic ? KeepMagic::IsSet(party.partyWordC) : KeepAttack::IsSet(party.partyWordC);
        // A cast the menu ordered is kept from member 2's own planning as well.
        EXPECT_EQ(kept, c.result == KEPT || (c.magic && c.result == STARTED));
        EXPECT_EQ(DeferredOrderPending::IsSet(party.partyWordD), c.result == STORED);
        if (c.result == STARTED || c.result == KEPT) {
            EXPECT_EQ(Action(2), c.magic ? ACTION_MAGIC : ACTION_ATTACK);
            EXPECT_EQ(c.magic ? MagicIdField::Get(third.state) : AttackLevel::Get(third.state),
                      static_cast<std::uint32_t>(c.id));
        } else {
            // A stored or refused order leaves the running action untouched.
            EXPECT_EQ(Action(2), c.state);
        }
        if (c.result != STORED)
            continue;
        // The stored order's id is the order id of partyWordD, the field a
        // pending order uses too (the two never wait at once); partyWordE's
        // bits 7-11 are the money text's width alone.
        EXPECT_EQ(PendingOrderId::Get(party.partyWordD), static_cast<std::uint32_t>(c.id));
        EXPECT_EQ(MoneyTextWidth::Get(party.partyWordE), 0u);
        // Free again, member 2 runs the stored order.
        ActionState::Set(third.state, ACTION_FREE);
        // Returns true when it runs the stored order, and running it clears the deferred flag.
        EXPECT_TRUE(RunPendingThirdMemberOrder());
        EXPECT_FALSE(DeferredOrderPending::IsSet(party.partyWordD));
        EXPECT_EQ(Action(2), c.magic ? ACTION_MAGIC : ACTION_ATTACK);
        EXPECT_EQ(c.magic ? MagicIdField::Get(third.state) : AttackLevel::Get(third.state),
                  static_cast<std::uint32_t>(c.id));
    }
}

TEST_F(BattleOutcome, OrdersAreRefusedBySealsStopSpAndUnknownLevels)
{
    // Magic seal: magic is refused while skills are still accepted.
    party.members[2].effectBits = 1u << EFFECT_MAGIC_SEAL;
    EXPECT_FALSE(OrderThirdMemberMagic(3, 0));
    EXPECT_NE(OrderThirdMemberSkill(1), 0) << "a magic seal leaves the skills";
    SetUp();
    // Skill seal: skills are refused even while knocked back, yet magic still starts once member 2
    // is free.
    party.members[2].effectBits = 1u << EFFECT_SKILL_SEAL;
    EXPECT_EQ(OrderThirdMemberSkill(1), 0);
    ActionState::Set(party.members[2].state, ACTION_HIT_STUN);
    EXPECT_EQ(OrderThirdMemberSkill(1), 0) << "sealed, not even kept for after the knock-back";
    ActionState::Set(party.members[2].state, ACTION_FREE);
    EXPECT_TRUE(OrderThirdMemberMagic(3, 0));
    SetUp();
    // Magic seal while knocked back: refused, and nothing is stored.
    party.members[2].effectBits = 1u << EFFECT_MAGIC_SEAL;
    ActionState::Set(party.members[2].state, ACTION_HIT_STUN);
    EXPECT_FALSE(OrderThirdMemberMagic(3, 0)) << "sealed, not even kept for after the knock-back";
    EXPECT_FALSE(DeferredOrderPending::IsSet(party.partyWordD));
    SetUp();
    // Stop refuses both kinds of order.
    party.members[2].effectBits = 1u << EFFECT_STOP;
    EXPECT_FALSE(OrderThirdMemberMagic(3, 0));
    EXPECT_EQ(OrderThirdMemberSkill(0), 0);
    SetUp();
    // 49 SP is short of the level 2 skill but enough for level 1.
    party.sp[2] = 49;
    EXPECT_EQ(OrderThirdMemberSkill(2), 0);
    EXPECT_NE(OrderThirdMemberSkill(1), 0);
    SetUp();
    party.st[2] = 4;
    EXPECT_EQ(OrderThirdMemberSkill(0), 0) << "too spent for the plain attack";
    SetUp();
    // Level 3 and the magic id MAGIC_COUNT are out of range, and none of these refusals started
    // anything.
    EXPECT_EQ(OrderThirdMemberSkill(3), 0) << "no level 3";
    EXPECT_FALSE(OrderThirdMemberMagic(MAGIC_COUNT, 0));
    EXPECT_EQ(Action(2), ACTION_FREE);
}

TEST_F(BattleOutcome, TheOpeningOrderRunsOnceAndMemberTwoStopsWhatIsNoLongerAllowed)
{
    // An opening order in partyWordE, kind 1 with id 4, starts magic 4 once and is cleared, so a
    // second run finds nothing.
    OpeningOrderKind::Set(party.partyWordE, 1);
    OpeningOrderId::Set(party.partyWordE, 4);
    EXPECT_TRUE(RunQueuedThirdMemberOrder());
    EXPECT_EQ(Action(2), ACTION_MAGIC);
    EXPECT_EQ(MagicIdField::Get(party.members[2].state), 4u);
    EXPECT_FALSE(RunQueuedThirdMemberOrder()) << "cleared";

    // A cast member 2 chose itself stops once its magic is no longer allowed.
    KeepMagic::Clear(party.partyWordC);
    party.autoMagicAllowed[4] = 1;
    ReplanThirdMember();
    EXPECT_EQ(Action(2), ACTION_MAGIC) << "still allowed";
    // Forbidding magic 4 makes the replan stop the cast and set PlanCounter to 1.
    party.autoMagicAllowed[4] = 0;
    ReplanThirdMember();
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_EQ(PlanCounter::Get(party.partyWordB), 1u);

    // An attack at a level its option turned off stops, unless kept.
    ActionState::Set(party.members[2].state, ACTION_ATTACK);
    AttackLevel::Set(party.members[2].state, 1);
    // With option 1 off, a level 1 attack stops, but KeepAttack keeps it running.
    party.memberOptions[2][1] = 0;
    KeepAttack::Set(party.partyWordC, 1);
    StopThirdMemberState1();
    EXPECT_EQ(Action(2), ACTION_ATTACK);
    KeepAttack::Clear(party.partyWordC);
    StopThirdMemberState1();
    EXPECT_EQ(Action(2), ACTION_FREE);
    // The attack-level field is set on a magic too, to show that only ACTION_ATTACK is stopped.
    ActionState::Set(party.members[2].state, ACTION_MAGIC);
    AttackLevel::Set(party.members[2].state, 1);
    StopThirdMemberState1();
    EXPECT_EQ(Action(2), ACTION_MAGIC) << "only an attack stops for its option";
    // A magic other than the one whose option changed goes on.
    MagicIdField::Set(party.members[2].state, 17);
    // Magic 17 runs on when magic 16's option changes.
    StopThirdMemberMagicIf(16);
    EXPECT_EQ(Action(2), ACTION_MAGIC);
    ActionState::Set(party.members[2].state, ACTION_FREE);

    // Support magic 16 on another member is not the same order.
    ActionState::Set(party.members[2].state, ACTION_MAGIC);
    MagicIdField::Set(party.members[2].state, 16);
    MagicTarget::Set(party.members[2].state, 0);
    EXPECT_TRUE(IsOtherSupportTarget(1));
    EXPECT_FALSE(IsOtherSupportTarget(0));
    MagicIdField::Set(party.members[2].state, 15);
    EXPECT_FALSE(IsOtherSupportTarget(1));
}

// Lowering a heal threshold in the battle menu stops member 2's own heal of
// that kind once nobody needs it any more; a heal the player ordered, or one
// still needed, goes on.
TEST_F(BattleOutcome, ALoweredHealThresholdStopsOnlyAnUnorderedHealNoLongerNeeded)
{
    // Option 0 is the heal-one threshold for magic 16 and option 1 the heal-several threshold for
    // magic 18. Members at 30 % still need a heal at 49 % but not at 19 %.
    struct Case {
        const char* name;
        int option, magic;
        bool ordered;
        int threshold, other; // the new setting and the other heal's: 1 is 19 %, 4 is 49 %
        // leads hands the lead to member 2; apply false stores the setting without acting on it.
        bool leads, apply;
        bool goesOn;
    };
    // Members 0 and 1 are at 30 % HP.
    const Case cases[] = {
        {"heal one, still needed at 49 %", 0, 16, false, 4, 4, false, true, true},
        {"heal one, no longer needed at 19 %", 0, 16, false, 1, 4, false, true, false},
        {"heal one ordered, no longer needed", 0, 16, true, 1, 4, false, true, true},
        {"heal one led by the player", 0, 16, false, 1, 4, true, true, true},
        {"heal one, the setting only stored", 0, 16, false, 1, 4, false, false, true},
        {"heal several, still needed at 49 %", 1, 18, false, 4, 4, false, true, true},
        {"heal several, no longer needed at 19 %", 1, 18, false, 1, 4, false, true, false},
        {"heal several ordered, no longer needed", 1, 18, true, 1, 4, false, true, true},
        {"heal several, heal one's threshold lowered", 0, 18, false, 1, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetMemberHP(0, 30, true);
        SetMemberHP(1, 30, true);
        // An ordered heal goes through the menu order, which sets KeepMagic; otherwise member 2
        // starts it as its own.
        if (c.ordered)
            ASSERT_TRUE(OrderThirdMemberMagic(static_cast<std::uint32_t>(c.magic), 0));
        else
            ASSERT_TRUE(StartMemberMagic(2, c.magic, false, 0, 0, 0));
        SetLeader(c.leads ? 2 : 0);
        // The other heal's threshold is set first without applying, so it stops nothing itself. In
        // the last case both end at 19 %, yet only heal one's change is applied and heal several
        // runs on.
        SetBattleOption(1 - c.option, c.other, false);
        SetBattleOption(c.option, c.threshold, c.apply);
        EXPECT_EQ(Action(2), c.goesOn ? ACTION_MAGIC : ACTION_FREE);
        // The magic circle is live exactly when the heal goes on.
        EXPECT_EQ(LiveCircle(2), c.goesOn) << "its magic circle goes with it";
    }
}

// Lowering the threshold of member 2's self-heal in the battle menu stops a
// self-heal it started by itself once it is no longer ready; nothing else.
TEST_F(BattleOutcome, ALoweredSelfHealThresholdStopsOnlyAnUnorderedSelfHealNoLongerReady)
{
    struct Case {
        const char* name;
        // Rows start member 2 in different ways, so each holds its own start call.
        std::function<bool()> start;
        int threshold; // 1 is 19 %, 4 is 49 %
        std::uint32_t goesOnAs;
    };
    // Member 2 is at 30 % HP.
    const std::vector<Case> cases = {
        {"self-heal, still ready at 49 %", [] { return StartThirdMemberAttack(1, false, false, 0); }, 4, ACTION_ATTACK},
        {"self-heal, no longer ready at 19 %", [] { return StartThirdMemberAttack(1, false, false, 0); }, 1,
         ACTION_FREE},
        {"self-heal ordered", [] { return StartThirdMemberAttack(1, true, false, 0); }, 1, ACTION_ATTACK},
        {"protection", [] { return StartThirdMemberAttack(2, false, false, 0); }, 1, ACTION_ATTACK},
        {"a magic after a self-heal",
         [] { return StartThirdMemberAttack(1, false, false, 0) && StartMemberMagic(2, 0, false, 0, 0, -1); }, 1,
         ACTION_MAGIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Member 0 leads, so member 2 acts on its own.
        SetLeader(0);
        SetMemberHP(2, 30, true);
        // Member 2's options 1 and 2 are turned on before it starts anything.
        party.memberOptions[2][1] = party.memberOptions[2][2] = 1;
        ASSERT_TRUE(c.start());
        // Option 2 is the self-heal threshold, applied at once. A magic that replaced the
        // self-heal is left running.
        SetBattleOption(2, c.threshold, true);
        EXPECT_EQ(Action(2), c.goesOnAs);
    }
}

// With poison and slow on member 1, each ailment round moves the shown effect on: to index 1, then
// back to 0.
TEST_F(BattleOutcome, AilmentRoundsShowEachMembersNextEffect)
{
    ApplyHitStatusEffects(party.members[1], EFFECT_SIDE_PARTY, 1, EFFECT_POISON, 0);
    ApplyHitStatusEffects(party.members[1], EFFECT_SIDE_PARTY, 1, EFFECT_SLOW, 0);
    AdvanceAilmentRounds();
    EXPECT_EQ(ShownEffectIndex::Get(party.members[1].effectState), 1u);
    AdvanceAilmentRounds();
    EXPECT_EQ(ShownEffectIndex::Get(party.members[1].effectState), 0u);
}

} // namespace
