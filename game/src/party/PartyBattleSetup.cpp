// Setting the party up for a battle: the party's battle fields cleared, the
// members placed and refilled, and the equipment's battle-start effects.
#include <cstring>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "party/AttackCosts.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/Leader.h"
#include "party/PartyBattle.h"
#include "party/PartyBattleHelpers.h"
#include "party/PartyServices.h"
#include "party/ThirdMember.h"
#include "record/Pipkorn.h"

namespace {

// Evaluates to 344; ClearPartyBattleFields writes it into party.shotReach at every battle start.
constexpr float kMember1ShotReach = 16.0f + 360.0f - 32.0f;
// Only for this battle kind does SetupPartyForBattle save a battle snapshot through TheGameData,
// before any party field is cleared.
constexpr int kBattleKindWithRetry = 2;

// Ability bits of the equipment read here.
constexpr int kAbilityFastSp = 17;
constexpr int kAbilityStartPoison = 19;
constexpr int kAbilityStartAilment = 20;
constexpr int kAbilityStartBoost = 21;
constexpr int kAbilityStartSpeed = 22;
// Ability bits 0-13 make the member immune to effects 5-18.

bool HasAbility(const CCharacter& party, int member, int bit)
{
    // Shifts the member's ability word right by bit and keeps the lowest bit: with abilityBits
    // 0b101, bit 2 gives true and bit 1 gives false.
    return (party.abilityBits[member] >> bit) & 1u;
}

// Steps 3 to 6: the party's battle counters.
void ClearPartyBattleFields(CCharacter& party)
{
    MagicInForce::Clear(party.partyWordA);
    // Starting at HIT_COMBO_SHOWN_FRAMES keeps TickPartyCounters from calling TickHitCombo on the
    // battle's first frames, since it ticks only while this counter is below that value.
    FramesSinceHit::Set(party.partyWordA, HIT_COMBO_SHOWN_FRAMES);
    ComboCount::Clear(party.partyWordA);
    BestCombo::Clear(party.partyWordA);
    LastKnockedOut::Clear(party.partyWordB);
    party.hitCountColorA = party.hitCountColorB = 0;
    party.hitCountRed = 0;
    party.shotReach = kMember1ShotReach;
    party.knockDistance = 0.0f;
    party.knockFrames = 0;

    ThinkCounter::Set(party.partyWordB, 59);
    // With the counter at 0, TickPartyCounters calls RefreshMagicPlan on the first frame whenever
    // the leader is not member 2.
    PlanCounter::Clear(party.partyWordB);
    PendingMagicId::Clear(party.partyWordB);
    LeaderMarkerShown::Clear(party.partyWordB);
    ItemCooldownRunning::Clear(party.partyWordB);
    party.itemCooldownFrame = 0;
    PendingOrderKind::Clear(party.partyWordC);
    ItemReadyShown::Clear(party.partyWordC);
    // The item-ready flash counter restarts at 0, so TickPartyCounters counts a full kFlashFrames
    // from the first time the flash is shown.
    ItemReadyCounter::Clear(party.partyWordC);
    KeepMagic::Clear(party.partyWordC);
    KeepAttack::Clear(party.partyWordC);
    party.SetBattlePhase(0);
    party.pushedButtons = 0;
    PendingOrderId::Clear(party.partyWordD);
    DeferredOrderTarget::Clear(party.partyWordD);
    DeferredOrderPending::Clear(party.partyWordD);
    DeferredOrderIsMagic::Clear(party.partyWordD);
    OpeningOrderId::Clear(party.partyWordE);
    Member2RegenCycle::Clear(party.partyWordE);
    OpeningOrderKind::Clear(party.partyWordE);
    party.fieldShotActive = 0;
    // Set only here; UpdatePartyBattle clears it at the end of every frame, so it stays set
    // through the battle's first action frame only.
    Member1HoldsFire::Set(party.partyWordE, 1);

    // Through the counter's setter, so the command window's box shows it from the start.
    SetBattleItemCounter(BATTLE_ITEM_USES, true);

    // The experience and money gained in the battle accumulate from zero, both the pending and the
    // shown amounts.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        party.pendingExp[m] = party.shownExp[m] = 0;
    party.pendingMoney = party.shownMoney = 0;
    for (int k = 0; k < STOCK_COUNT; ++k) {
        party.stockRegenFrame[k] = 0;
        party.plannedMagic[k] = NO_PLANNED_MAGIC;
    }
}

void ShowMemberOnPanel(const CCharacter& party, int m)
{
    // Without a battle background only the HUD is skipped; PlaceMember has already set the
    // member's own fields.
    if (TheBattleBackground == nullptr)
        return;
    TheBattleBackground->SetHudHp(m, party.hp[m]);
    TheBattleBackground->SetHudMaxHp(m, party.maxHp[m]);
    TheBattleBackground->SetHudSp(m, party.sp[m]);
    TheBattleBackground->SetHudMaxSp(m, party.maxSp[m]);
    TheBattleBackground->SetHudSt(m, party.st[m]);
    TheBattleBackground->SetHudMaxSt(m, party.maxSt[m]);
}

// Step 8 for one member.
void PlaceMember(CCharacter& party, int m)
{
    BattleMember& record = party.members[m];
    party.SetMemberPosX(m, MemberStartX[m]);
    party.SetMemberPosY(m, MemberStartY[m]);
    record.prevX = record.x;
    record.prevY = record.y;
    record.alpha = 255;
    // PrepareMember gives 1 SP each time spRegenFrame reaches this period, so the fast-SP ability
    // means 1 SP per 100 frames instead of per 150.
    record.spRegenPeriod = static_cast<std::int16_t>(HasAbility(party, m, kAbilityFastSp) ? 100 : 150);
    SlideSubDirection::Set(record.flags, 3);
    record.targetX = FIELD_LEFT;
    record.targetY = FIELD_TOP;
    record.immuneEffects = GetMemberInitFlags(m);
    record.guardFactor = 1.0f;
    ApplyMemberElementSpecial(m);
    // Only member 2 gets this extra roll.
    if (m == 2)
        RollMemberSpecial34(m);
    party.st[m] = party.maxSt[m];
    // Computed in 64 bits so hp × 100 cannot overflow, and a max HP of 0 or less gives 100 instead
    // of dividing by zero: hp 37 of 120 gives 3700 / 120 = 30.
    party.hpPercent[m] =
        static_cast<std::uint8_t>(party.maxHp[m] <= 0 ? 100 : std::int64_t{party.hp[m]} * 100 / party.maxHp[m]);
    // A member without HP starts the battle knocked out.
    if (party.hp[m] <= 0) {
        ActionState::Set(record.state, ACTION_KNOCKED_OUT);
        KnockedOut::Set(record.state, 1);
    }
    // Set after the position and the knocked-out state, so the rect matches both.
    party.SetMemberSpriteRect(m);
    ShowMemberOnPanel(party, m);
}

// Step 11 for one member.
void ApplyBattleStartEffects(CCharacter& party, int m)
{
    StatusEffectBlock& block = party.members[m];
    // Each of the four battle-start abilities is tested on its own, so one member can receive
    // several effects, applied in this order.
    if (HasAbility(party, m, kAbilityStartSpeed))
        ApplyHitStatusEffects(block, EFFECT_SIDE_PARTY, m, EFFECT_SPEED_UP, 0);
    if (HasAbility(party, m, kAbilityStartBoost))
        RollBattleStartBoost(m);
    if (HasAbility(party, m, kAbilityStartPoison))
        ApplyHitStatusEffects(block, EFFECT_SIDE_PARTY, m, EFFECT_POISON, 0);
    if (HasAbility(party, m, kAbilityStartAilment))
        ApplyHitStatusEffects(block, EFFECT_SIDE_PARTY, m, RandomAilmentEffect(), 0);
}

} // namespace

void SetupPartyForBattle(int kind, bool escapeAllowed, bool itemLimit, bool retry)
{
    CCharacter& party = *TheCharacter;
    // On a retry the escape, item-limit and kind settings from the earlier call are kept and the
    // arguments for them are ignored.
    if (!retry) {
        EscapeAllowed::Set(party.partyWordD, escapeAllowed ? 1u : 0u);
        ItemUsesLimited::Set(party.partyWordD, itemLimit ? 1u : 0u);
        BattleKind::Set(party.partyWordD, static_cast<std::uint32_t>(kind));
    }
    // Reads the stored kind, so a retry saves a snapshot exactly when the first call set this
    // kind.
    if (BattleKind::Get(party.partyWordD) == kBattleKindWithRetry && TheGameData != nullptr)
        TheGameData->SaveBattleSnapshot();
    ClearPartyBattleFields(party);
    // Zeroes every member record after the party fields are cleared and before PlaceMember, so any
    // BattleMember field PlaceMember does not write starts the battle at 0.
    std::memset(static_cast<void*>(party.members), 0, sizeof(party.members));
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        PlaceMember(party, m);
    ShowPartyStocks();
    if (TheBattleBackground != nullptr)
        TheBattleBackground->SetHudHitCount(0);
    ShowLeaderMarker(party.Leader());
    // Runs only after the zeroing and placing above, so the effects applied here are not wiped out
    // by them.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        ApplyBattleStartEffects(party, m);
    if (TheCharaShot != nullptr)
        TheCharaShot->ResetCharaShotCounters();
}
