// The forecast of a party stock: what it will hold after a number of frames
// of regeneration, less what the enemies' coming stock actions will take.
#include <algorithm>
#include <vector>

#include "enemies/Enemy.h"
#include "party/PartyServices.h"
#include "record/UseRuleTables.h"

namespace {

// Action types 39 and 29 are handled beside ENEMY_ACTION_STOCK_DRAIN; the 8 bit of a stock drain's
// Param marks it pending.
constexpr int kBreakableDrainType = 39;
constexpr int kStockEffectType = 29;
constexpr std::uint32_t kPendingBit = 8;

// An action that will fire inside the window, kept sorted by its frames left.
struct DueAction {
    int slot;
    int framesLeft;
};

int Regenerated(const CCharacter& party, int c, int frames)
{
    const int rate = ChargeDivisorTable[party.stockRegenSpeed[c] & 7];
    // Only whole regeneration ticks count, with no cap: stock 2, regen frame 30, 100 frames and a
    // divisor of 60 give 2 + 130/60 = 4.
    return party.stock[c] + (party.stockRegenFrame[c] + frames) / rate;
}

} // namespace

std::uint16_t CEnemyGroup::CountDueEnemyActions(int stock, int frames)
{
    // Only the six stocks have values; any other class forecasts nothing.
    if (TheCharacter == nullptr || stock < 0 || stock >= STOCK_COUNT)
        return 0;
    const CCharacter& party = *TheCharacter;
    const int c = stock;
    int drained = 0;
    bool pending = false;
    std::vector<DueAction> due;
    for (int s = 0; s < EnemyCount(); ++s) {
        const EnemyRecord& r = Records[s];
        if (r.State != ENEMY_NORMAL || !(r.FlagsA & FLAGS_A_ACTION_RUNNING) || ActionCount(s) == 0)
            continue;
        const EnemyActionDef& def = RunningAction(s);
        const int framesLeft = r.ActionDelay - r.ActionWait;
        const bool done = (r.FlagsC & FLAGS_C_ATTACK_DONE) != 0;
        // An action that is already done, or whose wait outlasts the window, is not due.
        const bool dueInTime = !done && framesLeft < frames;
        const auto param = static_cast<std::uint32_t>(def.Param);
        if (def.ActionType == ENEMY_ACTION_STOCK_DRAIN || def.ActionType == kBreakableDrainType) {
            if (def.ActionType == ENEMY_ACTION_STOCK_DRAIN && (param & kPendingBit)) {
                // Any due pending drain makes every stock action counted later pay.
                pending = pending || dueInTime;
            } else if (static_cast<int>(param & ACTION_PARAM_STOCK_MASK) == c && dueInTime) {
                // A drain period of 0 counts as 1.
                const int period = std::max(1, def.ActionCount16);
                // Ticks run over the shorter of the window left once it fires and the action's own
                // remaining length: a window of 100, 40 frames left, length 50 at frame 10 and a
                // period of 10 give min(60, 40) / 10 = 4.
                drained += std::min(frames - framesLeft, def.ActionLength18 - r.ActionFrame) / period;
            }
            continue;
        }
        // Other actions that are past their wait and beyond frame 0 are not counted.
        if (r.ActionWait >= r.ActionDelay && r.ActionFrame != 0)
            continue;
        if (framesLeft < frames && (def.IsSpell || def.ActionType == kStockEffectType) && def.GaugeMember == c) {
            // upper_bound keeps due sorted by frames left; a tie goes after the entries already
            // there.
            const auto at = std::upper_bound(due.begin(), due.end(), framesLeft,
                                             [](int f, const DueAction& a) { return f < a.framesLeft; });
            due.insert(at, DueAction{s, framesLeft});
        }
    }
    int used = 0;
    for (const DueAction& a : due) {
        const EnemyActionDef& def = RunningAction(a.slot);
        // GaugeMember equals c here, by the filter above.
        const int ca = std::clamp(def.GaugeMember, 0, STOCK_COUNT - 1);
        int projected = Regenerated(party, ca, a.framesLeft) - used;
        // Stock that would regenerate past the cap is lost, so the excess joins used and later
        // projections start from the cap.
        if (projected > party.stockMax[c]) {
            used += projected - party.stockMax[c];
            projected = party.stockMax[c];
        }
        // A cost counts when the projected stock covers it, or always once a pending drain is due.
        if (def.GaugeLimit <= projected || pending)
            used += def.GaugeLimit;
    }
    const int result = Regenerated(party, c, frames) - used - drained;
    return static_cast<std::uint16_t>(std::clamp(result, 0, std::max<int>(0, party.stockMax[c])));
}
