// Member 2 on its own: its attack levels, what its thinking chooses in each
// situation, the enemies an attack magic would really hurt, its facings,
// and the battle items with their targets, use and cooldown.
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "PartyWorld.h"
#include "battle/BattleTouch.h"
#include "core/GameDataTables.h"
#include "fakes/FakeEnemyGroup.h"
#include "party/AttackCosts.h"
#include "party/MemberAttacks.h"
#include "party/PartyBattleHelpers.h"
#include "party/StatusEffectTable.h"
#include "party/StatusEffects.h"
#include "party/ThirdMember.h"
#include "record/UseRuleTables.h"

namespace {

using partytest::PartyBattleTest;

class ThirdMember : public PartyBattleTest {
protected:
    // Each case of a table starts from a new party, no enemies and normal damage.
    void SetUp() override
    {
        party = CCharacter{};
        touch.flags = 0;
        PartyBattleTest::SetUp();
        placed.emplace(enemies);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            party.memberOptions[m][1] = party.memberOptions[m][2] = 1;
        for (int k = 0; k < STOCK_COUNT; ++k)
            party.stockMax[k] = party.stock[k] = 0;
        for (auto& planned : party.plannedMagic)
            planned = NO_PLANNED_MAGIC;
        party.statsB[2][0] = party.statsB[2][1] = 100;
        party.sp[2] = 0; // no skill unless a case gives SP
        StFullSinceAction::Clear(party.members[2].flags2);
    }

    // Magic the member has learned and switched on, its stock full to `amount`.
    void Learn(int magic, int amount = 100)
    {
        party.learned[magic] = party.autoMagicAllowed[magic] = 1;
        party.stockMax[MagicStock(magic)] = 100;
        party.stock[MagicStock(magic)] = static_cast<std::int16_t>(amount);
    }
    void Hp(int member, int hp) { SetMemberHP(member, hp, true); }
    void Down(int member)
    {
        SetMemberHP(member, 0, true);
        KnockedOut::Set(party.members[member].state, 1);
        ActionState::Set(party.members[member].state, ACTION_KNOCKED_OUT);
    }
    // An enemy whose centre is (dx, dy) from member 2's.
    EnemyRecord& EnemyNear(int slot, float dx, float dy)
    {
        const BattleMember& third = party.members[2];
        return placed->Place(slot, third.centerX + dx - 16.0f, third.centerY + dy - 16.0f);
    }
    std::uint32_t Magic() const { return MagicIdField::Get(party.members[2].state); }
    std::uint32_t Level() const { return AttackLevel::Get(party.members[2].state); }

    std::optional<fakes::FakeEnemyGroup> placed;
};

TEST_F(ThirdMember, AttackStartsRefuseWhatTheyCannotPayOrASealForbids)
{
    struct Case {
        const char* name;
        int level, st, sp, effect;
        bool starts;
    };
    const Case cases[] = {
        {"level 0 with ST 5", 0, 5, 0, -1, true},
        {"level 0 with ST 4", 0, 4, 0, -1, false},
        {"level 0 under a skill seal", 0, 5, 0, EFFECT_SKILL_SEAL, true},
        {"level 1 with SP 40", 1, 0, 40, -1, true},
        {"level 1 with SP 39", 1, 0, 39, -1, false},
        {"level 1 under a skill seal", 1, 0, 50, EFFECT_SKILL_SEAL, false},
        {"level 2 stopped", 2, 0, 50, EFFECT_STOP, false},
        {"level 2 with SP 50", 2, 0, 50, -1, true},
        {"level 3", 3, 100, 50, -1, false},
        {"level -1", -1, 100, 50, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        party.st[2] = static_cast<std::int16_t>(c.st);
        party.sp[2] = static_cast<std::int16_t>(c.sp);
        if (c.effect >= 0)
            GiveEffect(2, c.effect);
        EXPECT_EQ(StartThirdMemberAttack(c.level, false, false, 0), c.starts);
        EXPECT_EQ(Action(2), c.starts ? ACTION_ATTACK : ACTION_FREE);
        EXPECT_EQ(party.sp[2], c.sp) << "nothing is paid at the start";
        EXPECT_EQ(party.st[2], c.st);
    }
    // Ordered or led, the attack is kept from the readiness checks.
    SetUp();
    ASSERT_TRUE(StartThirdMemberAttack(0, true, false, 0));
    EXPECT_TRUE(KeepAttack::IsSet(party.partyWordC));
}

TEST_F(ThirdMember, EachLevelTakesEffectAtItsEndWhenItCanStillBePaid)
{
    // Level 0: a homing shot in the facing, 5 ST. Its power is member 2's
    // attack value, the second derived stat that its weapon raises (the game's
    // rule: the first stat is the power of the others' blows and shots).
    party.statsB[2][0] = 7;
    ASSERT_TRUE(StartThirdMemberAttack(0, true, false, 0));
    CompleteThirdMemberAttack(0);
    EXPECT_EQ(party.st[2], 95);
    ASSERT_NE(shots.head, nullptr);
    EXPECT_EQ(shots.head->Kind(), SHOT_HOMING);
    EXPECT_EQ(ShotPower::Get(shots.head->powerBits), 100u);

    // Level 1: at least 1 HP, never above the maximum; nothing once SP fell short.
    SetUp();
    Hp(2, 99);
    party.sp[2] = 40;
    ASSERT_TRUE(StartThirdMemberAttack(1, true, false, 0));
    CompleteThirdMemberAttack(1);
    EXPECT_EQ(party.hp[2], 100);
    EXPECT_EQ(party.sp[2], 0);
    Hp(2, 10);
    party.sp[2] = 39;
    CompleteThirdMemberAttack(1);
    EXPECT_EQ(party.hp[2], 10);
    EXPECT_EQ(party.sp[2], 39);

    // Level 2: protection for 50 SP.
    SetUp();
    party.sp[2] = 50;
    ASSERT_TRUE(StartThirdMemberAttack(2, true, false, 0));
    CompleteThirdMemberAttack(2);
    EXPECT_TRUE(party.HasEffect(2, EFFECT_PROTECTION));
    EXPECT_EQ(party.sp[2], 0);

    // Not ordered and no longer ready (HP above the threshold): nothing happens.
    SetUp();
    party.sp[2] = 50;
    ASSERT_TRUE(StartThirdMemberAttack(1, false, false, 0));
    CompleteThirdMemberAttack(1);
    EXPECT_EQ(party.sp[2], 50);
}

// The homing shot leaves in member 2's facing: left, up, right and down are
// the shot directions 2, 0, 6 and 4.
TEST_F(ThirdMember, TheHomingShotLeavesInTheFacing)
{
    constexpr int kDirectionOfFacing[4] = {2, 0, 6, 4};
    for (const int facing : {FACING_LEFT, FACING_UP, FACING_RIGHT, FACING_DOWN}) {
        SCOPED_TRACE(facing);
        SetUp();
        shots.ClearCharaShots();
        ASSERT_TRUE(StartThirdMemberAttack(0, true, false, 0));
        FacingField::Set(party.members[2].state, static_cast<std::uint32_t>(facing));
        CompleteThirdMemberAttack(0);
        ASSERT_NE(shots.head, nullptr);
        EXPECT_EQ(shots.head->next, nullptr);
        EXPECT_EQ(shots.head->Direction(), kDirectionOfFacing[facing]);
    }
}

TEST_F(ThirdMember, SelfHealHealsOneToAHundredPercentWithinWhatIsMissing)
{
    // Of 1000 HP, 100 left: the percent is one more than a choice among 100,
    // draw × 100 / 32768.
    const struct {
        int choice, hp;
        const char16_t* popup; // the heal shown: at most what was missing
    } cases[] = {{0, 110, u"10"}, {49, 600, u"500"}, {99, 1000, u"900"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        SetUp();
        party.maxHp[2] = 1000;
        Hp(2, 100);
        party.sp[2] = 40;
        ASSERT_TRUE(StartThirdMemberAttack(1, true, false, 0));
        SeedGameRandom(partytest::SeedDrawing({[&c](int draw) { return draw * 100 / 32768 == c.choice; }}));
        CompleteThirdMemberAttack(1);
        EXPECT_EQ(party.hp[2], c.hp);
        ASSERT_EQ(Popups(POPUP_HEAL), 1);
        EXPECT_EQ(std::u16string(effect.Popups().back().text), c.popup);
    }
}

// At the end of its 108-frame cast in the party's frame, the self-heal plays
// the heal sound and heals at least 1, but never more than is missing; with
// the SP gone by then it does nothing.
TEST_F(ThirdMember, TheSelfHealAtTheEndOfItsCastPlaysTheHealSoundAndHealsAtLeastOne)
{
    constexpr int kHealSound = 8;
    const struct {
        const char* name;
        int maxHp, hp, choice, spAtTheEnd, healedHp;
        const char16_t* popup; // nullptr: no heal shown
    } cases[] = {
        {"1 % of 99 is less than 1", 99, 1, 0, 40, 2, u"1"},
        {"half of 1000", 1000, 100, 49, 40, 600, u"500"},
        {"all of 99 where 1 is missing", 99, 98, 99, 40, 99, u"1"},
        {"nothing missing", 99, 99, 49, 40, 99, u"0"},
        {"the SP gone", 99, 1, 0, 39, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        party.maxHp[2] = c.maxHp;
        Hp(2, c.hp);
        party.sp[2] = 40;
        ASSERT_TRUE(StartThirdMemberAttack(1, true, false, 0));
        Frames(107);
        ASSERT_EQ(Action(2), ACTION_ATTACK) << "still casting";
        TakeSounds();
        party.sp[2] = static_cast<std::int16_t>(c.spAtTheEnd);
        SeedGameRandom(partytest::SeedDrawing({[&c](int draw) { return draw * 100 / 32768 == c.choice; }}));
        Frame();
        EXPECT_NE(Action(2), ACTION_ATTACK) << "the cast is over";
        EXPECT_EQ(party.hp[2], c.healedHp);
        EXPECT_EQ(Times(TakeSounds(), kHealSound), c.popup != nullptr ? 1 : 0);
        ASSERT_EQ(Popups(POPUP_HEAL), c.popup != nullptr ? 1 : 0);
        if (c.popup != nullptr) {
            EXPECT_EQ(std::u16string(effect.Popups().back().text), c.popup);
        }
    }
}

// A skill seal found at the end of the cast stops the skills, not the homing
// shot of level 0.
TEST_F(ThirdMember, ASealAtTheEndOfTheCastStopsOnlyTheSkills)
{
    const struct {
        int level, castFrames;
    } cases[] = {{0, 60}, {1, 108}, {2, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        shots.ClearCharaShots();
        Hp(2, 10);
        party.sp[2] = 50;
        ASSERT_TRUE(StartThirdMemberAttack(c.level, true, false, 0));
        GiveEffect(2, EFFECT_SKILL_SEAL);
        party.members[2].actionFrame = c.castFrames - 1;
        HandleMemberAttackState(2);
        EXPECT_NE(Action(2), ACTION_ATTACK) << "the cast is over";
        const bool shot = c.level == 0;
        EXPECT_EQ(shots.head != nullptr, shot);
        EXPECT_EQ(party.st[2], shot ? 95 : 100);
        EXPECT_EQ(party.sp[2], 50) << "no skill is paid";
        EXPECT_EQ(party.hp[2], 10);
        EXPECT_FALSE(party.HasEffect(2, EFFECT_PROTECTION));
    }
}

// Ordered from the battle menu, the cast shows the level's cell of the icon
// row at y 96 of the enemy group's sheet.
TEST_F(ThirdMember, AnOrderedAttackShowsItsLevelsIconFromTheGroupsSheet)
{
    for (const int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        SetUp();
        CTexture sheet;
        sheet.width = 128.0f;
        sheet.height = 256.0f;
        enemies.MarkTex = &sheet;
        party.sp[2] = 50;
        ASSERT_NE(OrderThirdMemberSkill(static_cast<std::uint32_t>(level)), 0);
        enemies.MarkTex = nullptr;
        const float left = 16.0f * static_cast<float>(level) / 128;
        const float right = (16.0f * static_cast<float>(level) + 16.0f) / 128;
        const float u[4] = {left, right, left, right};
        const float v[4] = {96.0f / 256, 96.0f / 256, 112.0f / 256, 112.0f / 256};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(party.magicIconUV[0][i], u[i]) << i;
            EXPECT_FLOAT_EQ(party.magicIconUV[1][i], v[i]) << i;
        }
    }
}

TEST_F(ThirdMember, AttackReadinessByLevel)
{
    struct Case {
        const char* name;
        int level, hp, sp, maxSp, effect, option;
        bool ready;
    };
    // Attack threshold 4: 49 %.
    const Case cases[] = {
        {"0 always", 0, 100, 0, 50, -1, 1, true},
        {"1 at 49 %", 1, 49, 40, 50, -1, 1, true},
        {"1 at 50 %", 1, 50, 40, 50, -1, 1, false},
        {"1 short of SP", 1, 49, 39, 50, -1, 1, false},
        {"1 switched off", 1, 49, 40, 50, -1, 0, false},
        {"2 with 75 of 100 SP", 2, 100, 75, 100, -1, 1, true},
        {"2 with 74 of 100 SP", 2, 100, 74, 100, -1, 1, false},
        {"2 with a full 60", 2, 100, 60, 60, -1, 1, true},
        {"2 already protected", 2, 100, 60, 60, EFFECT_PROTECTION, 1, false},
        {"2 cursed", 2, 100, 60, 60, EFFECT_CURSE, 1, false},
        {"2 switched off", 2, 100, 60, 60, -1, 0, false},
        {"3", 3, 100, 60, 60, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Hp(2, c.hp);
        party.maxSp[2] = static_cast<std::int16_t>(c.maxSp);
        party.sp[2] = static_cast<std::int16_t>(c.sp);
        if (c.effect >= 0)
            GiveEffect(2, c.effect);
        if (c.level > 0 && c.level < 3)
            party.memberOptions[2][c.level] = static_cast<std::uint8_t>(c.option);
        EXPECT_EQ(IsThirdMemberAttackReady(c.level), c.ready);
    }
}

// A cast member 2 started by itself is looked at again every 60 frames and
// ends once its level is no longer ready; an ordered one is kept.
// A cast that is no longer worth it ends at its recheck when member 2 runs
// it by itself; an ordered one, one of member 2 led by the player, and any
// under the keep-actions option go on.
TEST_F(ThirdMember, AnUnreadyCastEndsAtItsRecheckUnlessOrderedLedOrKept)
{
    const struct {
        const char* what;
        bool ordered;
        int leader;
        bool keepOption;
        std::uint32_t action;
    } cases[] = {
        {"on its own", false, 0, false, ACTION_FREE},
        {"ordered", true, 0, false, ACTION_ATTACK},
        {"led by the player", false, 2, false, ACTION_ATTACK},
        {"under the keep-actions option", false, 1, true, ACTION_ATTACK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SetLeader(c.leader);
        if (c.keepOption)
            KeepActionsOption::Set(party.partyWordD, 1);
        party.sp[2] = 40;
        ASSERT_TRUE(StartThirdMemberAttack(1, c.ordered, false, 0));
        ASSERT_FALSE(IsThirdMemberAttackReady(1)) << "its HP is full";
        party.members[2].actionFrame = 59;
        HandleMemberAttackState(2);
        EXPECT_EQ(Action(2), c.action);
    }
}

// When its cast ends, member 2 steered by the player goes straight on with
// the attack whose button is held (not while button 10 is held); on its own
// it thinks instead, and a held button is no order to it.
TEST_F(ThirdMember, AtTheEndOfItsCastTheSteeredMemberTwoTakesTheHeldAttack)
{
    using partytest::Bit;
    const struct {
        const char* what;
        int leader;
        int held;
        int sp;
        std::uint32_t action, level;
    } cases[] = {
        {"steered, attack held: the next shot", 2, Bit(BUTTON_ATTACK), 0, ACTION_ATTACK, 0},
        {"steered, first skill held", 2, Bit(BUTTON_SKILL1), MemberAttackSpCost[2][1], ACTION_ATTACK, 1},
        {"steered, second skill held", 2, Bit(BUTTON_SKILL2), MemberAttackSpCost[2][2], ACTION_ATTACK, 2},
        {"steered, attack and button 10 held", 2, Bit(BUTTON_ATTACK) | Bit(BUTTON_SHIFT), 0, ACTION_FREE, 0},
        {"steered, nothing held", 2, 0, 0, ACTION_FREE, 0},
        // Its HP full and the second skill out of reach, it finds nothing to do.
        {"on its own, first skill held", 0, Bit(BUTTON_SKILL1), MemberAttackSpCost[2][1], ACTION_FREE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        party.sp[2] = static_cast<std::int16_t>(c.sp);
        SetLeader(c.leader);
        ASSERT_TRUE(StartThirdMemberAttack(0, false, false, 0));
        party.members[2].actionFrame = ThirdMemberCastFrames[0] - 1;
        keys.heldButtons = c.held;
        Frame();
        EXPECT_NE(shots.head, nullptr) << "the cast took effect";
        EXPECT_EQ(Action(2), c.action);
        if (c.action == ACTION_ATTACK) {
            EXPECT_EQ(Level(), c.level);
            EXPECT_EQ(party.members[2].actionFrame, 0) << "a new cast";
        }
    }
}

// Member 2 on its own, with nothing to do after its cast, only stands: the
// walking leader takes one step of its walk in the frame, as in any other.
TEST_F(ThirdMember, AfterItsCastMemberTwoOnItsOwnLeavesTheLeadersWalkAlone)
{
    SetLeader(1);
    keys.Hold(fakes::FakeKeyInput::kRight);
    Frame();
    ASSERT_TRUE(StartThirdMemberAttack(0, false, false, 0));
    party.members[2].actionFrame = ThirdMemberCastFrames[0] - 1;
    const BattleMember& leader = party.members[1];
    const int step = leader.walkFrame;
    const float x = leader.x;
    Frame();
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_EQ(leader.walkFrame, step + 1);
    EXPECT_GT(leader.x, x);
    EXPECT_EQ(leader.velX, leader.x - x) << "its velocity is the step it took";
}

TEST_F(ThirdMember, ThinkingChoosesTheFirstThatApplies)
{
    enum Kind { MAGIC, ATTACK, NONE };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Kind kind;
        int id;
    };
    // ST full since the last action, an enemy 200 px away, and `st` ST left.
    const auto ShotWithSt = [this](const char* name, int st, Kind kind) {
        return Case{name,
                    [this, st] {
                        StFullSinceAction::Set(party.members[2].flags2, 1);
                        party.st[2] = static_cast<std::int16_t>(st);
                        EnemyNear(0, -200.0f, 0.0f);
                    },
                    kind, 0};
    };
    const std::vector<Case> cases = {
        {"a member down: revive",
         [this] {
             Learn(19);
             Down(0);
         },
         MAGIC, 19},
        {"revive without the stock due: nothing",
         [this] {
             Learn(19, 31);
             Down(0);
         },
         NONE, 0},
        {"two members at 59 %: heal several",
         [this] {
             Learn(18);
             Learn(16);
             Hp(0, 59);
             Hp(1, 59);
         },
         MAGIC, 18},
        {"one member at 39 %: heal one",
         [this] {
             Learn(18);
             Learn(16);
             Hp(0, 39);
             Hp(1, 60);
         },
         MAGIC, 16},
        {"one member at 40 %: nobody to heal",
         [this] {
             Learn(16);
             Hp(0, 40);
         },
         NONE, 0},
        {"magic off: no heal",
         [this] {
             Learn(19);
             Down(0);
             party.partyWordC |= MagicOff::kMask;
         },
         NONE, 0},
        {"member 2 at 39 % with SP 40: its own heal",
         [this] {
             Learn(16);
             Hp(2, 39);
             party.sp[2] = 40;
         },
         ATTACK, 1},
        {"member 2 at 39 %, its own heal switched off: the magic",
         [this] {
             Learn(16);
             Hp(2, 39);
             party.sp[2] = 40;
             party.memberOptions[2][1] = 0;
         },
         MAGIC, 16},
        {"an ailment that lasts: cure",
         [this] {
             Learn(17);
             GiveEffect(1, EFFECT_POISON);
         },
         MAGIC, 17},
        {"an ailment about to end: no cure",
         [this] {
             Learn(17);
             GiveEffect(1, EFFECT_POISON);
             party.members[1].effectTicks[EFFECT_POISON] = 5400 - 160;
         },
         NONE, 0},
        {"a planned attack magic with an enemy to hurt",
         [this] {
             Learn(0);
             party.plannedMagic[0] = 0;
             EnemyNear(0, 300.0f, 0.0f);
         },
         MAGIC, 0},
        {"a planned magic with no enemy it would hurt: dropped",
         [this] {
             Learn(0);
             party.plannedMagic[0] = 0;
             EnemyNear(0, 300.0f, 0.0f).DefenceB = 100;
         },
         NONE, 0},
        {"a planned magic whose cost is not due",
         [this] {
             Learn(0, 14);
             party.plannedMagic[0] = 0;
             EnemyNear(0, 300.0f, 0.0f);
         },
         NONE, 0},
        {"SP for protection", [this] { party.sp[2] = 50; }, ATTACK, 2},
        {"ST full with an enemy within 225 px: the shot",
         [this] {
             StFullSinceAction::Set(party.members[2].flags2, 1);
             EnemyNear(0, -200.0f, 0.0f);
         },
         ATTACK, 0},
        {"ST full, the enemy 230 px away",
         [this] {
             StFullSinceAction::Set(party.members[2].flags2, 1);
             EnemyNear(0, -230.0f, 0.0f);
         },
         NONE, 0},
        ShotWithSt("ST 62: kept for the strike", 62, NONE),
        ShotWithSt("ST 60: kept for the strike", 60, NONE),
        ShotWithSt("ST 64: kept for the strike", 64, NONE),
        ShotWithSt("ST 5: the shot", 5, ATTACK),
        ShotWithSt("ST 4: too little for the shot", 4, NONE),
        {"an enemy casting in a circle: its magic sealed",
         [this] {
             Learn(21);
             EnemyNear(0, 100.0f, 0.0f);
             circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_ENEMY, 0, 300, 0, false);
         },
         MAGIC, 21},
        {"an enemy whose boost outlasts the cast: the boost breaker",
         [this] {
             Learn(20);
             EnemyNear(0, 100.0f, 0.0f).Status.effectBits |= 1u << EFFECT_ATTACK_UP;
         },
         MAGIC, 20},
        ShotWithSt("ST 65: the shot", 65, ATTACK),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        const bool started = ChooseThirdMemberAction();
        EXPECT_EQ(started, c.kind != NONE);
        if (c.kind == MAGIC) {
            EXPECT_EQ(Action(2), ACTION_MAGIC);
            EXPECT_EQ(Magic(), static_cast<std::uint32_t>(c.id));
        } else if (c.kind == ATTACK) {
            EXPECT_EQ(Action(2), ACTION_ATTACK);
            EXPECT_EQ(Level(), static_cast<std::uint32_t>(c.id));
        } else {
            EXPECT_EQ(Action(2), ACTION_FREE);
        }
    }
}

TEST_F(ThirdMember, NotLedItThinksOnceASecond)
{
    party.sp[2] = 50; // its protection is ready
    ThinkCounter::Set(party.partyWordB, 1);
    Frames(59);
    EXPECT_EQ(Action(2), ACTION_FREE) << "counting 1 to 59";
    Frame();
    EXPECT_EQ(Action(2), ACTION_ATTACK) << "at 0 it thinks";
    EXPECT_EQ(Level(), 2u);
    SetLeader(2);
    party.members[2].state = 0;
    party.sp[2] = 50;
    ThinkCounter::Clear(party.partyWordB);
    Frame();
    EXPECT_EQ(Action(2), ACTION_FREE) << "led, it waits for the keys";
}

// Member 2's own magic under way is looked at again every 60 frames: when
// its stock will not cover its cost by its end, it is dropped; kept, it goes on.
TEST_F(ThirdMember, ItsOwnMagicIsReconsideredEverySixtyFrames)
{
    const struct {
        const char* name;
        int framesBefore;
        bool kept, goesOn;
    } cases[] = {{"frame 59", 58, false, true}, {"frame 60", 59, false, false}, {"frame 60, kept", 59, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Learn(16);
        Hp(0, 30);
        ASSERT_TRUE(StartMemberMagic(2, 16, false, 0, 0, -1));
        KeepMagic::Set(party.partyWordC, c.kept ? 1u : 0u);
        party.stock[MagicStock(16)] = 0; // spent meanwhile, and it does not regenerate
        party.members[2].actionFrame = static_cast<std::int16_t>(c.framesBefore);
        UpdateMemberMagicState(2);
        EXPECT_EQ(Action(2) == ACTION_MAGIC, c.goesOn);
    }
}

// The 60th frame's re-check keeps the magic when its stock, as it will
// stand at the end of the cast's remaining frames, covers the cost.
TEST_F(ThirdMember, TheRecheckWeighsTheStockAtTheEndOfTheRemainingCast)
{
    constexpr int kHealOneCost = 16;
    constexpr int kRegenSpeed = 7; // a stock point every 20 frames
    constexpr int kFramesPerPoint = 20;
    for (const int shortBy : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "short by " << shortBy);
        SetUp();
        Learn(16);
        Hp(0, 30);
        ASSERT_TRUE(StartMemberMagic(2, 16, false, 0, 0, -1));
        const int remaining = party.members[2].magicTime - 60;
        ASSERT_GT(remaining, 0);
        const int kind = MagicStock(16);
        party.stockRegenSpeed[kind] = kRegenSpeed;
        party.stockRegenFrame[kind] = 0;
        party.stock[kind] = static_cast<std::int16_t>(kHealOneCost - remaining / kFramesPerPoint - shortBy);
        ASSERT_GE(party.stock[kind], 0);
        party.members[2].actionFrame = 59;
        UpdateMemberMagicState(2);
        EXPECT_EQ(Action(2) == ACTION_MAGIC, shortBy == 0);
    }
}

// Handing the lead on, member 2 thinks on the frame after.
TEST_F(ThirdMember, HandingTheLeadOnItThinksOnTheNextFrame)
{
    party.sp[2] = 50; // its protection is ready
    SetLeader(2);
    ThinkCounter::Set(party.partyWordB, 30);
    keys.pushedButtons = partytest::Bit(BUTTON_LEADER);
    Frame();
    ASSERT_EQ(party.Leader(), 0);
    EXPECT_EQ(Action(2), ACTION_FREE);
    Frame();
    EXPECT_EQ(Action(2), ACTION_ATTACK) << "it thinks at once";
}

// Member 2's magic under way: button 1 cancels it and forgets the plan of
// its kind; led, when it ends, the held attack button goes straight on.
TEST_F(ThirdMember, LedMagicIsCancelledOrChainedByTheKeys)
{
    Learn(0);
    Learn(16);
    Hp(0, 30);
    SetLeader(2);
    ASSERT_TRUE(StartMemberMagic(2, 0, false, 0, 0, -1));
    party.plannedMagic[MagicStock(0)] = 0;
    keys.pushedButtons = partytest::Bit(BUTTON_STRIKE);
    ReadBattlePushMask();
    UpdateMemberMagicState(2);
    EXPECT_EQ(Action(2), ACTION_FREE);
    EXPECT_EQ(party.plannedMagic[MagicStock(0)], NO_PLANNED_MAGIC);
    keys.NextFrame();
    ReadBattlePushMask();

    ASSERT_TRUE(StartMemberMagic(2, 16, false, 0, 0, -1));
    party.members[2].actionFrame = party.members[2].magicTime - 1;
    keys.heldButtons = partytest::Bit(BUTTON_ATTACK);
    UpdateMemberMagicState(2);
    EXPECT_EQ(Action(2), ACTION_ATTACK);
    EXPECT_EQ(Level(), 0u);
}

// At the end of a cast member 2 chose by itself, a heal nobody needs any
// more is dropped unpaid; led or kept, it takes effect all the same.
TEST_F(ThirdMember, ACastWhoseTargetRecoveredEndsUnpaid)
{
    struct Case {
        const char* name;
        bool led, kept, recovered;
        bool paid;
    };
    const Case cases[] = {
        {"still hurt", false, false, false, true},
        {"recovered", false, false, true, false},
        {"recovered, led", true, false, true, true},
        {"recovered, kept", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Learn(16);
        Hp(0, 30); // at or below the heal-one threshold of 39 %
        ASSERT_TRUE(StartMemberMagic(2, 16, false, 0, 0, -1));
        if (c.led)
            SetLeader(2);
        KeepMagic::Set(party.partyWordC, c.kept ? 1u : 0u);
        if (c.recovered)
            Hp(0, 100);
        party.members[2].actionFrame = party.members[2].magicTime - 1;
        party.plannedMagic[MagicStock(16)] = 16;
        const int hpBefore = party.hp[0];
        TakeSounds();
        UpdateMemberMagicState(2);
        EXPECT_EQ(party.plannedMagic[MagicStock(16)], c.paid && !c.led ? NO_PLANNED_MAGIC : 16) << "the plan";
        EXPECT_NE(Action(2), ACTION_MAGIC);
        EXPECT_EQ(party.stock[MagicStock(16)], c.paid ? 100 - MagicCostTable[16] : 100);
        EXPECT_EQ(Times(TakeSounds(), 8), c.paid ? 1 : 0) << "the heal's sound";
        if (!c.paid) {
            EXPECT_EQ(party.hp[0], hpBefore);
        }
    }
}

// A magic aimed at an enemy faces that enemy; otherwise member 2 faces as
// the magic asks (an attack magic: the nearest enemy).
TEST_F(ThirdMember, AnAimedMagicFacesItsEnemy)
{
    for (const bool aimed : {false, true}) {
        SCOPED_TRACE(aimed);
        SetUp();
        EnemyNear(0, 60.0f, 0.0f);
        EnemyNear(1, 0.0f, 120.0f);
        ASSERT_TRUE(StartMemberMagic(2, 0, false, aimed ? 1 : 0, 1, -1));
        EXPECT_EQ(party.members[2].FacingDirection(), aimed ? FACING_DOWN : FACING_RIGHT);
    }
}

TEST_F(ThirdMember, PlannedMagicIsTriedFullestStockFirst)
{
    Learn(0, 50);  // stock 0 half full
    Learn(20, 90); // not planned here: stock 5
    Learn(8, 90);  // stock 2 fullest
    party.plannedMagic[0] = 0;
    party.plannedMagic[2] = 8;
    EnemyNear(0, 300.0f, 0.0f);
    ASSERT_TRUE(ChooseThirdMemberAction());
    EXPECT_EQ(Magic(), 8u);
    EXPECT_EQ(party.stockOrder[0], 2);
}

TEST_F(ThirdMember, AttackMagicCountsTheEnemiesItWouldHurtEnough)
{
    Learn(0);
    struct Case {
        const char* name;
        std::function<void(EnemyRecord&)> arrange;
        int counted;
    };
    // Power 100: the least damage is 5.
    const std::vector<Case> cases = {
        {"defence 95: 5 gets through", [](EnemyRecord& e) { e.DefenceB = 95; }, 1},
        {"defence 96: 4 is too little", [](EnemyRecord& e) { e.DefenceB = 96; }, 0},
        {"pierced: counted whatever the defence",
         [](EnemyRecord& e) {
             e.DefenceB = 500;
             e.Status.effectBits |= 1u << EFFECT_PIERCE;
         },
         1},
        {"poisoned caster: 6 × 0.9 is still 5",
         [this](EnemyRecord& e) {
             e.DefenceB = 94;
             GiveEffect(2, EFFECT_POISON);
         },
         1},
        {"weakened caster: 6 × 0.85 is 5",
         [this](EnemyRecord& e) {
             e.DefenceB = 94;
             GiveEffect(2, EFFECT_WEAKNESS);
         },
         1},
        {"lowered caster: 6 × 0.75 is 4",
         [this](EnemyRecord& e) {
             e.DefenceB = 94;
             GiveEffect(2, EFFECT_ABILITY_DOWN);
         },
         0},
        {"fixed damage 5",
         [this](EnemyRecord& e) {
             touch.flags |= 1u;
             e.DefenceB = 500;
             e.FixedDamage[2] = 5;
         },
         1},
        {"fixed damage 4",
         [this](EnemyRecord& e) {
             touch.flags |= 1u;
             e.FixedDamage[2] = 4;
         },
         0},
        {"appearing", [](EnemyRecord& e) { e.State = ENEMY_APPEARING; }, 0},
        {"defeated", [this](EnemyRecord&) { placed->Defeat(0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemyRecord& enemy = EnemyNear(0, 300.0f, 0.0f);
        c.arrange(enemy);
        EXPECT_EQ(CountMagicTargets(0), c.counted);
    }
}

// A pierce counts an enemy only when it still holds once the cast is over and
// the magic's shots have had their extra frames: for each attack magic, a
// pierce that ends one frame after that counts, one that ends on it does not.
TEST_F(ThirdMember, APierceCountsOnlyWhenItOutlastsTheCastAndTheShotsExtraFrames)
{
    constexpr int kExtraFrames[16] = {10, 10, 10, 10, 5, 20, 15, 10, 5, 135, 15, 150, 5, 20, 5, 10};
    const int duration = EffectDurations[EFFECT_ROW_ENEMY][EFFECT_PIERCE];
    for (int magic = 0; magic < 16; ++magic) {
        for (const int spare : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "magic " << magic << ", frames spare " << spare);
            SetUp();
            Learn(magic);
            EnemyRecord& enemy = EnemyNear(0, 300.0f, 0.0f);
            enemy.DefenceB = 500; // only the pierce makes it a target
            enemy.Status.effectBits |= 1u << EFFECT_PIERCE;
            const int framesNeeded = MagicChargeBonusTable[magic] + kExtraFrames[magic];
            enemy.Status.effectTicks[EFFECT_PIERCE] = duration - framesNeeded - spare;
            EXPECT_EQ(CountMagicTargets(magic), spare);
        }
    }
}

// The enemy's damage rate is predicted from the effects it will still carry
// when the magic lands, not from its guard or its effects now.
TEST_F(ThirdMember, TheCountPredictsTheEnemysRateWhenTheMagicLands)
{
    const int framesNeeded = MagicChargeBonusTable[0] + 10;
    const int duration = EffectDurations[EFFECT_ROW_ENEMY][EFFECT_ABILITY_DOWN];
    struct Case {
        const char* name;
        int defence;
        bool guards;
        int abilityDownSpare; // frames it outlasts the landing; -1 none
        int counted;
    };
    // Power 100: the least damage is 5.
    const Case cases[] = {
        {"guarding, 8 gets through whole", 92, true, -1, 1},
        {"lowered past the landing: 4 × 1.33 is 5", 96, false, 1, 1},
        {"lowered until the landing only: 4 is too little", 96, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Learn(0);
        EnemyRecord& enemy = EnemyNear(0, 300.0f, 0.0f);
        enemy.DefenceB = c.defence;
        if (c.guards)
            enemy.FlagsF |= FLAGS_F_GUARDS;
        if (c.abilityDownSpare >= 0) {
            enemy.Status.effectBits |= 1u << EFFECT_ABILITY_DOWN;
            enemy.Status.effectTicks[EFFECT_ABILITY_DOWN] = duration - framesNeeded - c.abilityDownSpare;
        }
        EXPECT_EQ(CountMagicTargets(0), c.counted);
    }
}

// Each attack magic weighs the enemy's resistance to its own colour (the
// magic's stock, 0 to 3) and to no other. Power 100, least damage 5:
// resisted to a quarter, 10 past the defence is 2, too little; weak to 2.5
// times, 2 past it is 5, enough.
TEST_F(ThirdMember, TheCountWeighsTheEnemysResistanceToTheMagicsColourOnly)
{
    // Resistance indices of the element table: 0 takes a quarter, 3 the
    // plain damage, 7 two and a half times.
    constexpr std::uint8_t kQuarter = 0, kPlain = 3, kTwoAndAHalf = 7;
    struct Case {
        const char* name;
        int defence;
        std::uint8_t own, others;
        int counted;
    };
    const Case cases[] = {
        {"resisting its colour", 90, kQuarter, kPlain, 0},
        {"weak to its colour", 98, kTwoAndAHalf, kPlain, 1},
        {"resisting every other colour", 95, kPlain, kQuarter, 1},
        {"weak to every other colour", 98, kPlain, kTwoAndAHalf, 0},
    };
    for (int magic = 0; magic < 16; ++magic) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "magic " << magic << ", " << c.name);
            SetUp();
            Learn(magic);
            EnemyRecord& enemy = EnemyNear(0, 300.0f, 0.0f);
            enemy.DefenceB = c.defence;
            for (int element = 0; element < 6; ++element)
                enemy.ElementResist[element] = element == MagicStock(magic) ? c.own : c.others;
            EXPECT_EQ(CountMagicTargets(magic), c.counted);
        }
    }
}

TEST_F(ThirdMember, RateOnlyEnemiesCountByTheMagicsMultiplier)
{
    // Rate 1: magic 0 (× 2.0) reaches 1 after the margin, magic 15 (× 0.75) does not.
    EnemyNear(0, 300.0f, 0.0f).DefenceB = 500;
    placed->OwnKind(0).RateOnly = 1;
    EXPECT_EQ(CountMagicTargets(0), 1);
    EXPECT_EQ(CountMagicTargets(15), 0);
    EXPECT_EQ(CountMagicTargets(16), 0) << "support magic counts no enemies";
    // The margin of 0.9375: magic 10 (× 1.0) falls short at rate 1, magic 13 (× 1.25) does not.
    EXPECT_EQ(CountMagicTargets(10), 0);
    EXPECT_EQ(CountMagicTargets(13), 1);
}

// The margin is 0.9375: an enemy judged by its rate alone counts from the
// rate that makes rate × multiplier × 0.9375 reach 1, here 16/15 for magic
// 10 (× 1.0) and 8/15 for magic 0 (× 2.0), and not a float below it. In a
// battle the rates come from the enemy's colour and statuses; the products
// nearest that bound from either side are 1.0416667 and 1.09375.
TEST_F(ThirdMember, RateOnlyEnemiesCountFromAMarginOfFifteenSixteenths)
{
    struct Bound {
        int magic;
        float rate;
    };
    for (const Bound b : {Bound{10, 16.0f / 15.0f}, Bound{0, 8.0f / 15.0f}}) {
        SCOPED_TRACE(testing::Message() << "magic " << b.magic);
        EXPECT_TRUE(RateOnlyEnemyCounts(b.rate, b.magic));
        EXPECT_FALSE(RateOnlyEnemyCounts(std::nextafter(b.rate, 0.0f), b.magic));
    }

    // Resistance indices of the element table: 3 the plain damage, 4 1.25 times.
    constexpr std::uint8_t kPlain = 3, kQuarterMore = 4;
    struct Case {
        const char* name;
        std::uint8_t resist;
        int defenceUpLevel; // -1 none; level 0 takes 0.8333334, level 3 a quarter
        int magic;
        int counted;
    };
    const Case cases[] = {
        {"1.0 × 1.0", kPlain, -1, 10, 0},
        {"1.25 × 0.8333334 × 1.0", kQuarterMore, 0, 10, 0},
        {"1.25 × 0.25 × 3.5", kQuarterMore, 3, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Learn(c.magic);
        EnemyRecord& enemy = EnemyNear(0, 300.0f, 0.0f);
        enemy.DefenceB = 500;
        placed->OwnKind(0).RateOnly = 1;
        for (auto& resist : enemy.ElementResist)
            resist = c.resist;
        if (c.defenceUpLevel >= 0) {
            enemy.Status.effectBits |= 1u << EFFECT_DEFENCE_UP;
            DefenceUpLevel::Set(enemy.Status.boostLevels, static_cast<std::uint32_t>(c.defenceUpLevel));
        }
        EXPECT_EQ(CountMagicTargets(c.magic), c.counted);
    }
}

// Member 2 seals an enemy's circle only when the circle has more than 104 + 2
// frames left, and breaks a boost only when it still runs after 176 frames.
TEST_F(ThirdMember, TheCircleAndBoostMagicLookAheadByTheirOwnFrames)
{
    const int boostLasts = EffectDurations[EFFECT_ROW_ENEMY][EFFECT_ATTACK_UP];
    struct Case {
        const char* name;
        int magic;
        int framesLeft; // the circle's, or the boost's
        bool started;
    };
    const Case cases[] = {
        {"circle with 107 frames left", 21, 107, true},
        {"circle with 106 frames left", 21, 106, false},
        {"boost with 177 frames left", 20, 177, true},
        {"boost with 176 frames left", 20, 176, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Learn(c.magic);
        EnemyRecord& enemy = EnemyNear(0, 100.0f, 0.0f);
        if (c.magic == 21) {
            circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_ENEMY, 0, c.framesLeft, 0, false);
        } else {
            enemy.Status.effectBits |= 1u << EFFECT_ATTACK_UP;
            enemy.Status.effectTicks[EFFECT_ATTACK_UP] = boostLasts - c.framesLeft;
        }
        EXPECT_EQ(ChooseThirdMemberAction(), c.started);
        EXPECT_EQ(Action(2), c.started ? ACTION_MAGIC : ACTION_FREE);
    }
}

TEST_F(ThirdMember, UsabilityByMagic)
{
    struct Case {
        const char* name;
        int magic;
        std::function<void()> arrange;
        bool usable;
    };
    const std::vector<Case> cases = {
        {"switched off", 0, [this] { party.autoMagicAllowed[0] = 0; }, false},
        {"stock too small ever", 3, [this] { party.stockMax[0] = 34; }, false},
        {"magic 5 on one enemy", 5, [] {}, false},
        {"magic 5 on two", 5, [this] { EnemyNear(1, 0.0f, 200.0f); }, true},
        {"magic 12 with an enemy bound", 12, [this] { enemies.Records[0].Status.effectBits |= 1u << EFFECT_BIND; },
         false},
        {"magic 12 free enemies", 12, [] {}, true},
        {"support 18 with nobody hurt", 18, [] {}, false},
        {"support 19 with a member down", 19, [this] { Down(1); }, true},
        {"status 20 already in force", 20, [this] { party.partyWordA |= 1u << 28; }, false},
        {"status 22 on enemies that cannot take it", 22,
         [this] { enemies.Records[0].ImmunityMask |= 1u << EFFECT_BIND; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Learn(c.magic);
        EnemyNear(0, 300.0f, 0.0f);
        c.arrange();
        EXPECT_EQ(IsMagicUsable(c.magic, true), c.usable);
    }
}

TEST_F(ThirdMember, AttackFactorsMultiplyInOrder)
{
    party.members[2].guardFactor = 1.2f;
    GuardDirections::Set(party.members[2].flags2, 1u << 3);
    EXPECT_FLOAT_EQ(GetAttackFactor(0, 0, true, 3), 1.2f);
    EXPECT_FLOAT_EQ(GetAttackFactor(0, 0, false, 3), 1.0f);
    EXPECT_FLOAT_EQ(GetAttackFactor(0, 0, true, 2), 1.0f);
    EXPECT_FLOAT_EQ(GetAttackFactor(1u << EFFECT_ATTACK_UP, 3, false, 0), 4.0f);
    EXPECT_FLOAT_EQ(GetAttackFactor((1u << EFFECT_ATTACK_UP) | (1u << EFFECT_ABILITY_DOWN), 1, true, 3),
                    1.2f * 1.5f * 0.75f);
}

TEST_F(ThirdMember, PlansPickAUsableMagicOfTheKindOrNone)
{
    Learn(1);
    Learn(2);
    EnemyNear(0, 300.0f, 0.0f);
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        SeedGameRandom(seed);
        PlanMagicForKind(0);
        EXPECT_TRUE(party.plannedMagic[0] == 1 || party.plannedMagic[0] == 2) << seed;
    }
    party.plannedMagic[3] = 13; // not learned: re-planned to none
    party.plannedMagic[4] = 16; // kind 4 is never planned here
    RefreshMagicPlan();
    EXPECT_EQ(party.plannedMagic[3], NO_PLANNED_MAGIC);
    EXPECT_EQ(party.plannedMagic[4], 16);
}

TEST_F(ThirdMember, FacesTheEnemyItAimsAt)
{
    const struct {
        float dx, dy;
        int facing;
    } cases[] = {{-100, 0, FACING_LEFT}, {100, 0, FACING_RIGHT},  {0, -100, FACING_UP},
                 {0, 100, FACING_DOWN},  {100, 90, FACING_RIGHT}, {90, 100, FACING_DOWN}};
    for (const auto& c : cases) {
        EnemyNear(0, c.dx, c.dy);
        FaceEnemy(2, 0);
        EXPECT_EQ(party.members[2].FacingDirection(), c.facing) << c.dx << ", " << c.dy;
    }
    placed->Defeat(0);
    FacingField::Set(party.members[2].state, FACING_UP);
    FaceEnemy(2, 0);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_UP) << "no angle: the facing stays";
}

TEST_F(ThirdMember, FacesTheMemberItHelpsOrTheEnemyItsStatusCanTakeHoldOn)
{
    // Member 2 stands right of member 0 and below member 1.
    party.SetMemberPosX(0, 300.0f);
    party.SetMemberPosY(0, 344.0f);
    party.SetMemberPosX(1, 544.0f);
    party.SetMemberPosY(1, 100.0f);
    MagicTarget::Set(party.members[2].state, 0);
    FacingField::Set(party.members[2].state, FACING_RIGHT);
    FaceForMagic(16);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_LEFT) << "the heal's target";
    GiveEffect(1, EFFECT_SLOW);
    FaceForMagic(17);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_UP) << "the ailing member";
    Hp(0, 80);
    Hp(1, 50);
    FaceForMagic(18);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_UP) << "the weaker of members 0 and 1";
    Hp(1, 90);
    FaceForMagic(18);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_LEFT) << "member 0 the weaker now";
    // An enemy right, nearer, already bound; one below, farther, free.
    EnemyNear(0, 60.0f, 0.0f).Status.effectBits |= 1u << EFFECT_BIND;
    EnemyNear(1, 0.0f, 120.0f);
    FaceForMagic(22);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_DOWN) << "bind: the enemy it can still bind";
    FaceForMagic(0);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_RIGHT) << "an attack: the nearest";
    // Two enemies free to bind: the nearer one, whichever slot comes first.
    EnemyNear(2, 100.0f, 0.0f);
    FaceForMagic(22);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_RIGHT) << "bind: right, nearer than below";
    EnemyNear(1, 0.0f, -150.0f);
    EnemyNear(2, 0.0f, 100.0f);
    FaceForMagic(22);
    EXPECT_EQ(party.members[2].FacingDirection(), FACING_DOWN) << "bind: below, nearer than above";
}

// Starting a magic by itself, member 2 turns to the member it helps or to the
// enemy it aims at; led by the player, it keeps the player's facing.
TEST_F(ThirdMember, StartingAMagicTurnsItToWhomTheMagicIsFor)
{
    struct Case {
        const char* name;
        int magic;
        std::function<void()> arrange;
        int from, facing;
        int aimAt = -1; // an enemy slot given by the start
        int target = -1;
    };
    // Member 0 stands left of member 2, member 1 above it.
    const std::vector<Case> cases = {
        {"heal one: the member given", 16, [this] { Hp(1, 50); }, FACING_LEFT, FACING_UP, -1, 1},
        {"revive: the member down", 19, [this] { Down(0); }, FACING_RIGHT, FACING_LEFT},
        {"cure: member 0 first", 17,
         [this] {
             GiveEffect(0, EFFECT_SLOW);
             GiveEffect(1, EFFECT_SLOW);
         },
         FACING_UP, FACING_LEFT},
        {"cure: else member 1", 17, [this] { GiveEffect(1, EFFECT_SLOW); }, FACING_LEFT, FACING_UP},
        {"heal several: member 1 the weaker", 18,
         [this] {
             Hp(0, 80);
             Hp(1, 50);
         },
         FACING_LEFT, FACING_UP},
        {"heal several: member 0 the weaker", 18,
         [this] {
             Hp(0, 50);
             Hp(1, 80);
         },
         FACING_UP, FACING_LEFT},
        {"heal several: the weaker one down", 18,
         [this] {
             Hp(0, 80);
             Down(1);
         },
         FACING_UP, FACING_LEFT},
        {"heal several: member 0 down", 18,
         [this] {
             Down(0);
             Hp(1, 80);
         },
         FACING_LEFT, FACING_UP},
        {"heal several: both down", 18,
         [this] {
             Down(0);
             Down(1);
         },
         FACING_RIGHT, FACING_RIGHT},
        {"attack magic: the nearest enemy", 0,
         [this] {
             EnemyNear(0, 0.0f, -150.0f);
             EnemyNear(1, 100.0f, 0.0f);
         },
         FACING_DOWN, FACING_RIGHT},
        {"bind: the nearer of two free", 22,
         [this] {
             EnemyNear(0, 100.0f, 0.0f);
             EnemyNear(1, 0.0f, 150.0f);
         },
         FACING_UP, FACING_RIGHT},
        {"bind: the nearer one already bound", 22,
         [this] {
             EnemyNear(0, 60.0f, 0.0f).Status.effectBits |= 1u << EFFECT_BIND;
             EnemyNear(1, 0.0f, 120.0f);
         },
         FACING_RIGHT, FACING_DOWN},
        {"poison (20): the nearer one already poisoned", 20,
         [this] {
             EnemyNear(0, 60.0f, 0.0f).Status.effectBits |= 1u << EFFECT_POISON;
             EnemyNear(1, 0.0f, 120.0f);
         },
         FACING_RIGHT, FACING_DOWN},
        {"bind: the nearer one immune", 22,
         [this] {
             EnemyNear(0, 60.0f, 0.0f).ImmunityMask |= 1u << EFFECT_BIND;
             EnemyNear(1, 0.0f, -120.0f);
         },
         FACING_RIGHT, FACING_UP},
        {"aimed: the enemy given, not the nearest", 0,
         [this] {
             EnemyNear(0, 100.0f, 0.0f);
             EnemyNear(1, 0.0f, 150.0f);
         },
         FACING_LEFT, FACING_DOWN, 1},
        {"led: the player's facing", 18,
         [this] {
             SetLeader(2);
             Hp(0, 50);
             Hp(1, 80);
         },
         FACING_DOWN, FACING_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        party.SetMemberPosX(0, 300.0f);
        party.SetMemberPosY(0, 344.0f);
        party.SetMemberPosX(1, 544.0f);
        party.SetMemberPosY(1, 100.0f);
        c.arrange();
        FacingField::Set(party.members[2].state, static_cast<std::uint32_t>(c.from));
        ASSERT_TRUE(StartMemberMagic(2, c.magic, false, c.aimAt >= 0 ? 1 : 0, c.aimAt, c.target));
        EXPECT_EQ(party.members[2].FacingDirection(), c.facing);
    }
}

// On its own, member 2 strikes when an enemy comes within 8 px of its feet
// and it has 60 ST and neither skill seal nor stop.
TEST_F(ThirdMember, OnItsOwnItStrikesAnEnemyAtItsFeet)
{
    struct Case {
        const char* name;
        int st;
        float dx; // of the enemy's centre from member 2's
        int effect;
        bool strikes;
    };
    const Case cases[] = {
        {"60 ST, the enemy 36 px right", STRIKE_ST, 36.0f, -1, true},
        {"59 ST", STRIKE_ST - 1, 36.0f, -1, false},
        {"the enemy 37 px right", STRIKE_ST, 37.0f, -1, false},
        {"skill seal", STRIKE_ST, 36.0f, EFFECT_SKILL_SEAL, false},
        {"stop", STRIKE_ST, 36.0f, EFFECT_STOP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnemyNear(0, c.dx, 0.0f);
        party.st[2] = static_cast<std::int16_t>(c.st);
        if (c.effect >= 0)
            GiveEffect(2, c.effect);
        RunThirdMemberAuto();
        EXPECT_EQ(Action(2) == ACTION_STRIKE, c.strikes);
    }
}

// A magic ordered from a quick-command button starts in the frame's key step,
// and member 2, not leading, turns as the magic asks, never to the first
// enemy slot.
TEST_F(ThirdMember, AnOrderedMagicTurnsItAsTheMagicAsks)
{
    struct Case {
        const char* name;
        int magic;
        std::function<void()> arrange;
        int facing;
    };
    // Member 0 stands left of member 2, member 1 above it; enemy slot 0 is far to the left.
    const std::vector<Case> cases = {
        {"attack magic: the nearest enemy", 0, [this] { EnemyNear(1, 0.0f, 60.0f); }, FACING_DOWN},
        {"heal several: the weaker member", 18,
         [this] {
             Hp(0, 80);
             Hp(1, 50);
         },
         FACING_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        party.SetMemberPosX(0, 300.0f);
        party.SetMemberPosY(0, 344.0f);
        party.SetMemberPosX(1, 544.0f);
        party.SetMemberPosY(1, 100.0f);
        EnemyNear(0, -400.0f, 0.0f);
        c.arrange();
        Learn(c.magic);
        party.quickSlots[0][0] = {1, static_cast<std::int16_t>(c.magic)};
        FacingField::Set(party.members[2].state, FACING_RIGHT);
        keys.pushedButtons = partytest::Bit(BUTTON_QUICK_FIRST);
        Frame();
        ASSERT_EQ(Action(2), ACTION_MAGIC);
        EXPECT_EQ(Magic(), static_cast<std::uint32_t>(c.magic));
        EXPECT_EQ(party.members[2].FacingDirection(), c.facing);
    }
}

TEST_F(ThirdMember, LedItPicksAmongTheMagicItCanUseNow)
{
    SetLeader(2);
    Learn(0);
    Learn(8);
    Learn(12, 11); // its cost (12) is not due
    EnemyNear(0, 300.0f, 0.0f);
    // Two candidates, 0 and 8 (12 is left out): the draw's lower half takes
    // the first, its top quarter the second (not a third).
    for (const auto& [draw, magic] :
         {std::pair{partytest::Within(0, 16384), 0u}, std::pair{partytest::Within(24576, 32768), 8u}}) {
        party.members[2].state = 0;
        SeedGameRandom(partytest::SeedDrawing({draw}));
        ASSERT_TRUE(ChooseThirdMemberMagic());
        EXPECT_EQ(Magic(), magic);
    }
    GiveEffect(2, EFFECT_MAGIC_SEAL);
    party.members[2].state = 0;
    EXPECT_FALSE(ChooseThirdMemberMagic());
}

// Battle items.
class BattleItems : public ThirdMember {
protected:
    void SetUp() override
    {
        ThirdMember::SetUp();
        table.fill(0);
        ItemTable = table.data();
        for (int i = 0; i <= BATTLE_ITEM_LAST; ++i)
            data.heldItems[i] = 2;
        party.sp[2] = party.maxSp[2];
    }
    void Cooldown(int item, int seconds) { table[static_cast<std::size_t>(item) * ITEM_ROW_SIZE + 52] = seconds; }

    std::array<unsigned char, ITEM_ROW_COUNT * ITEM_ROW_SIZE> table{};
};

TEST_F(BattleItems, EachItemFindsItsTargetOrIsRefused)
{
    struct Case {
        const char* name;
        int item, member;
        bool autoTarget;
        std::function<void()> arrange;
        bool used;
        std::function<bool()> effect;
    };
    const std::vector<Case> cases = {
        {"herb on a hurt member", 0, 1, false, [this] { Hp(1, 30); }, true, [this] { return party.hp[1] == 80; }},
        {"herb on a member at full HP", 0, 1, false, [] {}, false, nullptr},
        {"herb on a member down goes to the first one up", 0, 0, false,
         [this] {
             Down(0);
             Hp(1, 30);
         },
         true, [this] { return party.hp[1] == 80 && party.IsKnockedOut(0); }},
        {"herb picks the lowest share itself", 0, 0, true,
         [this] {
             Hp(1, 60);
             Hp(2, 30);
         },
         true, [this] { return party.hp[2] == 80 && party.hp[1] == 60; }},
        {"herb: the leader first when asked", 0, 0, true,
         [this] {
             party.partyWordC |= HealLeaderFirst::kMask;
             Hp(0, 90);
             Hp(2, 30);
         },
         true, [this] { return party.hp[0] == 100 && party.hp[2] == 30; }},
        {"item 2 heals everybody up", 2, 0, false,
         [this] {
             Hp(0, 10);
             Hp(2, 20);
         },
         true, [this] { return party.hp[0] == 100 && party.hp[2] == 100; }},
        {"cure on nobody ailing", 3, 0, true, [] {}, false, nullptr},
        {"cure finds the ailing member", 3, 0, true, [this] { GiveEffect(2, EFFECT_SLOW); }, true,
         [this] { return !party.HasEffect(2, EFFECT_SLOW); }},
        {"cure on a member down goes to the first one up", 3, 0, false,
         [this] {
             Down(0);
             GiveEffect(1, EFFECT_SLOW);
         },
         true, [this] { return !party.HasEffect(1, EFFECT_SLOW); }},
        {"item 5 on a member up, whole and well", 5, 1, false, [] {}, false, nullptr},
        // Items 5 and 18 heal, then cure: at full HP the heal still shows 0 with its sound.
        {"item 5 on an ailing member at full HP", 5, 1, false, [this] { GiveEffect(1, EFFECT_SLOW); }, true,
         [this] { return !party.HasEffect(1, EFFECT_SLOW) && Popups(POPUP_HEAL) == 1 && Times(TakeSounds(), 8) == 1; }},
        {"item 18 on an ailing member at full HP", 18, 2, false, [this] { GiveEffect(2, EFFECT_POISON); }, true,
         [this] {
             return !party.HasEffect(2, EFFECT_POISON) && Popups(POPUP_HEAL) == 1 && Times(TakeSounds(), 8) == 1;
         }},
        {"revive item on a member up and whole", 6, 1, false, [] {}, false, nullptr},
        {"revive item finds the member down", 7, 0, true, [this] { Down(2); }, true,
         [this] { return !party.IsKnockedOut(2) && party.hp[2] == 100; }},
        // Picked by the item's own rule, whoever is named.
        {"item 15 finds the ailing member", 15, 0, true, [this] { GiveEffect(1, EFFECT_SLOW); }, true,
         [this] { return !party.HasEffect(1, EFFECT_SLOW); }},
        {"item 18 finds the ailing member at full HP", 18, 0, true, [this] { GiveEffect(2, EFFECT_POISON); }, true,
         [this] { return !party.HasEffect(2, EFFECT_POISON); }},
        {"item 16 finds the member down", 16, 0, true, [this] { Down(1); }, true,
         [this] { return !party.IsKnockedOut(1); }},
        {"item 9 picks the lowest SP share", 9, 0, true, [this] { party.sp[1] = 10; }, true,
         [this] { return party.sp[1] > 10; }},
        {"item 19 picks the lowest SP share", 19, 0, true, [this] { party.sp[2] = 10; }, true,
         [this] { return party.sp[2] > 10; }},
        {"item 13 finds the member down", 13, 0, true, [this] { Down(2); }, true,
         [this] { return !party.IsKnockedOut(2); }},
        // A revive item named on a member down goes to that member.
        {"item 6 on the member down", 6, 1, false, [this] { Down(1); }, true,
         [this] { return !party.IsKnockedOut(1); }},
        {"item 16 on the member down", 16, 2, false, [this] { Down(2); }, true,
         [this] { return !party.IsKnockedOut(2); }},
        {"item 11 on the member down", 11, 1, false, [this] { Down(1); }, true,
         [this] { return !party.IsKnockedOut(1) && party.hp[1] == 100; }},
        {"item 12 with a member down", 12, 0, false, [this] { Down(2); }, true,
         [this] { return !party.IsKnockedOut(2) && party.hp[2] == 100; }},
        {"SP item on a full member", 8, 1, false, [] {}, false, nullptr},
        {"SP item picks the lowest share", 8, 0, true,
         [this] {
             party.sp[1] = 10;
             party.maxSp[2] = 0; // no SP at all counts as full
         },
         true, [this] { return party.sp[1] == 50; }},
        {"item 13 on a member up", 13, 1, false, [] {}, false, nullptr},
        {"item 21 with nobody down", 21, 0, false, [] {}, false, nullptr},
        {"item 21 revives the fallen at 35 %", 21, 0, false,
         [this] {
             Down(1);
             Down(2);
         },
         true, [this] { return party.hp[1] == 35 && party.hp[2] == 35; }},
        {"item 21 with member 0 down", 21, 1, false, [this] { Down(0); }, true,
         [this] { return !party.IsKnockedOut(0) && party.hp[0] == 35; }},
        {"item 4 with nobody ailing", 4, 0, false, [] {}, false, nullptr},
        {"item 4 cures all three", 4, 1, false,
         [this] {
             GiveEffect(0, EFFECT_SLOW);
             GiveEffect(2, EFFECT_POISON);
         },
         true, [this] { return !party.HasEffect(0, EFFECT_SLOW) && !party.HasEffect(2, EFFECT_POISON); }},
        {"item 17 cures all three", 17, 0, true,
         [this] {
             GiveEffect(1, EFFECT_POISON);
             GiveEffect(2, EFFECT_SLOW);
         },
         true, [this] { return !party.HasEffect(1, EFFECT_POISON) && !party.HasEffect(2, EFFECT_SLOW); }},
        {"item 10 with every SP full", 10, 0, false, [] {}, false, nullptr},
        // Item 10 always goes to the lowest SP share, whoever is named.
        {"item 10 named on a full member fills everybody's SP", 10, 0, false,
         [this] {
             party.sp[1] = 10;
             party.sp[2] = 40;
         },
         true, [this] { return party.sp[0] == 50 && party.sp[1] == 50 && party.sp[2] == 50; }},
        {"full restore with nothing lacking", 11, 0, true, [] {}, false, nullptr},
        {"full restore finds the member short of ST", 11, 0, true, [this] { party.st[1] = 10; }, true,
         [this] { return party.st[1] == 100; }},
        {"item 12 with nothing lacking", 12, 0, false, [] {}, false, nullptr},
        {"item 12 with member 0 first in need restores all three", 12, 0, false,
         [this] {
             Hp(0, 40);
             party.sp[2] = 10;
         },
         true, [this] { return party.hp[0] == 100 && party.sp[2] == 50; }},
        {"a stock item", 22, 0, false, [this] { party.stockMax[0] = 100; }, true,
         [this] { return party.stock[0] == 50; }},
        {"a full stock refuses its item", 22, 0, false, [this] { party.stockMax[0] = party.stock[0] = 100; }, false,
         nullptr},
    };
    // Each case runs in a battle that allows three more items, with a cooldown
    // of 2 s on the item: only an item that acts uses up one, lowers the
    // allowance and starts the cooldown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        party.partyWordD |= ItemUsesLimited::kMask;
        ItemUsesLeft::Set(party.partyWordD, 3);
        Cooldown(c.item, 2);
        c.arrange();
        EXPECT_EQ(UseBattleItem(c.item, c.member, c.autoTarget), c.used);
        EXPECT_EQ(data.heldItems[c.item], c.used && c.item != 21 ? 1 : 2) << "one used up, item 21 never";
        EXPECT_EQ(ItemUsesLeft::Get(party.partyWordD), c.used ? 2u : 3u);
        EXPECT_EQ(ItemCooldownRunning::IsSet(party.partyWordB), c.used);
        EXPECT_EQ(party.itemCooldownLength, c.used ? 120 : 0);
        if (c.effect) {
            EXPECT_TRUE(c.effect());
        }
    }
}

TEST_F(BattleItems, RevivingItem13MayLeaveAnAilment)
{
    // The percent is 20 plus a choice among 81, draw × 81 / 32768.
    for (const auto& [choice, hp] : {std::pair{0, 20}, std::pair{40, 60}, std::pair{80, 100}}) {
        SCOPED_TRACE(choice);
        SetUp();
        Down(1);
        // The ailment that follows is not magic seal, which member 1 is immune to.
        SeedGameRandom(partytest::SeedDrawing({[choice = choice](int draw) { return draw * 81 / 32768 == choice; },
                                               [](int draw) { return 5 + (draw * 14 >> 15) != EFFECT_MAGIC_SEAL; }}));
        ASSERT_TRUE(UseBattleItem(13, 1, false));
        EXPECT_FALSE(party.IsKnockedOut(1));
        EXPECT_EQ(party.hp[1], hp);
        EXPECT_NE(party.members[1].effectBits & AILMENT_EFFECT_BITS, 0u);
    }
}

TEST_F(BattleItems, IdsAndAllowancesAreCheckedFirst)
{
    Hp(0, 10);
    EXPECT_FALSE(UseBattleItem(35, 0, false)) << "only items 0-34 are battle items";
    EXPECT_FALSE(UseBattleItem(-1, 0, false));
    EXPECT_FALSE(ApplyBattleItem(35, 0, false));
    data.heldItems[0] = 1;
    EXPECT_TRUE(UseBattleItem(0, 0, false)) << "the last one held";
    EXPECT_EQ(data.heldItems[0], 0);
    Hp(0, 10);
    data.heldItems[0] = 0;
    EXPECT_FALSE(UseBattleItem(0, 0, false)) << "none held";
    data.heldItems[0] = 2;
    party.partyWordD |= ItemUsesLimited::kMask;
    ItemUsesLeft::Set(party.partyWordD, 1);
    EXPECT_TRUE(UseBattleItem(0, 0, false));
    EXPECT_EQ(ItemUsesLeft::Get(party.partyWordD), 0u);
    Hp(0, 10);
    EXPECT_FALSE(UseBattleItem(0, 0, false)) << "no use left in this battle";
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        Down(m);
    party.partyWordD &= ~ItemUsesLimited::kMask;
    EXPECT_FALSE(UseBattleItem(0, 0, false)) << "nobody up";
}

TEST_F(BattleItems, CooldownRunsTheItemsSecondsAndNoneForZero)
{
    Cooldown(1, 10);
    Cooldown(0, 0);
    Hp(0, 10);
    ASSERT_TRUE(UseBattleItem(0, 0, false));
    EXPECT_FALSE(ItemCooldownRunning::IsSet(party.partyWordB)) << "0 s starts no cooldown";
    Hp(0, 10);
    ASSERT_TRUE(UseBattleItem(1, 0, false));
    ASSERT_TRUE(ItemCooldownRunning::IsSet(party.partyWordB));
    EXPECT_EQ(party.itemCooldownLength, 600);
    const struct {
        int elapsed, seconds;
    } timer[] = {{0, 10}, {539, 2}, {540, 1}, {599, 1}};
    for (const auto& point : timer) {
        party.itemCooldownFrame = static_cast<std::int16_t>(point.elapsed);
        EXPECT_EQ(GetTimerSeconds(), point.seconds) << point.elapsed;
    }
    party.itemCooldownFrame = 598;
    TickItemCooldown();
    EXPECT_TRUE(ItemCooldownRunning::IsSet(party.partyWordB));
    TickItemCooldown();
    EXPECT_FALSE(ItemCooldownRunning::IsSet(party.partyWordB)) << "ends at 600";
    EXPECT_TRUE(ItemReadyShown::IsSet(party.partyWordC));
}

TEST_F(BattleItems, QuickCommandUsesTheItemAndPlaysTheRefusal)
{
    party.quickSlots[0][2] = QuickSlot{2, 0};
    Hp(1, 60);
    keys.pushedButtons = partytest::Bit(BUTTON_QUICK_FIRST + 2);
    Frame();
    EXPECT_EQ(party.hp[1], 100) << "the herb finds the hurt member";
    EXPECT_EQ(Times(TakeSounds(), SE_REFUSE), 0);
    keys.pushedButtons = partytest::Bit(BUTTON_QUICK_FIRST + 2);
    Frame();
    EXPECT_EQ(Times(TakeSounds(), SE_REFUSE), 1) << "nobody needs it now";
}

TEST_F(BattleItems, PickersCountAZeroMaximumAsFullAndKeepTheLowestIndex)
{
    party.maxHp[0] = 0;
    party.hp[0] = 0;
    Hp(1, 50);
    Hp(2, 50);
    EXPECT_EQ(ChooseHealTarget(), 1);
    party.st[0] = 10;
    party.maxSt[2] = 0;
    EXPECT_EQ(ChooseLowestStMember(), 0);
    Down(0);
    EXPECT_EQ(ChooseLowestStMember(), 0) << "ST looks at members down as well";
    Down(1);
    Down(2);
    EXPECT_EQ(ChooseHealTarget(), 0) << "everybody down";
    EXPECT_EQ(ChooseLowestSpMember(), 0);
}

// The pickers take the leader only when the party asks for it and the leader
// lacks what the item gives; otherwise the lowest share among those up.
TEST_F(BattleItems, PickersTakeTheLeaderFirstOnlyWhenAskedAndLacking)
{
    struct Case {
        const char* name;
        bool leaderFirst;
        std::function<void()> arrange;
        std::function<int()> pick;
        int member;
    };
    const std::vector<Case> cases = {
        {"HP: a leader at 99 % comes first", true,
         [this] {
             Hp(0, 99);
             Hp(1, 50);
         },
         ChooseHealTarget, 0},
        {"HP: no maximum counts as 100 %, above 99 %", false,
         [this] {
             party.maxHp[0] = 0;
             party.hp[0] = 0;
             Hp(1, 99);
         },
         ChooseHealTarget, 1},
        {"SP: a leader at full SP is passed over", true, [this] { party.sp[1] = party.maxSp[1] / 2; },
         ChooseLowestSpMember, 1},
        {"ST: a leader at full ST is passed over", true, [this] { party.st[2] = 10; }, ChooseLowestStMember, 2},
        {"ST: without the option the lowest share wins", false,
         [this] {
             party.st[0] = party.maxSt[0] - 1;
             party.st[1] = 10;
         },
         ChooseLowestStMember, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        HealLeaderFirst::Set(party.partyWordC, c.leaderFirst ? 1u : 0u);
        c.arrange();
        EXPECT_EQ(c.pick(), c.member);
    }
}

} // namespace
