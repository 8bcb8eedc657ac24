// Choosing an enemy's next action or movement: a chained entry, then the
// unweighted entries in order, then a weighted roll (raised at low HP), then
// fallbacks until one starts or an entry comes round again; and starting
// the chosen entry with its cooldowns, uses and queued follow-up.
#include <algorithm>
#include <climits>
#include <cstring>

#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/ShotPatternAngles.h"
#include "enemies/EnemyBehaviour.h"
#include "enemies/EnemyCircleTest.h"
#include "enemies/EnemyMoveTypes.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyServices.h"

namespace {

// A roll raised by this passes 99, which favours the later weighted entries or lands on the last
// one.
constexpr int kLowHpBonus = 100;
constexpr int kHealType = 23;
constexpr int kReviveType = 25;
constexpr int kStatusTestType = 26;
constexpr int kWaitType = 0;

template <class Def> bool HpWindowHolds(const Def& def, int percent)
{
    // Both percent bounds are inclusive.
    return percent >= def.HpMinPercent && percent <= def.HpMaxPercent;
}

// The first weighted entry whose running sum of weights exceeds the roll;
// past the end, the last entry.
template <class Def> int WeightedPick(const Def* defs, int first, int count, int roll)
{
    int sum = 0;
    for (int i = first; i < count; ++i) {
        sum += defs[i].Weight;
        if (sum > roll)
            return i;
    }
    // Weights 30, 50, 20 and roll 40: the sum 30 is not > 40, but 80 is, so the second entry. Roll
    // 140 (low HP) passes every sum and gets the last entry.
    return count - 1;
}

} // namespace

int CEnemyGroup::ActionCount(int slot) const
{
    if (ActionDefs[slot] == nullptr || KindDefs[slot] == nullptr)
        return 0;
    // Zero when the slot has no list or no kind. The clamp keeps indices inside the per-slot
    // arrays.
    return std::clamp(KindDefs[slot]->ActionCount, 0, ENEMY_MAX_ACTIONS);
}

int CEnemyGroup::MoveCount(int slot) const
{
    if (MoveDefs[slot] == nullptr || KindDefs[slot] == nullptr)
        return 0;
    return std::clamp(KindDefs[slot]->MoveCount, 0, ENEMY_MAX_MOVES);
}

// With no list (a kind without actions or movements) an empty entry answers.
const EnemyActionDef& CEnemyGroup::RunningAction(int slot) const
{
    static const EnemyActionDef kNone{};
    const EnemyRecord& r = Records[slot];
    if (ActionCount(slot) == 0)
        return kNone;
    // The stored 5-bit index is clamped to the last entry.
    const int index = std::min(static_cast<int>(GetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5)), ActionCount(slot) - 1);
    const EnemyActionDef& def = ActionDefs[slot][index];
    // A private-copy entry answers with the record's copy, which BeginAction made when the entry
    // started.
    return def.PrivateCopy ? r.ActionCopy : def;
}

const EnemyMoveDef& CEnemyGroup::RunningMove(int slot) const
{
    static const EnemyMoveDef kNone{};
    if (MoveCount(slot) == 0)
        return kNone;
    const int index =
        std::min(static_cast<int>(GetBits(Records[slot].FlagsA, FLAGS_A_MOVE_INDEX, 4)), MoveCount(slot) - 1);
    return MoveDefs[slot][index];
}

void CEnemyGroup::StopAction(int slot)
{
    EndCutShortPull(slot);
    // Clearing ENDED with RUNNING stops the next selection from following a chain, which needs
    // ENDED.
    Records[slot].FlagsA &= ~(FLAGS_A_ACTION_RUNNING | FLAGS_A_ACTION_ENDED);
}

void CEnemyGroup::StopMove(int slot)
{
    Records[slot].FlagsA &= ~FLAGS_A_MOVE_RUNNING;
    Records[slot].KindWord &= ~KIND_WORD_MOVE_ENDED;
}

// A retry delay, with the kind's jitter a factor in [0.875, 1.125).
int CEnemyGroup::JitterDelay(int slot, int delay) const
{
    if (!KindDefs[slot]->JitterDelays)
        return delay;
    // GameRandom() 16384 >> 5 is 512, and 512 / 4096 gives a factor of 1.0. The result truncates
    // toward zero.
    const double factor = 0.875 + static_cast<double>(GameRandom() >> 5) / 4096.0;
    return static_cast<int>(delay * factor);
}

void CEnemyGroup::SelectEnemyAction(int slot)
{
    EnemyRecord& r = Records[slot];
    const int count = ActionCount(slot);
    if (count == 0)
        return;
    const EnemyActionDef* defs = ActionDefs[slot];
    int chosen;
    // A chain is followed only when the last action ended, chaining is not blocked, and that
    // action set ChainNext in BeginAction.
    if ((r.FlagsA & FLAGS_A_ACTION_ENDED) && !(r.FlagsC & FLAGS_C_ACTION_CHAIN_BLOCKED) &&
        (r.KindWord & KIND_WORD_ACTION_CHAINED)) {
        // The queued index is the NextAction stored by BeginAction, clamped to the list.
        chosen = std::min(static_cast<int>(GetBits(r.FlagsA, FLAGS_A_QUEUED_ACTION, 4)), count - 1);
    } else {
        int first = 0;
        // Zero-weight entries at the front are tried in order, and the first that starts ends the
        // call. `first` is left at the first weighted entry; if there is none, WeightedPick falls
        // to count - 1.
        for (; first < count && defs[first].Weight == 0; ++first)
            if (StartEnemyAction(slot, first))
                return;
        // This scales GameRandom to a percent roll (0-99 for values below 32768).
        int roll = GameRandom() * 100 >> 15;
        const int lowHp = KindDefs[slot]->ActionLowHpPercent;
        if (lowHp != 0 && HpPercent(r.Hp, r.MaxHp) < lowHp)
            roll += kLowHpBonus;
        if (r.FlagsF & FLAGS_F_ACTION_BONUS)
            roll += GetEnemyKindActionBias(*this, slot);
        chosen = WeightedPick(defs, first, count, roll);
    }
    // ENDED is cleared before trying, so a chained entry that fails is not chained to again.
    r.FlagsA &= ~FLAGS_A_ACTION_ENDED;
    // `tried` stops loops. If 2 fails, its fallback 5 fails, and 5 falls back to 2, the walk stops
    // and the hold comes from entry 5's RetryDelay.
    for (std::uint32_t tried = 1u << chosen;; tried |= 1u << chosen) {
        if (StartEnemyAction(slot, chosen))
            return;
        const int next = defs[chosen].FallbackAction;
        if (next >= count || (tried & (1u << next)) != 0)
            break;
        chosen = next;
    }
    // The hold is capped at 32767 to fit the 16-bit field.
    r.ActionHold = static_cast<std::int16_t>(std::min(JitterDelay(slot, defs[chosen].RetryDelay), 32767));
}

void CEnemyGroup::SelectEnemyMove(int slot)
{
    EnemyRecord& r = Records[slot];
    const int count = MoveCount(slot);
    if (count == 0)
        return;
    const EnemyMoveDef* defs = MoveDefs[slot];
    int chosen;
    if ((r.KindWord & KIND_WORD_MOVE_ENDED) && !(r.FlagsA & FLAGS_A_MOVE_CHAIN_BLOCKED) &&
        (r.KindWord & KIND_WORD_MOVE_CHAINED)) {
        chosen = std::min(static_cast<int>(GetBits(r.KindWord, KIND_WORD_QUEUED_MOVE, 3)), count - 1);
    } else {
        int first = 0;
        for (; first < count && defs[first].Weight == 0; ++first)
            if (StartEnemyMove(slot, first))
                return;
        int roll = GameRandom() * 100 >> 15;
        const int lowHp = KindDefs[slot]->MoveLowHpPercent;
        if (lowHp != 0 && HpPercent(r.Hp, r.MaxHp) < lowHp)
            roll += kLowHpBonus;
        if (r.FlagsG & FLAGS_G_MOVE_BONUS)
            roll += GetEnemyKindMoveBias(*this, slot);
        chosen = WeightedPick(defs, first, count, roll);
    }
    r.KindWord &= ~KIND_WORD_MOVE_ENDED;
    for (std::uint32_t tried = 1u << chosen;; tried |= 1u << chosen) {
        if (StartEnemyMove(slot, chosen))
            return;
        const int next = defs[chosen].FallbackMove;
        if (next >= count || (tried & (1u << next)) != 0)
            break;
        chosen = next;
    }
    r.MoveHold = static_cast<std::int16_t>(std::min(JitterDelay(slot, defs[chosen].RetryDelay), 32767));
}

bool CEnemyGroup::StartEnemyAction(int slot, int index)
{
    EnemyRecord& r = Records[slot];
    // Each candidate's conditions record the direction they find now.
    r.KindWord &= ~KIND_WORD_ACTION_DIRECTION_SET;
    const EnemyActionDef& def = ActionDefs[slot][index];
    // A cooldown on all entries blocks every action, whatever the entry's own cooldown.
    if (r.ActionCooldownAll != 0 || r.ActionCooldown[index] != 0)
        return false;
    // MaxUses 0 means unlimited. Uses stop counting at 255.
    if (def.MaxUses != 0 && r.ActionUses[index] >= def.MaxUses)
        return false;
    // A spell is blocked by magic seal, any other action by skill seal.
    if (def.IsSpell ? r.Status.HasEffect(EFFECT_MAGIC_SEAL) : r.Status.HasEffect(EFFECT_SKILL_SEAL))
        return false;
    if (r.Status.HasEffect(EFFECT_BIND) && IsVanishAction(def.ActionType))
        return false;
    // A heal asks about the enemies it may treat instead of its own HP.
    const bool hpHolds = def.ActionType == kHealType ? IsHpAtMostForAction(slot, def.HpMaxPercent, def.Param)
                                                     : HpWindowHolds(def, HpPercent(r.Hp, r.MaxHp));
    if (!hpHolds)
        return false;
    // The gauge needs the named member's st value to be at least GaugeLimit; no character or an
    // out-of-range member refuses.
    if (def.NeedsGauge) {
        const int member = def.GaugeMember;
        if (TheCharacter == nullptr || member >= PARTY_MEMBER_COUNT || TheCharacter->st[member] < def.GaugeLimit)
            return false;
    }
    if (!PassesCircleTest(def.CircleTest))
        return false;
    // A status action first asks whether anyone it may aim at can still take its effect.
    if (def.ActionType == kStatusTestType && def.TestKind == -1 && !IsStatusActionTargetOpen(slot, def))
        return false;
    // A revive likewise first asks whether there is anyone to bring back.
    if (def.ActionType == kReviveType && def.TestKind == -1 && !CanReviveAction(*this, slot, index))
        return false;
    // The kind's own conditions run last, after every cheaper refusal.
    if (!EnemyActionConditionsHold(*this, slot, index))
        return false;
    BeginAction(slot, index);
    return true;
}

// Cooldown `cooldown` (already stretched) on entry `index`, or on all, and on
// the entries of the kind that share that cooldown.
template <class Def>
void GiveCooldown(const Def* defs, int count, int index, int cooldown, bool share, std::uint16_t* own,
                  std::int32_t& all)
{
    // The stretched delay is clamped into the 16-bit range.
    const auto value = static_cast<std::uint16_t>(std::clamp(cooldown, 0, 65535));
    if (defs[index].CooldownAll)
        all = value;
    else
        own[index] = value;
    // Sharing copies the value to each other entry with the same Cooldown number; entries with
    // Cooldown 0 never share.
    if (!share || defs[index].Cooldown == 0)
        return;
    for (int i = 0; i < count; ++i)
        if (i != index && defs[i].Cooldown == defs[index].Cooldown)
            own[i] = value;
}

void CEnemyGroup::BeginAction(int slot, int index)
{
    EnemyRecord& r = Records[slot];
    const EnemyActionDef& def = ActionDefs[slot][index];
    SetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5, static_cast<std::uint32_t>(index));
    r.ActionType = static_cast<std::uint16_t>(def.ActionType);
    r.ActionWait = 0;
    r.ActionDelay = def.StartDelay;
    r.ActionFrame = 0;
    r.ActionLength = def.Length;
    if (def.ActionType == kWaitType && def.Param == 1)
        r.ActionLength = GameRandom() * def.Length / 32768;
    r.FlagsA = (r.FlagsA | FLAGS_A_ACTION_RUNNING) & ~FLAGS_A_SKIP_RECT;
    r.FlagsC &= ~FLAGS_C_ATTACK_DONE;
    r.ShotCount = 0;
    // SingleShot forces a single repeat, whatever Repeats says.
    r.RepeatsLeft = static_cast<std::uint16_t>(def.SingleShot ? 1 : def.Repeats);
    r.VolleyIndex = 0;
    r.AttackStep = 0;
    // The follow-up is stored on every start, but SelectEnemyAction uses it only when ChainNext
    // set the chained bit.
    SetBits(r.FlagsA, FLAGS_A_QUEUED_ACTION, 4, static_cast<std::uint32_t>(def.NextAction));
    r.KindWord = def.ChainNext ? r.KindWord | KIND_WORD_ACTION_CHAINED : r.KindWord & ~KIND_WORD_ACTION_CHAINED;
    r.AttackPower = def.UsesAttackB ? r.AttackB : r.Attack;
    // The aim mode is resolved and stored before tracking, because the tracking step reads it back
    // from FlagsD.
    SetBits(r.FlagsD, FLAGS_D_AIM_MODE, 7, static_cast<std::uint32_t>(ResolveShotPattern(*this, slot, def.AimMode)));
    SetBits(r.FlagsD, FLAGS_D_TARGET_MODE, 5, static_cast<std::uint32_t>(ResolveTargetMode(slot, def.TargetMode)));
    SetBits(r.FlagsD, FLAGS_D_SUBPATTERN_MODE, 5,
            static_cast<std::uint32_t>(ResolveSubPatternMode(slot, def.SubPatternMode)));
    // A tracking action follows the member its aim names, else the AI target.
    if (def.TrackTarget)
        SetBits(r.FlagsE, FLAGS_E_TRACKED_TARGET, 2,
                static_cast<std::uint32_t>(
                    PickStockMember(*this, slot, static_cast<int>(GetBits(r.FlagsD, FLAGS_D_AIM_MODE, 7)))));
    // The kind's start hook runs before cooldowns and use counts change.
    if (r.FlagsF & FLAGS_F_ON_ACTION_START)
        OnEnemyKindActionStart(*this, slot, index);
    GiveCooldown(ActionDefs[slot], ActionCount(slot), index, StretchDelay(slot, def.Cooldown),
                 KindDefs[slot]->ShareActionCooldowns != 0, r.ActionCooldown, r.ActionCooldownAll);
    // Saturating at 255 keeps the MaxUses comparison meaningful.
    if (r.ActionUses[index] < 255)
        ++r.ActionUses[index];
    // Taking the copy after the start fields are set means RunningAction returns it from now on.
    if (def.PrivateCopy)
        r.ActionCopy = def;
    // Unlike the use count, the start count is not capped here.
    ++r.ActionStarts[index];
}

bool CEnemyGroup::StartEnemyMove(int slot, int index)
{
    EnemyRecord& r = Records[slot];
    // As with actions, each candidate's conditions set the direction anew.
    r.KindWord &= ~KIND_WORD_MOVE_DIRECTION_SET;
    const EnemyMoveDef& def = MoveDefs[slot][index];
    if (r.MoveCooldownAll != 0 || r.MoveCooldown[index] != 0)
        return false;
    if (def.MaxUses != 0 && r.MoveUses[index] >= def.MaxUses)
        return false;
    // The enemy counts as attacking while it acts with a running non-wait action and no hold.
    const bool attacking = (r.FlagsC & FLAGS_C_ACTING) && (r.FlagsA & FLAGS_A_ACTION_RUNNING) &&
                           r.ActionType != kWaitType && r.ActionHold == 0;
    // While attacking, only a movement marked WithAction and not FadeOutFirst may start.
    if (attacking && !(def.WithAction && !def.FadeOutFirst))
        return false;
    // A slipping enemy starts an edge-handling walk only once its slide has died down.
    if (r.Status.HasEffect(EFFECT_SLIP) && IsGroupedMoveType(def.MoveType) &&
        (r.InertiaX != 0.0f || r.InertiaY != 0.0f))
        return false;
    // Skill seal or bind refuses the interruptible movement types.
    if ((r.Status.HasEffect(EFFECT_SKILL_SEAL) || r.Status.HasEffect(EFFECT_BIND)) && IsInterruptibleMove(def.MoveType))
        return false;
    // A movement uses its own HP window; there is no heal exception as with actions.
    if (!HpWindowHolds(def, HpPercent(r.Hp, r.MaxHp)))
        return false;
    if (!EnemyMoveConditionsHold(*this, slot, index))
        return false;
    BeginMove(slot, index);
    return true;
}

void CEnemyGroup::BeginMove(int slot, int index)
{
    EnemyRecord& r = Records[slot];
    const EnemyMoveDef& def = MoveDefs[slot][index];
    SetBits(r.FlagsA, FLAGS_A_MOVE_INDEX, 4, static_cast<std::uint32_t>(index));
    r.MoveType = static_cast<std::uint16_t>(def.MoveType);
    r.Heading = 0.0f;
    r.MoveFrame = 0;
    r.FlagsA &= ~FLAGS_A_MOVE_CHAIN_BLOCKED;
    r.KindWord &= ~KIND_WORD_SKIP_RECT;
    SetBits(r.FlagsC, FLAGS_C_MOVE_MEMBER, 2, 0);
    r.FlagsC &= ~(FLAGS_C_MEMBER_KEPT | FLAGS_C_AIMED);
    // Duration 60, DurationExtra 40 and GameRandom 16384 give 60 + 20 = 80 for a random-length
    // type-0 movement. Otherwise the full 100 is used, or no limit when Endless.
    if (def.Endless)
        r.MoveLimit = INT32_MAX;
    else if (def.MoveType == 0 && def.Param == 1)
        r.MoveLimit = def.Duration + GameRandom() * def.DurationExtra / 32768;
    else
        r.MoveLimit = def.Duration + def.DurationExtra;
    r.FlagsA |= FLAGS_A_MOVE_RUNNING;
    // Each movement starts fully opaque with the blink phase set.
    r.Alpha = 255;
    r.FlagsC |= FLAGS_C_BLINK_PHASE;
    // The queued movement has 3 bits, so only NextMove 0-7 survives.
    SetBits(r.KindWord, KIND_WORD_QUEUED_MOVE, 3, static_cast<std::uint32_t>(def.NextMove));
    r.KindWord = def.ChainNext ? r.KindWord | KIND_WORD_MOVE_CHAINED : r.KindWord & ~KIND_WORD_MOVE_CHAINED;
    if (r.FlagsF & FLAGS_F_ON_MOVE_START)
        OnEnemyKindMoveStart(*this, slot, index);
    GiveCooldown(MoveDefs[slot], MoveCount(slot), index, StretchDelay(slot, def.Cooldown),
                 KindDefs[slot]->ShareMoveCooldowns != 0, r.MoveCooldown, r.MoveCooldownAll);
    if (r.MoveUses[index] < 255)
        ++r.MoveUses[index];
    // Only indices below 14 have a start counter.
    if (index < 14)
        ++r.MoveStarts[index];
}
