// Cursor placement, cursor swing, key auto-repeat and one-column cursor
// movement, shared by the field menu, the battle menu, the event windows and
// the title.
#include "core/CursorBob.h"
#include "core/Parts.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MenuKeys.h"
#include "menu/MenuServices.h"

namespace {
constexpr float kRowHeight = 22.0f;

} // namespace

void CMapMenu::PlaceMenuCursorX(float windowLeft)
{
    // The text starts at the border plus margin; the cursor sprite stands one sprite width plus a
    // gap to the left of it.
    cursorX = windowLeft + WINDOW_BORDER + WINDOW_MARGIN - (CEvent::kSpriteSize + WINDOW_CURSOR_GAP);
}

void CMapMenu::PlaceMenuCursorXOffset(float windowLeft, float offset)
{
    PlaceMenuCursorX(windowLeft);
    cursorX += offset;
}

void CMapMenu::PlaceMenuCursorRow(float windowTop, int row)
{
    // Each row adds one WINDOW_ROW_PITCH, and the sprite is centred in a kRowHeight-high row by
    // half the leftover height.
    cursorY = windowTop + WINDOW_BORDER + WINDOW_MARGIN + static_cast<float>(row) * WINDOW_ROW_PITCH +
              (kRowHeight - CEvent::kSpriteSize) / 2.0f;
}

void CMapMenu::AnimateMenuCursor()
{
    // The swing is kept apart from cursorX and only added when the cursor is drawn, so the placed
    // position never drifts.
    StepCursorBob(swingCounter, cursorSwing);
}

void CMapMenu::ResetMenuCursorAnimation()
{
    swingCounter = 0;
    cursorSwing = 0.0f;
}

void CMapMenu::DrawMenuCursor()
{
    TheEvent->DrawEventSprite(CEvent::kCursorSprite, cursorX + cursorSwing, cursorY);
}

void CMapMenu::StartKeyRepeat(int direction)
{
    // Clearing all four first keeps at most one direction held; an out-of-range direction leaves
    // none held.
    ResetKeyRepeat();
    if (direction >= 0 && direction < 4)
        repeatHeld[direction] = 1;
}

void CMapMenu::UpdateKeyRepeat()
{
    // At most one flag is set; the order only matters if that ever breaks.
    const int order[4] = {MENU_DOWN, MENU_UP, MENU_RIGHT, MENU_LEFT};
    for (int direction : order) {
        if (!repeatHeld[direction])
            continue;
        bool held = false;
        switch (direction) {
        case MENU_DOWN:
            held = ZephKeyInput->IsDownHold();
            break;
        case MENU_UP:
            held = ZephKeyInput->IsUpHold();
            break;
        case MENU_RIGHT:
            held = ZephKeyInput->IsRightHold();
            break;
        default:
            held = ZephKeyInput->IsLeftHold();
            break;
        }
        if (held) {
            // The counter reaches MENU_REPEAT_POINT once after the first delay, then wraps back to
            // it every MENU_REPEAT_WRAP − MENU_REPEAT_POINT frames, which is when
            // MoveMenuCursorByKeys repeats a step.
            if (++repeatCounters[direction] == MENU_REPEAT_WRAP)
                repeatCounters[direction] = MENU_REPEAT_POINT;
        } else {
            // Letting go clears both the counter and the flag, so the next press starts the full
            // delay again.
            repeatCounters[direction] = 0;
            repeatHeld[direction] = 0;
        }
        // Only the first held flag is handled each frame.
        return;
    }
}

void CMapMenu::ResetKeyRepeat()
{
    for (int direction = 0; direction < 4; ++direction) {
        repeatCounters[direction] = 0;
        repeatHeld[direction] = 0;
    }
}

int CMapMenu::StepMenuCursor(int current, int step, int rowCount, float windowTop)
{
    int next = current + step;
    // The cursor wraps: with 3 rows, stepping up from row 0 gives row 2, and stepping down from
    // row 2 gives row 0.
    if (next < 0)
        next = rowCount - 1;
    else if (next >= rowCount)
        next = 0;
    // A step of 0 makes no sound and no move, for example right pressed on the last row.
    if (next != current) {
        PlaySoundEffect(SE_CURSOR);
        PlaceMenuCursorRow(windowTop, next);
    }
    return next;
}

bool CMapMenu::MoveMenuCursorByKeys(std::int8_t& cursor, int rowCount)
{
    const int pushed = ZephKeyInput->GetDirectionPush();
    int step = 0;
    if (pushed & MENU_PUSH_DOWN) {
        StartKeyRepeat(MENU_DOWN);
        step = 1;
    } else if (pushed & MENU_PUSH_UP) {
        StartKeyRepeat(MENU_UP);
        step = -1;
    } else if (pushed & MENU_PUSH_RIGHT) {
        ResetKeyRepeat();
        // Right jumps to the last row and left to the first; they reset repeat because only up and
        // down repeat.
        step = rowCount - 1 - cursor;
    } else if (pushed & MENU_PUSH_LEFT) {
        ResetKeyRepeat();
        step = -cursor;
    } else if (repeatCounters[MENU_DOWN] == MENU_REPEAT_POINT) {
        step = 1;
    } else if (repeatCounters[MENU_UP] == MENU_REPEAT_POINT) {
        step = -1;
    } else {
        return false;
    }
    const float top = TheFixedWindowSet->windowRects[cursorWindow].top;
    cursor = static_cast<std::int8_t>(StepMenuCursor(cursor, step, rowCount, top));
    return true;
}
