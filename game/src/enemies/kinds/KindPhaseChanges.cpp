// Phase changes by the action or movement that starts: a kind's phase, a
// turn to the member its shots aim at, a countdown by HP, the group's
// deadline, longer rests, kind 183's choice of volley and shot count.
#include <algorithm>
#include <cstdint>

#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemySupportRoutines.h"
#include "enemies/kinds/KindHooks.h"
#include "enemies/kinds/KindPhaseChanges.h"

namespace {

// Each row holds the two aim-mode codes for party members 0, 1 and 2. FaceShotTargetOnAction faces
// the row's index when the enemy's code matches either entry. An unmatched code faces member 0.
constexpr int kAimMembers[3][2] = {{8, 62}, {9, 63}, {10, 64}};
constexpr int FLAGS_G_DEFEATED_COUNT = 0; // 3 bits
constexpr int kStageBonus = 15;

void SetPhase(CEnemyGroup& group, int slot, int phase)
{
    SetKindField(group.Records[slot], FLAGS_E_KIND_PHASE, phase);
}

void RaiseTo(std::int32_t& value, int least)
{
    value = std::max<std::int32_t>(value, least);
}

int HpOf(const CEnemyGroup& group, int slot)
{
    return HpPercent(group.Records[slot].Hp, group.Records[slot].MaxHp);
}

} // namespace

// Action 0 resets the phase to 0 and action 1 sets it to 2. Every other action leaves the phase as
// it is.
void PhaseByAction135(CEnemyGroup& group, int slot, int action)
{
    if (action == 0)
        SetPhase(group, slot, 0);
    else if (action == 1)
        SetPhase(group, slot, 2);
}

void PhaseByAction174(CEnemyGroup& group, int slot, int action)
{
    if (action == 0)
        SetPhase(group, slot, 2);
}

// Only action 2 turns the enemy. The member it turns to is chosen by the 7-bit aim mode in FlagsD.
void FaceShotTargetOnAction(CEnemyGroup& group, int slot, int action)
{
    if (action != 2)
        return;
    const int code = static_cast<int>(GetBits(group.Records[slot].FlagsD, FLAGS_D_AIM_MODE, 7));
    int member = 0;
    for (int m = 0; m < 3; ++m)
        if (code == kAimMembers[m][0] || code == kAimMembers[m][1])
            member = m;
    FaceMember(group, slot, member);
}

// Action 0 stores a countdown taken from the tens digit of the HP percent. At 100% it is 10 - 0 =
// 10, at 57% it is 10 - 5 = 5, and at 5% it is 10 again.
void CountdownByHpOnAction(CEnemyGroup& group, int slot, int action)
{
    if (action == 0)
        group.Records[slot].KindBytes[0] = static_cast<std::uint8_t>(10 - (HpOf(group, slot) / 10) % 10);
}

// Action 3 sets the group deadline KIND_DEADLINE_FRAMES past the current frame. It also stores in
// two group bits the enemy that PickOtherEnemy returns.
void DeadlineOnAction(CEnemyGroup& group, int slot, int action)
{
    if (action != 3)
        return;
    group.GroupDeadline = static_cast<std::int32_t>(group.FrameCounter) + KIND_DEADLINE_FRAMES;
    SetBits(group.GroupBits2, GROUP2_KIND_SLOT, 2, static_cast<std::uint32_t>(PickOtherEnemy(slot, -1)));
}

// Actions 1 and 3 raise both the all-moves cooldown and action 2's cooldown to at least 270 or
// 250. A longer cooldown that is already set stays.
void RestOnAction(CEnemyGroup& group, int slot, int action)
{
    EnemyRecord& r = group.Records[slot];
    const int rest = action == 1 ? 270 : action == 3 ? 250 : 0;
    if (rest == 0)
        return;
    RaiseTo(r.MoveCooldownAll, rest);
    r.ActionCooldown[2] = static_cast<std::uint16_t>(std::max<int>(r.ActionCooldown[2], rest));
}

// Actions 2 to 5 redraw KindBytes[0] as 0-3 and decide the staged flag in KindBytes[3]. Actions 7,
// 9 and 10 store the shot count that ApplyKindVolleyHook reads for kind 183. That only happens
// when the action exists.
void VolleyChoiceOnAction(CEnemyGroup& group, int slot, int action)
{
    EnemyRecord& r = group.Records[slot];
    const int hp = HpOf(group, slot);
    if (action >= 2 && action <= 5) {
        r.KindBytes[0] = static_cast<std::uint8_t>(GameRandom() >> 13);
        // Once staged it counts its HP higher, so a staged volley comes less
        // readily twice in a row.
        const int c = r.KindBytes[3] != 0 ? std::min(hp + kStageBonus, 100) : hp;
        // The enemy is staged with a chance of 100 - c percent. At 40% HP, an unstaged enemy has c
        // = 40, so the chance is 60%. An enemy already staged has c = 55, so the chance is 45%.
        r.KindBytes[3] = (GameRandom() * 100 >> 15) < 100 - c ? 1 : 0;
    } else if ((action == 7 || action == 9 || action == 10) && action < group.ActionCount(slot)) {
        const int n = group.ActionDefs[slot][action].ShotsPerVolley;
        // The shot count grows as HP falls. With n = 13: at 50% HP it is 10 * 50 / 100 + 4 = 9, at
        // 100% it is 4, and at 0% it is the full n. The result is clamped to one byte.
        const int count = hp == 0 ? n : (n - 3) * (100 - hp) / 100 + 4;
        r.KindBytes[2] = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
    }
}

// Actions 0 and 4 store how many enemies can revive. The count is capped at 7 so it fits the three
// bits.
void CountDefeatedOnAction(CEnemyGroup& group, int slot, int action)
{
    if (action != 0 && action != 4)
        return;
    const int n = group.CountRevivableEnemies();
    SetBits(group.Records[slot].FlagsG, FLAGS_G_DEFEATED_COUNT, 3, static_cast<std::uint32_t>(std::min(n, 7)));
}

// Starting move 1 resets the phase to 0.
void PhaseByMove(CEnemyGroup& group, int slot, int move)
{
    if (move == 1)
        SetPhase(group, slot, 0);
}

// Starting move 0 clears the filled flag that CountHitsInWindow sets. The window then has to fill
// again before the flag is set.
void ClearHitWindowOnMove(CEnemyGroup& group, int slot, int move)
{
    if (move == 0)
        group.Records[slot].FlagsG &= ~FLAGS_G_HIT_WINDOW_FILLED;
}
