// Drawing the shop by its state: the top menu, the lists through the field
// menu, the quantity window, the money or total and the held count.
#include "core/DrawColours.h"
#include "core/MoneyUnit.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/TextArguments.h"
#include "core/ZephGlobals.h"
#include "field/event/Event.h"
#include "media/FixedWindowRect.h"
#include "media/FixedWindowSet.h"
#include "media/ShopWindows.h"
#include "media/WindowLayout.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {
// Draw depths passed as each text's third coordinate: the top menu text, the money and held texts,
// and the quantity text each use their own value.
constexpr float kMenuDepth = 0.299f;
constexpr float kQuantityDepth = 0.295f;
constexpr float kMoneyDepth = 0.297f;
// Fixed horizontal offsets from one text piece to the next: the quantity digits start 22 after the
// sign, and in the held window the count, the slash and the maximum start 78, 24 and 36 after the
// piece before each.
constexpr float kQuantityAdvance = 22.0f;
constexpr float kHeldNumberAdvance = 78.0f;
constexpr float kSlashAdvance = 24.0f;
constexpr float kMaxAdvance = 36.0f;
// Money and total are always drawn as exactly eight characters, and the unit text starts eight
// digit widths to the right of the number's x.
constexpr int kMoneyChars = 8;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kDarkGrey = 0xFF404040u;

// Top menu rows, drawn downwards one WINDOW_ROW_PITCH apart from shopMenuTextY; row 1 is the one
// dimmed when the item category list is empty.
constexpr const char16_t* kShopMenuRowTexts[3] = {u"購入", u"売却", u"用はない"};
constexpr char16_t kTimes[] = u"×";
constexpr char16_t kHeldLabel[] = u"所持数 ";
constexpr char16_t kSlash[] = u" / ";

// One text of the shop; a failure is reported with the drawing line and ends that piece.
bool DrawShopText(float x, float y, float z, std::uint32_t colour, const char16_t* text, int length, int minimumAdvance,
                  int line)
{
    const float position[3] = {x, y, z};
    // A missing text texture counts as a failed draw, so the error is reported even before any
    // texture exists.
    if (ZephTextTexture != nullptr &&
        ZephTextTexture->DrawString(position, colour, text, length, 0.0f, TEXT_NO_WRAP, TEXT_WHOLE, minimumAdvance))
        return true;
    REPORT_ERROR(SOURCE_EVENT, line, ERROR_TEXTURE_LOAD);
    return false;
}

} // namespace

// Windows are drawn back to front in call order; the top menu is active only in SHOP_MENU, and the
// money window shows the total instead of the money only in the two quantity states.
void CEvent::DrawShop()
{
    CMapMenu& menu = *TheMapMenu;
    switch (ShopState) {
    case SHOP_MENU:
        DrawShopMenu(true);
        menu.DrawMenuCursor();
        // A failed kept message skips the money window for this frame.
        if (!DrawKeptMessage(kShopKeptColour, kShopKeptLength, LINE_EVENT_KEPT_UNDER_SHOP))
            return;
        DrawMoneyWindow(false);
        return;
    case SHOP_BUY_LIST:
        DrawShopMenu(false);
        // Only the buy states draw the held window, because the held count is taken from the
        // selected shop row.
        menu.DrawEventShopWindow(true);
        menu.DrawMenuCursor();
        DrawMoneyWindow(false);
        DrawHeldWindow();
        return;
    case SHOP_SELL_LIST:
        DrawShopMenu(false);
        menu.DrawEventItemListWindow(true);
        menu.DrawMenuCursor();
        DrawMoneyWindow(false);
        return;
    case SHOP_BUY_QUANTITY:
        DrawShopMenu(false);
        // In the quantity states the list is drawn inactive and the menu cursor is not drawn; the
        // quantity window draws its own digit cursor instead.
        menu.DrawEventShopWindow(false);
        DrawQuantityWindow();
        DrawMoneyWindow(true);
        DrawHeldWindow();
        return;
    case SHOP_SELL_QUANTITY:
        DrawShopMenu(false);
        menu.DrawEventItemListWindow(false);
        DrawQuantityWindow();
        DrawMoneyWindow(true);
        return;
    // Any other state draws nothing.
    default:
        return;
    }
}

void CEvent::DrawShopMenu(bool active)
{
    // Frame style 0 while the menu has focus, 1 while a list or quantity window is over it.
    TheFixedWindowSet->DrawFixedWindow(SHOP_MENU_WINDOW, active ? 0 : 1);
    const bool nothingToSell = TheGameData->categoryListCount[ITEM_CATEGORY_ITEM] == 0;
    for (int row = 0; row < 3; ++row) {
        std::uint32_t colour = active ? OPAQUE_WHITE : kGrey;
        // Row 1 is one shade darker than the other rows in both modes, so it still reads as
        // unavailable when the whole menu is greyed behind a list.
        if (row == 1 && nothingToSell)
            colour = active ? kGrey : kDarkGrey;
        // A failed row leaves the remaining rows undrawn.
        if (!DrawShopText(shopMenuTextX, shopMenuTextY + WINDOW_ROW_PITCH * static_cast<float>(row), kMenuDepth, colour,
                          kShopMenuRowTexts[row], MenuTextLength(kShopMenuRowTexts[row]), 0, LINE_EVENT_SHOP_MENU))
            return;
    }
}

void CEvent::DrawQuantityWindow()
{
    TheFixedWindowSet->DrawFixedWindow(SHOP_QUANTITY_WINDOW, 0);
    // Text starts WINDOW_TEXT_INSET in from the rect's top-left corner; LayoutQuantityWindow moves
    // this rect beside the selected row.
    const auto& rect = FixedWindowRect(SHOP_QUANTITY_WINDOW);
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    if (!DrawShopText(x, y, kQuantityDepth, OPAQUE_WHITE, kTimes, MenuTextLength(kTimes), 0, LINE_EVENT_SHOP_TIMES) ||
        !DrawShopText(x + kQuantityAdvance, y, kQuantityDepth, OPAQUE_WHITE, quantityText, 2, TEXT_DIGIT_ADVANCE,
                      LINE_EVENT_SHOP_QUANTITY))
        return;
    // The digit cursor bobs with the field menu's cursorSwing, and is not drawn if either text
    // failed.
    DrawEventSpriteTurned(kCursorSprite, digitCursorX, digitCursorY + TheMapMenu->cursorSwing);
}

void CEvent::DrawMoneyWindow(bool total)
{
    TheFixedWindowSet->DrawFixedWindow(SHOP_MONEY_WINDOW, 0);
    const auto& rect = FixedWindowRect(SHOP_MONEY_WINDOW);
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    char16_t money[kMoneyChars];
    // totalText and totalColour are prepared by SetShopTotal; the local buffer is filled only when
    // the plain money is shown.
    const char16_t* digits = totalText;
    std::uint32_t colour = totalColour;
    if (!total) {
        FormatNumberText(money, static_cast<int>(TheCharacter->money), kMoneyChars, false, false);
        digits = money;
        colour = OPAQUE_WHITE;
    }
    if (!DrawShopText(x, y, kMoneyDepth, colour, digits, kMoneyChars, TEXT_DIGIT_ADVANCE, LINE_EVENT_SHOP_MONEY))
        return;
    // The unit is placed after the full eight digit widths whatever the number's size, so money
    // and total end at the same spot.
    DrawShopText(x + TEXT_DIGIT_WIDTH * kMoneyChars, y, kMoneyDepth, OPAQUE_WHITE, MONEY_UNIT,
                 MenuTextLength(MONEY_UNIT), 0, LINE_EVENT_SHOP_MONEY_UNIT);
}

void CEvent::DrawHeldWindow()
{
    TheFixedWindowSet->DrawFixedWindow(SHOP_HELD_WINDOW, 0);
    // x advances by fixed offsets, not by drawn widths; a failed piece leaves all later pieces
    // undrawn.
    float x = heldTextX;
    const float y = heldTextY;
    if (!DrawShopText(x, y, kMoneyDepth, OPAQUE_WHITE, kHeldLabel, MenuTextLength(kHeldLabel), 0,
                      LINE_EVENT_SHOP_HELD_LABEL))
        return;
    x += kHeldNumberAdvance;
    // heldText and heldColour come from GetShopStock.
    if (!DrawShopText(x, y, kMoneyDepth, heldColour, heldText, 2, TEXT_DIGIT_ADVANCE, LINE_EVENT_SHOP_HELD))
        return;
    x += kSlashAdvance;
    if (!DrawShopText(x, y, kMoneyDepth, OPAQUE_WHITE, kSlash, MenuTextLength(kSlash), 0, LINE_EVENT_SHOP_HELD_SLASH))
        return;
    x += kMaxAdvance;
    DrawShopText(x, y, kMoneyDepth, OPAQUE_WHITE, heldMaxText, 2, TEXT_DIGIT_ADVANCE, LINE_EVENT_SHOP_HELD_MAX);
}
