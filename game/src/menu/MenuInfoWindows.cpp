// The information menu's five rows and a member's status window: level,
// HP, SP and experience, the four stats with and without equipment, 体力
// and the four colour levels, all figures right-aligned in 12-pixel cells.
#include <algorithm>

#include "battle/BattleServices.h"
#include "core/DrawColours.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MenuEquipTables.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kInfoWindow = 18;
constexpr int kStatusWindow = 19;
constexpr float kStatusDepth = 0.295f;

// The status window's columns, from its text origin.
constexpr float kNameArea = 212.0f;
// Every figure is right-aligned within five digit cells from its column's start; see RightAligned.
constexpr int kColumnCells = 5;
constexpr float kFirstColumn = 12.0f + 44.0f;
constexpr float kSlashX = 128.0f;
constexpr float kSecondColumn = 152.0f;
constexpr float kExpLimitX = 164.0f;
// Drawn from row 2 with a row-pitch advance, the five characters shown put slashes on the HP, SP
// and EXP rows.
constexpr char16_t kSlashColumn[] = u"/\n/\n/\n/\n/\n/";
constexpr int kSlashesShown = 5; // three slashes on three rows

// The digits of a panel text drawn: its digit count, kept within its buffer.
int ShownDigits(int count, int capacity)
{
    // Clamped to one less than the buffer size: an HP text with an 8-slot buffer shows at most 7
    // digits, and a negative count shows none.
    return std::clamp(count, 0, capacity - 1);
}

// A figure of `length` digits ending where a column of five cells ends.
float RightAligned(float column, int length)
{
    // A 3-digit figure starts two digit widths past the column, so it ends where the fifth cell
    // ends. A figure of more than five digits starts left of the column.
    return column + static_cast<float>(kColumnCells - length) * TEXT_DIGIT_WIDTH;
}

} // namespace

void CMapMenu::DrawInfoMenuWindow()
{
    const bool active = mode == MenuInfo;
    const float depth = active ? MENU_FIRST_WINDOW_DEPTHS[0] : MENU_FIRST_WINDOW_DEPTHS[1];
    TheFixedWindowSet->DrawFixedWindowAtDepth(kInfoWindow, active ? 0 : 1, depth);
    const auto& rect = TheFixedWindowSet->windowRects[kInfoWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    const float z = depth - MENU_TEXT_NEARER;
    const std::uint32_t named = active ? OPAQUE_WHITE : MENU_TEXT_GREY;
    for (int m = 0; m < MEMBER_NAME_COUNT; ++m)
        if (!DrawMenuText(x, y + WINDOW_ROW_PITCH * static_cast<float>(m), z, named, MemberNameTable[m],
                          MEMBER_NAME_LENGTH, __LINE__))
            return;
    // "敵" can be chosen only once an enemy is known.
    const bool known = TheGameData->enemyListCount > 0;
    const std::uint32_t enemies = MenuChoiceColour(active, known);
    // 総合 on row 4 is drawn only after 敵 on row 3 succeeds.
    if (DrawMenuText(x, y + 3.0f * WINDOW_ROW_PITCH, z, enemies, u"敵", 1, __LINE__))
        DrawMenuText(x, y + 4.0f * WINDOW_ROW_PITCH, z, named, u"総合", 2, __LINE__);
}

// Rows: 0 name, 1 level, 2 HP, 3 SP, 4 EXP, 5-8 the four stats, 9 体力, and 10 on for the colour
// levels. The figures are the battle panel's texts and digit counts for this member.
void CMapMenu::DrawMemberStatusWindow(int member)
{
    if (member < 0 || member >= MEMBER_NAME_COUNT)
        return;
    TheFixedWindowSet->DrawFixedWindow(kStatusWindow, 0);
    const auto& rect = TheFixedWindowSet->windowRects[kStatusWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    const float z = kStatusDepth;
    const CBattleBackground& panel = *TheBattleBackground;
    auto row = [&](int n) { return y + WINDOW_ROW_PITCH * static_cast<float>(n); };
    auto text = [&](float at, int rowIndex, const char16_t* what, int length, float advance = 0.0f) {
        return DrawMenuText(x + at, row(rowIndex), z, OPAQUE_WHITE, what, length, __LINE__, advance);
    };
    auto figure = [&](float column, int rowIndex, const char16_t* digits, int count, int capacity) {
        const int length = ShownDigits(count, capacity);
        return DrawMenuText(x + RightAligned(column, length), row(rowIndex), z, OPAQUE_WHITE, digits, length, __LINE__);
    };

    // Centres three full-width characters in the name area and truncates the result to a whole
    // pixel: (212 - 3 × TEXT_FULL_WIDTH) / 2.
    const float nameX = static_cast<float>(static_cast<int>((kNameArea - TEXT_FULL_WIDTH * 3.0f) / 2.0f));
    // Lv\nHP is one five-character text with a row advance, so Lv lands on row 1 and HP on row 2.
    // The chain stops at its first failed draw and leaves the rest of the window undrawn.
    if (!text(nameX, 0, MemberNameTable[member], MEMBER_NAME_LENGTH) ||
        !text(0.0f, 1, u"Lv\nHP", 5, WINDOW_ROW_PITCH) ||
        !figure(kFirstColumn, 1, panel.HudLevelText[member], panel.HudLevelDigits[member], 4) ||
        !figure(kFirstColumn, 2, panel.HudHpText[member], panel.HudHpDigits[member], 8) ||
        !text(kSlashX, 2, kSlashColumn, kSlashesShown, WINDOW_ROW_PITCH) ||
        !figure(kSecondColumn, 2, panel.HudMaxHpText[member], panel.HudMaxHpDigits[member], 6) ||
        !text(0.0f, 3, u"SP", 2) || !figure(kFirstColumn, 3, panel.HudSpText[member], panel.HudSpDigits[member], 6) ||
        !figure(kSecondColumn, 3, panel.HudMaxSpText[member], panel.HudMaxSpDigits[member], 6) ||
        !text(0.0f, 4, u"EXP", 3) ||
        !figure(kFirstColumn, 4, panel.HudExpText[member], panel.HudExpDigits[member], 5) ||
        !text(kExpLimitX, 4, u"1000", 4))
        return;
    // The four stats take rows 5 to 8, with the A text in the first column and the B text in the
    // second.
    for (int s = 0; s < 4; ++s) {
        const int r = 5 + s;
        if (!text(0.0f, r, EquipStatLabelTable[s], 2) ||
            !figure(kFirstColumn, r, panel.HudStatTextA[member][s], panel.HudStatDigitsA[member][s], 5) ||
            !figure(kSecondColumn, r, panel.HudStatTextB[member][s], panel.HudStatDigitsB[member][s], 5))
            return;
    }
    if (!text(0.0f, 9, u"体力", 2) || !figure(kFirstColumn, 9, panel.HudStText[member], panel.HudStDigits[member], 4))
        return;
    for (int c = 0; c < MENU_COLOR_MARK_COUNT; ++c) {
        const int r = 10 + c;
        // A level outside 0-7 would read past the table: it shows the nearest one.
        const int level = std::clamp(static_cast<int>(static_cast<std::int8_t>(TheCharacter->elementLevel[member][c])),
                                     0, MENU_COLOR_LEVEL_COUNT - 1);
        const char16_t* percent = ColorLevelTable[level];
        const int length = MenuTextLength(percent);
        // The percent and its % sign are aligned as one figure. For "25", length 2 puts the digits
        // at 56 + 2 digit widths and the % at 56 + 4, so the sign ends at the fifth cell.
        const float at = RightAligned(kFirstColumn, length + 1);
        // The colour mark's one character is drawn at the row start in its own colour.
        if (!DrawMenuText(x, row(r), z, ColorMarkTable[c].colour, ColorMarkTable[c].name, 1, __LINE__) ||
            !text(at, r, percent, length) || !text(at + TEXT_DIGIT_WIDTH * static_cast<float>(length), r, u"%", 1))
            return;
    }
}
