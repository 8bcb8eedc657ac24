// The enemies' share of the battle's opening and of the wait after the last
// enemy went: the fade-in with the music's return, and the shots' fade-out
// before the battle end takes over.
#include <algorithm>

#include "battle/BattleServices.h"
#include "core/Parts.h"
#include "core/SceneTrace.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyShot.h"
#include "media/PlayBGM.h"
#include "party/PartyServices.h"

namespace {

// openingAlpha drops by this much a frame and is clamped at 0, so a start of 255 reaches 0 on the
// sixteenth frame (255 − 15 × 16 = 15, then 0).
constexpr int kOpeningStep = 16;
constexpr int kOpeningPhaseFrames = 100;
// The win wait counts up to this many frames before it may hand over to the battle end.
constexpr int kWinWaitFrames = 120;
// The shot fade starts once the win wait has counted 72 frames. From the 255 that
// CheckAllEnemiesGone sets, steps of 16 bring it to 0 at frame 87, well before frame 120.
constexpr int kShotFadeStart = 72;
constexpr int kShotFadeStep = 16;

// Slots without a kind definition are skipped. Pose sprites keep animating while the opening still
// fades, but status effects and effect timers tick only once fadeOver is true.
void StepPoseAndTimers(CEnemyGroup& group, int slot, bool fadeOver)
{
    EnemyRecord& r = group.Records[slot];
    if (group.KindDefs[slot] == nullptr)
        return;
    if (group.KindDefs[slot]->PoseSprite) {
        group.StepPose(slot);
        group.UpdateSpriteFrame(slot);
    }
    if (!fadeOver)
        return;
    if ((r.Status.effectBits & ALL_STATUS_EFFECTS) != 0)
        TickStatusEffects(r.Status, 1, true);
    if (MarkCount::Get(r.Status.effectState) != 0)
        TickEffectTimers(r.Status);
}

} // namespace

void CEnemyGroup::UpdateEnemyOpening()
{
    SceneTrace::Note("UpdateEnemyOpening");
    if (openingAlpha > 0) {
        openingAlpha = static_cast<std::int16_t>(std::max(0, openingAlpha - kOpeningStep));
        // The outer test needs a positive alpha, so this branch runs only on the one frame the
        // fade reaches 0. The music switch takes precedence over the retry bit.
        if (openingAlpha == 0 && ThePlayBGM != nullptr) {
            if (TheCharacter != nullptr && TheCharacter->MusicSwitchOn())
                ThePlayBGM->Play(1, 1);
            else if (GroupBits & GROUP_RETRY)
                ThePlayBGM->Play(0, 0);
        }
    }
    // Held at 65535 so the counter stops rather than wrapping.
    if (OpeningFrames < 65535)
        ++OpeningFrames;
    // From frame 100 on, the action phase is set again every frame, whatever the fade is doing.
    if (OpeningFrames >= kOpeningPhaseFrames && TheCharacter != nullptr)
        TheCharacter->SetBattlePhase(BATTLE_PHASE_ACTION);
    for (int slot = 0; slot < EnemyCount(); ++slot)
        StepPoseAndTimers(*this, slot, openingAlpha == 0);
}

// Finished means no enemy still shows its drop, every defeated one has its defeat marked done, and
// every fleeing one is gone. An empty group counts as finished.
bool CEnemyGroup::IsBattleFinished() const
{
    for (int slot = 0; slot < EnemyCount(); ++slot) {
        const EnemyRecord& r = Records[slot];
        if (r.DropShown)
            return false;
        if (r.State == ENEMY_DEFEATED && !(r.FlagsC & FLAGS_C_DEFEAT_DONE))
            return false;
        if (r.State == ENEMY_FLEEING && !(r.KindWord & KIND_WORD_GONE))
            return false;
    }
    return true;
}

// The fade stops at 0, so the lists are cleared once and the wait goes on
// to hand over.
bool CEnemyGroup::UpdateBattleWinWait()
{
    SceneTrace::Note("UpdateBattleWinWait");
    if (WinWaitFrames < kWinWaitFrames)
        ++WinWaitFrames;
    // The hand-over needs both the full 120 frames and a finished group. Until then the method
    // keeps returning true, even after the fade has ended.
    if (WinWaitFrames >= kWinWaitFrames && IsBattleFinished()) {
        if (TheBattleEnd != nullptr)
            TheBattleEnd->BeginBattleEnd(0);
        return false;
    }
    if (WinWaitFrames >= kShotFadeStart && ShotFadeAlpha != 0) {
        // The same alpha is pushed to the party's shots and to the enemy shot list on each frame
        // of the fade.
        ShotFadeAlpha = static_cast<std::uint16_t>(std::max(0, ShotFadeAlpha - kShotFadeStep));
        if (TheCharaShot != nullptr)
            TheCharaShot->shotAlpha = static_cast<std::int16_t>(ShotFadeAlpha);
        if (TheEnemyShotList != nullptr)
            TheEnemyShotList->SetShotFade(ShotFadeAlpha);
        if (ShotFadeAlpha == 0) {
            if (TheCharaShot != nullptr)
                TheCharaShot->ClearCharaShots();
            if (TheEnemyShotList != nullptr)
                TheEnemyShotList->ClearEnemyShots();
        }
    }
    return true;
}

// Leaves on the first enemy that is neither defeated nor escaped, and does nothing once the party
// is in its defeat phase. Otherwise it starts party phase 4 and rearms the counter and shot fade
// that UpdateBattleWinWait then runs down.
void CEnemyGroup::CheckAllEnemiesGone()
{
    for (int slot = 0; slot < EnemyCount(); ++slot)
        if (!(Records[slot].FlagsA & (FLAGS_A_DEFEATED | FLAGS_A_ESCAPED)))
            return;
    if (TheCharacter != nullptr && TheCharacter->GetBattlePhase() == BATTLE_PHASE_DEFEAT)
        return;
    BeginPartyPhase4();
    WinWaitFrames = 0;
    ShotFadeAlpha = 255;
}
