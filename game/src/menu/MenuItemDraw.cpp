// The item and magic pages on screen: the paged lists, the description of
// the entry under the cursor in the band at the bottom, and the member
// choice window.
#include "core/DrawColours.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// The description band.
constexpr float kDescriptionY = BOTTOM_TEXT_Y + BOTTOM_TEXT_LINE_ADVANCE;
constexpr float kAfterMarkX = BOTTOM_TEXT_X + TEXT_FULL_WIDTH;
constexpr float kDescriptionThirdLineY = BOTTOM_TEXT_Y + 2.0f * BOTTOM_TEXT_LINE_ADVANCE;
// The description wraps inside the band: the whole text from its left edge,
// the rest after a colour mark one full-width character further in.
constexpr float kAfterMarkWidth = BOTTOM_TEXT_WIDTH - TEXT_FULL_WIDTH;
// The magic's info text starts this far right of its element mark, on the same line.
constexpr float kInfoShift = 28.0f;
// Only items numbered up to 55 look for a colour mark in their description.
constexpr int kLastColouredItem = 55;

// Name colours for a magic that is not usable, one for the active list and one for the dimmed
// list.
constexpr std::uint32_t kMagicOffActive = 0xFFA0A0A0u;
constexpr std::uint32_t kMagicOffDimmed = 0xFF505050u;
// Chosen by the low two bits of a member's state in the choice window.
constexpr std::uint32_t kStateColours[4] = {0xFF808080u, 0xFFFFFFFFu, 0xFF60FF60u, 0xFFFFC0C0u};

// The colour a description's first character gives it, or 0 for none.
std::uint32_t MarkColour(char16_t first)
{
    // Index 4 is skipped, and the first colour whose name starts with the given character wins.
    // Since 0 means no mark, a table colour of 0 would also read as no mark.
    for (int k = 0; k < MENU_COLOR_COUNT; ++k)
        if (k != 4 && ColorTable[k].name[0] == first) // white marks nothing
            return ColorTable[k].colour;
    return 0;
}

std::uint32_t StateColour(std::uint8_t state)
{
    // Only the low two bits count, so a state of 5 picks the same colour as 1.
    return kStateColours[state & 3];
}

} // namespace

// A list's window: the current mode's in the normal colours, else dimmed
// behind the target choice; the page text and, while active, the arrows.
void CMapMenu::DrawPageArrows(int window, float z, const MenuListFields& list)
{
    // The arrows are placed from the window's left, right and bottom edges, and they use the
    // list's blink counter, page and page count.
    const auto& rect = TheFixedWindowSet->windowRects[window];
    TheEvent->DrawFadedQuads(rect.left, rect.right, rect.bottom, z, list.blinkCounter, list.page, list.pageCount);
}

void CMapMenu::DrawPagedListFrame(int lastPageWindow, bool active, int pageOrigin)
{
    // The window after lastPageWindow is used for every page but the last.
    const int window = mainList.page + 1 >= mainList.pageCount ? lastPageWindow : lastPageWindow + 1;
    DrawPageFrame(window, active);
    if (mainList.pageCount <= 1)
        return;
    // A dimmed list's text goes MENU_DIMMED_FURTHER deeper, and all text sits MENU_TEXT_NEARER
    // away from the window's depth.
    const float depth = WindowDepth(window) + (active ? 0.0f : MENU_DIMMED_FURTHER) - MENU_TEXT_NEARER;
    // Page origins follow the windows: pageOrigin for the last-page window, and the next origin
    // for the full window.
    const MenuTextOrigin& origin = textOrigins[window == lastPageWindow ? pageOrigin : pageOrigin + 1];
    if (!DrawMenuNumber(origin.x, origin.y, depth, active ? OPAQUE_WHITE : MENU_TEXT_GREY, pageLines[0].text,
                        pageLines[0].length, __LINE__))
        return;
    // Arrows are drawn only while the list is active; a dimmed list shows just its page number.
    if (active)
        DrawPageArrows(window, depth, mainList);
}

void CMapMenu::DrawItemList()
{
    const bool active = mode == MenuItemList;
    DrawPagedListFrame(MENU_ITEM_WINDOW, active, ORIGIN_ITEM_PAGE);
    const int window = mainList.page + 1 >= mainList.pageCount ? MENU_ITEM_WINDOW : MENU_ITEM_FULL_WINDOW;
    const auto& rect = TheFixedWindowSet->windowRects[window];
    const float depth = WindowDepth(window) + (active ? 0.0f : MENU_DIMMED_FURTHER) - MENU_TEXT_NEARER;
    const std::uint32_t colour = active ? OPAQUE_WHITE : MENU_TEXT_GREY;
    const GameData& data = *TheGameData;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const int at = mainList.page * MENU_PAGE_ROWS + row;
        MenuItemRow item;
        // Rows past the list's length, or with an item that cannot be read, stay blank.
        if (at >= data.categoryListCount[ITEM_CATEGORY_ITEM] ||
            !ReadMenuItemRow(data.categoryList[ITEM_CATEGORY_ITEM][at], item))
            continue;
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), depth, colour,
                          item.name, item.nameLength, __LINE__))
            return;
    }
    // One count text drawn with a row-pitch advance from the list's top, so its lines sit beside
    // the rows.
    if (countTextLength > 0) {
        const MenuTextOrigin& counts = textOrigins[ORIGIN_ITEM_COUNT];
        DrawMenuNumber(counts.x, rect.top + WINDOW_TEXT_INSET, depth, colour, countText, countTextLength, __LINE__,
                       WINDOW_ROW_PITCH);
    }
}

void CMapMenu::DrawMagicList()
{
    const bool active = mode == MenuMagicList;
    DrawPagedListFrame(MENU_MAGIC_WINDOW, active, ORIGIN_MAGIC_PAGE);
    const int window = mainList.page + 1 >= mainList.pageCount ? MENU_MAGIC_WINDOW : MENU_MAGIC_FULL_WINDOW;
    const auto& rect = TheFixedWindowSet->windowRects[window];
    const float depth = WindowDepth(window) + (active ? 0.0f : MENU_DIMMED_FURTHER) - MENU_TEXT_NEARER;
    const GameData& data = *TheGameData;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const int at = mainList.page * MENU_PAGE_ROWS + row;
        // An index past the list's length reads as -1. Like any number outside the magic table, it
        // leaves its row blank.
        const int magic = at < data.magicListCount ? data.magicList[at] : -1;
        if (magic < 0 || magic >= MENU_MAGIC_COUNT)
            continue;
        const bool usable = TheCharacter->magicUsable[magic] != 0;
        // Usable magics keep the normal active or dimmed colour; the others take the matching
        // kMagicOff colour.
        const std::uint32_t colour =
            active ? (usable ? OPAQUE_WHITE : kMagicOffActive) : (usable ? MENU_TEXT_GREY : kMagicOffDimmed);
        const char16_t* name = MagicNameTable[magic];
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), depth, colour,
                          name, MenuTextLength(name), __LINE__))
            return;
    }
}

void CMapMenu::DrawItemDescription(int item)
{
    MenuItemRow row;
    if (!ReadMenuItemRow(item, row))
        return;
    TheEvent->DrawEventIcon(CEvent::kItemIcon, 0.0f, 0);
    if (!DrawMenuText(MENU_DESCRIPTION_NAME_X, BOTTOM_TEXT_Y, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, row.name, row.nameLength,
                      __LINE__))
        return;
    // A mark needs an item number up to 55, a non-empty text and a first character that matches a
    // colour name. Otherwise the whole text is drawn in white.
    const std::uint32_t mark = item <= kLastColouredItem && row.textLength > 0 ? MarkColour(row.text[0]) : 0;
    bool drawn;
    if (mark != 0) {
        // The colour character alone in its colour, the rest after it.
        drawn = DrawMenuText(BOTTOM_TEXT_X, kDescriptionY, BOTTOM_TEXT_DEPTH, mark, row.text, 1, __LINE__) &&
                (row.textLength < 2 ||
                 DrawMenuText(kAfterMarkX, kDescriptionY, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, row.text + 1,
                              row.textLength - 1, __LINE__, BOTTOM_TEXT_LINE_ADVANCE, kAfterMarkWidth));
    } else {
        drawn = DrawMenuText(BOTTOM_TEXT_X, kDescriptionY, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, row.text, row.textLength,
                             __LINE__, BOTTOM_TEXT_LINE_ADVANCE, BOTTOM_TEXT_WIDTH);
    }
    // The use time is added only when the text was drawn and the item has a non-zero use time.
    if (!drawn || row.useSeconds == 0)
        return;
    // The use time follows the text: 22 pixels per placeA, 12 per placeB, plus 22. For example,
    // placeA 3 and placeB 2 give BOTTOM_TEXT_X + 112.
    useTimeX = BOTTOM_TEXT_X + 22.0f * static_cast<float>(row.placeA) + 12.0f * static_cast<float>(row.placeB) + 22.0f;
    // SetDurationText rebuilds the text only when the seconds differ from the last call's.
    SetDurationText(row.useSeconds);
    DrawMenuText(useTimeX, kDescriptionY, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, useTimeText, useTimeLength, __LINE__);
}

void CMapMenu::DrawMagicDescription(int magic, bool revealed)
{
    if (magic < 0 || magic >= MENU_MAGIC_COUNT)
        return;
    TheEvent->DrawEventIcon(CEvent::kMagicIcon, 0.0f, 0);
    // An unrevealed magic shows MENU_HIDDEN_NAME instead of its name; the element mark, info and
    // description are drawn either way.
    const char16_t* name = revealed ? MagicNameTable[magic] : MENU_HIDDEN_NAME;
    const MenuColor& element = ColorTable[MagicTable[magic].element];
    // SetMagicInfoText skips the rebuild when markers[0] already holds this magic.
    SetMagicInfoText(magic);
    // The name, element mark, info text and third-line description are drawn in that order, each
    // only if the one before succeeded.
    DrawMenuText(MENU_DESCRIPTION_NAME_X, BOTTOM_TEXT_Y, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, name,
                 MenuTextLength(MagicNameTable[magic]), __LINE__) &&
        DrawMenuText(BOTTOM_TEXT_X, kDescriptionY, BOTTOM_TEXT_DEPTH, element.colour, element.name, 1, __LINE__) &&
        DrawMenuText(BOTTOM_TEXT_X + kInfoShift, kDescriptionY, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, magicInfoText,
                     magicInfoLength, __LINE__) &&
        DrawMenuText(BOTTOM_TEXT_X, kDescriptionThirdLineY, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE,
                     MagicTable[magic].description, MenuTextLength(MagicTable[magic].description), __LINE__);
}

// With perMember set, each member gets a 使う: row coloured by that member's state; otherwise there
// is a single 使う row coloured by states[0]. やめる follows in white on the next row.
void CMapMenu::DrawMemberChoiceWindow(int window, float depth, const std::uint8_t states[3], bool perMember)
{
    TheFixedWindowSet->DrawFixedWindow(window, 0);
    const auto& rect = TheFixedWindowSet->windowRects[window];
    const float x = rect.left + WINDOW_TEXT_INSET;
    float y = rect.top + WINDOW_TEXT_INSET;
    if (perMember) {
        for (int m = 0; m < MEMBER_NAME_COUNT; ++m, y += WINDOW_ROW_PITCH) {
            const std::uint32_t colour = StateColour(states[m]);
            if (!DrawMenuText(x, y, depth, colour, u"使う:", 3, __LINE__) ||
                !DrawMenuText(x + 56.0f, y, depth, colour, MemberNameTable[m], MEMBER_NAME_LENGTH, __LINE__))
                return;
        }
    } else {
        if (!DrawMenuText(x, y, depth, StateColour(states[0]), u"使う", 2, __LINE__))
            return;
        y += WINDOW_ROW_PITCH;
    }
    // Reached only when every row above was drawn.
    DrawMenuText(x, y, depth, OPAQUE_WHITE, u"やめる", 3, __LINE__);
}
