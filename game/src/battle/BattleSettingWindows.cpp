// The settings page of the command menu: the list of the ten battle
// settings, the help of the one under the cursor with its current value, the
// option windows that offer the values, and the escape window.
#include <algorithm>

#include "battle/BattleMenu.h"
#include "battle/BattleMenuTables.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "core/StatusEffectNames.h"
#include "media/FixedWindowSet.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/KeyNames.h"

namespace {

using battlemenu::PercentValueTable;

// The help and its value line both start at this x; the help's first line sits at kHelpY, and each
// later line is one BATTLE_MENU_ROW_HEIGHT lower.
constexpr float kHelpX = 128.0f;
constexpr float kHelpY = 394.0f;
// The current value starts here, 96 pixels right of kHelpX, after the six-character label drawn at
// kHelpX.
constexpr float kValueX = 224.0f;
// These are the character bounds handed to DrawBattleMenuText for a setting's help and for its
// name in the list.
constexpr int kHelpBound = 33;
constexpr int kSettingNameBound = 8;

// Settings by number, as the help and its value read them.
enum SettingNumber : int {
    // SETTING_SHORTCUT and SETTING_AILMENTS fall to the default case of CurrentValueText, so their
    // help ends without a current-value line.
    SETTING_SHORTCUT = 0,
    SETTING_LEADER = 2,
    SETTING_AI_MAGIC = 9,
    SETTING_HEAL = 10,
    SETTING_PRAYER = 11,
    SETTING_GROUP_HEAL = 12,
    SETTING_AILMENTS = 13,
    // DrawSettingHelp compares against this number, so every setting at or above it gets a second
    // help line before the value.
    SETTING_INTERRUPT = 14,
    SETTING_ITEM_PRIORITY = 15,
    SETTING_CHANT_CHECK = 16,
};

// The buttons the help of a setting names.
constexpr int kLeaderButton = 3;
// Setting 9's help names this button, then a plus sign, then MENU_MODIFIER_BUTTON, as one
// combination.
constexpr int kAiMagicButton = 1;

const CFixedWindowSet::Rect& SettingFrameRect(int frame)
{
    // A frame's rectangle gives the left and top edge from which the rows of that window start.
    return TheFixedWindowSet->cursorRects[frame];
}

// The setting number of a battle settings row, or -1 past the list.
int SettingOfRow(int row)
{
    // A row outside the table gives -1, and every caller treats -1 as nothing to draw instead of
    // indexing SETTING_TEXTS with it.
    return row >= 0 && row < battlemenu::BATTLE_SETTING_ROWS ? battlemenu::BattleSettingNumbers[row] : -1;
}

// A threshold field holds 0 to 9 for 9 % to 99 %; a damaged record may hold
// more, which shows as the highest.
const char16_t* PercentText(std::uint32_t value)
{
    // A stored 4 picks entry 4, while a stored 12 is clamped to PERCENT_VALUE_COUNT - 1, so the
    // table is never read past its end.
    return PercentValueTable[std::min<std::uint32_t>(value, battlemenu::PERCENT_VALUE_COUNT - 1)];
}

// The current value a setting's help shows, or null for none.
const char16_t* CurrentValueText(int setting)
{
    // Both party words are read on every call, so a change made in an option window shows at the
    // next draw of the help.
    const std::uint32_t c = TheCharacter->partyWordC;
    const std::uint32_t d = TheCharacter->partyWordD;
    switch (setting) {
    case SETTING_LEADER:
        // A leader field beyond the name table shows the last name instead of reading past the
        // table.
        return MemberNameTable[std::min<std::uint32_t>(LeaderField::Get(c), MEMBER_NAME_COUNT - 1)];
    case SETTING_AI_MAGIC:
        // A set MagicOff bit shows the same text as the second row of the AI magic window.
        return MagicOff::IsSet(c) ? u"使用しない" : u"使用する";
    case SETTING_HEAL:
        return PercentText(HpThresholdA::Get(c));
    case SETTING_PRAYER:
        // The prayer threshold is read from the second word, while both heal thresholds come from
        // the first.
        return PercentText(HpThresholdIndex::Get(d));
    case SETTING_GROUP_HEAL:
        return PercentText(HpThresholdB::Get(c));
    case SETTING_INTERRUPT:
        return KeepActionsOption::IsSet(d) ? u"中断しない" : u"中断する";
    case SETTING_ITEM_PRIORITY:
        return HealLeaderFirst::IsSet(c) ? u"優先する" : u"優先しない";
    case SETTING_CHANT_CHECK:
        return IgnoreStockCheck::IsSet(c) ? u"詠唱する" : u"詠唱しない";
    default:
        return nullptr;
    }
}

// Rows of fixed texts from a frame's left and top, in an option window.
template <int N> void DrawOptionRows(int frame, const char16_t* const (&rows)[N], int line)
{
    // The option frame is always drawn with the active look, unlike the list frame, which depends
    // on the menu state.
    TheFixedWindowSet->DrawCursorFrame(frame, BATTLE_WINDOW_ACTIVE);
    const auto& rect = SettingFrameRect(frame);
    // N is the array's size, so every entry of the table passed in gets a row; the first failed
    // draw ends the window.
    for (int r = 0; r < N; ++r)
        if (!CBattleMenu::DrawBattleMenuText(rect.left, rect.top + BATTLE_MENU_ROW_HEIGHT * static_cast<float>(r),
                                             BATTLE_MENU_DEPTH_SUB, BATTLE_TEXT_BLACK, rows[r], MenuTextLength(rows[r]),
                                             line))
            return;
}

} // namespace

void CBattleMenu::DrawSettingListWindow()
{
    // The list is drawn active only in BATTLE_MENU_SETTINGS; in any other state it gets the behind
    // look.
    TheFixedWindowSet->DrawCursorFrame(
        BATTLE_FRAME_SETTINGS, BattleMenuState == BATTLE_MENU_SETTINGS ? BATTLE_WINDOW_ACTIVE : BATTLE_WINDOW_BEHIND);
    const auto& rect = SettingFrameRect(BATTLE_FRAME_SETTINGS);
    for (int r = 0; r < SettingRows; ++r) {
        // A row index past the table yields -1, so that row is left blank while later rows are
        // still tried.
        const int setting = SettingOfRow(SettingPage * battlemenu::BATTLE_SETTING_ROWS + r);
        if (setting < 0)
            continue;
        if (!DrawBattleMenuText(rect.left, rect.top + BATTLE_MENU_ROW_HEIGHT * static_cast<float>(r),
                                BATTLE_MENU_DEPTH_LIST, BATTLE_TEXT_BLACK, SETTING_TEXTS[setting].name,
                                kSettingNameBound, __LINE__))
            return;
    }
}

void CBattleMenu::DrawSettingHelp()
{
    TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_DESCRIPTION, BATTLE_WINDOW_ACTIVE);
    // SettingIndex is a row of the table, turned here into the setting number that SETTING_TEXTS
    // and CurrentValueText expect.
    const int setting = SettingOfRow(SettingIndex);
    if (setting < 0)
        return;
    // The help is drawn with BATTLE_MENU_ROW_HEIGHT as its line step, so its second line lands
    // where the y computed below assumes.
    if (!DrawBattleMenuText(kHelpX, kHelpY, BATTLE_MENU_DEPTH_BACK, BATTLE_TEXT_BLACK, SETTING_TEXTS[setting].help,
                            kHelpBound, __LINE__, BATTLE_MENU_ROW_HEIGHT))
        return;
    // The help of settings 14 to 16 takes two lines.
    float y = kHelpY + BATTLE_MENU_ROW_HEIGHT * (setting < SETTING_INTERRUPT ? 1.0f : 2.0f);
    // Only these two settings name buttons, and that line goes between the help and the value,
    // pushing the value one row down.
    if (setting == SETTING_LEADER || setting == SETTING_AI_MAGIC) {
        MenuTextOrigin pen{kHelpX, y, BATTLE_MENU_DEPTH_BACK};
        // For setting 2 the line reads button 3; for setting 9 it reads button 1, a plus and the
        // modifier button, and each part is drawn only if the one before succeeded.
        const bool drawn = setting == SETTING_LEADER ? DrawButtonLabel(pen, kLeaderButton)
                                                     : DrawButtonLabel(pen, kAiMagicButton) && DrawPlusSign(pen) &&
                                                           DrawButtonLabel(pen, MENU_MODIFIER_BUTTON);
        if (!drawn)
            return;
        // For setting 9, the help is at 394, the button line one row lower and the value two rows
        // lower.
        y += BATTLE_MENU_ROW_HEIGHT;
    }
    const char16_t* value = CurrentValueText(setting);
    if (value == nullptr)
        return;
    // The value is drawn only if its label was drawn.
    if (DrawBattleMenuText(kHelpX, y, BATTLE_MENU_DEPTH_BACK, BATTLE_TEXT_BLACK, u"現在の設定:", 6, __LINE__))
        DrawBattleMenuText(kValueX, y, BATTLE_MENU_DEPTH_BACK, BATTLE_TEXT_BLACK, value, MenuTextLength(value),
                           __LINE__);
}

bool CBattleMenu::DrawButtonLabel(MenuTextOrigin& pen, int button)
{
    // An out-of-range button draws nothing but returns true, so a chain of labels and plus signs
    // carries on.
    if (button < 0 || button >= KEY_NAME_SLOT_COUNT)
        return true;
    // Button 3 gives the one-digit text 3, and button 12 gives the characters 1 and 2 with two
    // digits; the second character is only right for buttons below 20.
    const char16_t number[3] = {button < 10 ? static_cast<char16_t>(u'0' + button) : u'1',
                                button < 10 ? u'\0' : static_cast<char16_t>(u'0' + button - 10), 0};
    const int digits = button < 10 ? 1 : 2;
    if (!DrawBattleMenuText(pen.x, pen.y, pen.z, BATTLE_TEXT_BLACK, u"ボタン", 3, __LINE__))
        return false;
    // The pen advances by fixed widths: 48 for the three full-width label characters, then 8 for
    // each digit and for each bracket.
    pen.x += 48.0f;
    if (!DrawBattleMenuText(pen.x, pen.y, pen.z, BATTLE_TEXT_BLACK, number, digits, __LINE__))
        return false;
    pen.x += 8.0f * static_cast<float>(digits);
    if (!DrawBattleMenuText(pen.x, pen.y, pen.z, BATTLE_TEXT_BLACK, u"(", 1, __LINE__))
        return false;
    pen.x += 8.0f;
    // A key without a name is drawn as empty text, and its width comes from KeyNameHalfCount and
    // KeyNameFullCount, not from the string.
    const char16_t* name = KeyNameText[button] != nullptr ? KeyNameText[button] : u"";
    if (!DrawBattleMenuText(pen.x, pen.y, pen.z, BATTLE_TEXT_BLACK, name, MenuTextLength(name), __LINE__))
        return false;
    // A name with two half-width characters and one full-width character moves the pen 8*2 + 16 =
    // 32.
    pen.x += 8.0f * static_cast<float>(KeyNameHalfCount[button]) + 16.0f * static_cast<float>(KeyNameFullCount[button]);
    if (!DrawBattleMenuText(pen.x, pen.y, pen.z, BATTLE_TEXT_BLACK, u")", 1, __LINE__))
        return false;
    pen.x += 8.0f;
    return true;
}

bool CBattleMenu::DrawPlusSign(MenuTextOrigin& pen)
{
    // The pen moves 4 pixels as a gap before the sign, then 12 for the sign and the space after
    // it.
    pen.x += 4.0f;
    if (!DrawBattleMenuText(pen.x, pen.y, pen.z, BATTLE_TEXT_BLACK, u"+", 1, __LINE__))
        return false;
    pen.x += 12.0f;
    return true;
}

void CBattleMenu::DrawLeaderChoiceWindow()
{
    // Every entry of MemberNameTable becomes one row of the leader window.
    DrawOptionRows(BATTLE_FRAME_LEADER, MemberNameTable, __LINE__);
}

void CBattleMenu::DrawAiMagicChoiceWindow()
{
    // The first row is the value shown while MagicOff is clear, and the second is the value shown
    // while it is set.
    static const char16_t* const kRows[] = {u"使用する", u"使用しない"};
    DrawOptionRows(BATTLE_FRAME_AI_MAGIC, kRows, __LINE__);
}

void CBattleMenu::DrawPercentChoiceWindow()
{
    // This is the same table PercentText reads, so the rows match the values shown for settings 10
    // to 12.
    DrawOptionRows(BATTLE_FRAME_PERCENT, PercentValueTable, __LINE__);
}

void CBattleMenu::DrawInterruptChoiceWindow()
{
    // The second row is the text shown while KeepActionsOption is set.
    static const char16_t* const kRows[] = {u"中断する", u"中断しない"};
    DrawOptionRows(BATTLE_FRAME_INTERRUPT, kRows, __LINE__);
}

void CBattleMenu::DrawItemPriorityChoiceWindow()
{
    // Here the first row is the text shown while HealLeaderFirst is set.
    static const char16_t* const kRows[] = {u"優先する", u"優先しない"};
    DrawOptionRows(BATTLE_FRAME_ITEM_PRIORITY, kRows, __LINE__);
}

void CBattleMenu::DrawChantCheckChoiceWindow()
{
    // The first row is the text shown while IgnoreStockCheck is set.
    static const char16_t* const kRows[] = {u"詠唱する", u"詠唱しない"};
    DrawOptionRows(BATTLE_FRAME_CHANT_CHECK, kRows, __LINE__);
}

// Fourteen ailments in seven rows of two, each black when the computer-driven
// members cure it.
void CBattleMenu::DrawAilmentToggleWindow()
{
    TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_AILMENTS, BATTLE_WINDOW_ACTIVE);
    const auto& rect = SettingFrameRect(BATTLE_FRAME_AILMENTS);
    float x = rect.left;
    float y = rect.top;
    constexpr int kFirst = FIRST_AILMENT_EFFECT;
    for (int e = kFirst; e < kFirst + AILMENT_COUNT; ++e) {
        // Bit e of curableMask decides the colour, and a clear bit draws the name in the unusable
        // colour.
        const std::uint32_t colour = (TheCharacter->curableMask >> e) & 1u ? BATTLE_TEXT_BLACK : BATTLE_LIST_UNUSABLE;
        const char16_t* name = EffectNames[e];
        if (!DrawBattleMenuText(x, y, BATTLE_MENU_DEPTH_SUB, colour, name, MenuTextLength(name), __LINE__))
            return;
        // Even offsets from kFirst move x one pitch right, and odd offsets return to the left edge
        // one row down, so offsets 0 and 1 share a row and offset 2 starts the next.
        if ((e - kFirst) % 2 == 1) {
            x = rect.left;
            y += BATTLE_MENU_ROW_HEIGHT;
        } else {
            x += BATTLE_AILMENT_COLUMN_PITCH;
        }
    }
}

void CBattleMenu::DrawEscapeWindow()
{
    TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_ESCAPE, BATTLE_WINDOW_ACTIVE);
    // The escape window takes its text origin from the shared TextPos table, not from its frame
    // rectangle.
    const MenuTextOrigin& at = TextPos[BATTLE_TEXT_ESCAPE_WINDOW];
    // The first entry still draws when CanEscape is false, only greyed, and the second entry
    // follows only if the first succeeded.
    if (DrawBattleMenuText(at.x, at.y, at.z, CanEscape() ? BATTLE_TEXT_BLACK : BATTLE_TEXT_UNUSABLE, u"逃げる", 3,
                           __LINE__))
        DrawBattleMenuText(at.x, at.y + BATTLE_MENU_ROW_HEIGHT, at.z, BATTLE_TEXT_BLACK, u"やめる", 3, __LINE__);
}
