// The record page on screen: the record menu, dimmed behind the slot list
// and the questions, and the three two-row question windows.
#include "core/DrawColours.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "record/Pipkorn.h"

namespace {
constexpr float kSlotConfirmDepth = 0.293f;
constexpr float kQuestionDepth = 0.295f;

constexpr char16_t kSave[] = u"セーブ";
constexpr char16_t kLoad[] = u"ロード";
// Three rows drawn as one text, each line one row pitch below the last.
constexpr char16_t kMiddleRows[] = u"ロード\nタイトルに戻る\nゲーム終了";
constexpr char16_t kReturn[] = u"元に戻す";
constexpr char16_t kCancelRow[] = u"やめる";
constexpr char16_t kTitleQuestion[] = u"戻る\nやめる";
constexpr char16_t kQuitQuestion[] = u"終了する\n終了しない";

// One two-line text whose lines the text object spaces by its own line height.
void DrawQuestion(int window, const char16_t* text, int line)
{
    // The window is drawn at its own depth and the text at the fixed question depth.
    TheFixedWindowSet->DrawFixedWindowAtDepth(window, 0, WindowDepth(window));
    const auto& rect = TheFixedWindowSet->windowRects[window];
    DrawMenuText(rect.left + WINDOW_TEXT_INSET, rect.top + WINDOW_TEXT_INSET, kQuestionDepth, OPAQUE_WHITE, text,
                 MenuTextLength(text), line);
}

} // namespace

// The record menu uses the first of two depths and window style 0 while it has the focus, and the
// second depth with style 1 while dimmed behind later windows.
void CMapMenu::DrawRecordMenu(bool active)
{
    const float depth = active ? MENU_FIRST_WINDOW_DEPTHS[0] : MENU_FIRST_WINDOW_DEPTHS[1];
    TheFixedWindowSet->DrawFixedWindowAtDepth(MENU_RECORD_WINDOW, active ? 0 : 1, depth);
    const auto& rect = TheFixedWindowSet->windowRects[MENU_RECORD_WINDOW];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    const float z = depth - MENU_TEXT_NEARER;
    // Save is coloured as allowed only when the map's header permits saving, and the return row
    // only while a move is pending.
    const bool saving = TheMap->Header().AllowsSaving();
    const bool returning = TheGameData->pendingMove != 0;
    // Save takes row 0, the three middle rows 1-3 and the return row 4; a failed draw skips the
    // rows after it.
    DrawMenuText(x, y, z, MenuChoiceColour(active, saving), kSave, MenuTextLength(kSave), __LINE__) &&
        DrawMenuText(x, y + WINDOW_ROW_PITCH, z, MenuChoiceColour(active, true), kMiddleRows,
                     MenuTextLength(kMiddleRows), __LINE__, WINDOW_ROW_PITCH) &&
        DrawMenuText(x, y + 4.0f * WINDOW_ROW_PITCH, z, MenuChoiceColour(active, returning), kReturn,
                     MenuTextLength(kReturn), __LINE__);
}

void CMapMenu::DrawSlotConfirmWindow()
{
    TheFixedWindowSet->DrawFixedWindowAtDepth(MENU_SLOT_CONFIRM_WINDOW, 0, WindowDepth(MENU_SLOT_CONFIRM_WINDOW));
    const auto& rect = TheFixedWindowSet->windowRects[MENU_SLOT_CONFIRM_WINDOW];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    // Row 0 of the record menu asks to save, any other row to load.
    const char16_t* action = recordRow == 0 ? kSave : kLoad;
    if (DrawMenuText(x, y, kSlotConfirmDepth, OPAQUE_WHITE, action, MenuTextLength(action), __LINE__))
        DrawMenuText(x, y + WINDOW_ROW_PITCH, kSlotConfirmDepth, OPAQUE_WHITE, kCancelRow, MenuTextLength(kCancelRow),
                     __LINE__);
}

void CMapMenu::DrawTitleConfirmWindow()
{
    DrawQuestion(MENU_TITLE_CONFIRM_WINDOW, kTitleQuestion, __LINE__);
}

void CMapMenu::DrawQuitConfirmWindow()
{
    DrawQuestion(MENU_QUIT_CONFIRM_WINDOW, kQuitQuestion, __LINE__);
}
