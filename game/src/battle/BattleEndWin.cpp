// The won battle's part of the battle end: a wait over the result window,
// the experience and money counted in over 64 frames, then the result wait.
#include <cmath>

#include "battle/BattleEffect.h"
#include "battle/BattleEnd.h"
#include "battle/BattleMenu.h"
#include "battle/GameOverEffect.h"
#include "core/Parts.h"
#include "core/WindowButtons.h"
#include "core/ZephGlobals.h"
#include "enemies/EnemyServices.h"
#include "field/FieldServices.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"

namespace {

// A total up to this is paid one a frame until nothing is pending.
constexpr std::int32_t kOneAFrameUpTo = BATTLE_COUNT_UP_STEPS;
// The result may stand unanswered for this many frames per item obtained, plus one more share: 3
// items give a WinLimit of 60 * 3 + 60 = 240 frames.
constexpr int kResultWaitPerItem = 60;
constexpr int kResultButtons = 2;

// The enemy group's count of items obtained, which also sets how long the
// result may stand unanswered.
int ResultWaitUnits()
{
    // The item count sits in the five bits from GROUP_DROP_LIST_LENGTH up, so it is 0-31.
    return static_cast<int>((TheEnemyGroup->GroupBits >> GROUP_DROP_LIST_LENGTH) & 0x1Fu);
}

} // namespace

// Each step pays the difference of two floored running totals, so the sum over steps 0-63
// telescopes to floor(64 * total / 64) = total. For a total of 100, step 0 pays 1 - 0 = 1 and step
// 1 pays 3 - 1 = 2. The double keeps (step + 1) * total from overflowing an int.
int CountUpShare(int step, std::int32_t total)
{
    const double t = total;
    return static_cast<int>(std::floor((step + 1) * t / BATTLE_COUNT_UP_STEPS) -
                            std::floor(step * t / BATTLE_COUNT_UP_STEPS));
}

void CBattleEnd::UpdateBattleWin()
{
    switch (WinState) {
    case BATTLE_WIN_WAIT:
        if (++WinFrame < BATTLE_WIN_WAIT_FRAMES)
            return;
        // Step 0 is paid on this transition, so the count-up case below first runs step 1.
        WinState = BATTLE_WIN_COUNT_UP;
        WinFrame = 0;
        {
            // Step 0 pays experience first; money only when no experience was paid.
            bool paid = GiveExpStep(0, false);
            if (!paid)
                paid = GiveMoneyStep(0, false);
            // The loop sound starts only if something was paid. When nothing was, step 1 finds
            // nothing pending and ends the count-up at once.
            if (paid)
                ThePlaySE->SetLoopSE(BATTLE_COUNT_UP_LOOP, true, false);
        }
        return;
    case BATTLE_WIN_COUNT_UP:
        // Frames 1-63 run steps 1-63, and step 63 is flagged last. Frame 64 ends the count-up if
        // no step has ended it already.
        if (++WinFrame >= BATTLE_COUNT_UP_STEPS) {
            FinishCountUp();
            return;
        }
        RunCountUpStep(WinFrame, WinFrame + 1 == BATTLE_COUNT_UP_STEPS);
        return;
    case BATTLE_WIN_RESULT_WAIT: {
        // The test is for equality, so the limit fires once. When WinLimit is 60 (no items), it
        // ends the wait on the frame the keys would first be read.
        if (++WinFrame == WinLimit) {
            EndResultWait();
            return;
        }
        if (WinFrame < BATTLE_RESULT_KEY_FRAME)
            return;
        const std::uint32_t pushed = ZephKeyInput->GetButtonPushMask(kResultButtons);
        if ((pushed & ((1u << CONFIRM_BUTTON) | (1u << CANCEL_BUTTON))) == 0)
            return;
        PlaySoundEffect((pushed & (1u << CONFIRM_BUTTON)) != 0 ? SE_CONFIRM : SE_CANCEL);
        EndResultWait();
        return;
    }
    default:
        return;
    }
}

void CBattleEnd::RunCountUpStep(int step, bool last)
{
    // Both calls run every step, so experience and money count up on the same frames. The count-up
    // ends early once neither has anything pending.
    const bool expPaid = GiveExpStep(step, last);
    const bool moneyPaid = GiveMoneyStep(step, last);
    if (!expPaid && !moneyPaid)
        FinishCountUp();
}

bool CBattleEnd::GiveExpStep(int step, bool last)
{
    CCharacter& party = *TheCharacter;
    bool paid = false;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const std::int32_t pending = party.pendingExp[m];
        if (pending == 0)
            continue;
        const std::int32_t total = party.shownExp[m];
        // The last step pays whatever is still pending. A total above 64 pays its share for the
        // step, and a smaller total pays 1 a frame while anything is pending.
        const std::int32_t amount = last ? pending : total > kOneAFrameUpTo ? CountUpShare(step, total) : 1;
        GiveExpToMember(static_cast<std::uint32_t>(m), amount);
        paid = true;
    }
    return paid;
}

bool CBattleEnd::GiveMoneyStep(int step, bool last)
{
    CCharacter& party = *TheCharacter;
    const std::int32_t pending = party.pendingMoney;
    if (pending <= 0)
        return false;
    const std::int32_t total = party.shownMoney;
    const std::int32_t amount = last ? pending : total > kOneAFrameUpTo ? CountUpShare(step, total) : 1;
    GiveMoneyReward(static_cast<std::uint32_t>(amount));
    return true;
}

void CBattleEnd::FinishCountUp()
{
    ThePlaySE->SetLoopSE(BATTLE_COUNT_UP_LOOP, false, true);
    // The battle's enemies are registered once, when the count-up ends by either path.
    TheEnemyGroup->RegisterBattleEnemies();
    WinState = BATTLE_WIN_RESULT_WAIT;
    WinFrame = 0;
    WinLimit = static_cast<std::int16_t>(kResultWaitPerItem * ResultWaitUnits() + kResultWaitPerItem);
}

void CBattleEnd::EndResultWait()
{
    // The result hands over to the closing fade. The screen capture starts here, and the battle's
    // event picture or encountered symbol is dropped before the fade.
    EndStage = BATTLE_END_STAGE_HOLD;
    TheGameOverEffect->BeginSceneCapture();
    const std::uint32_t groupBits = TheEnemyGroup->GroupBits;
    if ((groupBits & GROUP_FROM_FORMATION) != 0)
        TheEvent->ClearBattleEventPicture();
    if ((groupBits & GROUP_FROM_ENCOUNTER) != 0 && TheObject->HoldsEncounteredSymbol())
        TheObject->RemoveEncounteredSymbol();
}

void CBattleEnd::DrawBattleWin()
{
    TheBattleEffect->DrawBattle(BATTLE_PHASE_VICTORY);
    TheBattleMenu->DrawBattleResult();
}
