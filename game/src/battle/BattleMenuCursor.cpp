// The battle menu's hand cursor: placed by frame and row, stepped with
// wrap-around, moved by the direction keys and drawn with the field menu's swing.
#include "battle/BattleMenu.h"
#include "core/Parts.h"
#include "core/SceneTrace.h"
#include "core/ZephGlobals.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "media/Texture.h"
#include "menu/MenuServices.h"

namespace {

// The cursor icon stands this far left of its window's text.
constexpr float kCursorLead = 18.0f;
// The hand is drawn as a square of this size, used for both the width and the height of its quad.
constexpr float kCursorIconSize = 16.0f;

// Reads from the shared window set, so the value follows any resize made there; MoveCursor passes
// the current CursorFrame so a new row lines up with that window.
float FrameTop(int frame)
{
    return TheFixedWindowSet->cursorRects[frame].top;
}

// A fresh up or down press steps one row and starts key repeat. Right jumps to the last row and
// left to the first; both reset repeat, so a held up or down stops there. Without a press, a
// repeat counter at MENU_REPEAT_POINT steps again, and down is checked before up. With count 5 and
// row 2, right gives a step of 2, so row 4. True is returned for any handled key, even when the
// row ends up unchanged.
template <typename Cursor> bool MoveCursor(CBattleMenu& menu, Cursor& cursor, int count)
{
    CMapMenu& keys = *TheMapMenu;
    const int pushed = ZephKeyInput->GetDirectionPush();
    // Reading the cursor into an int keeps the step arithmetic signed for both the int8 and the
    // uint8 overloads.
    const int current = cursor;
    int step = 0;
    if (pushed & MENU_PUSH_DOWN) {
        keys.StartKeyRepeat(MENU_DOWN);
        step = 1;
    } else if (pushed & MENU_PUSH_UP) {
        keys.StartKeyRepeat(MENU_UP);
        step = -1;
    } else if (pushed & MENU_PUSH_RIGHT) {
        keys.ResetKeyRepeat();
        step = count - 1 - current;
    } else if (pushed & MENU_PUSH_LEFT) {
        keys.ResetKeyRepeat();
        step = -current;
    } else if (keys.repeatCounters[MENU_DOWN] == MENU_REPEAT_POINT) {
        step = 1;
    } else if (keys.repeatCounters[MENU_UP] == MENU_REPEAT_POINT) {
        step = -1;
    } else {
        return false;
    }
    // The row is cast back to the caller's field width.
    cursor = static_cast<Cursor>(menu.StepBattleMenuCursor(current, step, count, FrameTop(menu.CursorFrame)));
    return true;
}

} // namespace

void CBattleMenu::AlignBattleMenuCursorX(float frameLeft)
{
    // The hand stands kCursorLead left of the frame: a frame at 42 puts it at 24.
    CursorX = frameLeft - kCursorLead;
}

void CBattleMenu::SetBattleMenuCursorX(float frameLeft, float offset)
{
    SceneTrace::Note("SetBattleMenuCursorX", static_cast<int>(offset));
    CursorX = frameLeft - kCursorLead + offset;
}

void CBattleMenu::SetBattleMenuCursorRow(float frameTop, int row)
{
    SceneTrace::Note("SetBattleMenuCursorRow", row);
    // The row is not range-checked; any row maps linearly below frameTop.
    CursorY = static_cast<float>(row) * BATTLE_MENU_ROW_HEIGHT + frameTop;
}

int CBattleMenu::StepBattleMenuCursor(int current, int step, int count, float frameTop)
{
    // An empty window has no row to go to: the cursor stays.
    if (count <= 0)
        return current;
    // Wrapping ignores the size of the overshoot. Any next below 0 goes to the last row and any
    // next at or past count goes to row 0, so up from row 0 of 5 gives row 4.
    int next = current + step;
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    // An unchanged row, such as left on row 0 or any move in a one-row window, plays no sound and
    // leaves CursorY alone.
    if (next == current)
        return next;
    PlaySoundEffect(SE_CURSOR);
    CursorY = static_cast<float>(next) * BATTLE_MENU_ROW_HEIGHT + frameTop;
    return next;
}

bool CBattleMenu::MoveBattleMenuCursor(std::int8_t& cursor, int count)
{
    return MoveCursor(*this, cursor, count);
}

bool CBattleMenu::MoveBattleMenuCursor(std::uint8_t& cursor, int count)
{
    return MoveCursor(*this, cursor, count);
}

void CBattleMenu::DrawBattleMenuCursor()
{
    // Without the menu sheet there is no hand to draw.
    if (MenuTexture == nullptr)
        return;
    // UV, colour and depth are rewritten on every draw because DrawMenuIconAt reuses CursorQuad
    // for other icons.
    for (int i = 0; i < 4; ++i) {
        CursorQuad[i].u = CursorIconU[i];
        CursorQuad[i].v = CursorIconV[i];
        CursorQuad[i].colour = BATTLE_TEXT_WHITE;
        CursorQuad[i].z = BATTLE_MENU_CURSOR_DEPTH;
    }
    SetCachedTexture(GetTextureHandle(*MenuTexture));
    SetCachedFvf(FVF_TEXTURED);
    // The map menu's swing moves the hand sideways; with no map menu the hand stands still.
    const float swing = TheMapMenu != nullptr ? TheMapMenu->cursorSwing : 0.0f;
    const float x0 = CursorX + swing - 0.5f;
    const float y0 = CursorY - 0.5f;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the vertex index picks the right edge and bit 1 the bottom, giving top-left,
        // top-right, bottom-left, bottom-right for the two-triangle strip.
        CursorQuad[i].x = x0 + ((i & 1) != 0 ? kCursorIconSize : 0.0f);
        CursorQuad[i].y = y0 + ((i & 2) != 0 ? kCursorIconSize : 0.0f);
    }
    DrawQuadStrip(CursorQuad, sizeof(TexturedVertex));
}
