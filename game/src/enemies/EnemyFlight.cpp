// An enemy leaving the battle: the escape action, the flight towards the
// nearest field edge, and the poison tick that hurts but never defeats.
#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/kinds/KindHooks.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"

namespace {

// Sound effect number handed to PlaySoundEffect once the escape is under way.
constexpr int kSeEscape = 24;
// Bit 22 of the kind word: set or cleared by StartEnemyEscape from bit 0 of the action's Param,
// and read on the first flee frame to keep the top and bottom edges out of the choice.
constexpr std::uint32_t kKindWordSidewaysOnly = 1u << 22;
// When only sideways exits are allowed, the top and bottom distances are overwritten with this
// value, so any side edge nearer than twice the screen width wins.
constexpr float kSidewaysOnlyBlock = 2.0f * SCREEN_WIDTH;
// How far past the left or right field edge the sprite must travel before the flight ends; the
// bottom edge uses its own margin and the top edge none.
constexpr float kOffSideMargin = 32.0f;
constexpr float kOffBottomMargin = 18.0f;
// The counter climbs to 299 and resets on the next call, which deals the damage, so damage falls
// once every 300 calls.
constexpr int kTickPeriod = 299;

// Each service is skipped when its global is not set, so the helper does nothing outside a battle
// that has them.
void EndFleeCirclesAndPopups(int slot)
{
    if (TheMagicCircle != nullptr)
        TheMagicCircle->KillMagicCircles(0, slot);
    if (TheBattleEffect != nullptr)
        TheBattleEffect->FlushDamagePopups(false, slot);
}

} // namespace

void CEnemyGroup::StartEnemyEscape(int slot)
{
    EnemyRecord& r = Records[slot];
    // A bound enemy cannot flee: the action is cancelled and its circles and popups dropped, but
    // its state, HP and flags stay as they were.
    if (r.Status.HasEffect(EFFECT_BIND)) {
        CancelEnemyAction(slot, false, false, false);
        EndFleeCirclesAndPopups(slot);
        return;
    }
    const EnemyActionDef& def = RunningAction(slot);
    PlaySoundEffect(kSeEscape);
    r.State = ENEMY_FLEEING;
    // HP 0 with both flags set makes the enemy count as defeated in CountStandingEnemies. The
    // escaped flag keeps it out of IsEnemyRevivable and IsSomeEnemyBelowHpPercent.
    r.Hp = 0;
    r.FlagsA |= FLAGS_A_DEFEATED | FLAGS_A_ESCAPED;
    r.FleeFrame = 0;
    // A flight that never moves would keep the battle from ending.
    r.FleeSpeed = def.ActionParam0 > 0.0f ? def.ActionParam0 : 1.0f;
    // The gone bit is cleared so the enemy stays drawn while it runs, and FinishFlee sets it again
    // once it is off the field.
    r.KindWord &= ~KIND_WORD_GONE;
    // Only these draw coordinates move during the flight; PosX and PosY stay where the escape
    // began.
    r.EscapeDrawX = r.PosX;
    r.EscapeDrawY = r.PosY;
    if (def.Param & 1)
        r.KindWord |= kKindWordSidewaysOnly;
    else
        r.KindWord &= ~kKindWordSidewaysOnly;
    r.FlagsE &= ~FLAGS_E_KIND_STAGE_BITS;
    r.FlagsG &= ~FLAGS_G_PAIR_AND_COUNTER_BITS;
    DefeatedBy[slot] = ENEMY_NO_DEFEATER;
    // Writes the fleeing slot into the low 4 bits of GroupBits2.
    SetBits(GroupBits2, 0, 4, static_cast<std::uint32_t>(slot));
    CancelEnemyAction(slot, false, false, false);
    ClearEnemyHitMemory(slot);
    ClearStatusEffects(r.Status);
    EndFleeCirclesAndPopups(slot);
    // Runs last, after the defeated flag is set, so this enemy already counts as gone when the
    // group is checked.
    CheckAllEnemiesGone();
}

// Edges are numbered 0 left, 1 top, 2 right, 3 bottom, the same order UpdateFleeingEnemy switches
// on. Each distance runs from the far side of the outer box, so it is the travel needed to clear
// that edge. With PosX 100 and OuterBox.right 20, the left distance is 120 - FIELD_LEFT.
int CEnemyGroup::NearestExitEdge(int slot, bool onlySideways) const
{
    const EnemyRecord& r = Records[slot];
    float distance[4] = {
        std::trunc(r.PosX + r.OuterBox.right - FIELD_LEFT),
        std::trunc(r.PosY + r.OuterBox.bottom - FIELD_TOP),
        std::trunc(FIELD_RIGHT - r.PosX - r.OuterBox.left),
        std::trunc(FIELD_BOTTOM - r.PosY - r.OuterBox.top),
    };
    if (onlySideways)
        distance[1] = distance[3] = kSidewaysOnlyBlock;
    // The compare is strict, so on a tie the lower index wins: left over top over right over
    // bottom.
    int best = 0;
    for (int edge = 1; edge < 4; ++edge)
        if (distance[edge] < distance[best])
            best = edge;
    return best;
}

void CEnemyGroup::UpdateFleeingEnemy(int slot)
{
    EnemyRecord& r = Records[slot];
    // The exit edge is chosen only on the first frame and stored as the facing. Later frames read
    // it back through FacingOf, so the direction never changes mid-flight.
    if (r.FleeFrame == 0)
        SetBits(r.FlagsA, FLAGS_A_FACING, 2,
                static_cast<std::uint32_t>(NearestExitEdge(slot, (r.KindWord & kKindWordSidewaysOnly) != 0)));
    ++r.FleeFrame;
    const int exit = FacingOf(r);
    bool off = false;
    switch (exit) {
    case 0:
        r.EscapeDrawX -= r.FleeSpeed;
        // The left exit waits until the sprite's right side (EscapeDrawX + Width) is more than 32
        // px beyond FIELD_LEFT.
        off = r.EscapeDrawX + r.Width < FIELD_LEFT - kOffSideMargin;
        break;
    case 1:
        r.EscapeDrawY -= r.FleeSpeed;
        // The top exit tests the sprite's bottom against 0 rather than FIELD_TOP, with no margin.
        off = r.EscapeDrawY + r.Height < 0.0f;
        break;
    case 2:
        r.EscapeDrawX += r.FleeSpeed;
        // Moving right, the sprite's left side alone is tested, so no width is added.
        off = r.EscapeDrawX > FIELD_RIGHT + kOffSideMargin;
        break;
    default:
        r.EscapeDrawY += r.FleeSpeed;
        off = r.EscapeDrawY > FIELD_BOTTOM + kOffBottomMargin;
        break;
    }
    if (off)
        FinishFlee(slot);
    // The sprite is still updated on the frame the flight finishes.
    UpdateFleeSprite(slot);
}

void CEnemyGroup::FinishFlee(int slot)
{
    EnemyRecord& r = Records[slot];
    r.KindWord |= KIND_WORD_GONE;
    r.InertiaX = 0.0f;
    r.InertiaY = 0.0f;
    // Resetting the whole block also zeroes the poison tick counter kept in effectState.
    r.Status = StatusEffectBlock{};
}

void CEnemyGroup::TickStatusDamage(int slot)
{
    EnemyRecord& r = Records[slot];
    // The tick counter lives inside the status block's effectState and is read and written through
    // PoisonTicks.
    std::uint32_t tick = PoisonTicks::Get(r.Status.effectState) + 1;
    if (tick > kTickPeriod) {
        tick = 0;
        // At 1 HP or below no damage is dealt, but the counter still resets, so poison can never
        // take the last point.
        if (r.Hp > 1) {
            const std::int64_t share = r.Status.HasEffect(EFFECT_WEAKNESS) ? 15 : 5;
            // 5 percent of MaxHp, or 15 percent under weakness, in integer maths before the
            // conversion: MaxHp 1000 gives 50 or 150, and MaxHp 19 at 5 percent gives 0.
            const auto base = static_cast<double>(static_cast<std::int64_t>(r.MaxHp) * share / 100);
            // With GameRandom below 32768, as the other callers here assume, GameRandom() / 32 is
            // 0 to 1023, so spread runs from 0.9375 to about 1.0624. A base of 50 then yields 46
            // to 53.
            const double spread = static_cast<double>(GameRandom() / 32) / 8192.0 + 0.9375;
            const auto damage =
                static_cast<std::int32_t>(std::clamp(std::trunc(base * spread), 1.0, static_cast<double>(r.Hp - 1)));
            if (TheBattleEffect != nullptr)
                TheBattleEffect->AddDamagePopup(false, slot, POPUP_DAMAGE, false, damage);
            r.Hp -= damage;
        }
    }
    PoisonTicks::Set(r.Status.effectState, tick);
}
