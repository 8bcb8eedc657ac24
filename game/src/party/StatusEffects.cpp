// Applying a status effect to a member or an enemy, and effects running out.
#include "battle/BattleServices.h"
#include "enemies/EnemyServices.h"
#include "media/PlaySE.h"
#include "party/MemberAttacks.h"
#include "party/PartyBattle.h"
#include "party/PartyServices.h"
#include "party/StatusEffectTable.h"
#include "party/StatusEffects.h"

namespace {

// Spark count passed to AddPartyHitSparks when a member's ailments are cured.
constexpr int kCureSparkles = 1;
// The protection charge is stored each time protection is applied or refreshed, whatever level the
// hit carries.
constexpr std::uint32_t kProtectionCharge = 5;

// Returns null unless the side is the party, the party exists and the index is in range, so
// callers use it both to fetch a member and to learn which side they were given.
BattleMember* PartyMember(int side, int index)
{
    if (side != EFFECT_SIDE_PARTY || TheCharacter == nullptr || index < 0 || index >= PARTY_MEMBER_COUNT)
        return nullptr;
    return &TheCharacter->members[index];
}

// The enemy counterpart gives null for the party side, for a missing enemy group and for an
// out-of-range slot.
EnemyRecord* EnemyOf(int side, int index)
{
    if (side != EFFECT_SIDE_ENEMY || TheEnemyGroup == nullptr || index < 0 || index >= ENEMY_SLOTS)
        return nullptr;
    return &TheEnemyGroup->Records[index];
}

// The mask comes from the member or the enemy record; an owner that neither lookup finds keeps a
// mask of 0 and is never immune.
bool IsImmune(int side, int index, int effect)
{
    std::uint32_t mask = 0;
    if (const BattleMember* member = PartyMember(side, index))
        mask = member->immuneEffects;
    else if (const EnemyRecord* enemy = EnemyOf(side, index))
        mask = enemy->ImmunityMask;
    return (mask & EffectBit(effect)) != 0;
}

// Ends `effect` when it is active.
void EndEffect(StatusEffectBlock& block, int effect)
{
    // Effects that are not running are skipped, so a list may name inactive effects and ending one
    // twice does nothing.
    if (!block.HasEffect(effect))
        return;
    RemoveStatusEffect(block, effect);
    // The bit is cleared only after RemoveStatusEffect has run on the block.
    block.effectBits &= ~EffectBit(effect);
}

void EndEffects(StatusEffectBlock& block, std::initializer_list<int> effects)
{
    for (const int effect : effects)
        EndEffect(block, effect);
}

// What a newly started effect ends (its own bit is already set).
void CancelOpposingEffects(StatusEffectBlock& block, int effect)
{
    // The new effect's bit is already set, so the boost case sees the combined state. Starting
    // attack-up while defence-up runs ends both ability-down and pierce. Attack-up alone ends
    // nothing. Defence-up or protection alone ends only pierce.
    switch (effect) {
    case EFFECT_ATTACK_UP:
    case EFFECT_DEFENCE_UP:
    case EFFECT_PROTECTION: {
        const bool guard = block.HasEffect(EFFECT_DEFENCE_UP) || block.HasEffect(EFFECT_PROTECTION);
        if (block.HasEffect(EFFECT_ATTACK_UP) && guard)
            EndEffect(block, EFFECT_ABILITY_DOWN);
        if (guard)
            EndEffect(block, EFFECT_PIERCE);
        break;
    }
    case EFFECT_SPEED_UP:
        EndEffects(block, {EFFECT_SLOW, EFFECT_BIND});
        break;
    case EFFECT_HARDENING:
        EndEffect(block, EFFECT_FRAGILE);
        break;
    case EFFECT_SLOW:
    case EFFECT_BIND:
    case EFFECT_STOP:
        EndEffect(block, EFFECT_SPEED_UP);
        break;
    case EFFECT_ABILITY_DOWN:
        EndEffects(block, {EFFECT_ATTACK_UP, EFFECT_DEFENCE_UP, EFFECT_PROTECTION});
        break;
    case EFFECT_PIERCE:
        EndEffects(block, {EFFECT_DEFENCE_UP, EFFECT_PROTECTION});
        break;
    case EFFECT_FRAGILE:
        EndEffect(block, EFFECT_HARDENING);
        break;
    case EFFECT_CURSE:
        // Curse ends every running boost, and ApplyHitStatusEffects refuses new boosts while curse
        // lasts.
        EndEffects(block, {EFFECT_ATTACK_UP, EFFECT_DEFENCE_UP, EFFECT_SPEED_UP, EFFECT_HARDENING, EFFECT_PROTECTION});
        break;
    default:
        break;
    }
}

void SealSkills(int side, int index)
{
    // Only members 0 and 2 lose an attack that is under way, and only at an attack level above 0;
    // a level-0 attack goes on.
    if (const BattleMember* member = PartyMember(side, index)) {
        if ((index == 0 || index == 2) && member->Action() == ACTION_ATTACK && AttackLevel::Get(member->state) != 0)
            CancelSealedAttack(index);
    } else if (EnemyOf(side, index) != nullptr) {
        InterruptEnemyMagic(index);
    }
}

void SealMagic(int side, int index)
{
    // A member loses only a magic it is casting; an enemy is stopped only when it has a magic
    // circle of its own.
    if (const BattleMember* member = PartyMember(side, index)) {
        if (member->Action() == ACTION_MAGIC)
            ResetMemberFlagsAndAction(index);
    } else if (EnemyOf(side, index) != nullptr && HasMagicCircleOfSide(EFFECT_SIDE_ENEMY, index)) {
        StopEnemyAction(index);
    }
}

// The velocity a slipping owner carries: a member's slide vector, an
// enemy's inertia (its movement, edge bounce and move choice read it there).
struct SlideRef {
    // These are references, so writing through a SlideRef changes the enemy record or the block
    // itself.
    float& x;
    float& y;
};
SlideRef SlideOf(StatusEffectBlock& block, int side, int index)
{
    if (EnemyRecord* enemy = EnemyOf(side, index))
        return {enemy->InertiaX, enemy->InertiaY};
    return {block.slideX, block.slideY};
}

// The slide starts from the owner's movement of this frame.
void StartSlide(StatusEffectBlock& block, int side, int index)
{
    SlideRef slide = SlideOf(block, side, index);
    if (const BattleMember* member = PartyMember(side, index)) {
        // The slide is this frame's displacement: an x that went from 100 to 103 gives slide.x 3.
        slide.x = member->x - member->prevX;
        slide.y = member->y - member->prevY;
    } else if (const EnemyRecord* enemy = EnemyOf(side, index)) {
        slide.x = enemy->PosX - enemy->PrevX;
        slide.y = enemy->PosY - enemy->PrevY;
    }
}

// What a newly started effect does at once.
void TakeHold(StatusEffectBlock& block, int side, int index, int effect)
{
    // Read before the switch; a running slide is what slow, bind and stop change.
    const bool slipping = block.HasEffect(EFFECT_SLIP);
    SlideRef slide = SlideOf(block, side, index);
    switch (effect) {
    case EFFECT_POISON:
        PoisonTicks::Clear(block.effectState);
        break;
    case EFFECT_SKILL_SEAL:
        SealSkills(side, index);
        break;
    case EFFECT_MAGIC_SEAL:
        SealMagic(side, index);
        break;
    case EFFECT_SLOW:
        if (slipping) {
            // Slow halves a running slide: (4, -2) becomes (2, -1).
            slide.x *= 0.5f;
            slide.y *= 0.5f;
        }
        break;
    case EFFECT_BIND:
        // Bind and stop freeze a running slide.
        if (slipping)
            slide.x = slide.y = 0.0f;
        if (EnemyOf(side, index) != nullptr)
            InterruptEnemyMotion(index);
        break;
    case EFFECT_SLIP:
        // A slip begun while bound or stopped takes no velocity from movement.
        if (!block.HasEffect(EFFECT_BIND) && !block.HasEffect(EFFECT_STOP))
            StartSlide(block, side, index);
        break;
    case EFFECT_STOP:
        if (slipping)
            slide.x = slide.y = 0.0f;
        if (PartyMember(side, index) != nullptr)
            InterruptMemberAction(index);
        else if (EnemyOf(side, index) != nullptr)
            CancelEnemyAction(index, 1, 1, 0);
        break;
    default:
        break;
    }
}

// A boost already running starts its time again; a new attack-up or
// defence-up level replaces its pending mark.
void RefreshBoost(StatusEffectBlock& block, int effect, int level)
{
    // A repeated boost restarts its time from 0.
    block.effectTicks[effect] = 0;
    std::uint32_t stored = 0;
    if (effect == EFFECT_ATTACK_UP)
        stored = AttackUpLevel::Get(block.boostLevels);
    else if (effect == EFFECT_DEFENCE_UP)
        stored = DefenceUpLevel::Get(block.boostLevels);
    else
        return;
    // The level is compared before StoreBoostLevel writes the new one. The same level only
    // restarts the time, while another level swaps the pending mark. Protection returns above
    // after its time reset.
    if (stored != static_cast<std::uint32_t>(level)) {
        RemovePendingMarks(block, effect);
        AddEffectMark(block, effect, level);
    }
}

void StoreBoostLevel(StatusEffectBlock& block, int effect, int level)
{
    if (effect == EFFECT_ATTACK_UP)
        AttackUpLevel::Set(block.boostLevels, static_cast<std::uint32_t>(level));
    else if (effect == EFFECT_DEFENCE_UP)
        DefenceUpLevel::Set(block.boostLevels, static_cast<std::uint32_t>(level));
    else if (effect == EFFECT_PROTECTION)
        ProtectionCharge::Set(block.boostLevels, kProtectionCharge);
}

void EndEffectsInRange(StatusEffectBlock& block, int first, int last)
{
    for (int effect = first; effect <= last; ++effect)
        EndEffect(block, effect);
}

} // namespace

void ApplyHitStatusEffects(StatusEffectBlock& block, int side, int index, int effect, int level)
{
    // An out-of-range effect or one the owner is immune to is ignored.
    if (effect < 0 || effect >= STATUS_EFFECT_COUNT || IsImmune(side, index, effect))
        return;
    // Effects 0-4 are the boosts.
    const bool boost = effect < 5;
    if ((effect == EFFECT_SPEED_UP && block.HasEffect(EFFECT_STOP)) || (boost && block.HasEffect(EFFECT_CURSE)))
        return;
    // Levels are kept within 0-3: 7 becomes 3 and -1 becomes 0.
    level = std::clamp(level, 0, 3);
    if (block.HasEffect(effect)) {
        // A non-boost that is already running is ignored, and its time is not restarted.
        if (!boost)
            return;
        RefreshBoost(block, effect, level);
    } else {
        // The bit is set first so that CancelOpposingEffects and TakeHold see the new effect. The
        // list entry and its mark follow.
        block.effectBits |= EffectBit(effect);
        block.effectTicks[effect] = 0;
        CancelOpposingEffects(block, effect);
        TakeHold(block, side, index, effect);
        InsertActiveEffect(block, effect);
        AddEffectMark(block, effect, level);
    }
    // Runs after both branches, so a new or refreshed boost stores its level and protection resets
    // its charge.
    StoreBoostLevel(block, effect, level);
}

void TickStatusEffects(StatusEffectBlock& block, int row, bool count)
{
    if (count) {
        // Only EFFECT_ROW_ENEMY picks the enemies' row; any other row uses the party's.
        const std::int32_t* durations = EffectDurations[row == EFFECT_ROW_ENEMY ? 1 : 0];
        // Ticks start at 0 and are counted before the comparison, so an effect lasting 900 frames
        // ends on the 900th counted frame.
        for (int effect = 0; effect < STATUS_EFFECT_COUNT; ++effect)
            if (block.HasEffect(effect) && ++block.effectTicks[effect] >= durations[effect])
                EndEffect(block, effect);
    }
    // The icon cycle advances even when count is false.
    IconCycle::Set(block.effectState, IconCycle::Get(block.effectState) + 1);
    if (IconCycle::Get(block.effectState) >= EFFECT_ICON_FRAMES)
        AdvanceShownEffect(block);
}

void RemoveStatusEffectsFrom5(StatusEffectBlock& block)
{
    // Ends the non-boost effects, from 5 to the last one.
    EndEffectsInRange(block, 5, STATUS_EFFECT_COUNT - 1);
}

void RemoveStatusEffectsBelow5(StatusEffectBlock& block)
{
    // Ends only the boosts.
    EndEffectsInRange(block, 0, 4);
}

void CureMemberAilments(int member)
{
    // A knocked-out or invalid member gets nothing, not even the sound.
    if (TheCharacter == nullptr || member < 0 || member >= PARTY_MEMBER_COUNT || TheCharacter->IsKnockedOut(member))
        return;
    // Boosts are kept; only effects from 5 onward end.
    RemoveStatusEffectsFrom5(TheCharacter->members[member]);
    PlaySoundEffect(SE_HEAL);
    if (TheBattleEffect != nullptr)
        TheBattleEffect->AddPartyHitSparks(member, kCureSparkles);
}
