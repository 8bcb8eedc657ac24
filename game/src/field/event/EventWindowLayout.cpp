// Where the shop's fixed windows 54-63 stand, set once at start-up from the
// message window and the field menu's command column.
#include "core/Parts.h"
#include "field/event/Event.h"
#include "media/FixedWindowSet.h"
#include "media/ShopWindows.h"
#include "media/WindowLayout.h"
#include "menu/MenuServices.h"

namespace {

} // namespace

void CEvent::LayoutEventWindows()
{
    if (TheFixedWindowSet == nullptr)
        return;
    auto& rects = TheFixedWindowSet->windowRects;
    const auto& message = rects[kMessageWindow];
    const auto& column = rects[MENU_TOP_WINDOW];
    const float halfColumn = static_cast<float>(static_cast<int>((column.right - column.left) / 2.0f));
    auto place = [&rects](int window, float left, float top, float width, float height) {
        rects[window] = {left, top, left + width, top + height};
    };
    place(SHOP_MENU_WINDOW, 30.0f, 20.0f, 108.0f, 96.0f); // the top menu
    place(SHOP_LIST_WINDOW, rects[SHOP_MENU_WINDOW].left + halfColumn, 20.0f, 338.0f,
          310.0f);                                          // the goods and sell lists
    rects[SHOP_FULL_LIST_WINDOW] = rects[SHOP_LIST_WINDOW]; // drawn by the list windows
    place(SHOP_WEAPON_DETAIL_WINDOW, rects[SHOP_LIST_WINDOW].right + SHOP_WINDOW_GAP, rects[SHOP_LIST_WINDOW].top,
          218.0f, 96.0f); // the selected row's detail
    place(SHOP_ARMOR_DETAIL_WINDOW, rects[SHOP_LIST_WINDOW].right + SHOP_WINDOW_GAP, rects[SHOP_LIST_WINDOW].top,
          218.0f, 226.0f);
    place(SHOP_TAB_WINDOW, rects[SHOP_LIST_WINDOW].right + SHOP_WINDOW_GAP, rects[SHOP_LIST_WINDOW].top, 44.0f, 44.0f);
    place(SHOP_ACCESSORY_DETAIL_WINDOW, rects[SHOP_TAB_WINDOW].right - 2.0f, rects[SHOP_LIST_WINDOW].top, 218.0f,
          236.0f);
    place(SHOP_QUANTITY_WINDOW, rects[SHOP_LIST_WINDOW].left + halfColumn, rects[SHOP_LIST_WINDOW].top, 66.0f,
          44.0f); // the quantity
    // Money (or the total) and the held count sit just above the message window's right end.
    rects[SHOP_MONEY_WINDOW] = {message.right - 128.0f, message.top - SHOP_WINDOW_GAP - 44.0f, message.right,
                                message.top - SHOP_WINDOW_GAP};
    rects[SHOP_HELD_WINDOW] = {rects[SHOP_MONEY_WINDOW].left - SHOP_WINDOW_GAP - 182.0f,
                               message.top - SHOP_WINDOW_GAP - 44.0f, rects[SHOP_MONEY_WINDOW].left - SHOP_WINDOW_GAP,
                               message.top - SHOP_WINDOW_GAP};
    for (int window = FIRST_SHOP_WINDOW; window <= LAST_SHOP_WINDOW; ++window)
        TheFixedWindowSet->SetFixedWindowRect(window);
    shopMenuTextX = rects[SHOP_MENU_WINDOW].left + WINDOW_TEXT_INSET;
    shopMenuTextY = rects[SHOP_MENU_WINDOW].top + WINDOW_TEXT_INSET;
    heldTextX = rects[SHOP_HELD_WINDOW].left + WINDOW_TEXT_INSET;
    heldTextY = rects[SHOP_HELD_WINDOW].top + WINDOW_TEXT_INSET;
    if (TheMapMenu != nullptr)
        TheMapMenu->PlaceDescriptionTextOrigin();
}
