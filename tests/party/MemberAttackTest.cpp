// Attack starts and their costs, the strike across the field, magic starts
// and heals.
#include <algorithm>
#include <string>

#include "PartyWorld.h"
#include "party/BattleOutcome.h"
#include "party/MagicExecution.h"
#include "party/MemberAttacks.h"
#include "party/ThirdMember.h"
#include "record/UseRuleTables.h"

namespace {

using partytest::PartyBattleTest;

class MemberAttacks : public PartyBattleTest {};

TEST_F(MemberAttacks, StartsCheckPayAndLaunch)
{
    struct Case {
        const char* name;
        int member;
        int level;
        int sp, st;
        int effect;
        bool started;
        int spAfter, stAfter;
        std::uint32_t shotKind;
    };
    // Member 0's blow needs 10 ST at level 0 and spends none of it. Level 1 costs 20 SP and level
    // 2 costs 60 SP. A skill seal refuses level 1 but lets level 0 through. Member 1's shot spends
    // 15 ST at every level, plus 20 SP at level 1 and 40 SP at level 2. A stop refuses it.
    const Case cases[] = {
        {"blow", 0, 0, 0, 10, -1, true, 0, 10, SHOT_ATTACHED},
        {"blow short of ST", 0, 0, 50, 9, -1, false, 50, 9, 0},
        {"blow level 1", 0, 1, 20, 10, -1, true, 0, 10, SHOT_ATTACHED},
        {"blow level 2", 0, 2, 60, 10, -1, true, 0, 10, SHOT_ATTACHED},
        {"blow level 2 short of SP", 0, 2, 59, 100, -1, false, 59, 100, 0},
        {"blow level 1 sealed", 0, 1, 50, 100, EFFECT_SKILL_SEAL, false, 50, 100, 0},
        {"blow level 0 sealed", 0, 0, 50, 100, EFFECT_SKILL_SEAL, true, 50, 100, SHOT_ATTACHED},
        {"shot", 1, 0, 0, 15, -1, true, 0, 0, SHOT_STRAIGHT},
        {"shot short of ST", 1, 0, 0, 14, -1, false, 0, 14, 0},
        {"shot level 1", 1, 1, 20, 100, -1, true, 0, 85, SHOT_STRAIGHT},
        {"shot level 2", 1, 2, 40, 100, -1, true, 0, 85, SHOT_STRAIGHT},
        {"shot level 1 stopped", 1, 1, 40, 100, EFFECT_STOP, false, 40, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        shots.ClearCharaShots();
        // The cases' SP values are read against a maximum of 60.
        party.maxSp[c.member] = 60;
        party.sp[c.member] = static_cast<std::int16_t>(c.sp);
        party.st[c.member] = static_cast<std::int16_t>(c.st);
        if (c.effect >= 0)
            GiveEffect(c.member, c.effect);
        // Member 0 starts through StartMemberAttack and member 1 through StartMember1Attack. Both
        // face up.
        const bool started =
            c.member == 0 ? StartMemberAttack(0, c.level, FACING_UP) : StartMember1Attack(1, c.level, FACING_UP);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(party.sp[c.member], c.spAfter);
        EXPECT_EQ(party.st[c.member], c.stAfter);
        // A shot must exist exactly when the attack started. Refused cases must leave the list
        // empty.
        ASSERT_EQ(shots.head != nullptr, c.started);
        if (!c.started)
            continue;
        const CharaShotNode& shot = *shots.head;
        EXPECT_EQ(Action(c.member), ACTION_ATTACK);
        EXPECT_EQ(party.members[c.member].FacingDirection(), FACING_UP);
        EXPECT_EQ(shot.Kind(), c.shotKind);
        // Facing up, the blow stands 32 pixels above member 0 and the shot 16 pixels above member
        // 1.
        EXPECT_EQ(shot.y, party.members[c.member].y - (c.member == 0 ? 32.0f : 16.0f));
        EXPECT_EQ(shot.Subtype(), c.level);
        // Only the level-1 blow carries knock-back, of strength 2.
        EXPECT_EQ(ShotKnockback::Get(shot.shotBits), c.member == 0 && c.level == 1 ? 2u : 0u);
    }
}

// Member 1's shot pays its own 15 ST as it flies, through the gauge's event:
// falling below member 1's mark of 15 raises the gauge's indicator (event 2),
// restarts its flash and forgets that ST stood full since the last action.
TEST_F(MemberAttacks, MemberOnesShotPaysItsStAndRaisesTheGaugeIndicator)
{
    struct Case {
        int st;
        int stAfter;
        std::uint32_t event;
    };
    // Falling from 30 to 15 stays at the mark and raises no event. Falling from 29 to 14 goes
    // below it and raises event 2.
    const Case cases[] = {{100, 85, 0}, {30, 15, 0}, {29, 14, 2}, {15, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.st << " ST");
        SetUp();
        shots.ClearCharaShots();
        BattleMember& record = party.members[1];
        party.st[1] = static_cast<std::int16_t>(c.st);
        // Presets the flash counter and the full flag so the cases that raise the event can show
        // them reset.
        FlashCounter::Set(record.flags, 9);
        StFullSinceAction::Set(record.flags2, 1);
        ASSERT_TRUE(FireMember1Shot(1, 0, FACING_LEFT));
        EXPECT_EQ(party.st[1], c.stAfter);
        EXPECT_EQ(GaugeEvent::Get(record.flags), c.event);
        EXPECT_EQ(FlashCounter::Get(record.flags), c.event == 0 ? 9u : 0u);
        EXPECT_EQ(StFullSinceAction::IsSet(record.flags2), c.event == 0);
        ASSERT_NE(shots.head, nullptr);
        EXPECT_EQ(shots.head->Kind(), SHOT_STRAIGHT);
        // Facing left, the shot starts 16 pixels left of member 1, on its row.
        EXPECT_EQ(shots.head->x, record.x - 16.0f);
        EXPECT_EQ(shots.head->y, record.y);
        EXPECT_EQ(shots.head->next, nullptr) << "one shot";
    }
}

// A shot carries its maker's special code only while the code's condition
// holds: 15 an ailment, 20 full HP, 21 HP below a quarter, 35 no hit taken.
TEST_F(MemberAttacks, EveryNewShotCarriesTheSpecialCodeOnlyUnderItsCondition)
{
    struct Case {
        int code;
        int hp;
        bool ailing, hit;
        int carried;
    };
    // Code 21 is carried at 24 HP but not at 25. Code 34 has no condition, so it is carried even
    // when ailing, hit and on 1 HP.
    const Case cases[] = {
        {15, 100, true, false, 15},  {15, 100, false, false, 0}, {20, 100, false, false, 20},
        {20, 99, false, false, 0},   {21, 24, false, false, 21}, {21, 25, false, false, 0},
        {35, 100, false, false, 35}, {35, 100, false, true, 0},  {34, 1, true, true, 34},
    };
    // The four makers of shots: member 0's blow, member 1's shot, member 2's
    // level-0 attack and its magic.
    const struct {
        const char* name;
        int member;
        // Plain function pointers. The captureless lambdas below convert to them.
        bool (*fire)();
    } makers[] = {
        {"blow", 0, [] { return StartMemberAttack(0, 0, FACING_LEFT); }},
        {"shot", 1, [] { return StartMember1Attack(1, 0, FACING_LEFT); }},
        {"attack", 2,
         [] {
             if (!StartThirdMemberAttack(0, true, false, 0))
                 return false;
             // The third member's level-0 attack makes its shot only once it is completed.
             CompleteThirdMemberAttack(0);
             return true;
         }},
        {"magic", 2,
         [] {
             // The lambda cannot capture the fixture, so it fills magic 4's stock and cap through
             // TheCharacter. Magic 4 makes one shot.
             TheCharacter->stockMax[MagicStock(4)] = TheCharacter->stock[MagicStock(4)] = 100;
             return ExecuteMemberMagic(4);
         }},
    };
    for (const auto& maker : makers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << maker.name << ", code " << c.code << ", " << c.hp << " HP");
            SetUp();
            shots.ClearCharaShots();
            const int m = maker.member;
            party.specialCode[m] = static_cast<std::uint8_t>(c.code);
            party.hp[m] = c.hp;
            party.members[m].effectBits = c.ailing ? 1u << EFFECT_SLOW : 0u;
            // Sets whether the member has taken a hit, which code 35 tests.
            DamagedByHit::Set(party.members[m].flags2, c.hit ? 1u : 0u);
            ASSERT_TRUE(maker.fire());
            ASSERT_NE(shots.head, nullptr);
            EXPECT_EQ(static_cast<int>(ShotSpecialCode::Get(shots.head->specialBits)), c.carried);
        }
    }
}

TEST_F(MemberAttacks, StrikeLandsInTheFarCorner)
{
    struct Case {
        float centreX, centreY;
        float endX, endY;
    };
    // A centre x of 320 or more lands on the left (x 4), and 319 or less lands on the right (x
    // 604). A centre y of 280 or more lands at the top (y 84), and 279 or less lands at the bottom
    // (y 444).
    const Case cases[] = {{320, 280, 4, 84}, {319, 280, 604, 84}, {500, 279, 4, 444}, {100, 100, 604, 444}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.centreX << "," << c.centreY);
        SetUp();
        // The position is set to the centre less 16 on each axis.
        party.SetMemberPosX(2, c.centreX - 16);
        party.SetMemberPosY(2, c.centreY - 16);
        ASSERT_TRUE(StartMemberStrike(2));
        for (int frame = 1; frame <= 64; ++frame) {
            UpdateMemberStrike(2);
            EXPECT_TRUE(Invincible::IsSet(party.members[2].state));
        }
        EXPECT_EQ(party.members[2].x, c.endX);
        EXPECT_EQ(party.members[2].y, c.endY);
        // By frame 64 the striker has fully faded out.
        EXPECT_EQ(party.members[2].alpha, 0);
    }
}

// Through the party's frames the striker stays invincible from the first
// frame of its strike to the last.
TEST_F(MemberAttacks, TheStrikerIsInvincibleForTheWholeStrike)
{
    // Makes member 2 the leader so the strike button reaches it through the party's own frame.
    SetLeader(2);
    keys.PushButton(BUTTON_STRIKE);
    Frame();
    ASSERT_EQ(Action(2), ACTION_STRIKE);
    for (int frame = 2; Action(2) == ACTION_STRIKE; ++frame) {
        // Fails instead of looping forever if the strike never ends. It lasts 128 frames.
        ASSERT_LE(frame, 130);
        EXPECT_TRUE(Invincible::IsSet(party.members[2].state)) << frame;
        Frame();
    }
    EXPECT_FALSE(Invincible::IsSet(party.members[2].state));
}

// An order given while member 2 strikes starts when the strike ends.
TEST_F(MemberAttacks, AnOrderHeldThroughTheStrikeStartsAtItsEnd)
{
    ASSERT_TRUE(StartMemberStrike(2));
    // The order is accepted (1) and held until the strike is over.
    ASSERT_EQ(OrderThirdMemberSkill(0), 1);
    for (int frame = 0; frame < 127; ++frame)
        UpdateMemberStrike(2);
    EXPECT_EQ(Action(2), ACTION_STRIKE);
    // The 128th update ends the strike and starts the held order as a level-0 attack.
    UpdateMemberStrike(2);
    EXPECT_EQ(Action(2), ACTION_ATTACK);
    EXPECT_EQ(AttackLevel::Get(party.members[2].state), 0u);
}

TEST_F(MemberAttacks, StrikeFadesOutAndBackOver128Frames)
{
    ASSERT_TRUE(StartMemberStrike(2));
    // ST reads 40 once the strike has started.
    EXPECT_EQ(party.st[2], 40);
    EXPECT_EQ(Popups(POPUP_ACTION_START), 1);
    const struct {
        int frames;
        int alpha;
    } checkpoints[] = {{1, 251}, {63, 3}, {64, 0}, {65, 4}, {127, 252}};
    int done = 0;
    for (const auto& point : checkpoints) {
        for (; done < point.frames; ++done)
            UpdateMemberStrike(2);
        EXPECT_EQ(party.members[2].alpha, point.alpha) << point.frames;
        EXPECT_EQ(Action(2), ACTION_STRIKE);
    }
    // The 128th update ends the strike: alpha returns to 255, invincibility is dropped and a
    // release popup shows.
    UpdateMemberStrike(2);
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_EQ(party.members[2].alpha, 255);
    EXPECT_FALSE(Invincible::IsSet(party.members[2].state));
    EXPECT_EQ(Popups(POPUP_ACTION_RELEASE), 1);
}

// A heal gives at least 1 HP and never more than is missing; the popup shows what it gave.
TEST_F(MemberAttacks, AHealGivesAtLeastOneAndAtMostWhatIsMissing)
{
    const struct {
        int hp, percent;
        const char16_t* shown;
        int after;
    } cases[] = {{10, 1, u"1", 11}, {90, 80, u"10", 100}, {20, 50, u"50", 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        SetUp();
        party.hp[1] = c.hp;
        HealMemberPercent(1, c.percent, false, true);
        EXPECT_EQ(party.hp[1], c.after);
        ASSERT_EQ(Popups(POPUP_HEAL), 1);
        // Finds the first heal popup among all popups. Its text is UTF-16.
        const auto heal = std::find_if(effect.Popups().begin(), effect.Popups().end(),
                                       [](const DamagePopup& p) { return p.Kind() == POPUP_HEAL; });
        EXPECT_EQ(std::u16string(heal->text), c.shown);
    }
}

// Member 2 keeps a magic it was ordered to cast or casts as the leader; one
// it chose by itself is kept only while still worth it. Every cast shows its circle.
TEST_F(MemberAttacks, AMagicIsKeptWhenOrderedOrLedAndShowsItsCircle)
{
    const struct {
        bool ordered, led, kept;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ordered << c.led);
        SetUp();
        if (c.led)
            SetLeader(2);
        // Presets the keep flag to the opposite of the expected result, so a start that never
        // touches it would fail.
        KeepMagic::Set(party.partyWordC, c.kept ? 0u : 1u);
        ASSERT_TRUE(StartMemberMagic(2, 0, c.ordered, 0, 0, -1));
        EXPECT_EQ(KeepMagic::IsSet(party.partyWordC), c.kept);
        EXPECT_TRUE(LiveCircle(2));
    }
}

// A heal given a target keeps it, member 0 included.
TEST_F(MemberAttacks, AHealGivenATargetKeepsIt)
{
    // Member 1 has the lowest HP, so it is the heal's own choice when no target is given.
    party.hp[1] = 10; // the one the heal would choose by itself
    for (int target = 0; target < PARTY_MEMBER_COUNT; ++target) {
        ASSERT_TRUE(StartMemberMagic(2, 16, true, 0, 0, target));
        EXPECT_EQ(MagicTarget::Get(party.members[2].state), static_cast<std::uint32_t>(target));
    }
    ASSERT_TRUE(StartMemberMagic(2, 16, true, 0, 0, -1));
    EXPECT_EQ(MagicTarget::Get(party.members[2].state), 1u);
}

TEST_F(MemberAttacks, MagicStartTimeTargetAndRefusals)
{
    struct Case {
        int magic;
        bool quick;
        int magicTime;
    };
    // A quick magic takes 48 frames whatever the magic is. Unhurried, magic 0 takes 120 and magic
    // 23 takes 480. Starting a magic always clears the quick flag.
    for (const Case c : {Case{15, true, 48}, Case{8, true, 48}, Case{0, false, 120}, Case{23, false, 480}}) {
        SetUp();
        QuickMagic::Set(party.members[2].flags2, c.quick ? 1u : 0u);
        ASSERT_TRUE(StartMemberMagic(2, c.magic, false, 0, 0, -1));
        EXPECT_EQ(party.members[2].magicTime, c.magicTime) << c.magic;
        EXPECT_FALSE(QuickMagic::IsSet(party.members[2].flags2));
    }
    // The revive takes the first member down, else the heal choice.
    SetUp();
    KnockedOut::Set(party.members[1].state, 1);
    // With member 1 down, the revive targets it even though it was not ordered.
    ASSERT_TRUE(StartMemberMagic(2, 19, false, 0, 0, -1));
    EXPECT_EQ(MagicTarget::Get(party.members[2].state), 1u);
    SetUp();
    party.hp[1] = 40;
    ASSERT_TRUE(StartMemberMagic(2, 19, true, 0, 0, -1));
    EXPECT_EQ(MagicTarget::Get(party.members[2].state), 1u) << "nobody down: the heal choice";
    EXPECT_TRUE(KeepMagic::IsSet(party.partyWordC)) << "ordered";
    SetUp();
    // An explicit target is kept for a magic that was not ordered, too.
    ASSERT_TRUE(StartMemberMagic(2, 16, false, 0, 0, 2));
    EXPECT_EQ(MagicTarget::Get(party.members[2].state), 2u);
    // Both a magic seal and a stop refuse the cast and leave member 2 free.
    for (int seal : {EFFECT_MAGIC_SEAL, EFFECT_STOP}) {
        SetUp();
        GiveEffect(2, seal);
        EXPECT_FALSE(StartMemberMagic(2, 0, true, 0, 0, -1));
        EXPECT_EQ(Action(2), ACTION_FREE);
    }
}

TEST_F(MemberAttacks, HealsAndRevives)
{
    // Member 0 is already full: HP stays at 100, yet the heal still plays sound 8 and shows a
    // popup.
    HealMemberPercent(0, 80, false, true);
    EXPECT_EQ(party.hp[0], 100);
    EXPECT_EQ(TakeSounds(), std::vector<int>{8}) << "a full member still hears the heal";
    EXPECT_EQ(Popups(POPUP_HEAL), 1);

    party.hp[1] = 10;
    HealMemberPercent(1, 60, false, false);
    EXPECT_EQ(party.hp[1], 70);

    // A knocked-out target without revive: the first other member up is healed.
    party.hp[0] = 50;
    party.hp[2] = 0;
    KnockedOut::Set(party.members[2].state, 1);
    // Member 2 is down and revive is off, so member 0, the first member up, takes the 10% instead:
    // 50 to 60.
    HealMemberPercent(2, 10, false, false);
    EXPECT_EQ(party.hp[2], 0);
    EXPECT_EQ(party.hp[0], 60);

    // With revive on, member 2 rises to 75 HP with 120 frames of invincibility and is marked as
    // just revived.
    HealMemberPercent(2, 75, true, true);
    EXPECT_EQ(party.hp[2], 75);
    EXPECT_FALSE(party.IsKnockedOut(2));
    EXPECT_EQ(party.members[2].invincibleFrames, 120);
    EXPECT_TRUE(JustRevived::IsSet(party.members[2].state));
    EXPECT_EQ(Action(2), ACTION_FREE);
}

TEST_F(MemberAttacks, SkillSealStopsSkillsOfMembersZeroAndTwoOnly)
{
    struct Case {
        int member;
        int level;
        bool stopped;
    };
    // No effect is given here. CancelSealedAttack frees member 0 at level 1 and member 2 at level
    // 2, but leaves member 0 at level 0 and member 1 at any level attacking. Member 0 is freed
    // first and then set attacking again for its second case.
    for (const Case c : {Case{0, 1, true}, Case{0, 0, false}, Case{1, 2, false}, Case{2, 2, true}}) {
        ActionState::Set(party.members[c.member].state, ACTION_ATTACK);
        AttackLevel::Set(party.members[c.member].state, static_cast<std::uint32_t>(c.level));
        CancelSealedAttack(c.member);
        EXPECT_EQ(Action(c.member) == ACTION_FREE, c.stopped) << c.member << " level " << c.level;
    }
}

} // namespace
