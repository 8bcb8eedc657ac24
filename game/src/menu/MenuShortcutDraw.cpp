// The shortcut pages: the ten shortcuts with what each holds, the detail of
// the one under the cursor with its buttons, the kind window and the item,
// magic and skill lists to choose from.
#include "core/DrawColours.h"
#include "core/GameConstants.h"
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

constexpr int kShortcutListWindow = 25;
constexpr int kKindWindow = 26;
constexpr int kShortcutSkillWindow = 31;
constexpr int kFirstShortcutButton = 4;
// Text colour for magic and skill entries whose allowed flag is zero.
constexpr std::uint32_t kOff = 0xFFA0A0A0u;

// What a slot shows: its icon (-1 none) and name; an id outside its kind's
// table shows as an empty slot.
struct SlotView {
    // Set to the slot's kind only when its id proved valid; the detail window chooses its
    // description by it.
    int kind; // 0 when the slot shows nothing
    // Stays -1 for an empty slot, so no icon is drawn.
    int icon;
    const char16_t* name;
    int length;
    // Holds the item row read for an item slot.
    MenuItemRow item;
};

// Starts from the empty view with its two-character placeholder name and replaces it only when the
// id is valid for the kind. Magic takes ids 0 to MENU_MAGIC_COUNT - 1, items whatever
// ReadMenuItemRow accepts, and attacks start at 1. Any other kind stays empty.
SlotView ViewOf(const QuickSlot& slot)
{
    SlotView view{0, -1, u"なし", 2, {}};
    const int id = slot.id;
    switch (slot.kind) {
    case QUICK_SLOT_MAGIC:
        if (id >= 0 && id < MENU_MAGIC_COUNT)
            view = {QUICK_SLOT_MAGIC, CEvent::kMagicIcon, MagicNameTable[id], MenuTextLength(MagicNameTable[id]), {}};
        break;
    case QUICK_SLOT_ITEM:
        if (ReadMenuItemRow(id, view.item)) {
            view.kind = QUICK_SLOT_ITEM;
            view.icon = CEvent::kItemIcon;
            view.name = view.item.name;
            view.length = view.item.nameLength;
        }
        break;
    case QUICK_SLOT_ATTACK:
        // Attack id 0 is never shown; the detail window passes id - 1 to the skill description.
        if (id >= 1 && id < MENU_SKILL_COUNT)
            view = {QUICK_SLOT_ATTACK, CEvent::kSkillIcon, SkillNameTable[id], MenuTextLength(SkillNameTable[id]), {}};
        break;
    default:
        break;
    }
    return view;
}

// Shortcut row r is slot r + 2 of the two sets of six.
const QuickSlot& SlotOfRow(int row)
{
    // With six slots per set, row 0 is slot 2 of set 0, row 4 is slot 6, which is set 1 index 0,
    // and row 9 is set 1 index 5.
    const int slot = row + 2;
    return TheCharacter->quickSlots[slot / QUICK_SLOTS_PER_PAGE][slot % QUICK_SLOTS_PER_PAGE];
}

} // namespace

// Draws the shortcut list nearer and in white while its buttons are being chosen, farther back and
// grey otherwise. Text sits MENU_TEXT_NEARER in front of the window. Each row stops the whole list
// at its first failed text draw.
void CMapMenu::DrawShortcutList()
{
    const bool active = mode == MenuShortcutButton;
    const float depth = active ? 0.296f : 0.396f;
    TheFixedWindowSet->DrawFixedWindowAtDepth(kShortcutListWindow, active ? 0 : 1, depth);
    const auto& rect = TheFixedWindowSet->windowRects[kShortcutListWindow];
    const float z = depth - MENU_TEXT_NEARER;
    const std::uint32_t colour = active ? OPAQUE_WHITE : MENU_TEXT_GREY;
    for (int row = 0; row < MENU_SHORTCUT_ROWS; ++row) {
        const float x = rect.left + WINDOW_TEXT_INSET;
        const float y = rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row);
        const int k = row + 1;
        // Builds the row number without conversion: k from 1 to 9 is one digit; k of 10 gives "10"
        // with length 2.
        const char16_t number[3] = {k >= 10 ? u'1' : static_cast<char16_t>(u'0' + k), k >= 10 ? u'0' : u'\0', u'\0'};
        const SlotView view = ViewOf(SlotOfRow(row));
        if (!DrawMenuText(x, y, z, colour, u"ショートカット", 7, __LINE__) ||
            !DrawMenuText(x + 154.0f, y, z, colour, number, k >= 10 ? 2 : 1, __LINE__))
            return;
        if (view.icon >= 0)
            TheEvent->DrawEventIconTinted(view.icon, x + 190.0f, y, z, colour);
        if (!DrawMenuText(x + 216.0f, y, z, colour, view.name, view.length, __LINE__))
            return;
    }
}

// The description's line count moves the button label down: three lines for magic and skill, two
// for an item, none for an empty slot.
void CMapMenu::DrawShortcutDetail()
{
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    const int row = shortcutButtonCursor;
    const int slot = row + 2;
    const SlotView view = ViewOf(SlotOfRow(row));
    int lines = 0;
    switch (view.kind) {
    case QUICK_SLOT_MAGIC:
        // The ids are read again from the slot, since the view keeps only the kind, icon and name.
        DrawMagicDescription(SlotOfRow(row).id, true);
        lines = 3;
        break;
    case QUICK_SLOT_ITEM:
        DrawItemDescription(SlotOfRow(row).id);
        lines = 2;
        break;
    case QUICK_SLOT_ATTACK:
        // Skill descriptions are numbered from 0, attack ids from 1.
        DrawSkillDescription(THIRD_MEMBER, SlotOfRow(row).id - 1);
        lines = 3;
        break;
    default:
        break;
    }
    float x = BOTTOM_TEXT_X;
    const float y = BOTTOM_TEXT_Y + BOTTOM_TEXT_LINE_ADVANCE * static_cast<float>(lines);
    // The button follows the slot's place in its set: row 5 is slot 7, index 1 in set 1, so button
    // 4 + 1 = 5.
    if (!DrawButtonLabel(x, y, BOTTOM_TEXT_DEPTH, kFirstShortcutButton + slot % QUICK_SLOTS_PER_PAGE))
        return;
    // Slots of the second set also show a plus and the modifier button; the modifier is drawn only
    // if the plus was.
    if (slot >= QUICK_SLOTS_PER_PAGE && DrawPlusSign(x, y, BOTTOM_TEXT_DEPTH))
        DrawButtonLabel(x, y, BOTTOM_TEXT_DEPTH, MENU_MODIFIER_BUTTON);
}

// Draws the four kind choices. The item choice's colour also depends on whether any battle items
// exist, while the others follow only the active flag. The chain stops at the first failed draw,
// so later rows are skipped.
void CMapMenu::DrawShortcutKindWindow()
{
    const bool active = mode == MenuShortcutKind;
    const float depth = active ? 0.294f : 0.394f;
    TheFixedWindowSet->DrawFixedWindowAtDepth(kKindWindow, active ? 0 : 1, depth);
    const auto& rect = TheFixedWindowSet->windowRects[kKindWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    const float z = depth - MENU_TEXT_NEARER;
    const bool items = TheGameData->battleItemCount > 0;
    const std::uint32_t itemColour = MenuChoiceColour(active, items);
    const std::uint32_t colour = active ? OPAQUE_WHITE : MENU_TEXT_GREY;
    if (DrawMenuText(x, y, z, itemColour, u"道具", 2, __LINE__) &&
        DrawMenuText(x, y + WINDOW_ROW_PITCH, z, colour, u"魔法", 2, __LINE__) &&
        DrawMenuText(x, y + 2.0f * WINDOW_ROW_PITCH, z, colour, u"特技", 2, __LINE__) &&
        DrawMenuText(x + 44.0f, y + 2.0f * WINDOW_ROW_PITCH, z, colour, u":", 1, __LINE__) &&
        DrawMenuText(x + 44.0f + TEXT_DIGIT_WIDTH, y + 2.0f * WINDOW_ROW_PITCH, z, colour,
                     MemberNameTable[THIRD_MEMBER], MEMBER_NAME_LENGTH, __LINE__))
        DrawMenuText(x, y + 3.0f * WINDOW_ROW_PITCH, z, colour, u"設定しない", 5, __LINE__);
}

// Draws the description of the item at the cursor, then the paged frame and the names on this
// page. Entries past the list or whose row cannot be read are left blank.
void CMapMenu::DrawShortcutItemList()
{
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    const GameData& data = *TheGameData;
    const int at = mainList.position;
    if (at >= 0 && at < data.battleItemCount)
        DrawItemDescription(data.battleItemList[at]);
    DrawPagedListFrame(ModeCursorWindow(MenuShortcutItem), true, ORIGIN_SHORTCUT_ITEM_PAGE);
    // Window 27 is used on the last page and 28 on the others.
    const int window = mainList.page + 1 >= mainList.pageCount ? 27 : 28;
    const auto& rect = TheFixedWindowSet->windowRects[window];
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const int entry = mainList.page * 10 + row;
        MenuItemRow item;
        if (entry >= data.battleItemCount || !ReadMenuItemRow(data.battleItemList[entry], item))
            continue;
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), MENU_DEPTH_FOURTH,
                          OPAQUE_WHITE, item.name, item.nameLength, __LINE__))
            return;
    }
    if (countTextLength > 0) {
        // The counts are drawn as one block from the first row, stepping WINDOW_ROW_PITCH per
        // line.
        const MenuTextOrigin& counts = textOrigins[ORIGIN_SHORTCUT_COUNT];
        DrawMenuNumber(counts.x, rect.top + WINDOW_TEXT_INSET, MENU_DEPTH_FOURTH, OPAQUE_WHITE, countText,
                       countTextLength, __LINE__, WINDOW_ROW_PITCH);
    }
}

void CMapMenu::DrawShortcutMagicList()
{
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    // A negative result means no magic is under the cursor, and no description is drawn.
    const int listed = ListedMagic();
    if (listed >= 0)
        DrawMagicDescription(listed, true);
    DrawPagedListFrame(ModeCursorWindow(MenuShortcutMagic), true, ORIGIN_SHORTCUT_MAGIC_PAGE);
    // Window 29 is used on the last page and 30 on the others.
    const int window = mainList.page + 1 >= mainList.pageCount ? 29 : 30;
    const auto& rect = TheFixedWindowSet->windowRects[window];
    const GameData& data = *TheGameData;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const int entry = mainList.page * 10 + row;
        const int magic = entry < data.magicListCount ? data.magicList[entry] : -1;
        if (magic < 0 || magic >= MENU_MAGIC_COUNT)
            continue;
        // Magic whose allowed flag is zero is shown in the off colour.
        const std::uint32_t colour = TheCharacter->autoMagicAllowed[magic] != 0 ? OPAQUE_WHITE : kOff;
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), MENU_DEPTH_FOURTH,
                          colour, MagicNameTable[magic], MenuTextLength(MagicNameTable[magic]), __LINE__))
            return;
    }
}

void CMapMenu::DrawShortcutSkillList()
{
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    // skillCursor counts from 0 while the list starts at skill 1, so skill s sits on row s - 1
    // under cursor s - 1.
    DrawSkillDescription(THIRD_MEMBER, skillCursor);
    TheFixedWindowSet->DrawFixedWindow(kShortcutSkillWindow, 0);
    const auto& rect = TheFixedWindowSet->windowRects[kShortcutSkillWindow];
    for (int skill = 1; skill < MENU_SKILL_COUNT; ++skill) {
        // The colour follows the third member's option flag for that skill.
        const std::uint32_t colour = TheCharacter->memberOptions[THIRD_MEMBER][skill] != 0 ? OPAQUE_WHITE : kOff;
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(skill - 1),
                          MENU_DEPTH_FOURTH, colour, SkillNameTable[skill], MenuTextLength(SkillNameTable[skill]),
                          __LINE__))
            return;
    }
}
