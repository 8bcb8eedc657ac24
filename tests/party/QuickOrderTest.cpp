// Orders to member 2 from the quick-command buttons: the stock test with
// regeneration, pending, kept and deferred orders, refusals, the second set,
// and the opening's stored order.
#include "PartyWorld.h"
#include "party/AttackCosts.h"
#include "party/MemberAttacks.h"
#include "party/ThirdMember.h"

namespace {

using partytest::Bit;
using partytest::PartyBattleTest;

class QuickOrders : public PartyBattleTest {
protected:
    void SetUp() override
    {
        PartyBattleTest::SetUp();
        for (auto& max : party.stockMax)
            max = 200;
        for (auto& s : party.stock)
            s = 100;
        party.quickSlots[0][2] = {1, 0};  // button 6: magic 0 (cost 15, 120 frames)
        party.quickSlots[0][3] = {4, 1};  // button 7: attack level 1
        party.quickSlots[1][0] = {1, 5};  // button 4 with 10: magic 5
        party.quickSlots[1][1] = {1, 30}; // button 5 with 10: no such magic
        party.quickSlots[1][2] = {4, 3};  // button 6 with 10: no such level
    }
    int PendingKind() const { return static_cast<int>(PendingOrderKind::Get(party.partyWordC)); }
    int PendingId() const { return static_cast<int>(PendingOrderId::Get(party.partyWordD)); }
};

TEST_F(QuickOrders, StockCountsWhatRegeneratesDuringTheCast)
{
    struct Case {
        int stock;
        int speed;
        int frame;
        bool ordered;
    };
    // Magic 0 costs 15 and lasts 120 frames; speed 7 regenerates one every 20 frames.
    const Case cases[] = {
        {15, 0, 0, true}, {14, 0, 0, false}, {9, 7, 0, true},
        {8, 7, 0, false}, {8, 7, 20, true},  {8, 15, 0, false}, // only the low three bits name the speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stock " << c.stock << " speed " << c.speed << " frame " << c.frame);
        PartyBattleTest::SetUp();
        party.stock[0] = static_cast<std::int16_t>(c.stock);
        party.stockRegenSpeed[0] = static_cast<std::uint8_t>(c.speed);
        party.stockRegenFrame[0] = static_cast<std::int16_t>(c.frame);
        QueueThirdMemberMagic(0);
        EXPECT_EQ(PendingKind() == 1, c.ordered);
        EXPECT_EQ(TakeSounds().empty(), c.ordered);
    }
}

TEST_F(QuickOrders, ButtonsGiveOrdersFromTheirSet)
{
    keys.pushedButtons = Bit(6);
    Frame();
    // The order started member 2's magic in the same frame (it is not the leader).
    EXPECT_EQ(Action(2), ACTION_MAGIC);
    EXPECT_EQ(MagicIdField::Get(party.members[2].state), 0u);
    EXPECT_TRUE(KeepMagic::IsSet(party.partyWordC)) << "an ordered magic is kept";

    keys.pushedButtons = Bit(4);
    keys.heldButtons = Bit(10);
    Frame();
    EXPECT_EQ(MagicIdField::Get(party.members[2].state), 5u) << "the second set while 10 is held";
    EXPECT_TRUE(TakeSounds().empty());

    keys.heldButtons = 0;
    keys.pushedButtons = Bit(7);
    Frame();
    EXPECT_EQ(Action(2), ACTION_ATTACK) << "an attack order takes over from the magic";
    EXPECT_EQ(AttackLevel::Get(party.members[2].state), 1u);
}

// Only kinds 1, 2 and 4 are quick commands: an empty slot and a fixed
// command give member 2 no order.
TEST_F(QuickOrders, SlotsOfOtherKindsDoNothing)
{
    party.quickSlots[0][5] = {0, 0}; // button 9: empty
    party.quickSlots[1][3] = {3, 1}; // button 7 with 10: a fixed command
    for (const auto& [button, shift] : {std::pair{9, false}, std::pair{7, true}}) {
        SCOPED_TRACE(button);
        keys.pushedButtons = Bit(button);
        keys.heldButtons = shift ? Bit(10) : 0;
        Frame();
        EXPECT_EQ(Action(2), ACTION_FREE);
        EXPECT_TRUE(TakeSounds().empty());
    }
}

TEST_F(QuickOrders, BadIdsInSlotsAreRefused)
{
    for (int button : {5, 6}) {
        keys.pushedButtons = Bit(button);
        keys.heldButtons = Bit(10);
        Frame();
        EXPECT_EQ(PendingKind(), 0);
        EXPECT_EQ(Action(2), ACTION_FREE);
        EXPECT_EQ(TakeSounds(), std::vector<int>{SE_REFUSE}) << button;
        Frames(4);
    }
}

// A magic order (magic 0) or an attack order (level 1) by what member 2 is
// doing: the same one running is kept, a free, attacking or casting member 2
// gets it as the pending order, a knocked-back or striking one as the
// deferred order (magic with its kind bits 7, an attack with 0), a downed
// one refuses it.
TEST_F(QuickOrders, OrdersByMemberTwosState)
{
    struct Case {
        const char* name;
        bool attack;
        std::uint32_t action;
        int running; // the magic or attack level it runs
        bool keep;
        bool pending;
        bool deferred;
        bool refused;
    };
    const Case cases[] = {
        {"free", false, ACTION_FREE, 0, false, true, false, false},
        {"same magic running", false, ACTION_MAGIC, 0, true, false, false, false},
        {"other magic running", false, ACTION_MAGIC, 3, false, true, false, false},
        {"knocked back", false, ACTION_HIT_STUN, 0, false, false, true, false},
        {"striking", false, ACTION_STRIKE, 0, false, false, true, false},
        {"down", false, ACTION_KNOCKED_OUT, 0, false, false, false, true},
        {"attack: free", true, ACTION_FREE, 0, false, true, false, false},
        {"attack: same level running", true, ACTION_ATTACK, 1, true, false, false, false},
        {"attack: other level running", true, ACTION_ATTACK, 2, false, true, false, false},
        {"attack: casting", true, ACTION_MAGIC, 1, false, true, false, false},
        {"attack: knocked back", true, ACTION_HIT_STUN, 0, false, false, true, false},
        {"attack: striking", true, ACTION_STRIKE, 0, false, false, true, false},
        {"attack: down", true, ACTION_KNOCKED_OUT, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyBattleTest::SetUp();
        party.stock[0] = 100;
        BattleMember& third = party.members[2];
        ActionState::Set(third.state, c.action);
        KnockedOut::Set(third.state, c.action == ACTION_KNOCKED_OUT ? 1u : 0u);
        if (c.attack) {
            AttackLevel::Set(third.state, static_cast<std::uint32_t>(c.running));
            QueueThirdMemberAttack(1);
            EXPECT_EQ(KeepAttack::IsSet(party.partyWordC), c.keep);
            EXPECT_EQ(PendingKind() == 4 && PendingId() == 1, c.pending);
        } else {
            MagicIdField::Set(third.state, static_cast<std::uint32_t>(c.running));
            QueueThirdMemberMagic(0);
            EXPECT_EQ(KeepMagic::IsSet(party.partyWordC), c.keep);
            EXPECT_EQ(PendingKind() == 1 && PendingId() == 0, c.pending);
        }
        EXPECT_EQ(DeferredOrderPending::IsSet(party.partyWordD), c.deferred);
        if (c.deferred) {
            EXPECT_EQ(DeferredOrderIsMagic::IsSet(party.partyWordD), !c.attack);
            EXPECT_EQ(DeferredOrderTarget::Get(party.partyWordD), c.attack ? 0u : 7u);
        }
        EXPECT_EQ(!TakeSounds().empty(), c.refused);
    }
}

// An order given while member 2 casts cuts the cast short, even when the
// order itself cannot start (a plain attack without the ST it takes); the
// other members go on with what they do.
TEST_F(QuickOrders, AnOrderCutsMemberTwosCastShort)
{
    const struct {
        const char* what;
        int button;
        int st; // member 2's
        std::uint32_t action;
    } cases[] = {
        {"a magic ordered: it casts it", 6, 100, ACTION_MAGIC},
        {"a plain attack ordered: it starts afresh", 8, 100, ACTION_ATTACK},
        {"a plain attack ordered without the ST for it: it stands", 8, MEMBER2_ATTACK_ST - 1, ACTION_FREE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shots.ClearCharaShots();
        SetUp();
        party.quickSlots[0][4] = {4, 0}; // button 8: attack level 0
        party.st[2] = static_cast<std::int16_t>(c.st);
        ASSERT_TRUE(StartThirdMemberAttack(1, false, false, 0)); // its self-heal, 108 frames
        party.members[2].actionFrame = 30;
        ASSERT_TRUE(StartMember1Attack(1, 0, FACING_LEFT)); // member 1 fires meanwhile
        keys.pushedButtons = Bit(c.button);
        Frame();
        EXPECT_EQ(Action(2), c.action);
        if (c.action == ACTION_ATTACK) {
            EXPECT_EQ(AttackLevel::Get(party.members[2].state), 0u);
            EXPECT_EQ(party.members[2].actionFrame, 0);
        }
        EXPECT_EQ(Action(1), ACTION_ATTACK) << "member 1's shot goes on";
    }
}

// Member 2 takes an order from its button only while it is up and free of
// the seal of the order's kind and of stop, in the action phase and in the
// opening alike; the other kind's seal does not matter.
TEST_F(QuickOrders, MemberTwoRefusesOrdersItCannotTake)
{
    constexpr int kDown = -1;
    const struct {
        const char* what;
        bool magic;    // button 6 holds magic 0, button 7 attack level 1
        int condition; // a status effect, or kDown
        bool taken;
    } cases[] = {
        {"magic, sealed", true, EFFECT_MAGIC_SEAL, false},
        {"magic, stopped", true, EFFECT_STOP, false},
        {"magic, down", true, kDown, false},
        {"magic, skills sealed", true, EFFECT_SKILL_SEAL, true},
        {"attack, sealed", false, EFFECT_SKILL_SEAL, false},
        {"attack, stopped", false, EFFECT_STOP, false},
        {"attack, down", false, kDown, false},
        {"attack, magic sealed", false, EFFECT_MAGIC_SEAL, true},
    };
    for (const auto& c : cases) {
        for (const bool opening : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (opening ? ", opening" : ", action phase"));
            SetUp();
            if (c.condition == kDown) {
                party.hp[2] = 0;
                ActionState::Set(party.members[2].state, ACTION_KNOCKED_OUT);
                KnockedOut::Set(party.members[2].state, 1);
            } else {
                GiveEffect(2, c.condition);
            }
            keys.pushedButtons = Bit(c.magic ? 6 : 7);
            if (opening) {
                party.SetBattlePhase(BATTLE_PHASE_OPENING);
                enemies.openingAlpha = 255;
                player.CountPlaySEFrame();
                UpdatePartyBattleInput();
                EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), c.taken ? (c.magic ? 1u : 2u) : 0u);
            } else {
                Frame();
                const bool ordered = PendingKind() != 0 || Action(2) == (c.magic ? ACTION_MAGIC : ACTION_ATTACK);
                EXPECT_EQ(ordered, c.taken);
            }
            EXPECT_EQ(TakeSounds(), c.taken ? std::vector<int>{} : std::vector<int>{SE_REFUSE});
        }
    }
}

TEST_F(QuickOrders, AttackOrdersNeedSpAndNoSeal)
{
    QueueThirdMemberAttack(1);
    EXPECT_EQ(PendingKind(), 4);
    EXPECT_EQ(PendingId(), 1);

    PartyBattleTest::SetUp();
    party.sp[2] = 39;
    QueueThirdMemberAttack(1);
    EXPECT_EQ(PendingKind(), 0);
    EXPECT_EQ(TakeSounds(), std::vector<int>{SE_REFUSE});

    PartyBattleTest::SetUp();
    GiveEffect(2, EFFECT_SKILL_SEAL);
    QueueThirdMemberAttack(0);
    EXPECT_EQ(PendingKind(), 0);

    PartyBattleTest::SetUp();
    ActionState::Set(party.members[2].state, ACTION_ATTACK);
    AttackLevel::Set(party.members[2].state, 2);
    QueueThirdMemberAttack(2);
    EXPECT_TRUE(KeepAttack::IsSet(party.partyWordC));
    EXPECT_EQ(PendingKind(), 0);
}

TEST_F(QuickOrders, OpeningStoresTheFirstGoodOrderAndTicksOnlyOnceFadedIn)
{
    party.SetBattlePhase(BATTLE_PHASE_OPENING);
    enemies.openingAlpha = 255;
    GiveEffect(1, EFFECT_POISON);
    keys.pushedButtons = Bit(6) | Bit(7);
    player.CountPlaySEFrame();
    UpdatePartyBattleInput();
    EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), 1u);
    EXPECT_EQ(OpeningOrderId::Get(party.partyWordE), 0u);
    EXPECT_EQ(party.members[1].effectTicks[EFFECT_POISON], 0) << "the enemies still fade in";

    enemies.openingAlpha = 0;
    keys.pushedButtons = Bit(7);
    UpdatePartyBattleInput();
    EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), 2u);
    EXPECT_EQ(OpeningOrderId::Get(party.partyWordE), 1u);
    EXPECT_EQ(party.members[1].effectTicks[EFFECT_POISON], 1);

    keys.pushedButtons = Bit(5);
    keys.heldButtons = Bit(10);
    UpdatePartyBattleInput();
    EXPECT_EQ(TakeSounds(), std::vector<int>{SE_REFUSE}) << "magic 30 does not exist";
    EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), 2u);
}

// A refused button does not keep the opening from taking the next button's
// order; a magic seal refuses magic orders.
TEST_F(QuickOrders, ARefusedOpeningOrderLetsTheNextButtonTry)
{
    party.SetBattlePhase(BATTLE_PHASE_OPENING);
    enemies.openingAlpha = 255;
    party.quickSlots[0][0] = {1, 30}; // button 4: no such magic
    keys.pushedButtons = Bit(4) | Bit(6);
    player.CountPlaySEFrame();
    UpdatePartyBattleInput();
    EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), 1u);
    EXPECT_EQ(OpeningOrderId::Get(party.partyWordE), 0u);
    EXPECT_EQ(TakeSounds(), std::vector<int>{SE_REFUSE});

    OpeningOrderKind::Clear(party.partyWordE);
    GiveEffect(2, EFFECT_MAGIC_SEAL);
    keys.pushedButtons = Bit(6);
    UpdatePartyBattleInput();
    EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), 0u) << "sealed, member 2 takes no magic order";

    // The first order taken ends the search: a later button's magic does not replace it.
    party.members[2].effectBits = 0;
    party.quickSlots[0][4] = {1, 0}; // button 8: magic 0
    keys.pushedButtons = Bit(7) | Bit(8);
    UpdatePartyBattleInput();
    EXPECT_EQ(OpeningOrderKind::Get(party.partyWordE), 2u);
    EXPECT_EQ(OpeningOrderId::Get(party.partyWordE), 1u);
}

} // namespace
