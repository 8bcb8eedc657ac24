// Drawing the choice window: its frame, the rows, the cursor and the message
// kept under it (the shop keeps its message the same way).
#include "core/DrawColours.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/TextArguments.h"
#include "core/ZephGlobals.h"
#include "field/event/Event.h"
#include "media/FixedWindowSet.h"
#include "media/WindowLayout.h"

void CEvent::DrawChoice()
{
    CFixedWindowSet::DrawFixedWindowQuad(choiceFrame, 0);
    if (ZephTextTexture == nullptr)
        return;
    const float origin[3] = {choiceTextX, choiceTextY, BOTTOM_TEXT_DEPTH};
    if (!ZephTextTexture->DrawString(origin, OPAQUE_WHITE, ChoiceText, Args[kChoiceTextLength], WINDOW_ROW_PITCH,
                                     static_cast<float>(Args[kChoiceTextWidth]), TEXT_WHOLE, 0)) {
        REPORT_ERROR(SOURCE_EVENT, LINE_EVENT_CHOICE_DRAW, ERROR_TEXTURE_LOAD);
        return;
    }
    if (Args[kChoiceCursor] >= 0)
        DrawEventSprite(kCursorSprite, choiceTextX - kSpriteSize - WINDOW_CURSOR_GAP + choiceBob, choiceCursorY);
    DrawKeptMessage(kKeptColour, kKeptLength, LINE_EVENT_KEPT_UNDER_CHOICE);
}

bool CEvent::DrawKeptMessage(int colourArg, int lengthArg, int line)
{
    // A choice or shop after any other command keeps a blank message window.
    if (Args[lengthArg] <= 0 || ZephTextTexture == nullptr)
        return true;
    if (TheFixedWindowSet != nullptr)
        TheFixedWindowSet->DrawFixedWindow(kMessageWindow, 0);
    const std::uint32_t colour = Args[colourArg] == -1 ? OPAQUE_WHITE : static_cast<std::uint32_t>(Args[colourArg]);
    if (ZephTextTexture->DrawString(BOTTOM_TEXT_POSITION, colour, MessageText, Args[lengthArg],
                                    BOTTOM_TEXT_LINE_ADVANCE, BOTTOM_TEXT_WIDTH, TEXT_WHOLE, 0))
        return true;
    REPORT_ERROR(SOURCE_EVENT, line, ERROR_TEXTURE_LOAD);
    return false;
}
