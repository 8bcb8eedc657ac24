// Damage sharing, turning and retargeting, the end of a broken cast, the
// stock given back by a broken drain, and the start tests that ask the group.
#include "enemies/EnemySupportRoutines.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "core/BattleAngles.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyServices.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyServices.h"

namespace {

// Base wait handed to DrawWait when a cast ends. EndEnemyCasting keeps whichever is longer, this
// drawn wait or the cooldown already running.
constexpr int kCastEndWait = 120;
// An action Param equal to this limits revival to defeated enemies of the action's TargetKindId.
// Any other Param accepts any revivable enemy.
constexpr int kReviveOfKind = 2;

// The chance, as a shift of a 15-bit draw, that AI types 6 to 8 move on.
bool MovesOnWhileTargetFights(int aiType)
{
    // With a draw from 0 to 32767, type 6 moves on below 16384 (one in two), type 7 below 8192
    // (one in four) and type 8 below 4096 (one in eight). Type 5 and the shared-target type always
    // move on, and other types never do.
    switch (aiType) {
    case 5:
    case AI_TYPE_SHARED_TARGET:
        return true;
    case 6:
        return (GameRandom() >> 14) == 0;
    case 7:
        return (GameRandom() >> 13) == 0;
    case 8:
        return (GameRandom() >> 12) == 0;
    default:
        return false;
    }
}

// Zeroes the reaction timer of every slot whose kind has this AI type, so enemies that share one
// target all restart their count together. Slots without a kind def are skipped.
void ResetTargetTimers(CEnemyGroup& group, int aiType)
{
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (group.KindDefs[s] != nullptr && group.KindDefs[s]->AiType == aiType)
            group.Records[s].ReactTimer = 0;
}

} // namespace

// The present enemy with the most HP loses `amount` and `slot` gains it; for example 500 and 40
// leave the donor at 460. On equal HP the lowest slot wins. Nothing moves when the slot is holding
// a pair, is stopped, is itself the top enemy, or when the top HP is not above `amount`, so the
// donor never reaches zero.
void ShareDamageWithStrongest(CEnemyGroup& group, int slot, int amount)
{
    EnemyRecord& r = group.Records[slot];
    if (GetBits(r.FlagsG, FLAGS_G_PAIRING, 2) == PAIR_HOLDING || r.Status.HasEffect(EFFECT_STOP))
        return;
    int strongest = -1;
    for (int s = 0; s < group.EnemyCount(); ++s)
        if (group.IsPresent(s) && (strongest < 0 || group.Records[s].Hp > group.Records[strongest].Hp))
            strongest = s;
    if (strongest < 0 || strongest == slot || group.Records[strongest].Hp <= amount)
        return;
    group.Records[strongest].Hp -= amount;
    r.Hp += amount;
}

// While the watched member still fights, only a passing draw lets the enemy move on. The choice
// then falls on another fighting member. With three up, the result is member+1 or member+2 mod 3;
// for example member 2 with a draw of 20000 gives (2+1+1)%3 = 1.
void RetargetEnemy(CEnemyGroup& group, int slot, int member)
{
    EnemyRecord& r = group.Records[slot];
    const int aiType = group.KindDefs[slot]->AiType;
    if (IsMemberUp(member) && !MovesOnWhileTargetFights(aiType))
        return;
    int fighting[3];
    int count = 0;
    for (int m = 0; m < 3; ++m)
        if (IsMemberUp(m))
            fighting[count++] = m;
    int chosen;
    // With the whole party down nothing is written and the timers keep running.
    if (count == 0)
        return;
    if (count == 1)
        chosen = fighting[0];
    else if (count == 2)
        chosen = fighting[0] == member ? fighting[1] : fighting[0];
    else
        chosen = (member + 1 + (GameRandom() >> 14)) % 3;
    // The shared-target type writes one member for the whole group and restarts every such enemy's
    // timer. Other types keep the choice in their own record.
    if (aiType == AI_TYPE_SHARED_TARGET) {
        SetBits(group.GroupBits2, GROUP2_SHARED_MEMBER, 2, static_cast<std::uint32_t>(chosen));
        ResetTargetTimers(group, AI_TYPE_SHARED_TARGET);
    } else {
        SetBits(r.FlagsB, FLAGS_B_RANDOM_MEMBER, 2, static_cast<std::uint32_t>(chosen));
        r.ReactTimer = 0;
    }
}

// Resuming needs a running move whose def allows it, and either ResumeAnyFrame or a MoveFrame
// still below Duration. KnockbackMode 2 always resumes. Mode 1 also needs hit strength 0 and no
// slip. Other modes need hit strength 0 only.
bool ResumesMoveAfterKnockback(CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    if (group.MoveCount(slot) == 0)
        return false;
    const EnemyMoveDef& move = group.RunningMove(slot);
    if (!move.ResumeAfterKnockback)
        return false;
    if (!move.ResumeAnyFrame && r.MoveFrame >= move.Duration)
        return false;
    const bool levelZero = GetBits(r.FlagsB, FLAGS_B_HIT_STRENGTH, 2) == 0;
    switch (group.KindDefs[slot]->KnockbackMode) {
    case 2:
        return true;
    case 1:
        return levelZero && !r.Status.HasEffect(EFFECT_SLIP);
    default:
        return levelZero;
    }
}

// The game's rule: a cast cut short drops the action and the support target
// it had chosen, so the next heal, revive, status action or attack on an
// enemy chooses anew.
void EndEnemyCasting(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    r.FlagsA &= ~FLAGS_A_ACTION_RUNNING;
    r.KindWord &= ~KIND_WORD_TARGET_CHOSEN;
    r.FlagsC &= ~FLAGS_C_ACTING;
    // std::max means ending a cast never shortens a longer wait already counting.
    r.ActionCooldownAll = std::max(r.ActionCooldownAll, group.DrawWait(slot, kCastEndWait));
    if (TheMagicCircle != nullptr)
        TheMagicCircle->KillMagicCircles(0, slot);
    if (TheBattleEffect != nullptr)
        TheBattleEffect->FlushDamagePopups(false, slot);
}

// Acts only once the action's wait has passed, it has run at least one frame, and its attack is
// not done. The stock index comes from the masked Param bits. DrainCount is zeroed even when
// nothing is given back, so repeated calls return the stock once.
void ReturnDrainedStock(CEnemyGroup& group, int slot)
{
    EnemyRecord& r = group.Records[slot];
    if (r.ActionWait < r.ActionDelay || r.ActionFrame < 1 || (r.FlagsC & FLAGS_C_ATTACK_DONE))
        return;
    const int stock =
        static_cast<int>(static_cast<std::uint32_t>(group.RunningAction(slot).Param) & ACTION_PARAM_STOCK_MASK);
    if (stock < STOCK_COUNT && TheCharacter != nullptr && r.DrainCount != 0)
        SetPartyStock(stock, r.DrainCount, false);
    r.DrainCount = 0;
}

// An action index outside the slot's actions gives false. For kReviveOfKind, a match needs a slot
// that is defeated, has finished its defeat frames, and has the action's target kind.
bool CanReviveAction(CEnemyGroup& group, int slot, int action)
{
    if (action < 0 || action >= group.ActionCount(slot))
        return false;
    const EnemyActionDef& def = group.ActionDefs[slot][action];
    if (def.Param != kReviveOfKind)
        return group.CountRevivableEnemies() >= 1;
    for (int s = 0; s < group.EnemyCount(); ++s) {
        const EnemyRecord& o = group.Records[s];
        if ((o.FlagsA & FLAGS_A_DEFEATED) && (o.FlagsC & FLAGS_C_DEFEAT_DONE) && group.KindOf(s) == def.TargetKindId)
            return true;
    }
    return false;
}

// A code inside the member range names the member directly; FIRST_MEMBER_CODE+1 gives member 1.
// Any other value falls back to the AI target.
int PickStockMember(CEnemyGroup& group, int slot, int v)
{
    if (v >= FIRST_MEMBER_CODE && v < FIRST_MEMBER_CODE + PARTY_MEMBER_COUNT)
        return v - FIRST_MEMBER_CODE;
    return group.GetAiTarget(slot);
}

void CountEnemyShotHit(CEnemyGroup& group, int slot, int k)
{
    // Only the eight counters exist; a larger shot kind counts nowhere.
    if (slot < 0 || slot >= ENEMY_SLOTS || k < 0 || k >= 8)
        return;
    // Each counter stops at 100, so the byte never wraps.
    std::uint8_t& count = group.Records[slot].KindBytes[k];
    if (count < 100)
        ++count;
}
