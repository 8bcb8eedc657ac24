// Whether member 2 may cast a magic now: it is switched on and its stock can
// hold it, an attack magic would really hurt enough enemies before their
// statuses change, a support magic's target still needs it, an enemy status
// can still take hold. And the magic it plans for each stock.
#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/EnemyDefs.h"
#include "core/Random.h"
#include "enemies/EnemyServices.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/MagicShotTable.h"
#include "party/PartyOptions.h"
#include "party/PartyServices.h"
#include "party/StatusEffectTable.h"
#include "party/StatusEffects.h"
#include "party/ThirdMember.h"
#include "record/UseRuleTables.h"

namespace {

// Magic 0-15 are the attack magic whose targets are counted; the look-ahead and factor tables are
// indexed by it.
constexpr int kAttackMagicCount = 16;
// The SP member 2 is taken to need for its own heal when magic 16 decides whether to heal it
// instead.
constexpr int kSelfHealSp = 40;
constexpr int kFixedLeastDamage = 5;
// 0.9375 is one less a sixteenth.
constexpr float kRateOnlyMargin = 0.9375f;
// Magic 13 is not chosen while four or more of its shots are out.
constexpr int kMaxNarrowShots = 4;
constexpr int kNarrowMagic = 13;
constexpr int kAttendMagic = 15;
// Frames beyond the cast over which an attack magic's shots still hurt.
constexpr int kExtraLookAhead[kAttackMagicCount] = {10, 10, 10, 10, 5, 20, 15, 10, 5, 135, 15, 150, 5, 20, 5, 10};
// For magic 0 (2.0), a rate of 0.5 gives 0.9375 and does not count, while 0.6 gives 1.125 and
// does.
constexpr float kRateOnlyFactor[kAttackMagicCount] = {2.0f, 2.5f, 2.5f, 3.0f, 5.0f, 3.0f,  4.0f, 2.0f,
                                                      2.0f, 3.5f, 1.0f, 2.0f, 3.5f, 1.25f, 3.0f, 0.75f};

// Setting 2 means at most 29 %.
bool HpAtMost(const CCharacter& party, int member, std::uint32_t setting)
{
    return party.hpPercent[member] <= HpThresholdPercent(setting);
}

bool AnyEnemyBoundOrStopped()
{
    // Slots beyond EnemySlotsInUse are not looked at, and absent enemies are skipped.
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot) {
        const EnemyRecord* record = PresentEnemy(slot);
        if (record != nullptr && (record->Status.HasEffect(EFFECT_BIND) || record->Status.HasEffect(EFFECT_STOP)))
            return true;
    }
    return false;
}

std::uint32_t ShotsOfSubtype(int subtype)
{
    // Without a shot manager the count is zero, so magic 13 and 15 stay usable.
    return TheCharaShot != nullptr ? TheCharaShot->CountMagicShotsOfSubtype(subtype) : 0u;
}

bool EnemyStatusCanTakeHold(int magic)
{
    const CCharacter& party = TheParty();
    // MagicInForce holds one bit per status magic, bit 0 for magic 20. While that magic's bit is
    // set it is refused.
    if ((MagicInForce::Get(party.partyWordA) >> (magic - FIRST_ENEMY_STATUS_MAGIC)) & 1u)
        return false;
    // When any enemy accepts the status, no position or circle check is made.
    if (AnyEnemyAcceptsStatus(EffectBit(EnemyStatusOfMagic[magic - FIRST_ENEMY_STATUS_MAGIC])))
        return true;
    int slot = -1;
    const BattleMember& third = party.members[THIRD_MEMBER];
    switch (magic) {
    case 20:
        // Otherwise magic 20 needs a nearest enemy found from member 2's centre within the cast
        // time left, and 21 needs a magic circle slot; 22 and 23 are refused.
        return FindNearestEnemyFor(third.centerX, third.centerY, GetMagicTimeLeft(magic), slot);
    case 21:
        return TheMagicCircle != nullptr && TheMagicCircle->PickMagicCircleSlot(slot, GetMagicTimeLeft(magic));
    default:
        return false;
    }
}

// The least damage worth a target: 5 % of member 2's magic power (at least 1), or 5 in fixed damage.
int LeastDamage(const CCharacter& party, bool fixedDamage)
{
    // Magic power 130 gives 6.5, truncated to 6; power 10 gives 0, raised to 1.
    return fixedDamage ? kFixedLeastDamage : std::max(1, static_cast<int>(party.statsB[THIRD_MEMBER][1] * 0.05));
}

bool CountsAsTarget(int magic, int slot, float factor, int least, bool fixedDamage, int frames)
{
    const EnemyRecord& record = TheEnemyGroup->Records[slot];
    // The look-ahead is the cast time left plus the magic's extra frames, so a long-lasting magic
    // such as 9 or 11 looks far ahead.
    const std::uint32_t effects = GetExpiringEffects(record.Status, frames + kExtraLookAhead[magic], EFFECT_ROW_ENEMY);
    // An enemy with pierce always counts, whatever the damage.
    if ((effects & EffectBit(EFFECT_PIERCE)) != 0)
        return true;
    const int kind = MagicStock(magic);
    // The enemy's rate as it will stand when the magic lands.
    const float rate = TheEnemyGroup->GetEnemyDamageRateFor(effects, slot, true, kind);
    const EnemyKindDef* def = TheEnemyGroup->KindDefs[slot];
    // Rate-only kinds skip the damage sum and use the rate test alone.
    if (def != nullptr && def->RateOnly != 0)
        return RateOnlyEnemyCounts(rate, magic);
    const int power = TheParty().statsB[THIRD_MEMBER][1];
    // Power 100 against DefenceB 60 is 40. With factor 1 and rate 0.5 that gives 20, which reaches
    // a least of 5. Zero or negative damage never counts.
    const int damage = fixedDamage ? record.FixedDamage[THIRD_MEMBER] : power - record.DefenceB;
    return damage > 0 && static_cast<int>(static_cast<float>(damage) * factor * rate) >= least;
}

} // namespace

bool IsSupportMagicNeeded(int magic, bool strict)
{
    const CCharacter& party = TheParty();
    switch (magic) {
    case 16: {
        const std::uint32_t healOne = HpThresholdA::Get(party.partyWordC);
        // First the members below member 2: any living one at or below threshold A needs the heal.
        for (int m = 0; m < THIRD_MEMBER; ++m)
            if (!party.IsKnockedOut(m) && HpAtMost(party, m, healOne))
                return true;
        // Member 2 itself must be alive and at or below threshold A.
        if (party.IsKnockedOut(THIRD_MEMBER) || !HpAtMost(party, THIRD_MEMBER, healOne))
            return false;
        const bool selfHealReady = !party.HasEffect(THIRD_MEMBER, EFFECT_SKILL_SEAL) &&
                                   !party.HasEffect(THIRD_MEMBER, EFFECT_STOP) &&
                                   HpAtMost(party, THIRD_MEMBER, HpThresholdIndex::Get(party.partyWordD)) &&
                                   party.sp[THIRD_MEMBER] >= kSelfHealSp;
        // If member 2 cannot heal itself (sealed, stopped, HP above its own threshold or SP under
        // 40), the magic is needed.
        if (!selfHealReady)
            return true;
        // The magic is also needed when member 2 does not lead and its level-1 option is off.
        if (party.Leader() != THIRD_MEMBER && party.memberOptions[THIRD_MEMBER][1] == 0)
            return true;
        // Otherwise the self-heal could cover it: strict leaves it to the level-1 attack, and
        // non-strict still calls the magic needed.
        return !strict;
    }
    case 17: {
        // Ailments are judged as GetExpiringEffects reports them over the magic's remaining time.
        const int frames = GetMagicTimeLeft(magic);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (!party.IsKnockedOut(m) &&
                (GetExpiringEffects(party.members[m], frames, EFFECT_ROW_PARTY) & AILMENT_EFFECT_BITS) != 0)
                return true;
        return false;
    }
    case 18: {
        int hurt = 0;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            hurt += !party.IsKnockedOut(m) && HpAtMost(party, m, HpThresholdB::Get(party.partyWordC)) ? 1 : 0;
        return hurt >= 2;
    }
    case 19:
        // Magic 19 is needed while any member is knocked out.
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (party.IsKnockedOut(m))
                return true;
        return false;
    default:
        return false;
    }
}

int GetMagicTimeLeft(int magic)
{
    if (magic < 0 || magic >= MAGIC_COUNT)
        return 0;
    const BattleMember& third = TheParty().members[THIRD_MEMBER];
    // While member 2 casts this very magic, the time left is what remains: magicTime 60 at frame
    // 45 leaves 15.
    if (third.Action() == ACTION_MAGIC && static_cast<int>(MagicIdField::Get(third.state)) == magic)
        return third.magicTime - third.actionFrame;
    return MagicChargeBonusTable[magic];
}

bool IsMagicUsable(int magic, bool countTargets)
{
    // The one-argument IsMagicUsable is a separate overload. A magic switched off in
    // autoMagicAllowed is refused before any counting.
    if (magic < 0 || magic >= MAGIC_COUNT || TheParty().autoMagicAllowed[magic] == 0 || !IsMagicUsable(magic))
        return false;
    int targets = 0;
    // Targets are counted only when asked and only for attack magic; zero targets refuses the
    // magic.
    if (countTargets && magic < kAttackMagicCount) {
        targets = CountMagicTargets(magic);
        if (targets == 0)
            return false;
    }
    switch (magic) {
    case 5:
    case 7:
    case 10:
        // Magic 5, 7 and 10 need two targets when counting; without counting they pass.
        return !countTargets || targets >= 2;
    case 12:
    case 14:
        // Magic 12 and 14 are withheld while any enemy is bound or stopped.
        return !AnyEnemyBoundOrStopped();
    case kNarrowMagic:
        return ShotsOfSubtype(kNarrowMagic) < kMaxNarrowShots;
    case kAttendMagic:
        return ShotsOfSubtype(kAttendMagic) == 0;
    case 16:
    case 17:
    case 18:
    case 19:
        return IsSupportMagicNeeded(magic, false);
    case 20:
    case 21:
    case 22:
    case 23:
        return EnemyStatusCanTakeHold(magic);
    default:
        return true;
    }
}

bool RateOnlyEnemyCounts(float rate, int magic)
{
    return rate * kRateOnlyFactor[magic] * kRateOnlyMargin >= 1.0f;
}

int CountMagicTargets(int magic)
{
    if (magic < 0 || magic >= kAttackMagicCount || TheEnemyGroup == nullptr)
        return 0;
    const CCharacter& party = TheParty();
    const BattleMember& third = party.members[THIRD_MEMBER];
    const bool fixedDamage = TheBattleTouch != nullptr && TheBattleTouch->FixedDamageMode();
    const int least = LeastDamage(party, fixedDamage);
    const int frames = GetMagicTimeLeft(magic);
    // Member 2's own factor comes from its effects over the cast time and its attack-up level,
    // with the guard boost for the magic's stock.
    const float factor =
        GetAttackFactor(GetExpiringEffects(third, frames, EFFECT_ROW_PARTY),
                        static_cast<int>(AttackUpLevel::Get(third.boostLevels)), true, MagicStock(magic));
    int count = 0;
    for (int slot = 0; slot < EnemySlotsInUse(); ++slot) {
        const EnemyRecord* record = PresentEnemy(slot);
        // Enemies still appearing are not counted.
        if (record != nullptr && record->State != ENEMY_APPEARING &&
            CountsAsTarget(magic, slot, factor, least, fixedDamage, frames))
            ++count;
    }
    return count;
}

float GetAttackFactor(std::uint32_t effects, int attackUpLevel, bool useKindBoost, int kind)
{
    const BattleMember& third = TheParty().members[THIRD_MEMBER];
    float factor = 1.0f;
    // The guard factor applies only for stocks 0-3 whose bit is set in GuardDirections.
    if (useKindBoost && kind >= 0 && kind < 4 && ((GuardDirections::Get(third.flags2) >> kind) & 1u) != 0)
        factor *= third.guardFactor;
    if ((effects & EffectBit(EFFECT_ATTACK_UP)) != 0)
        factor *= AttackUpFactor[attackUpLevel & 3];
    // The factors compound: poison with ability-down gives about 0.9 × 0.75 ≈ 0.675.
    if ((effects & EffectBit(EFFECT_POISON)) != 0)
        factor *= 0.9000001f;
    if ((effects & EffectBit(EFFECT_WEAKNESS)) != 0)
        factor *= 0.85f;
    if ((effects & EffectBit(EFFECT_ABILITY_DOWN)) != 0)
        factor *= 0.75f;
    return factor;
}

void PlanMagicForKind(int kind)
{
    CCharacter& party = *TheCharacter;
    if (kind < 0 || kind >= STOCK_COUNT)
        return;
    int usable[4];
    int count = 0;
    // Stock kind holds magic kind*4 to kind*4+3, so stock 2 covers magic 8-11.
    for (int magic = kind * 4; magic < kind * 4 + 4; ++magic)
        if (IsMagicUsable(magic, true))
            usable[count++] = magic;
    party.plannedMagic[kind] =
        count == 0 ? NO_PLANNED_MAGIC : static_cast<std::uint8_t>(usable[GameRandom() * count / 32768]);
}

void RefreshMagicPlan()
{
    const CCharacter& party = TheParty();
    for (int kind = 0; kind < STOCK_COUNT; ++kind) {
        // Stock UNPLANNED_STOCK is never planned here.
        if (kind == UNPLANNED_STOCK)
            continue;
        const int planned = party.plannedMagic[kind];
        // A plan that is still usable is kept rather than rerolled. A plan at or beyond
        // MAGIC_COUNT, or one no longer usable, is picked again.
        if (planned >= MAGIC_COUNT || !IsMagicUsable(planned, true))
            PlanMagicForKind(kind);
    }
}
