// The leader's buttons: attacks and skills, chaining while held, refusals,
// the menu, leader cycling and member 2's strike.
#include "PartyWorld.h"
#include "party/AttackCosts.h"
#include "party/ThirdMember.h"

namespace {

using partytest::Bit;
using partytest::PartyBattleTest;

// Adds nothing to PartyBattleTest: each test drives the fixture's keys, runs whole frames through
// Frame or Frames, and reads member actions, SP, ST and the sounds played since the last
// TakeSounds.
class BattleKeysTest : public PartyBattleTest {};

// Counting the push frame as frame 0, a held button starts a new blow each time the running one
// reaches frame 20. After release, the running blow still ends on its own frame 20.
TEST_F(BattleKeysTest, HeldAttackChainsEveryTwentyFramesUntilReleased)
{
    // Each blow starts with its sound (25).
    keys.pushedButtons = keys.heldButtons = Bit(0);
    Frame();
    EXPECT_EQ(Action(0), ACTION_ATTACK);
    // TakeSounds is read after each step, so each count covers only the frames run since the
    // previous read. 25 is the blow sound named above.
    EXPECT_EQ(Times(TakeSounds(), 25), 1);
    // Frames 1 to 19 of the first blow belong to the same blow, so no new sound plays.
    Frames(19);
    EXPECT_EQ(Times(TakeSounds(), 25), 0);
    Frame(); // frame 20 of the blow
    EXPECT_EQ(Times(TakeSounds(), 25), 1);
    // Forty more held frames are two more 20-frame blows, so two more sounds.
    Frames(40);
    EXPECT_EQ(Times(TakeSounds(), 25), 2);
    // Releasing stops only the chaining; the blow already running plays its 20 frames out.
    keys.heldButtons = 0;
    Frames(19);
    EXPECT_EQ(Action(0), ACTION_ATTACK);
    Frame();
    EXPECT_EQ(Action(0), ACTION_FREE);
    EXPECT_EQ(Times(TakeSounds(), 25), 0);
    // 100 is the ST member 0 starts with here, untouched after four blows.
    EXPECT_EQ(party.st[0], 100) << "a blow uses no ST";
}

// Member 1's held shots come at frames 0, 15 and 30, each taking 15 of the 45 ST. The shot due at
// frame 45 finds 0 ST, so the action ends.
TEST_F(BattleKeysTest, HeldShotsStopWhenStRunsOut)
{
    SetLeader(1);
    party.st[1] = 45;
    keys.pushedButtons = keys.heldButtons = Bit(0);
    Frames(60);
    const std::vector<int> sounds = TakeSounds();
    // 26 counts member 1's shot sound, as 25 counts member 0's blow.
    EXPECT_EQ(Times(sounds, 26), 3) << "three shots of 15 ST, then a refused fourth";
    EXPECT_EQ(party.st[1], 0);
    EXPECT_EQ(Action(1), ACTION_FREE);
    EXPECT_EQ(Times(sounds, SE_REFUSE), 0) << "lack of ST is silent";
}

// Each row is one fresh press by the leader: button 0 is the plain attack, 4 the level 1 skill and
// 5 the level 2 skill, judged against the SP, ST and effect the row sets.
TEST_F(BattleKeysTest, SkillsAndTheirRefusals)
{
    struct Case {
        const char* name;
        int member;
        int button;
        // Button 10 is held with the push; with it, button 4 starts nothing and plays no refusal.
        bool shift;
        int sp;
        int st;
        int effect; // -1 none
        bool started;
        // True when exactly one SE_REFUSE was played that frame. A lack of ST alone is silent; a
        // lack of SP or a seal is not.
        bool refusalSound;
    };
    const Case cases[] = {
        {"level 1", 0, 4, false, 20, 100, -1, true, false},
        {"level 2", 0, 5, false, 60, 100, -1, true, false},
        {"level 1 short of SP", 0, 4, false, 19, 100, -1, false, true},
        {"level 2 short of SP", 1, 5, false, 39, 100, -1, false, true},
        {"level 1 short of ST", 0, 4, false, 50, 9, -1, false, false},
        {"member 1 short of ST", 1, 4, false, 50, 14, -1, false, false},
        {"skill seal", 1, 4, false, 50, 100, EFFECT_SKILL_SEAL, false, true},
        {"stop", 0, 5, false, 60, 100, EFFECT_STOP, false, false}, // stopped: no key handler at all
        {"with button 10", 0, 4, true, 50, 100, -1, false, false},
        {"member 2, level 2", 2, 5, false, 50, 100, -1, true, false},
        {"member 2, level 2 short of SP", 2, 5, false, 45, 100, -1, false, true},
        {"level 1 with its SP exactly, short of ST", 0, 4, false, 20, 9, -1, false, false},
        {"member 2, level 1 short of SP", 2, 4, false, 39, 100, -1, false, true},
        {"plain attack", 0, 0, false, 60, 100, -1, true, false},
        {"member 2, plain attack", 2, 0, false, 60, 100, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-runs the fixture's set-up so every row starts from the same party, keys and sound
        // log.
        SetUp();
        SetLeader(c.member);
        // 60 is the highest SP any row sets.
        party.maxSp[c.member] = 60;
        party.sp[c.member] = static_cast<std::int16_t>(c.sp);
        party.st[c.member] = static_cast<std::int16_t>(c.st);
        if (c.effect >= 0)
            GiveEffect(c.member, c.effect);
        keys.pushedButtons = Bit(c.button);
        // Only button 10 is ever held, never the pushed button, so a started attack cannot chain.
        keys.heldButtons = c.shift ? Bit(10) : 0u;
        Frame();
        EXPECT_EQ(Action(c.member) == ACTION_ATTACK, c.started);
        const std::vector<int> sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_REFUSE) == 1, c.refusalSound);
        if (c.started) {
            // Button 0 attacks at level 0, button 4 at level 1 and button 5 at level 2.
            EXPECT_EQ(AttackLevel::Get(party.members[c.member].state), c.button == 0 ? 0u : c.button == 4 ? 1u : 2u);
        }
    }
}

// Member 0's level 1 skill costs 20 SP. With 40 SP, blows start at frames 0 and 20, and the chain
// due at frame 40 is refused with the sound, unlike a chain refused for lack of ST.
TEST_F(BattleKeysTest, HeldSkillChainsAndStopsWithARefusalWhenSpRunsOut)
{
    party.sp[0] = 40;
    keys.pushedButtons = keys.heldButtons = Bit(4);
    Frames(41);
    const std::vector<int> sounds = TakeSounds();
    EXPECT_EQ(Times(sounds, 25), 2) << "20 SP each: two blows, then refused";
    EXPECT_EQ(party.sp[0], 0);
    EXPECT_EQ(Action(0), ACTION_FREE);
    EXPECT_EQ(Times(sounds, SE_REFUSE), 1);
}

// A held skill that cannot chain ends the action, with the refusal sound
// on the same terms as a fresh press: short of SP, or under skill seal;
// a chain refused only for want of ST is silent.
TEST_F(BattleKeysTest, AHeldSkillThatCannotChainIsRefusedAsAPressIs)
{
    // Each row runs one press, then changes SP, ST and effects, so the chain due one chain period
    // later is judged on those new values.
    const struct {
        const char* name;
        int member, button, level;
        // spLeft is added to the skill's cost: -1 leaves the member one SP short of the chain, 0
        // leaves exactly enough.
        int spLeft, stLeft, effect; // after the first one; effect -1 none
        bool refusalSound;
    } cases[] = {
        {"member 0, SP one short", 0, 4, 1, -1, 100, -1, true},
        {"member 1, level 2, SP one short", 1, 5, 2, -1, 100, -1, true},
        {"member 0, SP exactly, short of ST", 0, 4, 1, 0, 9, -1, false},
        {"member 1, SP exactly, short of ST", 1, 5, 2, 0, 14, -1, false},
        {"member 0, skill seal", 0, 5, 2, 10, 100, EFFECT_SKILL_SEAL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetLeader(c.member);
        party.maxSp[c.member] = 200;
        // Twice the cost makes sure the first press starts; the SP is overwritten once it has.
        party.sp[c.member] = static_cast<std::int16_t>(2 * MemberAttackSpCost[c.member][c.level]);
        keys.pushedButtons = keys.heldButtons = Bit(c.button);
        Frame();
        ASSERT_EQ(Action(c.member), ACTION_ATTACK);
        // With member 0's level 1 cost of 20 and spLeft -1, this leaves 19 SP for the chain.
        party.sp[c.member] = static_cast<std::int16_t>(MemberAttackSpCost[c.member][c.level] + c.spLeft);
        party.st[c.member] = static_cast<std::int16_t>(c.stLeft);
        if (c.effect >= 0)
            GiveEffect(c.member, c.effect);
        // Drops the first press's sounds so that only the chain's frames are counted.
        TakeSounds();
        const int chainFrames = c.member == 0 ? MEMBER0_CHAIN_FRAMES : MEMBER1_CHAIN_FRAMES;
        // One chain period after the press, the next blow or shot is due; it is refused, so the
        // action ends.
        Frames(chainFrames);
        EXPECT_EQ(Action(c.member), ACTION_FREE);
        const std::vector<int> sounds = TakeSounds();
        EXPECT_EQ(Times(sounds, SE_REFUSE), c.refusalSound ? 1 : 0);
    }
}

// A held skill button chains the next blow or shot at that button's level.
TEST_F(BattleKeysTest, HeldSkillsChainAtTheirOwnLevel)
{
    // chainFrames is how far apart chained blows or shots start: 20 for member 0, 15 for member 1.
    const struct {
        int member, button, level, chainFrames;
    } cases[] = {{0, 4, 1, 20}, {0, 5, 2, 20}, {1, 4, 1, 15}, {1, 5, 2, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "member " << c.member << " button " << c.button);
        SetUp();
        SetLeader(c.member);
        party.maxSp[c.member] = 200;
        // This gives room for exactly two at the row's level, so 0 SP left proves the chain paid
        // at that level again rather than at level 0.
        party.sp[c.member] = static_cast<std::int16_t>(2 * MemberAttackSpCost[c.member][c.level]);
        keys.pushedButtons = keys.heldButtons = Bit(c.button);
        // The press frame plus one chain period, so the second blow or shot has started by the
        // last frame.
        Frames(c.chainFrames + 1);
        EXPECT_EQ(Action(c.member), ACTION_ATTACK);
        EXPECT_EQ(AttackLevel::Get(party.members[c.member].state), static_cast<std::uint32_t>(c.level));
        EXPECT_EQ(party.sp[c.member], 0) << "two of them paid";
    }
}

// Frame returns false on the frame the menu button opens the battle menu. The attack button pushed
// and the input held in that same frame are then ignored.
TEST_F(BattleKeysTest, MenuButtonOpensTheMenuAndNothingElseRuns)
{
    EXPECT_TRUE(Frame()) << "a frame without the menu button goes on";
    keys.pushedButtons = Bit(2) | Bit(0);
    keys.Hold(8);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(party.GetBattlePhase(), BATTLE_PHASE_MENU);
    EXPECT_EQ(Count("EnterBattleMenuState(0)"), 1);
    EXPECT_EQ(Action(0), ACTION_FREE);
    // 464 is member 0's starting x, so the held input moved nobody.
    EXPECT_EQ(party.members[0].x, 464.0f);
}

// Button 3 alone moves the lead from 0 to 1 to 2 and back to 0; with button 10 held it moves the
// other way. Each change marks the new leader.
TEST_F(BattleKeysTest, LeaderCyclesForwardAndBackWithItsMarker)
{
    struct Step {
        bool shift;
        int leader;
    };
    const Step steps[] = {{false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
    for (const Step& s : steps) {
        keys.pushedButtons = Bit(3);
        keys.heldButtons = s.shift ? Bit(10) : 0u;
        Frame();
        EXPECT_EQ(party.Leader(), s.leader);
        EXPECT_EQ(MarkedMember::Get(party.partyWordC), static_cast<std::uint32_t>(s.leader));
        // Each change plays exactly one sound, the leader-change sound.
        EXPECT_EQ(TakeSounds(), std::vector<int>{SE_LEADER_CHANGE});
    }
    // Counting the frame of the last change as the first, the marker is still shown for
    // LEADER_MARKER_FRAMES - 1 frames and is gone on the next.
    Frames(LEADER_MARKER_FRAMES - 2);
    EXPECT_TRUE(LeaderMarkerShown::IsSet(party.partyWordB));
    Frame();
    EXPECT_FALSE(LeaderMarkerShown::IsSet(party.partyWordB));
}

// When member 2 is casting or attacking as it takes the lead, the matching keep flag in partyWordC
// is set.
TEST_F(BattleKeysTest, NewLeaderTwoKeepsItsRunningAction)
{
    ActionState::Set(party.members[2].state, ACTION_MAGIC);
    ChangeLeader(2, true);
    EXPECT_TRUE(KeepMagic::IsSet(party.partyWordC));
    ActionState::Set(party.members[2].state, ACTION_ATTACK);
    ChangeLeader(2, true);
    EXPECT_TRUE(KeepAttack::IsSet(party.partyWordC));
    // A direct change to a member that does not exist is refused.
    ChangeLeader(3, true);
    // There are only members 0 to 2, so the lead stays with member 2.
    EXPECT_EQ(party.Leader(), 2);
}

// Member 2's strike on button 1 costs 60 ST. At 59 it is refused silently, while bind or skill
// seal refuse it with the sound.
TEST_F(BattleKeysTest, ThirdMemberStrikeRefusals)
{
    struct Case {
        int st;
        int effect;
        bool started;
        bool refusalSound;
    };
    const Case cases[] = {
        {60, -1, true, false},
        {59, -1, false, false},
        {100, EFFECT_BIND, false, true},
        {100, EFFECT_SKILL_SEAL, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        SetLeader(2);
        party.st[2] = static_cast<std::int16_t>(c.st);
        if (c.effect >= 0)
            GiveEffect(2, c.effect);
        // Button 10 is not held, because with it button 1 turns magic off instead, as the next
        // test shows.
        keys.pushedButtons = Bit(1);
        Frame();
        EXPECT_EQ(Action(2) == ACTION_STRIKE, c.started) << c.st << " " << c.effect;
        const std::vector<int> sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SE_REFUSE) == 1, c.refusalSound) << c.st;
    }
}

// Button 1 pushed with button 10 held sets the flag read by PartyFlag30 and plays only the
// magic-off sound.
TEST_F(BattleKeysTest, ButtonOneWithTenTogglesMagicOff)
{
    keys.pushedButtons = Bit(1);
    keys.heldButtons = Bit(10);
    Frame();
    EXPECT_TRUE(party.PartyFlag30());
    EXPECT_EQ(TakeSounds(), std::vector<int>{SE_MAGIC_OFF});
}

// Member 2's level 1 skill, started with its 50 SP, is a timed cast whose 40 SP are taken only on
// its last frame; member 2 is free after it.
TEST_F(BattleKeysTest, ThirdMemberCastRunsItsTimeAndButtonOneCancelsIt)
{
    SetLeader(2);
    keys.pushedButtons = Bit(4);
    Frame();
    ASSERT_EQ(Action(2), ACTION_ATTACK);
    Frames(107);
    // 108 frames have run, counting the press, and nothing is paid yet.
    EXPECT_EQ(party.sp[2], 50) << "paid at the end";
    Frame();
    // 50 - 40 = 10: the cast paid on the next frame and ended.
    EXPECT_EQ(party.sp[2], 10) << "cast time 108";
    EXPECT_EQ(Action(2), ACTION_FREE);

    // The second part restarts the cast with the SP restored.
    party.sp[2] = 50;
    keys.pushedButtons = Bit(4);
    Frame();
    keys.pushedButtons = Bit(1);
    keys.heldButtons = Bit(10);
    Frame();
    // With button 10 held, button 1 is the magic-off toggle, so the cast runs on.
    EXPECT_EQ(Action(2), ACTION_ATTACK) << "button 1 with 10 held does not cancel";
    // Puts a live magic circle under member 2 so that its fading can be checked.
    GiveCircle(2);
    keys.pushedButtons = Bit(1);
    keys.heldButtons = 0;
    Frame();
    // Plain button 1 cancels the cast rather than starting member 2's strike.
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_FALSE(LiveCircle(2)) << "a circle under the cancelled cast fades";
}

// Resetting a member's thinking (a hand-over of the lead does) clears its
// ST-full flag; only member 2's reset also forgets the magic it planned and
// has it think on its next frame.
TEST_F(BattleKeysTest, ResettingTheThinkingForgetsOnlyMemberTwosPlans)
{
    // The planned magic, both counters and the flag are set again before every member, so each
    // reset starts from the same values.
    for (int member : {0, 1, 2}) {
        SCOPED_TRACE(member);
        std::fill(std::begin(party.plannedMagic), std::end(party.plannedMagic), std::uint8_t{3});
        ThinkCounter::Set(party.partyWordB, 10);
        PlanCounter::Set(party.partyWordB, 100);
        StFullSinceAction::Set(party.members[member].flags2, 1);
        ResetMemberThinking(member);
        EXPECT_FALSE(StFullSinceAction::IsSet(party.members[member].flags2));
        for (std::uint8_t planned : party.plannedMagic)
            EXPECT_EQ(planned, member == 2 ? NO_PLANNED_MAGIC : 3);
        EXPECT_EQ(ThinkCounter::Get(party.partyWordB), member == 2 ? 59u : 10u);
        EXPECT_EQ(PlanCounter::Get(party.partyWordB), member == 2 ? 0u : 100u);
    }
}

} // namespace
