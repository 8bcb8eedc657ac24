// The shortcut pages of the battle settings: the ten shortcut rows with what
// each holds, the description of the row under the cursor with the buttons
// that fire it, and the window of what to put in a row.
#include "battle/BattleMenu.h"
#include "battle/BattleMenuTables.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "media/FixedWindowSet.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kHiddenSlots = 2; // slots 0 and 1 of page 0 have no row
// The number sits 112 pixels after the start of the label, the icon 24 after the number, and the
// name 19 after the icon.
constexpr float kNumberShift = 112.0f;
constexpr float kEntryShift = 24.0f;
constexpr float kTextShift = 19.0f;
// Icons draw with the lit colour while the slot window is active and with the dimmed colour behind
// it.
constexpr std::uint32_t kIconLit = 0xFFFFFFFFu;
constexpr std::uint32_t kIconDimmed = 0xFF808080u;
// Slot s of a page fires button s + 4, and a page 1 slot also needs the modifier button.
constexpr int kFirstSlotButton = 4;
constexpr float kDescriptionLeft = 128.0f;
constexpr float kDescriptionTop = 394.0f;
// This is the line step of the description text; the button line goes below as many lines as the
// description used.
constexpr float kDescriptionPitch = 21.0f;

// These are the kind values stored in a QuickSlot; any other value reads as empty.
enum SlotKind : int { SLOT_EMPTY = 0, SLOT_MAGIC = 1, SLOT_ITEM = 2, SLOT_SKILL = 4 };

// What a shortcut row holds as the menu shows it: an entry with its icon
// and name, or none ("なし") for an empty slot, an unknown kind or an id
// outside its table (a damaged record).
struct SlotEntry {
    int kind;
    int id; // the magic, the item, or the skill (0 or 1) of the third member
    // The icon is -1 when none is drawn.
    int icon;
    const char16_t* name;
    int nameLength;
    MenuItemRow item;
};

struct SlotPlace {
    int page, slot;
};

SlotPlace PlaceOfRow(int row)
{
    // kHiddenSlots is added before splitting into page and slot, so row r reads index r + 2
    // counted across pages, and the two hidden slots are skipped.
    return {(row + kHiddenSlots) / QUICK_SLOTS_PER_PAGE, (row + kHiddenSlots) % QUICK_SLOTS_PER_PAGE};
}

SlotEntry ReadSlot(int row)
{
    // The entry starts empty, and that is what any failed check below leaves it as.
    SlotEntry entry{SLOT_EMPTY, 0, -1, u"なし", 2, {}};
    if (row < 0 || row >= BATTLE_SHORTCUT_ROWS)
        return entry;
    const SlotPlace place = PlaceOfRow(row);
    const QuickSlot& slot = TheCharacter->quickSlots[place.page][place.slot];
    const int id = slot.id;
    if (slot.kind == SLOT_MAGIC && id >= 0 && id < battlemenu::MAGIC_NAME_COUNT) {
        const char16_t* name = battlemenu::MagicNameTable[id].name;
        entry = {SLOT_MAGIC, id, BATTLE_ICON_MAGIC, name, MenuTextLength(name), {}};
    } else if (slot.kind == SLOT_ITEM && ReadMenuItemRow(id, entry.item)) {
        entry.kind = SLOT_ITEM;
        entry.id = id;
        entry.icon = BATTLE_ICON_ITEM;
        entry.name = entry.item.name;
        entry.nameLength = entry.item.nameLength;
    } else if (slot.kind == SLOT_SKILL && id >= 1 && id <= battlemenu::SKILLS_PER_MEMBER) {
        const char16_t* name = battlemenu::SkillNameTable[THIRD_MEMBER][id - 1].name;
        entry = {SLOT_SKILL, id - 1, BATTLE_ICON_SKILL_FIRST + THIRD_MEMBER, name, MenuTextLength(name), {}};
    }
    return entry;
}

} // namespace

void CBattleMenu::DrawShortcutSlotWindow()
{
    const bool active = BattleMenuState == BATTLE_MENU_SHORTCUT_SLOTS;
    TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_SHORTCUT_SLOTS,
                                       active ? BATTLE_WINDOW_ACTIVE : BATTLE_WINDOW_BEHIND);
    const auto& rect = TheFixedWindowSet->cursorRects[BATTLE_FRAME_SHORTCUT_SLOTS];
    const float z = BATTLE_MENU_DEPTH_SUB;
    for (int row = 0; row < BATTLE_SHORTCUT_ROWS; ++row) {
        const float y = rect.top + BATTLE_MENU_ROW_HEIGHT * static_cast<float>(row);
        float x = rect.left;
        // Row 0 shows 1 and row 8 shows 9, while row 9 builds 10 from two characters.
        const char16_t number[3] = {row + 1 < 10 ? static_cast<char16_t>(u'1' + row) : u'1',
                                    row + 1 < 10 ? u'\0' : u'0', 0};
        if (!DrawBattleMenuText(x, y, z, BATTLE_TEXT_BLACK, u"ショートカット", 7, __LINE__))
            return;
        x += kNumberShift;
        if (!DrawBattleMenuText(x, y, z, BATTLE_TEXT_BLACK, number, row + 1 < 10 ? 1 : 2, __LINE__))
            return;
        x += kEntryShift;
        const SlotEntry entry = ReadSlot(row);
        // An empty entry has icon -1 and draws only its name.
        if (entry.icon >= 0)
            DrawMenuIconAt(entry.icon, x, y, z, active ? kIconLit : kIconDimmed);
        x += kTextShift;
        if (!DrawBattleMenuText(x, y, z, BATTLE_TEXT_BLACK, entry.name, entry.nameLength, __LINE__))
            return;
    }
}

void CBattleMenu::DrawShortcutDescription()
{
    const SlotEntry entry = ReadSlot(ShortcutSlot);
    int lines = 0;
    switch (entry.kind) {
    case SLOT_MAGIC:
        DrawMagicDescription(entry.id);
        // lines counts the description lines each kind takes, so the button line can go below
        // them.
        lines = 3;
        break;
    case SLOT_ITEM:
        DrawItemDescription(entry.id);
        lines = 2;
        break;
    case SLOT_SKILL:
        DrawSkillDescription(THIRD_MEMBER, entry.id);
        lines = 3;
        break;
    default:
        // An empty row still draws the description frame, and its button line starts on the first
        // line.
        TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_DESCRIPTION, BATTLE_WINDOW_ACTIVE);
        break;
    }
    if (ShortcutSlot < 0 || ShortcutSlot >= BATTLE_SHORTCUT_ROWS)
        return;
    const SlotPlace place = PlaceOfRow(ShortcutSlot);
    // A magic entry puts the button line at 394 + 21*3 = 457.
    MenuTextOrigin pen{kDescriptionLeft, kDescriptionTop + kDescriptionPitch * static_cast<float>(lines),
                       BATTLE_MENU_DEPTH_BACK};
    // A page 1 row reads its slot's button, then a plus, then the modifier button, and each part
    // is drawn only if the one before succeeded.
    if (DrawButtonLabel(pen, place.slot + kFirstSlotButton) && place.page == 1 && DrawPlusSign(pen))
        DrawButtonLabel(pen, MENU_MODIFIER_BUTTON);
}

void CBattleMenu::DrawShortcutActionWindow()
{
    const bool active = BattleMenuState == BATTLE_MENU_SHORTCUT_ACTION;
    TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_SHORTCUT_ACTION,
                                       active ? BATTLE_WINDOW_ACTIVE : BATTLE_WINDOW_BEHIND);
    const auto& rect = TheFixedWindowSet->cursorRects[BATTLE_FRAME_SHORTCUT_ACTION];
    const float x = rect.left;
    const float z = BATTLE_MENU_DEPTH_SKILL_TARGET;
    const auto rowY = [&rect](int row) { return rect.top + BATTLE_MENU_ROW_HEIGHT * static_cast<float>(row); };
    // The items row greys out when the battle has no items, with a separate grey for the behind
    // window.
    const std::uint32_t items = TheGameData->battleItemCount > 0
                                    ? BATTLE_TEXT_BLACK
                                    : (active ? BATTLE_TEXT_UNUSABLE : BATTLE_TEXT_UNUSABLE_BEHIND);
    // Each draw runs only if the previous one succeeded, and the third row puts the third member's
    // name after a colon.
    DrawBattleMenuText(x, rowY(0), z, items, u"道具", 2, __LINE__) &&
        DrawBattleMenuText(x, rowY(1), z, BATTLE_TEXT_BLACK, u"魔法", 2, __LINE__) &&
        DrawBattleMenuText(x, rowY(2), z, BATTLE_TEXT_BLACK, u"特技", 2, __LINE__) &&
        DrawBattleMenuText(x + 32.0f, rowY(2), z, BATTLE_TEXT_BLACK, u":", 1, __LINE__) &&
        DrawBattleMenuText(x + 40.0f, rowY(2), z, BATTLE_TEXT_BLACK, MemberNameTable[THIRD_MEMBER], MEMBER_NAME_LENGTH,
                           __LINE__) &&
        DrawBattleMenuText(x, rowY(3), z, BATTLE_TEXT_BLACK, u"設定しない", 5, __LINE__);
}
