// Orders to member 2 from the quick-command buttons: queued in the action
// phase, stored as the opening order before it; and the opening's input.
#include "core/SceneTrace.h"
#include "enemies/EnemyServices.h"
#include "media/PlaySE.h"
#include "party/AttackCosts.h"
#include "party/BattleButtons.h"
#include "party/BattleOutcome.h"
#include "party/Character.h"
#include "party/Leader.h"
#include "party/MemberActions.h"
#include "party/PartyServices.h"
#include "record/UseRuleTables.h"

namespace {

// Kinds written to OpeningOrderKind by the opening queue functions.
constexpr int kOpeningMagic = 1;
constexpr int kOpeningAttack = 2;

bool ValidMagic(int magic)
{
    return magic >= 0 && magic < MAGIC_COUNT;
}

bool ValidLevel(int level)
{
    return level >= 0 && level < ATTACK_LEVEL_COUNT;
}

// The stock of the magic's kind, counting what regenerates before the cast
// would end, covers its cost (or the battle ignores stock).
bool StockCovers(const CCharacter& party, int magic)
{
    if (IgnoreStockCheck::IsSet(party.partyWordC))
        return true;
    const int kind = MagicStock(magic);
    const int divisor = ChargeDivisorTable[party.stockRegenSpeed[kind] & 7];
    // The stock plus whole regeneration steps still to come must cover the cost: with stock 3, a
    // regeneration frame of 40, a charge bonus of 20 and a divisor of 30, available is 3 + 60 / 30
    // = 5, enough for a cost of 5.
    const int available = party.stock[kind] + (party.stockRegenFrame[kind] + MagicChargeBonusTable[magic]) / divisor;
    return MagicCostTable[magic] <= available;
}

bool CanTakeMagicOrder(const CCharacter& party)
{
    // All checks are on member 2, the third member; magic needs no SP here, only the stock test in
    // StockCovers.
    return !party.IsKnockedOut(2) && !party.HasEffect(2, EFFECT_MAGIC_SEAL) && !party.HasEffect(2, EFFECT_STOP);
}

bool CanTakeAttackOrder(const CCharacter& party, int level)
{
    // Attack orders cost member 2's own SP, looked up by level in its row of MemberAttackSpCost.
    return !party.IsKnockedOut(2) && party.sp[2] >= MemberAttackSpCost[2][level] &&
           !party.HasEffect(2, EFFECT_SKILL_SEAL) && !party.HasEffect(2, EFFECT_STOP);
}

void SetPendingOrder(CCharacter& party, int kind, int id)
{
    PendingOrderKind::Set(party.partyWordC, static_cast<std::uint32_t>(kind));
    PendingOrderId::Set(party.partyWordD, static_cast<std::uint32_t>(id));
}

void SetOpeningOrder(CCharacter& party, int kind, int id)
{
    OpeningOrderKind::Set(party.partyWordE, static_cast<std::uint32_t>(kind));
    OpeningOrderId::Set(party.partyWordE, static_cast<std::uint32_t>(id));
}

bool Refuse()
{
    // Returning false lets the opening queue functions refuse in one statement.
    PlaySoundEffect(SE_REFUSE);
    return false;
}

} // namespace

void QueueThirdMemberMagic(int magic)
{
    CCharacter& party = *TheCharacter;
    // Validity and readiness come before member 2's action, so a refused order leaves the order
    // fields untouched.
    if (!ValidMagic(magic) || !StockCovers(party, magic) || !CanTakeMagicOrder(party)) {
        Refuse();
        return;
    }
    const BattleMember& third = party.members[2];
    const std::uint32_t action = third.Action();
    // Tried in order: the same magic already cast sets KeepMagic; any action up to ACTION_MAGIC, a
    // different magic included, gets a pending order; hit stun or strike defers it; anything else
    // is refused.
    if (action == ACTION_MAGIC && static_cast<int>(MagicIdField::Get(third.state)) == magic)
        KeepMagic::Set(party.partyWordC, 1);
    else if (action <= ACTION_MAGIC)
        SetPendingOrder(party, QUICK_SLOT_MAGIC, magic);
    else if (action == ACTION_HIT_STUN || action == ACTION_STRIKE)
        DeferThirdMemberOrder(true, static_cast<std::uint32_t>(magic), ORDER_NO_TARGET);
    else
        Refuse();
}

void QueueThirdMemberAttack(int level)
{
    CCharacter& party = *TheCharacter;
    if (!ValidLevel(level) || !CanTakeAttackOrder(party, level)) {
        Refuse();
        return;
    }
    const BattleMember& third = party.members[2];
    const std::uint32_t action = third.Action();
    if (action == ACTION_ATTACK && static_cast<int>(AttackLevel::Get(third.state)) == level)
        KeepAttack::Set(party.partyWordC, 1);
    else if (action <= ACTION_MAGIC)
        SetPendingOrder(party, QUICK_SLOT_ATTACK, level);
    else if (action == ACTION_HIT_STUN || action == ACTION_STRIKE)
        DeferThirdMemberOrder(false, static_cast<std::uint32_t>(level), 0);
    else
        Refuse();
}

// The order is only stored in partyWordE; true reports that it was taken.
bool QueueOpeningMagic(int magic)
{
    CCharacter& party = *TheCharacter;
    if (!ValidMagic(magic) || !StockCovers(party, magic) || !CanTakeMagicOrder(party))
        return Refuse();
    SetOpeningOrder(party, kOpeningMagic, magic);
    return true;
}

bool QueueOpeningAttack(int level)
{
    CCharacter& party = *TheCharacter;
    if (!ValidLevel(level) || !CanTakeAttackOrder(party, level))
        return Refuse();
    SetOpeningOrder(party, kOpeningAttack, level);
    return true;
}

void UpdatePartyBattleInput()
{
    SceneTrace::Note("UpdatePartyBattleInput");
    CCharacter& party = *TheCharacter;
    ReadBattlePushMask();
    if (Pushed(BUTTON_LEADER)) {
        // The current leader's thinking is reset before ChangeLeader runs.
        ResetMemberThinking(party.Leader());
        ChangeLeader(0, false);
    }
    for (int button = BUTTON_QUICK_FIRST; button < BUTTON_QUICK_FIRST + QUICK_SLOTS_PER_PAGE; ++button) {
        if (!Pushed(button))
            continue;
        const QuickSlot& slot = QuickSlotOfButton(button);
        // The loop stops at the first order taken; each refused slot plays the refuse sound and
        // the next pushed button is tried.
        if (slot.kind == QUICK_SLOT_MAGIC && QueueOpeningMagic(slot.id))
            break;
        if (slot.kind == QUICK_SLOT_ATTACK && QueueOpeningAttack(slot.id))
            break;
    }
    if (Pushed(BUTTON_STRIKE) && Held(BUTTON_SHIFT))
        SetPartyFlag30Ex(0, true, false, true);
    // Nothing ticks while the enemies fade in.
    if (TheEnemyGroup == nullptr || TheEnemyGroup->openingAlpha != 0)
        return;
    // Reached only when an enemy group exists and has finished fading in; the input above is
    // handled either way.
    AdvanceLeaderMarker();
    for (auto& member : party.members) {
        // Effects tick only for members with effect bits, and timers only while marks are counted.
        if (member.effectBits != 0)
            TickStatusEffects(member, 0, true);
        if (MarkCount::IsSet(member.effectState))
            TickEffectTimers(member);
    }
}
