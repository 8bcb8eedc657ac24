// The choice window of the choice and floor-list commands: where it stands,
// the cursor that starts on no row, and branching by the chosen row.
#include <algorithm>

#include "core/CursorBob.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/WindowButtons.h"
#include "core/ZephGlobals.h"
#include "field/event/Event.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "media/WindowLayout.h"
#include "menu/MenuServices.h"

namespace {

// The window stands on the message window.
constexpr float kChoiceLeft = 46.0f;
// The bottom edge is fixed. The top rises from 318 by one row pitch per row, so more rows grow the
// window upward.
constexpr float kChoiceBottom = 336.0f;
constexpr float kChoiceTopForNoRows = 318.0f;
constexpr float kRightMargin = 66.0f;

} // namespace

// Fills the two slots DrawKeptMessage reads: a colour, where -1 draws white, and a length. A plain
// message keeps white, and a message with an argument keeps textColour.
void CEvent::KeepMessageForWindow(int colourArg, int lengthArg)
{
    // Right after a message the window keeps it; otherwise it shows a blank line.
    if (PrevOpcode == OP_MESSAGE || PrevOpcode == OP_MESSAGE_ARG) {
        Args[colourArg] = PrevOpcode == OP_MESSAGE_ARG ? static_cast<std::int32_t>(textColour) : -1;
    } else {
        Args[colourArg] = -1;
        // After any other command the message becomes a single space, so the kept window shows
        // blank instead of stale text.
        MessageText[0] = u' ';
        MessageText[1] = 0;
        expandedLength = 1;
    }
    Args[lengthArg] = expandedLength;
}

bool CEvent::StartChoice()
{
    if (Opcode == OP_CHOICE) {
        Args[kChoiceConfirmSound] = 1;
        Args[kChoiceCancelAllowed] = 0;
        Args[kChoiceCancelLabel] = 0;
        // Script text is read as byte pairs, low byte first. It is cut to kMessageUnits - 1 units
        // so the terminator at ChoiceText[units] still fits.
        const int units = std::min(messageTextUnits, kMessageUnits - 1);
        for (int i = 0; i < units; ++i)
            ChoiceText[i] = static_cast<char16_t>(MessageTextPos[2 * i] | MessageTextPos[2 * i + 1] << 8);
        ChoiceText[units] = 0;
        Args[kChoiceTextLength] = units;
    } else {
        FloorWarpChoices(Args[0]);
    }
    if (TheMapMenu != nullptr)
        TheMapMenu->ResetKeyRepeat();
    // The cursor starts on no row. The marker stays off (-1) until a confirm is refused.
    Args[kChoiceMarker] = -1;
    Args[kChoiceCursor] = -1;
    choiceBob = 0.0f;
    KeepMessageForWindow(kKeptColour, kKeptLength);
    int width = 0;
    if (ZephTextTexture != nullptr) {
        width = ZephTextTexture->GetStringWidth(ChoiceText, Args[kChoiceTextLength]);
        // A width of -1 is a measuring failure, reported and then thrown out of StartChoice.
        // Without a text texture the width stays 0 and the window keeps only its margins.
        if (width == -1) {
            REPORT_ERROR(SOURCE_EVENT, LINE_EVENT_CHOICE_MEASURE, ERROR_TEXTURE_LOAD);
            throw 0;
        }
    }
    Args[kChoiceTextWidth] = width;
    LayoutChoiceWindow(Args[kChoiceRows], width);
    return true;
}

void CEvent::LayoutChoiceWindow(int rows, int textWidth)
{
    // Three rows give a top of 318 - 3 * WINDOW_ROW_PITCH. The frame's horizontal extent is the
    // text width plus 66.
    const float top = kChoiceTopForNoRows - WINDOW_ROW_PITCH * static_cast<float>(rows);
    CFixedWindowSet::BuildWindowFrame(choiceFrame, kChoiceLeft, top, static_cast<float>(textWidth) + kRightMargin,
                                      kChoiceBottom, WINDOW_BORDER);
    choiceTextX = kChoiceLeft + WINDOW_TEXT_INSET;
    choiceTextY = top + WINDOW_TEXT_INSET;
}

void CEvent::MoveChoiceCursor(int direction)
{
    const int rows = Args[kChoiceRows];
    int& row = Args[kChoiceCursor];
    // From no row only up or down selects: down lands on the first row and up on the last. Any
    // other direction leaves the cursor off.
    if (row < 0) {
        if (direction != MENU_DOWN && direction != MENU_UP)
            return;
        ThePlaySE->PlaySoundEffect(SE_CURSOR);
        Args[kChoiceMarker] = -1;
        row = direction == MENU_DOWN ? 0 : rows - 1;
    } else {
        switch (direction) {
        case MENU_LEFT:
        case MENU_RIGHT: {
            const int end = direction == MENU_LEFT ? 0 : rows - 1;
            if (row != end)
                ThePlaySE->PlaySoundEffect(SE_CURSOR);
            row = end;
            break;
        }
        case MENU_UP:
            ThePlaySE->PlaySoundEffect(SE_CURSOR);
            row = row == 0 ? rows - 1 : row - 1;
            break;
        // Down, and any direction not handled above, moves down, wrapping from the last row to the
        // first.
        default:
            ThePlaySE->PlaySoundEffect(SE_CURSOR);
            row = row == rows - 1 ? 0 : row + 1;
            break;
        }
    }
    choiceCursorY = WINDOW_ROW_PITCH * static_cast<float>(row) + choiceTextY + 1.0f;
}

void CEvent::UpdateChoice()
{
    if (TheMapMenu != nullptr)
        TheMapMenu->UpdateKeyRepeat();
    if (ZephKeyInput->IsButtonPush(CONFIRM_BUTTON)) {
        const int row = Args[kChoiceCursor];
        // A confirm with no row selected is refused: the marker turns on, its bob restarts and
        // nothing is chosen.
        if (row < 0) {
            ThePlaySE->PlaySoundEffect(SE_REFUSE);
            choiceBob = 0.0f;
            Args[kChoiceMarker] = 0;
            if (TheMapMenu != nullptr)
                TheMapMenu->ResetKeyRepeat();
            return;
        }
        if (Args[kChoiceConfirmSound] != 0)
            ThePlaySE->PlaySoundEffect(SE_CONFIRM);
        // Row 0 falls through to the next command. Any other row jumps to the label stored in
        // Args[row].
        if (row == 0)
            NextEventCommand(true);
        else
            JumpToEventLabel(Args[row]);
        return;
    }
    if (Args[kChoiceCancelAllowed] != 0 && ZephKeyInput->IsButtonPush(CANCEL_BUTTON)) {
        ThePlaySE->PlaySoundEffect(SE_CANCEL);
        JumpToEventLabel(Args[kChoiceCancelLabel]);
        return;
    }
    const int pushed = ZephKeyInput->GetDirectionPush();
    CMapMenu* menu = TheMapMenu;
    // Up and down start key repeat, while left and right reset it because they jump to an end.
    // With nothing pushed, a held direction moves only on the frame its counter equals
    // MENU_REPEAT_POINT.
    if (pushed & MENU_PUSH_DOWN) {
        if (menu != nullptr)
            menu->StartKeyRepeat(MENU_DOWN);
        MoveChoiceCursor(MENU_DOWN);
    } else if (pushed & MENU_PUSH_UP) {
        if (menu != nullptr)
            menu->StartKeyRepeat(MENU_UP);
        MoveChoiceCursor(MENU_UP);
    } else if (pushed & MENU_PUSH_RIGHT) {
        if (menu != nullptr)
            menu->ResetKeyRepeat();
        MoveChoiceCursor(MENU_RIGHT);
    } else if (pushed & MENU_PUSH_LEFT) {
        if (menu != nullptr)
            menu->ResetKeyRepeat();
        MoveChoiceCursor(MENU_LEFT);
    } else if (menu != nullptr && menu->repeatCounters[MENU_DOWN] == MENU_REPEAT_POINT) {
        MoveChoiceCursor(MENU_DOWN);
    } else if (menu != nullptr && menu->repeatCounters[MENU_UP] == MENU_REPEAT_POINT) {
        MoveChoiceCursor(MENU_UP);
    }
    StepCursorBob(Args[kChoiceMarker], choiceBob);
}
