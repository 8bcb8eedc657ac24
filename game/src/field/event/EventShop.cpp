// The shop command: a top menu (buy, sell, leave), the goods list, the sell
// list and the two quantity windows, one state a frame.
#include <iterator>

#include "core/Parts.h"
#include "core/WindowButtons.h"
#include "core/ZephGlobals.h"
#include "field/event/Event.h"
#include "media/FixedWindowRect.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "media/ShopWindows.h"
#include "menu/MenuServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kShopButtons = 4;
// The rows are buy, sell and leave; any row other than buy or sell leaves.
constexpr int kMenuRows = 3;
constexpr int kBuyRow = 0;
constexpr int kSellRow = 1;
// The sell list's blink counter wraps at this many frames.
constexpr int kListAnimationFrames = 52;

} // namespace

bool CEvent::StartShop()
{
    // A negative first category picks a built-in list; otherwise the script's rows stand.
    if (Args[kShopFirstRow] >= 0)
        Args[kShopRowCount] = Args[0];
    else
        BuildShopGoods(Args[kShopFirstRow]);
    // Runs whichever list supplied the goods.
    DropUnusableGoods();
    FormatNumberText(heldMaxText, kShopMaxQuantity, static_cast<int>(std::size(heldMaxText)), false, false);
    heldShown = -1;
    // Left at 0 so the first menu frame only arms input.
    ShopInputArmed = 0;
    KeepMessageForWindow(kShopKeptColour, kShopKeptLength);
    // Goes through SetShopState, so the menu cursor starts on the buy row.
    SetShopState(SHOP_MENU);
    return true;
}

void CEvent::CmdShop()
{
    // Only the top menu, or an unknown state, ends the shop; then the command steps on.
    if (!UpdateEventShop())
        NextEventCommand(true);
}

bool CEvent::UpdateEventShop()
{
    // Key repeat advances every frame, before any state reads input.
    TheMapMenu->UpdateKeyRepeat();
    switch (ShopState) {
    case SHOP_MENU:
        return UpdateShopMenu();
    case SHOP_BUY_LIST:
        UpdateShopBuyList();
        return true;
    case SHOP_SELL_LIST:
        UpdateShopSellList();
        return true;
    case SHOP_BUY_QUANTITY:
        UpdateShopBuyQuantity();
        return true;
    case SHOP_SELL_QUANTITY:
        UpdateShopSellQuantity();
        return true;
    default:
        return false;
    }
}

bool CEvent::UpdateShopMenu()
{
    CMapMenu& menu = *TheMapMenu;
    // The press that opened the shop is not taken as a choice in it.
    if (ShopInputArmed == 0) {
        ShopInputArmed = 1;
        menu.AnimateMenuCursor();
        return true;
    }
    if (ZephKeyInput->IsButtonPush(CONFIRM_BUTTON)) {
        if (ShopMenuCursor == kBuyRow) {
            PlaySoundEffect(SE_CONFIRM);
            SetShopState(SHOP_BUY_LIST);
        } else if (ShopMenuCursor == kSellRow) {
            // The count comes from the item lists that OpenEventMenu rebuilds each time the top
            // menu opens. With no items, selling is refused and the shop stays on the menu.
            if (TheGameData->categoryListCount[ITEM_CATEGORY_ITEM] == 0) {
                PlaySoundEffect(SE_REFUSE);
                menu.ResetKeyRepeat();
                menu.ResetMenuCursorAnimation();
            } else {
                PlaySoundEffect(SE_CONFIRM);
                SetShopState(SHOP_SELL_LIST);
            }
        } else {
            PlaySoundEffect(SE_CONFIRM);
            return false;
        }
        return true;
    }
    if (ZephKeyInput->IsButtonPush(CANCEL_BUTTON)) {
        PlaySoundEffect(SE_CANCEL);
        return false;
    }
    // The cursor animates only on frames the keys did not move it.
    if (!menu.MoveMenuCursorByKeys(ShopMenuCursor, kMenuRows))
        menu.AnimateMenuCursor();
    return true;
}

void CEvent::UpdateShopBuyList()
{
    CMapMenu& menu = *TheMapMenu;
    // A single mask read serves the confirm, cancel and tab tests alike.
    const int pushed = ZephKeyInput->GetButtonPushMask(kShopButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        // A maximum of 0 refuses the purchase and keeps the list open.
        ShopMaxQuantity = GetMaxBuyQuantity();
        if (ShopMaxQuantity == 0) {
            PlaySoundEffect(SE_REFUSE);
        } else {
            PlaySoundEffect(SE_CONFIRM);
            SetShopState(SHOP_BUY_QUANTITY);
        }
        return;
    }
    if (pushed & MENU_BUTTON_CANCEL) {
        PlaySoundEffect(SE_CANCEL);
        // Returns through OpenEventMenu rather than SetShopState, so the menu cursor keeps its
        // row.
        OpenEventMenu(SHOP_MENU);
        return;
    }
    if (pushed & MENU_BUTTON_SECOND) {
        PlaySoundEffect(SE_LIST_TAB);
        // Holding the modifier changes the direction of the tab cycle. The cursor still moves in
        // the same frame.
        menu.CycleEquipTab(ZephKeyInput->IsButtonHold(MENU_MODIFIER_BUTTON));
    }
    if (!menu.MoveListCursorByKeys(kShopRowsPerPage, menu.mainList))
        menu.AnimateMenuCursor();
}

void CEvent::UpdateShopSellList()
{
    CMapMenu& menu = *TheMapMenu;
    if (ZephKeyInput->IsButtonPush(CONFIRM_BUTTON)) {
        ShopMaxQuantity = GetMaxSellQuantity();
        if (ShopMaxQuantity == 0) {
            PlaySoundEffect(SE_REFUSE);
        } else {
            PlaySoundEffect(SE_CONFIRM);
            SetShopState(SHOP_SELL_QUANTITY);
        }
        return;
    }
    if (ZephKeyInput->IsButtonPush(CANCEL_BUTTON)) {
        PlaySoundEffect(SE_CANCEL);
        OpenEventMenu(SHOP_MENU);
        return;
    }
    if (!menu.MoveListCursorByKeys(kShopRowsPerPage, menu.mainList)) {
        menu.AnimateMenuCursor();
        // The counter counts 0 to 51, then 51 goes back to 0.
        menu.mainList.blinkCounter = (menu.mainList.blinkCounter + 1) % kListAnimationFrames;
    }
}

void CEvent::UpdateShopBuyQuantity()
{
    CMapMenu& menu = *TheMapMenu;
    const int pushed = ZephKeyInput->GetButtonPushMask(kShopButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        BuySelectedGoods();
        // Returns through OpenEventMenu, so the list keeps its page and position after a purchase.
        OpenEventMenu(SHOP_BUY_LIST);
        return;
    }
    if (pushed & MENU_BUTTON_CANCEL) {
        PlaySoundEffect(SE_CANCEL);
        OpenEventMenu(SHOP_BUY_LIST);
        GetShopStock(false);
        return;
    }
    if (pushed & MENU_BUTTON_SECOND) {
        PlaySoundEffect(SE_LIST_TAB);
        menu.CycleEquipTab(ZephKeyInput->IsButtonHold(MENU_MODIFIER_BUTTON));
    }
    if (!UpdateQuantityInput())
        menu.AnimateMenuCursor();
}

void CEvent::UpdateShopSellQuantity()
{
    CMapMenu& menu = *TheMapMenu;
    if (ZephKeyInput->IsButtonPush(CONFIRM_BUTTON)) {
        SellSelectedItem();
        // A sale may shorten the list or reorder it, so the list opens again at
        // its top, page, entry and cursor alike. Rebuilding an empty sell list
        // opens the top menu, so selling the last item returns there.
        SetShopState(SHOP_SELL_LIST);
        return;
    }
    if (ZephKeyInput->IsButtonPush(CANCEL_BUTTON)) {
        PlaySoundEffect(SE_CANCEL);
        // Through OpenEventMenu, so the sell list keeps its page and position.
        OpenEventMenu(SHOP_SELL_LIST);
        return;
    }
    if (!UpdateQuantityInput())
        menu.AnimateMenuCursor();
}

void CEvent::SetShopState(int state)
{
    CMapMenu& menu = *TheMapMenu;
    // Entering a state through here resets its cursor or quantity. OpenEventMenu alone only places
    // the cursor and keeps those values.
    switch (state) {
    case SHOP_MENU:
        ShopMenuCursor = 0;
        menu.cursorWindow = SHOP_MENU_WINDOW;
        OpenEventMenu(state);
        return;
    case SHOP_BUY_LIST:
    case SHOP_SELL_LIST: {
        const int listMode = state == SHOP_BUY_LIST ? MenuShopBuyList : MenuShopSellList;
        menu.mode = listMode;
        menu.cursorWindow = SHOP_LIST_WINDOW;
        // Page and position both restart at 0 before the window opens.
        menu.mainList.position = menu.mainList.page = 0;
        menu.OpenItemListWindow(listMode, true);
        // An empty list has sent the shop back to its menu.
        if (menu.mainList.count <= 0)
            return;
        OpenEventMenu(state);
        menu.SetMenuListPosition(0, true, menu.mainList.position);
        return;
    }
    case SHOP_BUY_QUANTITY:
    case SHOP_SELL_QUANTITY:
        // Quantity and digit column both start at 1 before the window is laid out.
        ShopQuantity = 1;
        ShopDigitColumn = 1;
        LayoutQuantityWindow(state, true);
        OpenEventMenu(state);
        return;
    default:
        return;
    }
}

void CEvent::OpenEventMenu(int state)
{
    CMapMenu& menu = *TheMapMenu;
    ShopState = state;
    // The blink, cursor animation and key repeat restart so that no state inherits them from the
    // previous one.
    menu.mainList.blinkCounter = 0;
    menu.ResetMenuCursorAnimation();
    menu.ResetKeyRepeat();
    switch (state) {
    case SHOP_MENU:
        menu.cursorWindow = SHOP_MENU_WINDOW;
        menu.PlaceMenuCursorX(FixedWindowRect(SHOP_MENU_WINDOW).left);
        menu.PlaceMenuCursorRow(FixedWindowRect(SHOP_MENU_WINDOW).top, ShopMenuCursor);
        // Rebuilt on every return to the menu, which keeps the sell check's item count current
        // after buying or selling.
        TheGameData->RebuildItemLists(ITEM_CATEGORY_ITEM, false);
        return;
    case SHOP_BUY_LIST:
    case SHOP_SELL_LIST:
        menu.mode = state == SHOP_BUY_LIST ? MenuShopBuyList : MenuShopSellList;
        menu.cursorWindow = SHOP_LIST_WINDOW;
        menu.PlaceMenuCursorX(FixedWindowRect(SHOP_LIST_WINDOW).left);
        menu.PlaceMenuCursorRow(FixedWindowRect(SHOP_LIST_WINDOW).top,
                                menu.mainList.position - kShopRowsPerPage * menu.mainList.page);
        return;
    default:
        // Every other state, the two quantity windows included, places the digit cursor by
        // ShopDigitColumn.
        PlaceDigitCursorX(FixedWindowRect(SHOP_QUANTITY_WINDOW).left, ShopDigitColumn);
        PlaceDigitCursorY(FixedWindowRect(SHOP_QUANTITY_WINDOW).top);
        return;
    }
}
