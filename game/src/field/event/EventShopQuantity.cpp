// The quantity window of a purchase or sale: where it stands beside the
// chosen row, the two-digit entry with its digit cursor, and the total and
// held count it keeps current.
#include <algorithm>

#include "core/Parts.h"
#include "core/TextArguments.h"
#include "core/ZephGlobals.h"
#include "field/event/Event.h"
#include "media/FixedWindowRect.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "media/ShopWindows.h"
#include "media/WindowLayout.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// Button index that jumps the quantity straight to ShopMaxQuantity.
constexpr int kMaxButton = 2;
// 2 × 2 border, 16 margin, the sign (22) and two digits (24); 2 × 2, 16 and a row of 24.
constexpr float kQuantityWidth = 66.0f;
constexpr float kQuantityHeight = 44.0f;
constexpr float kSignAdvance = 22.0f;
// Digit column 0 steps the quantity by 10 and column 1 by 1.
constexpr int kTensStep = 10;

} // namespace

// relayout moves the window beside the selected row; false only refreshes the quantity text, the
// total and, when buying, the held count.
void CEvent::LayoutQuantityWindow(int state, bool relayout)
{
    const CMapMenu& menu = *TheMapMenu;
    if (relayout) {
        const CFixedWindowSet::Rect& list = FixedWindowRect(SHOP_LIST_WINDOW);
        const CFixedWindowSet::Rect& column = FixedWindowRect(MENU_TOP_WINDOW);
        CFixedWindowSet::Rect& window = FixedWindowRect(SHOP_QUANTITY_WINDOW);
        // Left edge = list left plus half the command column width, truncated to a whole number; a
        // column 109 wide adds 54.
        window.left = list.left + static_cast<float>(static_cast<int>((column.right - column.left) / 2.0f));
        // Top follows the cursor's row on the current page; were kShopRowsPerPage 8, position 10
        // on page 1 would sit two row pitches below the list top.
        window.top = list.top + WINDOW_ROW_PITCH *
                                    static_cast<float>(menu.mainList.position - kShopRowsPerPage * menu.mainList.page);
        window.right = window.left + kQuantityWidth;
        window.bottom = window.top + kQuantityHeight;
        // The rect is edited in place, then handed to SetFixedWindowRect.
        TheFixedWindowSet->SetFixedWindowRect(SHOP_QUANTITY_WINDOW);
    }
    FormatNumberText(quantityText, ShopQuantity, 2, false, true);
    const std::int64_t money = TheCharacter->money;
    if (state == SHOP_BUY_QUANTITY) {
        const int row = SelectedShopRow();
        const int price = row >= 0 ? ShopRow(row).price : 0;
        // Buy total = money − quantity × price in 64 bits; money 500 with quantity 3 at 300 gives
        // −400, which SetShopTotal shows as 0.
        SetShopTotal(money - static_cast<std::int64_t>(ShopQuantity) * price);
        GetShopStock(true);
    } else {
        // Sell total = money + quantity × the listed item's price.
        SetShopTotal(money + static_cast<std::int64_t>(ShopQuantity) * menu.GetListedItemPrice(menu.mainList.position));
    }
}

// Returns true when the quantity changed or the max button was pushed; digit cursor moves and idle
// frames return false.
bool CEvent::UpdateQuantityInput()
{
    CMapMenu& menu = *TheMapMenu;
    // Checked before any direction, so the max button wins over a direction pushed in the same
    // frame. It returns true even when the quantity is already at the maximum.
    if (ZephKeyInput->IsButtonPush(kMaxButton)) {
        menu.ResetKeyRepeat();
        menu.ResetMenuCursorAnimation();
        if (ShopQuantity < ShopMaxQuantity) {
            PlaySoundEffect(SE_QUANTITY);
            ShopQuantity = ShopMaxQuantity;
            LayoutQuantityWindow(ShopState, false);
        }
        return true;
    }
    const int pushed = ZephKeyInput->GetDirectionPush();
    // Fresh pushes come before repeats, in the order right, left, up, down; one input is handled
    // per frame.
    if (pushed & MENU_PUSH_RIGHT) {
        menu.StartKeyRepeat(MENU_RIGHT);
        MoveDigitCursor(true);
        return false;
    }
    if (pushed & MENU_PUSH_LEFT) {
        menu.StartKeyRepeat(MENU_LEFT);
        MoveDigitCursor(false);
        return false;
    }
    if (pushed & MENU_PUSH_UP)
        return StepQuantity(true, true);
    if (pushed & MENU_PUSH_DOWN)
        return StepQuantity(false, true);
    // A held direction repeats from the field menu's counters.
    if (menu.repeatCounters[MENU_RIGHT] == MENU_REPEAT_POINT) {
        MoveDigitCursor(true);
        return false;
    }
    if (menu.repeatCounters[MENU_LEFT] == MENU_REPEAT_POINT) {
        MoveDigitCursor(false);
        return false;
    }
    if (menu.repeatCounters[MENU_UP] == MENU_REPEAT_POINT)
        return StepQuantity(true, false);
    if (menu.repeatCounters[MENU_DOWN] == MENU_REPEAT_POINT)
        return StepQuantity(false, false);
    return false;
}

// At a limit nothing changes, the repeat stops and false is returned. Example: maximum 25, tens
// column, quantity 20: up gives 30, clamped to 25, and the repeat stops.
bool CEvent::StepQuantity(bool up, bool freshPress)
{
    CMapMenu& menu = *TheMapMenu;
    const int step = ShopDigitColumn == 0 ? kTensStep : 1;
    int quantity = ShopQuantity;
    if (up) {
        if (quantity >= ShopMaxQuantity) {
            menu.ResetKeyRepeat();
            return false;
        }
        PlaySoundEffect(SE_QUANTITY);
        // Only a fresh press starts the repeat; repeated steps leave the counters running.
        if (freshPress)
            menu.StartKeyRepeat(MENU_UP);
        quantity += step;
        if (quantity > ShopMaxQuantity) {
            quantity = ShopMaxQuantity;
            menu.ResetKeyRepeat();
        }
    } else {
        if (quantity <= 0) {
            menu.ResetKeyRepeat();
            return false;
        }
        PlaySoundEffect(SE_QUANTITY);
        if (freshPress)
            menu.StartKeyRepeat(MENU_DOWN);
        quantity -= step;
        if (quantity < 0) {
            quantity = 0;
            menu.ResetKeyRepeat();
        }
    }
    ShopQuantity = static_cast<std::int8_t>(quantity);
    LayoutQuantityWindow(ShopState, false);
    return true;
}

void CEvent::MoveDigitCursor(bool right)
{
    PlaySoundEffect(SE_CURSOR);
    // Two columns: a step either way wraps round to the other one.
    const int step = right ? 1 : -1;
    // Adding 2 keeps the sum non-negative before %, so column 0 moving left gives (0 − 1 + 2) % 2
    // = 1.
    ShopDigitColumn = static_cast<std::int8_t>((ShopDigitColumn + step + 2) % 2);
    // Only x moves; y stays where PlaceDigitCursorY put it.
    PlaceDigitCursorX(FixedWindowRect(SHOP_QUANTITY_WINDOW).left, ShopDigitColumn);
}

void CEvent::PlaceDigitCursorX(float windowLeft, int column)
{
    // Centres the cursor over a digit: border, margin and the sign's advance, then column ×
    // TEXT_DIGIT_WIDTH, then half of what the digit width exceeds the sprite by.
    digitCursorX = windowLeft + WINDOW_BORDER + WINDOW_MARGIN + kSignAdvance +
                   TEXT_DIGIT_WIDTH * static_cast<float>(column) + (TEXT_DIGIT_WIDTH - kSpriteSize) / 2.0f;
}

void CEvent::PlaceDigitCursorY(float windowTop)
{
    // Puts the cursor above the text row, its sprite height plus WINDOW_CURSOR_GAP over the
    // window's inner top.
    digitCursorY = windowTop + WINDOW_BORDER + WINDOW_MARGIN - (kSpriteSize + WINDOW_CURSOR_GAP);
}
