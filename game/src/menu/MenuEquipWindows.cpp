// The equipment page's windows: the members, the chosen member's three
// slots, the candidates of a slot with the description and comparison of
// the one under the cursor, and the window saying no piece can replace it.
#include "core/DrawColours.h"
#include "core/EquipmentRows.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuEquipListCategory.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kMemberWindow = 8;
constexpr int kSlotWindow = 9;
constexpr int kNoCandidateWindow = 12;
// DrawEquipCandidateList adds slotKind to this to pick the comparison window;
// DrawNoCandidateWindow uses it unshifted, and only for the weapon slot.
constexpr int kComparisonWindow = 13; // + slot kind
// Read through LookOf: element 0 while the slot window is the current mode, element 1 otherwise.
constexpr float kSlotDepths[2] = {0.296f, 0.396f};
constexpr float kListDepth = MENU_DEPTH_THIRD;
constexpr float kSlotNameShift = 68.0f;
// Light green for the worn piece, used only when that piece is the first entry of the whole list.
constexpr std::uint32_t kWornColour = 0xFF7FFF7Fu;
// One three-line text drawn with a row-pitch advance, so each label sits on the row where
// DrawEquipSlotWindow later draws that slot's piece name.
constexpr char16_t kSlotLabels[] = u"武器:\n防具:\n装飾:";
constexpr char16_t kNothing[] = u"なし";
constexpr char16_t kWearNothing[] = u"装備しない";
constexpr char16_t kNoChange[] = u"変更しない";

// How a window looks in or out of its mode: the colour set given to DrawFixedWindowAtDepth, the
// window depth and the text colour.
struct Look {
    int colourSet;
    float depth;
    std::uint32_t text;
};

// Active gives colour set 0, depths[0] and opaque white text; inactive gives colour set 1,
// depths[1] and grey text.
Look LookOf(bool active, const float depths[2])
{
    return active ? Look{0, depths[0], OPAQUE_WHITE} : Look{1, depths[1], MENU_TEXT_GREY};
}

} // namespace

void CMapMenu::DrawEquipMemberWindow()
{
    // Each member name takes one row; a failed draw ends the window and leaves the later names
    // undrawn.
    const Look look = LookOf(mode == MenuEquipMember, MENU_FIRST_WINDOW_DEPTHS);
    TheFixedWindowSet->DrawFixedWindowAtDepth(kMemberWindow, look.colourSet, look.depth);
    const auto& rect = TheFixedWindowSet->windowRects[kMemberWindow];
    for (int m = 0; m < MEMBER_NAME_COUNT; ++m)
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(m),
                          look.depth - MENU_TEXT_NEARER, look.text, MemberNameTable[m], MEMBER_NAME_LENGTH, __LINE__))
            return;
}

void CMapMenu::DrawEquipSlotWindow()
{
    const Look look = LookOf(mode == MenuEquipSlot, kSlotDepths);
    TheFixedWindowSet->DrawFixedWindowAtDepth(kSlotWindow, look.colourSet, look.depth);
    const auto& rect = TheFixedWindowSet->windowRects[kSlotWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    const float z = look.depth - MENU_TEXT_NEARER;
    if (!DrawMenuText(x, y, z, look.text, kSlotLabels, MenuTextLength(kSlotLabels), __LINE__, WINDOW_ROW_PITCH))
        return;
    // Slots are read by kind and member. A cursor outside the party, or a row that cannot be read,
    // shows なし for that slot.
    const int member = memberCursor;
    for (int kind = 0; kind < 3; ++kind) {
        EquipmentRow row;
        const bool worn = member >= 0 && member < PARTY_MEMBER_COUNT &&
                          ReadEquipmentRow(EquipCategoryOf(kind, member), TheCharacter->equipment[kind][member], row);
        const char16_t* name = worn ? row.name : kNothing;
        const int length = worn ? row.nameLength : MenuTextLength(kNothing);
        if (!DrawMenuText(x + kSlotNameShift, y + WINDOW_ROW_PITCH * static_cast<float>(kind), z, look.text, name,
                          length, __LINE__))
            return;
    }
}

// Draws in a fixed order: the description band, the list window for the page, the counts, the page
// number and arrows, then the comparison window. An out-of-range member or category draws nothing
// at all.
void CMapMenu::DrawEquipCandidateList()
{
    const int member = memberCursor;
    const int category = equipCategory;
    if (member < 0 || member >= PARTY_MEMBER_COUNT || category < 0 || category >= EQUIP_CATEGORY_COUNT)
        return;
    // The description of the piece under the cursor.
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    // -1 means there is no candidate under the cursor; the description window is still drawn but
    // left empty.
    const int candidate = GetEquipListItemId();
    if (candidate != -1) {
        if (slotKind == EQUIP_WEAPON)
            DrawWeaponDescription(member, candidate);
        else
            DrawArmorDescription(category, candidate);
    }
    // Pages count from 0, so page 2 of 3 is the last. Only the last page uses the shorter list
    // window; the others use the full one.
    const bool lastPage = mainList.page + 1 >= mainList.pageCount;
    const int window = lastPage ? MENU_EQUIP_LIST_WINDOW : MENU_EQUIP_FULL_LIST_WINDOW;
    TheFixedWindowSet->DrawFixedWindow(window, 0);
    const auto& rect = TheFixedWindowSet->windowRects[window];
    // 3.-4. The worn piece stands first in light green; the armour and
    // accessory lists end with the row for wearing nothing.
    const bool wearNothingRow = category >= EQUIP_CATEGORY_ARMOR && lastPage;
    // The wear-nothing row takes the page's last row: a page of 4 rows gives 3 pieces at rows 0-2
    // and 装備しない at row 3.
    const int rows = mainList.rowsOnPage - (wearNothingRow ? 1 : 0);
    const std::int16_t* list = TheGameData->categoryList[EquipListCategory(category)];
    const int worn = TheCharacter->equipment[slotKind][member];
    for (int row = 0; row < rows; ++row) {
        // Index into the category list; each page continues where the one before ended.
        const int at = mainList.page * MENU_PAGE_ROWS + row;
        EquipmentRow piece;
        if (!ReadEquipmentRow(category, list[at], piece))
            continue;
        // Only the very first entry of the list, on page 0, can be green, and only when its id
        // equals the worn piece's.
        const std::uint32_t colour = at == 0 && list[at] == worn ? kWornColour : OPAQUE_WHITE;
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), kListDepth, colour,
                          piece.name, piece.nameLength, __LINE__))
            return;
    }
    if (wearNothingRow && rows >= 0 &&
        !DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                      rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(rows), kListDepth,
                      OPAQUE_WHITE, kWearNothing, MenuTextLength(kWearNothing), __LINE__))
        return;
    // The count text is drawn once from the top row with a row-pitch advance, so each of its lines
    // falls on a list row.
    const MenuTextOrigin& counts = textOrigins[ORIGIN_EQUIP_COUNT];
    if (countTextLength > 0 && !DrawMenuNumber(counts.x, rect.top + WINDOW_TEXT_INSET, kListDepth, OPAQUE_WHITE,
                                               countText, countTextLength, __LINE__, WINDOW_ROW_PITCH))
        return;
    // The page number and arrows appear only with more than one page, at the origin that belongs
    // to the window drawn.
    if (mainList.pageCount > 1) {
        const MenuTextOrigin& page = textOrigins[lastPage ? ORIGIN_EQUIP_PAGE : ORIGIN_EQUIP_FULL_PAGE];
        if (!DrawMenuNumber(page.x, page.y, kListDepth, OPAQUE_WHITE, pageLines[0].text, pageLines[0].length, __LINE__))
            return;
        DrawPageArrows(window, kListDepth, mainList);
    }
    const int comparison = kComparisonWindow + slotKind;
    TheFixedWindowSet->DrawFixedWindow(comparison, 0);
    // The candidate is passed to the comparison even when it is -1; the last flag is false here
    // and true in DrawNoCandidateWindow.
    if (slotKind == EQUIP_WEAPON)
        DrawWeaponComparison(comparison, member, candidate, false);
    else
        DrawArmorComparison(comparison, member, slotKind, candidate);
}

void CMapMenu::DrawNoCandidateWindow()
{
    TheFixedWindowSet->DrawFixedWindow(kNoCandidateWindow, 0);
    const auto& rect = TheFixedWindowSet->windowRects[kNoCandidateWindow];
    if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET, rect.top + WINDOW_TEXT_INSET, kListDepth, OPAQUE_WHITE, kNoChange,
                      MenuTextLength(kNoChange), __LINE__))
        return;
    // Armour and accessory slots, or a cursor outside the party, stop after 変更しない. Only the weapon
    // slot gets a comparison, with the worn weapon passed as the candidate.
    if (slotKind != EQUIP_WEAPON || memberCursor < 0 || memberCursor >= PARTY_MEMBER_COUNT)
        return;
    TheFixedWindowSet->DrawFixedWindow(kComparisonWindow, 0);
    DrawWeaponComparison(kComparisonWindow, memberCursor, TheCharacter->equipment[EQUIP_WEAPON][memberCursor], true);
}
