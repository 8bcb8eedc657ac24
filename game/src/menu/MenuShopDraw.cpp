// The shop's lists on screen: the goods with their prices, the description
// of the one under the cursor and its comparison for its wearer; the items
// for sale with held counts and sell prices, the page text and arrows, and
// the description of the item under the cursor.
#include <string>

#include "core/DrawColours.h"
#include "core/MoneyUnit.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "media/ShopWindows.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuEquipListCategory.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {
constexpr float kNumberColumn = 12.0f + 176.0f;
constexpr float kSellPriceShift = 12.0f + 46.0f; // from the count column
constexpr float kSellUnitShift = 60.0f;          // from the prices
constexpr int kNameMost = 9;

struct ShopLook {
    int colourSet;
    std::uint32_t text;
};

ShopLook LookOf(bool active)
{
    return active ? ShopLook{0, OPAQUE_WHITE} : ShopLook{1, MENU_TEXT_GREY};
}

float RowY(float top, int row)
{
    return top + WINDOW_ROW_PITCH * static_cast<float>(row);
}

} // namespace

// Draws the goods window in the active or inactive look, then the description and comparison of
// the entry under the cursor. A failed text draw in the rows ends the call before the description
// window is drawn, so later windows never cover a half-drawn list.
void CMapMenu::DrawEventShopWindow(bool active)
{
    const ShopLook look = LookOf(active);
    TheFixedWindowSet->DrawFixedWindow(SHOP_LIST_WINDOW, look.colourSet);
    const auto& rect = TheFixedWindowSet->windowRects[SHOP_LIST_WINDOW];
    // 2.-4.
    if (!DrawShopGoodsRows(rect.left + WINDOW_TEXT_INSET, rect.top + WINDOW_TEXT_INSET, MENU_DEPTH_LIST, look.text))
        return;
    // Nothing is described or compared past the goods.
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    // mainList.position counts entries across all pages, not rows on this page, so it is checked
    // against the whole goods count.
    const int at = mainList.position;
    if (at < 0 || at >= TheEvent->ShopRowCount())
        return;
    const CEvent::ShopGoods goods = TheEvent->ShopRow(at);
    // Items get the item text; a category below the armour range is a weapon, indexed from the
    // first weapon category; any other category is armour, passed as category minus one.
    if (goods.category == ITEM_CATEGORY_ITEM)
        DrawItemDescription(goods.id);
    else if (goods.category < ITEM_CATEGORY_ARMOR)
        DrawWeaponDescription(goods.category - ITEM_CATEGORY_WEAPON, goods.id);
    else
        DrawArmorDescription(goods.category - 1, goods.id);
    // Called for every category; for one whose wear kind is not weapon, armour or accessory it
    // draws nothing.
    DrawShopGoodsDetail(goods.category, goods.id);
}

// Returns false at the first failed draw so the caller stops. Entry index is page times
// MENU_PAGE_ROWS plus row, while priceTexts is indexed by the row on the page. The unit sits
// priceWidth digits past the price column; with priceWidth 4 it starts four digit widths right of
// priceX.
bool CMapMenu::DrawShopGoodsRows(float x, float y, float z, std::uint32_t colour)
{
    const float priceX = x + kNumberColumn;
    const float unitX = priceX + TEXT_DIGIT_WIDTH * static_cast<float>(priceWidth);
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const int at = mainList.page * MENU_PAGE_ROWS + row;
        // Stops the last page at the final entry when it has fewer rows than rowsOnPage.
        if (at >= TheEvent->ShopRowCount())
            break;
        const CEvent::ShopGoods goods = TheEvent->ShopRow(at);
        const std::u16string name = EventItemName(goods.category, goods.id);
        const float rowY = RowY(y, row);
        if (!DrawMenuText(x, rowY, z, colour, name.c_str(), static_cast<int>(name.size()), __LINE__) ||
            !DrawMenuNumber(priceX, rowY, z, colour, priceTexts[row], priceWidth, __LINE__) ||
            !DrawMenuText(unitX, rowY, z, colour, MONEY_UNIT, MenuTextLength(MONEY_UNIT), __LINE__))
            return false;
    }
    return true;
}

// Weapon and armour are compared for the wearer the list names; an accessory is compared for the
// member of shopTab, and its tab icon is drawn first.
void CMapMenu::DrawShopGoodsDetail(int category, int id)
{
    const ListWear wear = WearOfList(category);
    if (wear.kind == EQUIP_WEAPON) {
        TheFixedWindowSet->DrawFixedWindow(SHOP_WEAPON_DETAIL_WINDOW, 0);
        DrawWeaponComparison(SHOP_WEAPON_DETAIL_WINDOW, wear.member, id, false);
    } else if (wear.kind == EQUIP_ARMOR) {
        TheFixedWindowSet->DrawFixedWindow(SHOP_ARMOR_DETAIL_WINDOW, 0);
        DrawArmorComparison(SHOP_ARMOR_DETAIL_WINDOW, wear.member, EQUIP_ARMOR, id);
    } else if (wear.kind == EQUIP_ACCESSORY) {
        DrawShopTabIcon();
        TheFixedWindowSet->DrawFixedWindow(SHOP_ACCESSORY_DETAIL_WINDOW, 0);
        DrawArmorComparison(SHOP_ACCESSORY_DETAIL_WINDOW, shopTab, EQUIP_ACCESSORY, id);
    }
}

// Draws the sell list, its page text and arrows, then the description of the item at the cursor.
// Page text and arrows appear only with more than one page, and arrows only while the list is
// active.
void CMapMenu::DrawEventItemListWindow(bool active)
{
    const ShopLook look = LookOf(active);
    // The last page uses the window sized to its own rows, any other page the full-page window.
    // With pageCount 3, page 2 is last; with one page, page 0 is last.
    const bool lastPage = mainList.page + 1 >= mainList.pageCount;
    const int window = lastPage ? SHOP_LIST_WINDOW : SHOP_FULL_LIST_WINDOW;
    TheFixedWindowSet->DrawFixedWindow(window, look.colourSet);
    // 2.-5.
    if (!DrawShopSellRows(window, MENU_DEPTH_LIST, look.text))
        return;
    if (mainList.pageCount > 1) {
        // Origin 0 belongs to the last-page window and origin 1 to the full-page window, matching
        // the window chosen above.
        const MenuTextOrigin& origin = shopPageOrigins[lastPage ? 0 : 1];
        if (!DrawMenuNumber(origin.x, origin.y, MENU_DEPTH_LIST, look.text, pageLines[0].text, pageLines[0].length,
                            __LINE__))
            return;
        if (active)
            DrawPageArrows(window, MENU_DEPTH_LIST, mainList);
    }
    // Past the list the frame stays empty.
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    const int at = mainList.position;
    if (at >= 0 && at < TheGameData->categoryListCount[ITEM_CATEGORY_ITEM])
        DrawItemDescription(TheGameData->categoryList[ITEM_CATEGORY_ITEM][at]);
}

// Draws in three passes: names row by row, the whole count column in one call, then each row's
// price and money unit. Returns false at the first failed draw.
bool CMapMenu::DrawShopSellRows(int window, float z, std::uint32_t colour)
{
    const auto& rect = TheFixedWindowSet->windowRects[window];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        std::uint32_t length = 0;
        const unsigned char* def = GetListedItemDef(mainList.page * MENU_PAGE_ROWS + row, length);
        char16_t name[kNameMost + 1] = {};
        int shown = 0;
        // Each name character is two definition bytes, low byte first. A null definition or zero
        // length leaves the row blank; a name of 12 characters shows only its first 9.
        for (; def != nullptr && shown < static_cast<int>(length) && shown < kNameMost; ++shown)
            name[shown] = static_cast<char16_t>(def[2 * shown] | def[2 * shown + 1] << 8);
        if (shown > 0 && !DrawMenuText(x, RowY(y, row), z, colour, name, shown, __LINE__))
            return false;
    }
    const float countX = x + kNumberColumn;
    if (countTextLength > 0 &&
        !DrawMenuNumber(countX, y, z, colour, countText, countTextLength, __LINE__, WINDOW_ROW_PITCH))
        return false;
    const float priceX = countX + kSellPriceShift;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const float rowY = RowY(y, row);
        // Every sell price is drawn MENU_SELL_PRICE_DIGITS wide, so the unit column stays at one
        // fixed offset.
        if (!DrawMenuNumber(priceX, rowY, z, colour, priceTexts[row], MENU_SELL_PRICE_DIGITS, __LINE__) ||
            !DrawMenuText(priceX + kSellUnitShift, rowY, z, colour, MONEY_UNIT, MenuTextLength(MONEY_UNIT), __LINE__))
            return false;
    }
    return true;
}
