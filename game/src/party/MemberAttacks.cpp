/*
 * Starts and runs member actions: blows and shots of members 0 and 1, the strike, magic casting,
 * healing with revive, and the cancel of a skill-level attack. Each start tests ST, SP and
 * effects, sets the action bits in record.state and resets the per-action counters through
 * ClearForAction. Member 0 fires its blow before any state changes. Member 1 enters its attack
 * first and restores a saved copy if the shot cannot be made. A strike runs as two 64-frame halves
 * advanced by UpdateMemberStrike, and every finished action goes back through EndMemberAction.
 */
#include "party/MemberAttacks.h"

#include <algorithm>
#include <cstdint>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "enemies/EnemyServices.h"
#include "media/PlaySE.h"
#include "party/AttackCosts.h"
#include "party/BattleOutcome.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MemberActions.h"
#include "party/PartyBattle.h"
#include "party/PartyBattleHelpers.h"
#include "party/PartyQueries.h"
#include "party/PartyServices.h"
#include "party/ThirdMember.h"
#include "record/UseRuleTables.h"

namespace {

constexpr float kBlowReach = 32.0f;
constexpr float kShotReach = 16.0f;
// The alpha falls 4 per frame over a 64-frame half, so 255 reaches the clamp at 0 by the last
// frame (255 / 4 is about 63.75).
constexpr int kStrikeHalf = 64;
constexpr int kStrikeFade = 4;
// A quick cast caps the charge time at 48 frames.
constexpr int kQuickMagicFrames = 48;
constexpr int kMagicHeal = 16;
constexpr int kMagicRevive = 19;
constexpr int kPopupStrikeOut = 0;
constexpr int kPopupStrikeIn = 1;
constexpr int kReviveInvincibleFrames = 120;

const float kFacingStepX[4] = {-1.0f, 0.0f, 1.0f, 0.0f};
const float kFacingStepY[4] = {0.0f, -1.0f, 0.0f, 1.0f};

// What every action start clears.
void ClearForAction(BattleMember& record)
{
    // This clears the same flag groups as ClearThinking, and also the frame counter, the ST regen
    // wait and walking.
    record.actionFrame = 0;
    record.stRegenWait = 0;
    for (auto& counter : record.moveCounters)
        counter = 0;
    Walking::Clear(record.state);
    record.walkFrame = 0;
    record.flags &= ~kApproachFlagBits;
    record.flags2 &= ~kApproachFlag2Bits;
}

bool MayStart(const CCharacter& party, int member, int level, int stNeeded)
{
    // ST is only compared here, never charged. Level 0 ignores skill seal and stop; levels 1 and
    // up are refused under either one.
    if (level < 0 || level >= ATTACK_LEVEL_COUNT || party.st[member] < stNeeded ||
        party.sp[member] < MemberAttackSpCost[member][level])
        return false;
    return level == 0 || (!party.HasEffect(member, EFFECT_SKILL_SEAL) && !party.HasEffect(member, EFFECT_STOP));
}

void EnterAttack(CCharacter& party, int member, int level, int direction)
{
    BattleMember& record = party.members[member];
    AttackLevel::Set(record.state, static_cast<std::uint32_t>(level));
    ActionState::Set(record.state, ACTION_ATTACK);
    FacingField::Set(record.state, static_cast<std::uint32_t>(direction));
    ClearForAction(record);
    // SP is charged only when the level's cost is nonzero.
    if (MemberAttackSpCost[member][level] != 0)
        SetMemberMP(member, -MemberAttackSpCost[member][level], false);
}

// A member as it stood before an attack start, so that a start whose shot
// cannot be made is taken back whole: neither its state nor its cost stays.
struct MemberBeforeStart {
    BattleMember record;
    std::int16_t sp;
    std::int16_t st;
};

MemberBeforeStart KeepBeforeStart(const CCharacter& party, int member)
{
    return {party.members[member], party.sp[member], party.st[member]};
}

void TakeBackStart(CCharacter& party, int member, const MemberBeforeStart& before)
{
    // SP and ST are restored first and the record is copied back last, so it ends exactly as saved
    // whatever those setters may write.
    SetMemberMP(member, before.sp, true);
    SetMemberGauge(member, before.st, false, true);
    party.members[member] = before.record;
}

// A shot `reach` px ahead of the member in its facing.
bool FireShot(CCharacter& party, int member, CharaShotKind kind, int level, int direction, float reach)
{
    // Without a shot manager no shot is made, and the calling start fails.
    if (TheCharaShot == nullptr)
        return false;
    const BattleMember& record = party.members[member];
    const int d = direction & 3;
    CharaShotSpec spec{};
    spec.kind = kind;
    spec.x = record.x + kFacingStepX[d] * reach;
    spec.y = record.y + kFacingStepY[d] * reach;
    spec.power = party.statsB[member][0];
    spec.ownerRecord = &record;
    spec.owner = member;
    spec.direction = d;
    // Knockback 2 is given only to an attached shot at level 1, which is member 0's level-1 blow.
    spec.knockback = kind == SHOT_ATTACHED && level == 1 ? 2 : 0;
    spec.subtype = level;
    spec.specialCode = static_cast<std::uint8_t>(GetMemberSpecialCode(member));
    return TheCharaShot->CreateCharaShot(spec);
}

// Member 0's blow: a shot held 32 px ahead, knocking back at level 1.
bool FireMember0Blow(CCharacter& party, int member, int level, int direction)
{
    return FireShot(party, member, SHOT_ATTACHED, level, direction, kBlowReach);
}

void ShowPopup(int member, int kind, int value)
{
    if (TheBattleEffect != nullptr)
        TheBattleEffect->AddDamagePopup(true, member, kind, false, value);
}

// The first member knocked out, in index order; -1 when none is.
int FirstKnockedOut(const CCharacter& party)
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (party.IsKnockedOut(m))
            return m;
    return -1;
}

int ChooseMagicTarget(const CCharacter& party, int magic, int target)
{
    if (target >= 0 && target < PARTY_MEMBER_COUNT)
        return target;
    // FirstKnockedOut is called twice; the second call returns the same index as the first.
    if (magic == kMagicRevive && FirstKnockedOut(party) >= 0)
        return FirstKnockedOut(party);
    // An explicit target in the range 0 to PARTY_MEMBER_COUNT-1 always wins.
    return ChooseHealTarget();
}

// The magic's icon on the enemy group's icon sheet: a row of four per kind.
void SetMagicIconUV(CCharacter& party, int magic)
{
    const CTexture* sheet = TheEnemyGroup != nullptr ? TheEnemyGroup->MarkTex : nullptr;
    // A missing sheet, or one with zero size, leaves the icon UVs as they were.
    if (sheet == nullptr || sheet->width <= 0.0f || sheet->height <= 0.0f)
        return;
    // The column is magic % 4 and the row is the magic's stock. Example: magic 6 starts at left =
    // 2 * ICON_SIZE.
    const float left = ICON_SIZE * static_cast<float>(magic % 4);
    const float top = ICON_SIZE * static_cast<float>(MagicStock(magic));
    sheet->RectToUV(left, top, left + ICON_SIZE, top + ICON_SIZE, party.magicIconUV[0], party.magicIconUV[1]);
}

} // namespace

bool FireMember1Shot(int member, int level, int direction)
{
    // ST is charged before firing. A failed fire is rolled back by StartMember1Attack's saved
    // copy, which also covers this charge.
    SetMemberGauge(member, -MEMBER1_ATTACK_ST, true, false);
    return FireShot(*TheCharacter, member, SHOT_STRAIGHT, level, direction, kShotReach);
}

bool StartMemberAttack(int member, int level, int direction)
{
    CCharacter& party = *TheCharacter;
    // The blow is fired before EnterAttack, so a failed fire leaves the member's state and SP
    // untouched.
    if (!MayStart(party, member, level, MEMBER0_ATTACK_ST) || !FireMember0Blow(party, member, level, direction))
        return false;
    EnterAttack(party, member, level, direction);
    return true;
}

bool StartMember1Attack(int member, int level, int direction)
{
    CCharacter& party = *TheCharacter;
    if (!MayStart(party, member, level, MEMBER1_ATTACK_ST))
        return false;
    // The copy is taken before EnterAttack charges SP and changes the state.
    const MemberBeforeStart before = KeepBeforeStart(party, member);
    EnterAttack(party, member, level, direction);
    if (FireMember1Shot(member, level, direction))
        return true;
    TakeBackStart(party, member, before);
    return false;
}

bool StartMemberStrike(int member)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    if (party.st[member] < STRIKE_ST || record.HasEffect(EFFECT_SKILL_SEAL) || record.HasEffect(EFFECT_BIND) ||
        record.HasEffect(EFFECT_STOP))
        return false;
    ActionState::Set(record.state, ACTION_STRIKE);
    StrikeSecondHalf::Clear(record.state);
    // The member starts the strike fully opaque and marked invincible, with its invincibility
    // timer at zero.
    record.alpha = 255;
    record.invincibleFrames = 0;
    Invincible::Set(record.state, 1);
    ClearForAction(record);
    // Under slip, any slide carried over is cancelled.
    if (record.HasEffect(EFFECT_SLIP))
        record.slideX = record.slideY = 0.0f;
    SetMemberGauge(member, -STRIKE_ST, true, false);
    ShowPopup(member, kPopupStrikeOut, 0);
    return true;
}

void UpdateMemberStrike(int member)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    ++record.actionFrame;
    // First half: the alpha fades out, and at frame 64 the member teleports and the second half
    // starts at alpha 0 with the frame counter reset. Second half: the alpha fades back in, and at
    // frame 64 the action ends and opacity returns.
    if (!StrikeSecondHalf::IsSet(record.state)) {
        record.alpha = static_cast<std::int16_t>(std::max(0, record.alpha - kStrikeFade));
        if (record.actionFrame < kStrikeHalf)
            return;
        TeleportMemberAcross(member);
        ShowPopup(member, kPopupStrikeIn, 0);
        StrikeSecondHalf::Set(record.state, 1);
        record.actionFrame = 0;
        record.alpha = 0;
        return;
    }
    record.alpha = static_cast<std::int16_t>(std::min(255, record.alpha + kStrikeFade));
    if (record.actionFrame < kStrikeHalf)
        return;
    EndMemberAction(member);
    record.alpha = 255;
    Invincible::Clear(record.state);
    // Member 2 runs a deferred order once its strike finishes.
    if (member == 2 && DeferredOrderPending::IsSet(party.partyWordD))
        RunPendingThirdMemberOrder();
}

void TeleportMemberAcross(int member)
{
    CCharacter& party = *TheCharacter;
    const BattleMember& record = party.members[member];
    // The member jumps to the opposite part of the 640x480 field. Example: a centre of (400, 100)
    // gives x = 4 and y = 444. If that spot is blocked by an enemy, the member stays where it is.
    const float x = record.centerX >= 320.0f ? 4.0f : 640.0f - 4.0f - 32.0f;
    const float y = record.centerY >= 280.0f ? 84.0f : 480.0f - 4.0f - 32.0f;
    if (TheBattleTouch != nullptr && TheBattleTouch->IsSpotBlockedByEnemy(member, x, y))
        return;
    party.SetMemberPosX(member, x);
    party.SetMemberPosY(member, y);
}

bool StartMemberMagic(int member, int magic, bool byOrder, int aimMode, int aimArgument, int target)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    // Magic outside 0 to MAGIC_COUNT-1, magic seal or stop refuses the cast before any state
    // changes.
    if (magic < 0 || magic >= MAGIC_COUNT || record.HasEffect(EFFECT_MAGIC_SEAL) || record.HasEffect(EFFECT_STOP))
        return false;
    MagicIdField::Set(record.state, static_cast<std::uint32_t>(magic));
    Member2RegenCycle::Clear(party.partyWordE);
    ActionState::Set(record.state, ACTION_MAGIC);
    record.magicTime = MagicChargeBonusTable[magic];
    // The quick flag is used up by one cast and cuts the charge time to at most 48 frames.
    if (QuickMagic::IsSet(record.flags2)) {
        QuickMagic::Clear(record.flags2);
        record.magicTime = std::min(record.magicTime, kQuickMagicFrames);
    }
    if (magic == kMagicHeal || magic == kMagicRevive)
        MagicTarget::Set(record.state, static_cast<std::uint32_t>(ChooseMagicTarget(party, magic, target)));
    ClearForAction(record);
    // Only a member that is not the leader is turned, either toward an enemy or by the magic's own
    // rule.
    if (party.Leader() != member) {
        if (aimMode != 0)
            FaceEnemy(member, aimArgument);
        else
            FaceForMagic(magic);
    }
    // KeepMagic is set when the cast came from an order or from the leader.
    KeepMagic::Set(party.partyWordC, byOrder || party.Leader() == member ? 1u : 0u);
    SetMagicIconUV(party, magic);
    if (TheMagicCircle != nullptr)
        TheMagicCircle->SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, member, record.magicTime, MagicStock(magic), false);
    return true;
}

void HealMemberPercent(int member, int percent, bool revive, bool popup)
{
    CCharacter& party = *TheCharacter;
    // Without revive, healing a knocked-out member goes to another live member instead. Nothing
    // happens if that member is knocked out too.
    if (party.IsKnockedOut(member) && !revive) {
        member = FindOtherAliveMember(member);
        if (party.IsKnockedOut(member))
            return;
    }
    const int missing = party.maxHp[member] - party.hp[member];
    // Example: maxHp 250 and percent 30 give 75, cut to 40 if only 40 HP are missing. At full HP
    // the amount is 0.
    const int amount = std::min(std::max(party.maxHp[member] * percent / 100, 1), missing);
    BattleMember& record = party.members[member];
    // Reviving clears the knockout and the member's effects and grants 120 frames of
    // invincibility. For member 2 it also drops a deferred order.
    if (party.IsKnockedOut(member)) {
        KnockedOut::Clear(record.state);
        InterruptMemberAction(member);
        ClearStatusEffects(record);
        if (member == 2)
            DeferredOrderPending::Clear(party.partyWordD);
        record.invincibleFrames = kReviveInvincibleFrames;
        Invincible::Set(record.state, 1);
        JustRevived::Set(record.state, 1);
        party.SetMemberSpriteRect(member);
    }
    SetMemberHP(member, amount, false);
    PlaySoundEffect(SE_HEAL);
    if (TheBattleEffect != nullptr) {
        TheBattleEffect->AddPartyHitSparks(member, 0);
        if (popup)
            ShowPopup(member, POPUP_HEAL, amount);
    }
}

void CancelSealedAttack(int member)
{
    const BattleMember& record = TheCharacter->members[member];
    // Member 1 is exempt, and level-0 attacks are never cancelled.
    if (member != 1 && record.Action() == ACTION_ATTACK && AttackLevel::Get(record.state) != 0)
        InterruptMemberAction(member);
}
