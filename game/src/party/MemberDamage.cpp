// Hits taken by a member, and the two ways a member's action is stopped.
#include "battle/BattleServices.h"
#include "core/Random.h"
#include "media/PlaySE.h"
#include "party/BattleOutcome.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MemberActions.h"
#include "party/PartyBattle.h"
#include "party/PartyBattleHelpers.h"
#include "party/PartyServices.h"

namespace {

// Sound played when a hit does damage; a zero-damage hit plays SE_NO_DAMAGE instead.
constexpr int kSeMemberHit = 18;
// Frames of invincibility given after any hit that leaves the member standing, zero-damage hits
// included.
constexpr int kHitInvincibleFrames = 30;
// Bit index in abilityBits that adds a rolled ailment mask to every hit.
constexpr int kAbilityRandomAilment = 27;
constexpr int kAbilityResistAilments = 28;
// For a member with the resist ability, an ailment is skipped when GameRandom() comes out below
// this.
constexpr int kResistChance = 26213; // 80 %

// Reads one bit of the member's ability word, with `bit` counted from the lowest bit.
bool HasAbility(int member, int bit)
{
    return (TheCharacter->abilityBits[member] >> bit) & 1u;
}

// Both the frame timer and the Invincible state bit are set, so the member counts as invincible
// for the full 30 frames.
void GrantInvincibility(BattleMember& record)
{
    record.invincibleFrames = kHitInvincibleFrames;
    Invincible::Set(record.state, 1);
}

void KillMemberCircles(int member)
{
    if (TheMagicCircle != nullptr)
        TheMagicCircle->KillMagicCircles(MAGIC_CIRCLE_SIDE_PARTY, member);
}

void FlushMemberPopups(int member)
{
    if (TheBattleEffect != nullptr)
        TheBattleEffect->FlushDamagePopups(true, member);
}

// Member 0's blow goes, member 2's circles end, the member's bursts fade.
void DropMemberAttachments(int member)
{
    if (member == 0 && TheCharaShot != nullptr)
        TheCharaShot->StopChargeShot();
    if (member == 2)
        KillMemberCircles(member);
    FlushMemberPopups(member);
}

// SP grows with the share of MaxHP lost, or drains for attack kind 60.
void ChargeSpFromHit(CCharacter& party, int member, int damage, int attackKind)
{
    // This attack kind passes 0 with the flag true instead of adding a gain, and no hit-based
    // charge follows.
    if (attackKind == ATTACK_KIND_DRAIN_SP) {
        SetMemberMP(member, 0, true);
        return;
    }
    // Half the lost share of MaxHP becomes the SP gain: 50 damage against 200 MaxHP gives 0.125,
    // and with 80 MaxSP the gain is 10; anything below 1 is raised to 1.
    const float share = static_cast<float>(damage) / static_cast<float>(party.maxHp[member]) / 2.0f;
    int gain = static_cast<int>(share * static_cast<float>(party.maxSp[member]));
    if (gain < 1)
        gain = 1;
    SetMemberMP(member, gain, false);
}

// Steps 4.3 to 4.5: the hit's status effects.
void ApplyHitEffects(BattleMember& record, int member, std::uint32_t effectMask, int attackKind)
{
    // Kinds above ATTACK_KIND_BY_ANGLE first strip the lower status effects before new ones land.
    if (attackKind > ATTACK_KIND_BY_ANGLE)
        RemoveStatusEffectsBelow5(record);
    // The rolled bits are ORed in, so they add to the hit's own effects and never remove any.
    if (HasAbility(member, kAbilityRandomAilment))
        effectMask |= RollMemberFlagChance(member);
    for (int effect = 0; effect < STATUS_EFFECT_COUNT; ++effect) {
        if (((effectMask >> effect) & 1u) == 0)
            continue;
        // Only effects from FIRST_AILMENT_EFFECT up can be resisted, and each one is rolled on its
        // own.
        if (effect >= FIRST_AILMENT_EFFECT && HasAbility(member, kAbilityResistAilments) &&
            GameRandom() < kResistChance)
            continue;
        ApplyHitStatusEffects(record, EFFECT_SIDE_PARTY, member, effect, 0);
    }
}

void StartHitStun(BattleMember& record, int attackKind, int knockSide, int knockKind)
{
    // The action, knock side and knock kind are all packed into record.state; stunFrame restarts
    // at 0 for the new stun.
    ActionState::Set(record.state, ACTION_HIT_STUN);
    KnockSide::Set(record.state, static_cast<std::uint32_t>(knockSide));
    KnockKind::Set(record.state, static_cast<std::uint32_t>(knockKind));
    record.stunFrame = 0;
    // Attack kind 62 knocks back along the angle its caller set.
    if (attackKind != ATTACK_KIND_BY_ANGLE)
        KnockByAngle::Clear(record.flags2);
}

void KnockOutMember(CCharacter& party, int member)
{
    BattleMember& record = party.members[member];
    // All the knock-out state is set before CheckPartyDown runs last, so that check sees this
    // member as down.
    LastKnockedOut::Set(party.partyWordB, static_cast<std::uint32_t>(member));
    ActionState::Set(record.state, ACTION_KNOCKED_OUT);
    KnockedOut::Set(record.state, 1);
    record.spRegenFrame = 0;
    record.stRegenWait = 0;
    CrushCounter::Clear(record.flags2);
    if (member == 2)
        DeferredOrderPending::Clear(party.partyWordD);
    ClearStatusEffects(record);
    party.SetMemberSpriteRect(member);
    CheckPartyDown();
}

} // namespace

void DamagePartyMember(int damage, int member, std::uint32_t effectMask, int attackKind, int knockSide, int knockKind)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    // Negative damage is raised to 0, so it shows a 0 popup and takes the no-damage path.
    if (damage < 0)
        damage = 0;
    if (TheBattleEffect != nullptr)
        TheBattleEffect->AddDamagePopup(true, member, POPUP_DAMAGE, false, damage);
    // A zero-damage hit gives invincibility only: HP, SP, effects and the current action stay as
    // they were.
    if (damage == 0) {
        PlaySoundEffect(SE_NO_DAMAGE);
        GrantInvincibility(record);
        return;
    }
    PlaySoundEffect(kSeMemberHit);
    DamagedByHit::Set(record.flags2, 1);
    // HP is lowered first; the branch below reads the new value to choose between stun and
    // knock-out.
    SetMemberHP(member, -damage, false);
    if (party.hp[member] > 0) {
        GrantInvincibility(record);
        ChargeSpFromHit(party, member, damage, attackKind);
        ApplyHitEffects(record, member, effectMask, attackKind);
        // Hardened or stopped, the member keeps its action.
        if (record.HasEffect(EFFECT_HARDENING) || record.HasEffect(EFFECT_STOP))
            return;
        StartHitStun(record, attackKind, knockSide, knockKind);
    } else {
        KnockOutMember(party, member);
    }
    // Reached by stunned and knocked-out members alike: walking and approach state end,
    // attachments go, and the sprite rect is refreshed.
    Walking::Clear(record.state);
    record.walkFrame = 0;
    for (auto& counter : record.moveCounters)
        counter = 0;
    record.flags &= ~kApproachFlagBits;
    record.flags2 &= ~kApproachFlag2Bits;
    DropMemberAttachments(member);
    party.SetMemberSpriteRect(member);
}

void InterruptMemberAction(int member)
{
    // moveBits is zeroed before EndMemberAction runs.
    TheCharacter->members[member].moveBits = 0;
    EndMemberAction(member);
    DropMemberAttachments(member);
}

void ResetMemberFlagsAndAction(int member)
{
    // Unlike an interrupt, this clears the party-wide ThinkCounter and kills circles only; popups
    // and member 0's charge shot are left alone.
    EndMemberAction(member);
    ThinkCounter::Clear(TheCharacter->partyWordB);
    KillMemberCircles(member);
}

void ClearRevivedFlagIfFree(int member)
{
    // With no touch part present the flag is cleared; otherwise it stays set while the member
    // still touches an enemy.
    if (TheBattleTouch == nullptr || !TheBattleTouch->IsMemberTouchingEnemy(member))
        JustRevived::Clear(TheCharacter->members[member].state);
}
