// What enemies do for each other: heal, cure, revive, lay a status and
// summon, each paid from the party's stock when the action costs one.
#include <algorithm>

#include "battle/BattleServices.h"
#include "core/EnemyKinds.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/kinds/KindHooks.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"

namespace {

// Sound effect numbers for support and for summons, and the popup kind shown when a status lands.
constexpr int kSeSupport = 8;
constexpr int kSeSummon = 9;
constexpr int kPopupStatus = 4;
// The grace count is stored in a 7-bit field, so it can hold at most 127; the summon rest goes
// through StretchDelay before both cooldowns grow by it.
constexpr int kReviveGrace = 120;
constexpr int kSummonRest = 120;
// Summoned kinds must be below kKindCount; kFullPercent is above 100, so any standing enemy at
// 100% or less beats the starting value.
constexpr int kKindCount = 194;
constexpr int kFullPercent = 101;

// Compass steps by the summoner's facing and the summon's number: in front,
// the two sides, behind, then the diagonals.
constexpr int kSummonOrder[4][8] = {
    {0, 6, 2, 4, 7, 1, 5, 3},
    {2, 0, 4, 6, 1, 3, 7, 5},
    {4, 2, 6, 0, 3, 5, 1, 7},
    {6, 4, 0, 2, 5, 7, 3, 1},
};
// Unit steps by compass number: 0 is (-1, 0), 2 is (0, -1), 4 is (1, 0) and 6 is (0, 1), with the
// odd numbers as the diagonals between them.
constexpr int kCompassX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kCompassY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Variants passed to AddEnemyHitSparks for heals and cures.
constexpr int kHealSparks = 0;
constexpr int kCureSparks = 1;

void AddSupportSparks(int slot, int variant)
{
    // Without a battle effect object no sparks appear, but the heal or cure still happens.
    if (TheBattleEffect != nullptr)
        TheBattleEffect->AddEnemyHitSparks(slot, variant);
}

} // namespace

bool CEnemyGroup::PayActionStock(int slot, const EnemyActionDef& def)
{
    // A cost of 0 pays without looking at the party.
    if (def.GaugeLimit == 0)
        return true;
    const int stock = def.GaugeMember;
    // A stock number the party does not have can never be paid.
    if (TheCharacter == nullptr || stock < 0 || stock >= STOCK_COUNT || TheCharacter->stock[stock] < def.GaugeLimit) {
        // The refusal stays marked in FlagsC.
        Records[slot].FlagsC |= FLAGS_C_STOCK_REFUSED;
        return false;
    }
    // SetPartyStock gets the cost as a negative change.
    SetPartyStock(stock, -def.GaugeLimit, false);
    return true;
}

int CEnemyGroup::FindLowestHpEnemy(int excludedSlot) const
{
    // Strict less-than keeps the lower slot on a tie; with no candidate at all, slot 0 comes back
    // even when it is the excluded slot or a defeated one.
    int lowest = kFullPercent;
    int found = 0;
    for (int slot = 0; slot < EnemyCount(); ++slot) {
        const EnemyRecord& r = Records[slot];
        if (slot == excludedSlot || (r.FlagsA & FLAGS_A_DEFEATED))
            continue;
        const int percent = HpPercent(r.Hp, r.MaxHp);
        if (percent < lowest) {
            lowest = percent;
            found = slot;
        }
    }
    return found;
}

// Mode 2 asks about the enemy itself; the others about any standing enemy,
// mode 3 leaving the enemy itself out.
bool CEnemyGroup::IsHpAtMostForAction(int slot, int percent, int mode) const
{
    constexpr int kItselfMode = 2;
    constexpr int kOthersMode = 3;
    if (mode == kItselfMode)
        return HpPercent(Records[slot].Hp, Records[slot].MaxHp) <= percent;
    for (int other = 0; other < EnemyCount(); ++other) {
        const EnemyRecord& r = Records[other];
        if ((r.FlagsA & FLAGS_A_DEFEATED) || (mode == kOthersMode && other == slot))
            continue;
        if (HpPercent(r.Hp, r.MaxHp) <= percent)
            return true;
    }
    return false;
}

void CEnemyGroup::HealEnemy(int slot, int minPercent, int maxPercent, bool sparks)
{
    EnemyRecord& r = Records[slot];
    // Percent runs from minPercent to maxPercent inclusive: for 20..30, a draw of 16384 gives
    // 16384 × 11 / 32768 = 5, so 25%. The work is done in 64 bits so MaxHp × percent cannot
    // overflow.
    const std::int64_t percent =
        static_cast<std::int64_t>(GameRandom()) * (maxPercent + 1 - minPercent) / 32768 + minPercent;
    // The heal is at least 1 HP, then no more than the missing HP, so an enemy at full HP heals 0
    // yet still gets the sound, sparks and popup.
    std::int64_t amount = std::max<std::int64_t>(1, static_cast<std::int64_t>(r.MaxHp) * percent / 100);
    amount = std::min<std::int64_t>(amount, std::max(0, r.MaxHp - r.Hp));
    r.Hp += static_cast<std::int32_t>(amount);
    // Checked after the HP is added. A revived enemy loses its defeat and upside-down flags, its
    // running action, its statuses, its hit memory and half its ExpValue (15 becomes 7).
    if (IsEnemyRevivable(slot)) {
        r.FlagsA &= ~FLAGS_A_DEFEATED;
        r.FlagsE &= ~FLAGS_E_UPSIDE_DOWN;
        r.State = ENEMY_NORMAL;
        r.ExpValue = static_cast<std::uint16_t>(r.ExpValue / 2);
        CancelEnemyAction(slot, true, true, true);
        ClearStatusEffects(r.Status);
        ClearEnemyHitMemory(slot);
        // Only kinds that can be touched get the grace flag, but every revived enemy gets the
        // grace count.
        if (!KindDefs[slot]->NoContact)
            r.KindWord |= KIND_WORD_GRACE;
        SetBits(r.FlagsB, FLAGS_B_GRACE_COUNT, 7, kReviveGrace);
    }
    PlaySoundEffect(kSeSupport);
    if (sparks)
        AddSupportSparks(slot, kHealSparks);
    if (TheBattleEffect != nullptr)
        TheBattleEffect->AddDamagePopup(false, slot, POPUP_HEAL, false, static_cast<int>(amount));
}

void CEnemyGroup::HealEnemies(int target, int minPercent, int maxPercent, bool all)
{
    // An enemy that is neither defeated nor escaped can be healed.
    auto healable = [this](int s) { return !(Records[s].FlagsA & (FLAGS_A_DEFEATED | FLAGS_A_ESCAPED)); };
    if (all) {
        for (int s = 0; s < EnemyCount(); ++s)
            if (healable(s))
                HealEnemy(s, minPercent, maxPercent, true);
        return;
    }
    if (healable(target)) {
        HealEnemy(target, minPercent, maxPercent, true);
        return;
    }
    // When the target cannot be healed, the heal falls to the first standing enemy. If none
    // stands, FirstStandingEnemy's fallback fails this check and nothing is healed.
    const int first = FirstStandingEnemy();
    if (first >= 0 && healable(first))
        HealEnemy(first, minPercent, maxPercent, true);
}

int CEnemyGroup::FirstStandingEnemy() const
{
    for (int s = 0; s < EnemyCount(); ++s)
        if (!(Records[s].FlagsA & FLAGS_A_DEFEATED))
            return s;
    // With no standing enemy this gives the last slot, or -1 for an empty group.
    return EnemyCount() - 1;
}

// Type 29, the game's rule: the heal of the enemy itself between its two
// counts (every standing enemy with `Param` 1), on the first frame of an
// enemy still in the fight that pays its stock.
void CEnemyGroup::SupportEffectAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = RunningAction(slot);
    // Only the first frame acts, and it marks the action done whether or not the stock paid.
    if (r.ActionFrame == 0) {
        if (!(r.FlagsA & (FLAGS_A_DEFEATED | FLAGS_A_ESCAPED)) && PayActionStock(slot, def))
            HealEnemies(slot, def.ActionCount16, def.ActionLength18, def.Param == 1);
        r.FlagsC |= FLAGS_C_ATTACK_DONE;
    }
    // StepAction runs on every frame of the action, not only the first.
    StepAction(slot, def.EndWithMove != 0);
}

void CEnemyGroup::HealAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = RunningAction(slot);
    if (r.ActionFrame == 0) {
        // A target announced during the wait is kept; otherwise one is chosen now.
        ChooseHealTarget(slot, def.Param);
        if (PayActionStock(slot, def)) {
            const int target = static_cast<int>(GetBits(r.FlagsC, FLAGS_C_TARGET_ENEMY, 3));
            HealEnemies(target, def.ActionCount16, def.ActionLength18, def.Param == 1);
            // The action is marked done only when paid; a refused heal leaves it undone.
            r.FlagsC |= FLAGS_C_ATTACK_DONE;
        }
        // The chosen mark is cleared either way, so the next use chooses again.
        r.KindWord &= ~KIND_WORD_TARGET_CHOSEN;
    }
    StepAction(slot, def.EndWithMove != 0);
}

void CEnemyGroup::CureAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = RunningAction(slot);
    if (r.ActionFrame == 0 && PayActionStock(slot, def)) {
        CureEnemies(slot, def.Param);
        r.FlagsC |= FLAGS_C_ATTACK_DONE;
    }
    StepAction(slot, def.EndWithMove != 0);
}

void CEnemyGroup::CureEnemies(int slot, int mode)
{
    for (int s = 0; s < EnemyCount(); ++s) {
        // Mode 0 reaches every standing enemy and any other mode only the enemy itself; each cured
        // enemy gets its own sound and sparks.
        if ((mode != 0 && s != slot) || (Records[s].FlagsA & FLAGS_A_DEFEATED))
            continue;
        RemoveStatusEffectsFrom5(Records[s].Status);
        PlaySoundEffect(kSeSupport);
        AddSupportSparks(s, kCureSparks);
    }
}

namespace {

// One slot of those that pass, drawn in slot order; slot 0 when none does.
template <typename Pass> int PickSlot(int count, Pass pass)
{
    // The array is sized for the whole group, so count must not exceed ENEMY_SLOTS.
    int slots[ENEMY_SLOTS];
    int n = 0;
    for (int s = 0; s < count; ++s)
        if (pass(s))
            slots[n++] = s;
    // The draw is scaled to the passing slots: with 3 passing, a draw of 20000 gives 60000 / 32768
    // = 1, the second of them.
    return n == 0 ? 0 : slots[GameRandom() * n / 32768];
}

} // namespace

int CEnemyGroup::PickRevivableEnemy() const
{
    // Slot 0 comes back when no enemy is revivable.
    return PickSlot(EnemyCount(), [this](int s) { return IsEnemyRevivable(s); });
}

int CEnemyGroup::PickRevivableEnemyOfKind(int kindId) const
{
    return PickSlot(EnemyCount(), [this, kindId](int s) { return IsEnemyRevivable(s) && KindOf(s) == kindId; });
}

// The chosen slot is kept in the record until the action's first frame;
// the kind hears of the choices that fell on another enemy.
void CEnemyGroup::KeepSupportTarget(int slot, int target, bool tellKind)
{
    EnemyRecord& r = Records[slot];
    // The field has three bits, so only target slots 0 to 7 can be kept.
    SetBits(r.FlagsC, FLAGS_C_TARGET_ENEMY, 3, static_cast<std::uint32_t>(target));
    r.KindWord |= KIND_WORD_TARGET_CHOSEN;
    if (tellKind)
        OnEnemyKindTargetChosen(*this, slot, target);
}

// Mode 0 the lowest HP share, 1 and 2 itself, 3 the lowest but itself.
void CEnemyGroup::ChooseHealTarget(int slot, int mode)
{
    if (Records[slot].KindWord & KIND_WORD_TARGET_CHOSEN)
        return;
    // Every mode other than 1 and 2 picks the lowest share, and only mode 3 leaves the enemy out;
    // the kind is told only for modes 0 and 3.
    const int target = (mode == 1 || mode == 2) ? slot : FindLowestHpEnemy(mode == 3 ? slot : -1);
    KeepSupportTarget(slot, target, mode == 0 || mode == 3);
}

// Mode 0 any revivable enemy, 1 itself, 2 a revivable one of the action's kind.
void CEnemyGroup::ChooseReviveTarget(int slot, int mode)
{
    if (Records[slot].KindWord & KIND_WORD_TARGET_CHOSEN)
        return;
    int target = slot;
    // Modes other than 0 and 2 keep the enemy itself.
    if (mode == 0)
        target = PickRevivableEnemy();
    else if (mode == 2)
        target = PickRevivableEnemyOfKind(RunningAction(slot).TargetKindId);
    KeepSupportTarget(slot, target, mode == 0 || mode == 2);
}

// Mode 0 any enemy, 2 another than itself, 5 one of another kind (with
// excludeCarriers, one that can still take the status); the others itself.
void CEnemyGroup::ChooseStatusTarget(int slot, int mode, int statusKind, bool excludeCarriers)
{
    if (Records[slot].KindWord & KIND_WORD_TARGET_CHOSEN)
        return;
    int target = slot;
    // With excludeCarriers the pick goes through PickStatusTarget with the status kind, otherwise
    // through PickOtherEnemy; the other two arguments are the slot and the kind to leave out.
    if (mode == 0)
        target = excludeCarriers ? PickStatusTarget(statusKind, -1, -1) : PickOtherEnemy(-1, -1);
    else if (mode == 2)
        target = excludeCarriers ? PickStatusTarget(statusKind, slot, -1) : PickOtherEnemy(slot, -1);
    else if (mode == 5)
        target = excludeCarriers ? PickStatusTarget(statusKind, -1, KindOf(slot)) : PickOtherEnemy(-1, KindOf(slot));
    KeepSupportTarget(slot, target, mode == 0 || mode == 2 || mode == 5);
}

// The first waiting frame of a support action or type 33 chooses its target.
void CEnemyGroup::AnnounceActionTarget(int slot)
{
    const EnemyActionDef& def = RunningAction(slot);
    // Types 23, 25 and 26 read their modes just as HealAction, ReviveAction and StatusAction do,
    // so the target marked here is the one those actions keep on their first frame.
    switch (def.ActionType) {
    case 23:
        ChooseHealTarget(slot, def.Param);
        break;
    case 25:
        ChooseReviveTarget(slot, def.Param);
        break;
    case 26:
        // The status mode is in the low byte of ActionLength18 and the status kind in Param;
        // excludeCarriers holds when TargetKindId is 1.
        ChooseStatusTarget(slot, def.ActionLength18 & 0xFF, def.Param, def.TargetKindId == 1);
        break;
    case 33:
        ChooseEnemyTarget(*this, slot, def.Param);
        break;
    default:
        break;
    }
}

void CEnemyGroup::ReviveAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = RunningAction(slot);
    if (r.ActionFrame == 0) {
        // Param 1 picks the enemy itself as target and also revives every revivable enemy.
        ChooseReviveTarget(slot, def.Param);
        const int target = static_cast<int>(GetBits(r.FlagsC, FLAGS_C_TARGET_ENEMY, 3));
        const bool all = def.Param == 1;
        // The stock is paid only when someone can be revived, so a revive with nothing to do costs
        // nothing and stays undone.
        if (HasReviveTarget(target, all) && PayActionStock(slot, def)) {
            ReviveEnemies(target, def.ActionCount16, def.ActionLength18, all);
            r.FlagsC |= FLAGS_C_ATTACK_DONE;
        }
        r.KindWord &= ~KIND_WORD_TARGET_CHOSEN;
    }
    StepAction(slot, def.EndWithMove != 0);
}

bool CEnemyGroup::HasReviveTarget(int target, bool all) const
{
    return all ? CountRevivableEnemies() > 0 : IsEnemyRevivable(target);
}

void CEnemyGroup::ReviveEnemies(int target, int minPercent, int maxPercent, bool all)
{
    // The revival itself happens inside HealEnemy, which lifts the defeat once the enemy counts as
    // revivable.
    for (int s = 0; s < EnemyCount(); ++s)
        if ((all || s == target) && IsEnemyRevivable(s))
            HealEnemy(s, minPercent, maxPercent, true);
}

void CEnemyGroup::GetSummonPosition(int slot, int kind, int number, float& x, float& y) const
{
    const EnemyRecord& r = Records[slot];
    // Facing picks the row of kSummonOrder and the summon's number picks the column, wrapping
    // after 8; facing 0 with number 1 gives compass 6, a step of (0, 1).
    const int facing = FacingOf(r);
    const int compass = kSummonOrder[facing][number & 7];
    const EnemyKind* summoned = FindEnemyKind(kind);
    // An unknown kind is placed with size class 0.
    const float side = static_cast<float>(EnemySpriteSide(summoned != nullptr ? summoned->def.SizeClass : 0));
    // Each step is the larger of the summon's side and the summoner's size; subtracting half the
    // side then turns the point into the summon's top-left corner.
    const float stepX = std::max(side, r.Width);
    const float stepY = std::max(side, r.Height);
    x = r.CenterX + static_cast<float>(kCompassX[compass]) * stepX - side / 2.0f;
    y = r.CenterY + static_cast<float>(kCompassY[compass]) * stepY - side / 2.0f;
}

bool CEnemyGroup::SpawnSummonedEnemy(int kind, float x, float y, int facing)
{
    // The new enemy takes the next slot at the end of the group.
    const int slot = EnemyCount();
    // A kind the game does not have is not summoned.
    if (slot >= ENEMY_SLOTS || kind < 0 || kind >= kKindCount || FindEnemyKind(kind) == nullptr)
        return false;
    PlaySoundEffect(kSeSummon);
    const int chance = FindEnemyKind(kind)->def.DropChance;
    // A drop chance c holds when the draw shifted right by 16 - c is 0; for c = 4 that needs a
    // draw below 4096.
    const bool carriesDrop = chance != 0 && (DrawBattleRandom() >> (16 - chance)) == 0;
    // The count grows before CreateEnemy sees the slot, and falls back if creation fails.
    SetEnemyCount(slot + 1);
    // The slot is cleared first, so nothing from an earlier enemy in it carries over.
    Records[slot] = EnemyRecord{};
    if (!CreateEnemy(slot, kind, x, y, carriesDrop, true, facing)) {
        SetEnemyCount(slot);
        return false;
    }
    // A summon joins the battle's fixed-damage set-up like those placed at its start.
    if (TheBattleTouch != nullptr && TheBattleTouch->FixedDamageMode())
        SetupFixedBattleEnemy(slot);
    if (IsStrongBattle())
        ApplyStrongBattle(*this, slot);
    EnemyRecord& r = Records[slot];
    // A summon starts invisible, appearing and marked not present, and both its cooldowns grow by
    // its stretched rest.
    r.Alpha = 0;
    r.State = ENEMY_APPEARING;
    r.KindWord |= KIND_WORD_NOT_PRESENT;
    const int rest = StretchDelay(slot, kSummonRest);
    r.MoveCooldownAll += rest;
    r.ActionCooldownAll += rest;
    return true;
}

void CEnemyGroup::SummonAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = RunningAction(slot);
    if (r.ActionFrame == 0) {
        // A full group ends the summon as done; a refused stock leaves it undone.
        const bool full = EnemyCount() >= ENEMY_SLOTS;
        const bool paid = !full && PayActionStock(slot, def);
        if (paid) {
            const int facing = FacingOf(r);
            // Param summons of the kind in ActionCount16 are made, stopping early once the group
            // is full; a failed spawn still uses up its number.
            for (int number = 0; number < def.Param && EnemyCount() < ENEMY_SLOTS; ++number) {
                float x = 0.0f, y = 0.0f;
                GetSummonPosition(slot, def.ActionCount16, number, x, y);
                SpawnSummonedEnemy(def.ActionCount16, x, y, facing);
            }
        }
        if (full || paid)
            r.FlagsC |= FLAGS_C_ATTACK_DONE;
    }
    StepAction(slot, def.EndWithMove != 0);
}

void CEnemyGroup::StatusAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = RunningAction(slot);
    if (r.ActionFrame == 0) {
        // Mode, status kind and flag come from the low byte of ActionLength18, from Param and from
        // the low byte of ActionCount16; the chosen mark is cleared even when the stock is
        // refused.
        const int mode = def.ActionLength18 & 0xFF;
        const int statusKind = def.Param;
        ChooseStatusTarget(slot, mode, statusKind, def.TargetKindId == 1);
        if (PayActionStock(slot, def)) {
            const int target = static_cast<int>(GetBits(r.FlagsC, FLAGS_C_TARGET_ENEMY, 3));
            ApplyActionStatus(target, mode, statusKind, def.ActionCount16 & 0xFF);
            r.FlagsC |= FLAGS_C_ATTACK_DONE;
        }
        r.KindWord &= ~KIND_WORD_TARGET_CHOSEN;
    }
    StepAction(slot, def.EndWithMove != 0);
}

// Modes 3 and 4 reach every standing enemy, mode 4 every standing member too.
void CEnemyGroup::ApplyActionStatus(int target, int mode, int statusKind, int flag)
{
    if (mode != 3 && mode != 4) {
        // Single-target modes skip a defeated target without looking for another.
        if (!(Records[target].FlagsA & FLAGS_A_DEFEATED))
            ApplyStatusToUnit(EFFECT_SIDE_ENEMY, target, statusKind, flag);
        return;
    }
    for (int s = 0; s < EnemyCount(); ++s)
        if (!(Records[s].FlagsA & FLAGS_A_DEFEATED))
            ApplyStatusToUnit(EFFECT_SIDE_ENEMY, s, statusKind, flag);
    if (mode == 4 && TheCharacter != nullptr)
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (!TheCharacter->IsKnockedOut(m))
                ApplyStatusToUnit(EFFECT_SIDE_PARTY, m, statusKind, flag);
}

void CEnemyGroup::ApplyStatusToUnit(int side, int index, int statusKind, int flag)
{
    // Only mask bits 0 to 4 and 8 are tried as effects; any other bit is never applied.
    constexpr int kEffects[6] = {0, 1, 2, 3, 4, 8};
    const std::uint32_t mask = StatusClassMask(statusKind);
    // A party member's block is its StatusEffectBlock base.
    StatusEffectBlock& block = side == EFFECT_SIDE_ENEMY
                                   ? Records[index].Status
                                   : static_cast<StatusEffectBlock&>(TheCharacter->members[index]);
    // Only effects 0 and 1 receive the caller's flag; the others get 0.
    for (const int effect : kEffects)
        if ((mask >> effect) & 1u)
            ApplyHitStatusEffects(block, side, index, effect, effect <= 1 ? flag : 0);
    // The popup shows for any non-zero mask, even one with none of the six bits set.
    if (mask != 0 && TheBattleEffect != nullptr)
        TheBattleEffect->AddDamagePopup(side == EFFECT_SIDE_PARTY, index, kPopupStatus, false, 0);
}

bool CEnemyGroup::RunSupportAction(int slot, int type)
{
    // Types 22 to 27 and 29 are run here and return true; any other type, 28 among them, returns
    // false with nothing done.
    switch (type) {
    case 22:
        StartEnemyEscape(slot);
        return true;
    case 23:
        HealAction(slot);
        return true;
    case 24:
        CureAction(slot);
        return true;
    case 25:
        ReviveAction(slot);
        return true;
    case 26:
        StatusAction(slot);
        return true;
    case 27:
        SummonAction(slot);
        return true;
    case 29:
        SupportEffectAction(slot);
        return true;
    default:
        return false;
    }
}
