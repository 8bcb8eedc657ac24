// The settings list and the settings page in the description band: the
// description of the row under the cursor, the buttons some rows name, and
// the current value; the choice windows and the ailment window.
#include <algorithm>

#include "core/DrawColours.h"
#include "core/GameConstants.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "core/SettingTexts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "menu/MenuSettingValues.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"
#include "record/KeyNames.h"

namespace {
// Depth of the choice windows' and the ailment grid's texts.
constexpr float kValueChoiceDepth = 0.295f;
constexpr int kSettingRows = SETTING_COUNT;
// Characters of a row's help text drawn at most.
constexpr int kDescriptionLength = 33;
constexpr float kSettingValueX = 134.0f;
// Colour of the ailments the party's cure magic does not treat.
constexpr std::uint32_t kNotCured = 0xFFA0A0A0u;

// The buttons a row's extra line names; 0 ends the list.
struct ExtraButtons {
    int first, second;
};
// Rows 2, 3 and 9 name extra buttons (3; 2 and 10; 1 and 10); the table holds one entry per
// setting row.
constexpr ExtraButtons kExtraButtons[kSettingRows] = {
    {0, 0},  {0, 0}, {3, 0}, {2, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {1, 10}, {0, 0}, {0, 0}, {0, 0},  {0, 0}, {0, 0}, {0, 0}, {0, 0},
};
constexpr int kRowLearning = 1;
constexpr int kRowWalkSpeed = 8;
constexpr int kRowCureAilments = 13;
constexpr int kFirstLongRow = 14;

static_assert(std::size(AILMENT_DESCRIPTIONS) == AILMENT_COUNT, "one description for each ailment");

// At most `length` characters, ending at the text's zero.
int Within(const char16_t* text, int length)
{
    // Stops at the zero when the text is shorter, e.g. a 3-character text with length 5 draws 3.
    return std::min(MenuTextLength(text), length);
}

// White text, with an optional line advance for texts that hold line breaks.
bool White(float x, float y, float z, const char16_t* text, int length, int line, float advance = 0.0f)
{
    return DrawMenuText(x, y, z, OPAQUE_WHITE, text, length, line, advance);
}

// The choice window a mode's setting offers, one value a row.
void DrawChoiceWindow(int mode)
{
    // A mode without a window draws nothing.
    const SettingChoices* choices = SettingChoicesOf(mode);
    if (choices == nullptr)
        return;
    TheFixedWindowSet->DrawFixedWindow(choices->window, 0);
    const auto& rect = TheFixedWindowSet->windowRects[choices->window];
    // A failed row ends the window early.
    for (int row = 0; row < choices->count; ++row) {
        const char16_t* text = choices->texts[row];
        if (!White(rect.left + WINDOW_TEXT_INSET,
                   rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), kValueChoiceDepth, text,
                   Within(text, choices->length), __LINE__))
            return;
    }
}

} // namespace

// Draws the settings list, dimmed and pushed back while another mode has the focus; each row's
// name is cut to 8 characters.
void CMapMenu::DrawSettingsList()
{
    const bool active = mode == MenuSettings;
    const bool lastPage = settingsList.page + 1 >= settingsList.pageCount;
    // The last page uses the smaller window, the other pages the full one.
    const int window = lastPage ? MENU_SETTINGS_WINDOW : MENU_SETTINGS_FULL_WINDOW;
    const float depth = WindowDepth(window) + (active ? 0.0f : MENU_DIMMED_FURTHER);
    TheFixedWindowSet->DrawFixedWindowAtDepth(window, active ? 0 : 1, depth);
    const auto& rect = TheFixedWindowSet->windowRects[window];
    const float z = depth - MENU_TEXT_NEARER;
    const std::uint32_t colour = active ? OPAQUE_WHITE : MENU_TEXT_GREY;
    for (int row = 0; row < settingsList.rowsOnPage; ++row) {
        // The setting row is page * MENU_PAGE_ROWS + row; rows past the setting count end the
        // loop.
        const int at = settingsList.page * MENU_PAGE_ROWS + row;
        if (at < 0 || at >= kSettingRows)
            break;
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET,
                          rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), z, colour,
                          SETTING_TEXTS[at].name, Within(SETTING_TEXTS[at].name, 8), __LINE__))
            return;
    }
    // The page number only appears when there is more than one page, and the arrows only while the
    // list also has the focus.
    if (settingsList.pageCount <= 1)
        return;
    const MenuTextOrigin& origin = textOrigins[lastPage ? ORIGIN_SETTINGS_PAGE : ORIGIN_SETTINGS_FULL_PAGE];
    if (!DrawMenuNumber(origin.x, origin.y, z, colour, pageLines[1].text, pageLines[1].length, __LINE__))
        return;
    if (active)
        DrawPageArrows(window, z, settingsList);
}

// Fills the description band for the setting under the cursor: its help text, any extra line, then
// its current value.
void CMapMenu::DrawSettingsPage()
{
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    // A cursor outside the rows reads the nearest row.
    const int row = std::clamp(static_cast<int>(settingsList.position), 0, kSettingRows - 1);
    const float left = BOTTOM_TEXT_X;
    const float z = BOTTOM_TEXT_DEPTH;
    float x = left;
    float y = BOTTOM_TEXT_Y;
    // Row 8's description goes on behind the label of button 1.
    if (row == kRowWalkSpeed && !DrawButtonLabel(x, y, z, 1))
        return;
    if (!White(x, y, z, SETTING_TEXTS[row].help, Within(SETTING_TEXTS[row].help, kDescriptionLength), __LINE__,
               BOTTOM_TEXT_LINE_ADVANCE))
        return;
    // Rows from 14 on take two help lines, so the next line moves two advances down.
    y += row >= kFirstLongRow ? 2.0f * BOTTOM_TEXT_LINE_ADVANCE : BOTTOM_TEXT_LINE_ADVANCE;

    x = left;
    const ExtraButtons& buttons = kExtraButtons[row];
    // Row 1 shows a note on learning points instead of buttons; a row with a first button shows it
    // and, if set, "+" and a second one.
    if (row == kRowLearning) {
        if (!DrawMagicLearnNote(x, y, z))
            return;
        y += BOTTOM_TEXT_LINE_ADVANCE;
    } else if (buttons.first != 0) {
        if (!DrawButtonLabel(x, y, z, buttons.first))
            return;
        if (buttons.second != 0 && (!DrawPlusSign(x, y, z) || !DrawButtonLabel(x, y, z, buttons.second)))
            return;
        y += BOTTOM_TEXT_LINE_ADVANCE;
    }

    // Rows 0 and 1 map to no mode and stop here; row 13 shows no current value either.
    const int choiceMode = SettingRowMode(row);
    const SettingChoices* choices = SettingChoicesOf(choiceMode);
    if (choices == nullptr || row == kRowCureAilments)
        return;
    // StoredSettingValue keeps the index within the table, so the value text is one of the
    // window's rows.
    const char16_t* value = choices->texts[StoredSettingValue(choiceMode)];
    if (White(left, y, z, u"現在の設定:", 6, __LINE__))
        White(left + kSettingValueX, y, z, value, Within(value, choices->length), __LINE__);
}

// Draws "button", its number and its key name in brackets, moving x past each part so the caller
// can keep drawing on the same line.
bool CMapMenu::DrawButtonLabel(float& x, float y, float z, int button)
{
    if (!White(x, y, z, u"ボタン", 3, __LINE__))
        return false;
    x += 3.0f * TEXT_FULL_WIDTH;
    // Buttons from 10 on get a leading 1, e.g. 10 reads "10" and 3 reads "3".
    const char16_t number[3] = {button >= 10 ? u'1' : static_cast<char16_t>(u'0' + button),
                                button >= 10 ? static_cast<char16_t>(u'0' + button % 10) : u'\0', u'\0'};
    const int digits = button >= 10 ? 2 : 1;
    if (!White(x, y, z, number, digits, __LINE__))
        return false;
    x += TEXT_DIGIT_WIDTH * static_cast<float>(digits);
    if (!White(x, y, z, u"(", 1, __LINE__))
        return false;
    x += TEXT_DIGIT_WIDTH;
    // Without a key name the brackets stay empty.
    const bool named = button >= 0 && button < KEY_NAME_SLOT_COUNT && KeyNameText[button] != nullptr;
    if (named) {
        const int half = KeyNameHalfCount[button];
        const int full = KeyNameFullCount[button];
        if (!White(x, y, z, KeyNameText[button], half + full, __LINE__))
            return false;
        // Half-width characters advance one digit cell and full-width ones a full cell.
        x += TEXT_DIGIT_WIDTH * static_cast<float>(half) + TEXT_FULL_WIDTH * static_cast<float>(full);
    }
    if (!White(x, y, z, u")", 1, __LINE__))
        return false;
    x += TEXT_DIGIT_WIDTH;
    return true;
}

bool CMapMenu::DrawPlusSign(float& x, float y, float z)
{
    // The plus sign has 6 pixels of space on each side.
    x += 6.0f;
    if (!White(x, y, z, u"+", 1, __LINE__))
        return false;
    x += 6.0f + TEXT_DIGIT_WIDTH;
    return true;
}

bool CMapMenu::DrawMagicLearnNote(float x, float y, float z)
{
    // Member 2's name heads the note, whose text starts three full cells later.
    return White(x, y, z, MemberNameTable[2], MEMBER_NAME_LENGTH, __LINE__) &&
           White(x + 3.0f * TEXT_FULL_WIDTH, y, z, u"のLvが1上がる毎に習得ポイントが1増加", 20, __LINE__);
}

void CMapMenu::DrawLeaderChoices()
{
    DrawChoiceWindow(MenuControlledMember);
}

void CMapMenu::DrawMapDisplayChoices()
{
    DrawChoiceWindow(MenuWindowDisplay);
}

void CMapMenu::DrawVolumeChoices()
{
    // BGM and sound effect volume share one window, so the BGM mode stands for both.
    DrawChoiceWindow(MenuBgmVolume);
}

void CMapMenu::DrawTextSpeedChoices()
{
    DrawChoiceWindow(MenuTextSpeed);
}

void CMapMenu::DrawUseChoices()
{
    // Screen effect and AI magic share the use window.
    DrawChoiceWindow(MenuScreenEffect);
}

void CMapMenu::DrawWalkSpeedChoices()
{
    DrawChoiceWindow(MenuWalkSpeed);
}

void CMapMenu::DrawHpPercentChoices()
{
    // The heal, group-heal and pray percent modes share this window.
    DrawChoiceWindow(MenuAiHealPercent);
}

void CMapMenu::DrawInterruptChoices()
{
    DrawChoiceWindow(MenuActionInterrupt);
}

void CMapMenu::DrawPriorityChoices()
{
    DrawChoiceWindow(MenuItemPriority);
}

void CMapMenu::DrawChantChoices()
{
    DrawChoiceWindow(MenuChantCheck);
}

// The ailment under the grid cursor in the description band, and the grid
// with the ailments the party's cure magic treats in white.
void CMapMenu::DrawCureAilmentWindow()
{
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    // optionValue is the grid cursor, clamped to a valid ailment.
    const int ailment = std::clamp(static_cast<int>(optionValue), 0, AILMENT_COUNT - 1);
    // Ailments have consecutive effect numbers from FIRST_AILMENT_EFFECT, which index the icons,
    // the status names and the cure mask's bits.
    const int effect = FIRST_AILMENT_EFFECT + ailment;
    const float x = BOTTOM_TEXT_X;
    const float y = BOTTOM_TEXT_Y;
    const float z = BOTTOM_TEXT_DEPTH;
    DrawPartyIcon(effect, x + 4.0f, y + 4.0f, z);
    const MenuNumberText& seconds = durationTexts[ailment];
    // The seconds start four full cells in, right after the label, and the unit follows their last
    // digit.
    const float digitsX = x + 4.0f * TEXT_FULL_WIDTH; // right behind the label
    // A failed text draw leaves the ailment grid undrawn.
    if (!White(x + 26.0f, y, z, StatusNameTable[effect], 2, __LINE__) ||
        !White(x, y + BOTTOM_TEXT_LINE_ADVANCE, z, u"効果時間", 4, __LINE__) ||
        !White(digitsX, y + BOTTOM_TEXT_LINE_ADVANCE, z, seconds.text, seconds.length, __LINE__) ||
        !White(digitsX + TEXT_DIGIT_WIDTH * static_cast<float>(seconds.length), y + BOTTOM_TEXT_LINE_ADVANCE, z, u"秒",
               1, __LINE__) ||
        !White(x, y + 2.0f * BOTTOM_TEXT_LINE_ADVANCE, z, AILMENT_DESCRIPTIONS[ailment],
               Within(AILMENT_DESCRIPTIONS[ailment], 24), __LINE__, BOTTOM_TEXT_LINE_ADVANCE))
        return;

    TheFixedWindowSet->DrawFixedWindow(MENU_AILMENT_WINDOW, 0);
    const auto& rect = TheFixedWindowSet->windowRects[MENU_AILMENT_WINDOW];
    const std::uint32_t cured = TheCharacter->curableMask;
    for (int a = 0; a < AILMENT_COUNT; ++a) {
        const int e = FIRST_AILMENT_EFFECT + a;
        // Bit e of curableMask, counted by effect number and not by ailment index, marks a treated
        // ailment.
        const std::uint32_t colour = (cured >> e) & 1u ? OPAQUE_WHITE : kNotCured;
        // Ailments fill the grid row by row: a % MENU_AILMENT_COLUMNS gives the column and a /
        // MENU_AILMENT_COLUMNS the row.
        if (!DrawMenuText(rect.left + WINDOW_TEXT_INSET +
                              MENU_AILMENT_COLUMN_PITCH * static_cast<float>(a % MENU_AILMENT_COLUMNS),
                          rect.top + WINDOW_TEXT_INSET +
                              WINDOW_ROW_PITCH * static_cast<float>(a / MENU_AILMENT_COLUMNS),
                          kValueChoiceDepth, colour, StatusNameTable[e], 2, __LINE__))
            return;
    }
}
