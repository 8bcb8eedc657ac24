// Entering a mode: the state the mode starts from, then the cursor on the
// mode's current row of its window. Leaving the menu.
#include "core/Parts.h"
#include "core/SceneState.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuEnemyRecordLayout.h"
#include "menu/MenuServices.h"
#include "menu/MenuSettingValues.h"
#include "party/PartyServices.h"
#include "record/Config.h"
#include "record/Pipkorn.h"

namespace {

// The window of each mode's cursor.
constexpr int kCursorWindows[MENU_MODE_COUNT] = {
    1,  2,  4,  5,  7,  8,  9,  10, 12, 16, 17, 18, 19, 20, 21, 23, 25, 26, 27, 29, 31, 32, 35, 36,
    37, 38, 38, 39, 40, 41, 40, 42, 42, 42, 43, 44, 45, 46, 47, 49, 50, 50, 51, 52, 53, 55, 55, 64,
};

} // namespace

// Looks the mode up in kCursorWindows. Several modes share one window (38, 40, 42, 50 and 55 each
// appear more than once), so a window number alone does not tell which mode is showing.
int ModeCursorWindow(int mode)
{
    return IsMenuMode(mode) ? kCursorWindows[mode] : -1;
}

// EnterMode runs first so that the cursor fields it resets are the ones CursorRowForMode reads
// when PlaceCursorForMode puts the cursor on its row. Modes outside 0 to MENU_MODE_COUNT-1 are
// ignored.
void CMapMenu::SetMapMenuMode(int newMode)
{
    if (!IsMenuMode(newMode))
        return;
    // A list with nothing to show leaves for another mode while it is entered.
    if (!EnterMode(newMode))
        return;
    // This is skipped on a false return, so a fallback mode that the failed refresh placed the
    // cursor for stays in effect instead of being overwritten by newMode.
    PlaceCursorForMode(newMode);
}

// The state a mode starts from; false when entering left for another mode.
bool CMapMenu::EnterMode(int newMode)
{
    switch (newMode) {
    // Opening from the map sets homeMode, which empty kHome lists and the record page's cancel
    // return to. It also sets openedOnMap, which makes CloseMapMenu go back to walking.
    case MenuTop:
        PlaySoundEffect(SE_MENU_OPEN_CLOSE);
        homeMode = MenuTop;
        openedOnMap = 1;
        topCursor = 0;
        TheGameData->RebuildItemLists(ITEM_CATEGORY_ITEM, false);
        return true;
    case MenuItemList:
    case MenuMagicList:
    case MenuEquipList:
    case MenuInfoEnemies:
    case MenuShortcutItem:
    case MenuShortcutMagic:
    case MenuMagicLearn:
    case MenuTransfer:
        // EnterListMode returns false when the list is empty after its refresh.
        return EnterListMode(newMode);
    case MenuItemTarget:
    case MenuMagicTarget:
        targetCursor = 0;
        // Places the target window beside the chosen list row. This returns false, with the cursor
        // already back on the list, when the list position is outside the list.
        return RefreshModeList(newMode, true);
    case MenuEquipMember:
    case MenuSkillMember:
        memberCursor = 0;
        return true;
    case MenuEquipSlot:
        slotKind = 0;
        return true;
    case MenuSkillList:
    case MenuShortcutSkill:
        skillCursor = 0;
        return true;
    case MenuInfo:
        infoCursor = 0;
        TheGameData->RebuildItemLists(LIST_ENEMIES, false);
        return true;
    case MenuSettings:
        // The settings list uses settingsList and pageLines[1] rather than mainList, so it resets
        // them here instead of going through EnterListMode. Its refresh result is ignored, so the
        // mode is always entered.
        settingsList.page = settingsList.position = 0;
        settingsList.rowsOnPage = 0;
        pageLines[1] = PageNumberLine{};
        RefreshMenuList(newMode, true);
        SetMenuListPosition(0, true, settingsList.position);
        return true;
    case MenuShortcutButton:
        shortcutButtonCursor = 0;
        return true;
    case MenuShortcutKind:
        shortcutKindCursor = 0;
        TheGameData->RebuildItemLists(LIST_BATTLE_ITEMS, false);
        return true;
    case MenuMagicLearnConfirm:
        learnConfirmCursor = 1; // "やめる"
        return RefreshModeList(newMode, true);
    case MenuControlledMember:
    case MenuWindowDisplay:
    case MenuBgmVolume:
    case MenuSeVolume:
    case MenuTextSpeed:
    case MenuScreenEffect:
    case MenuWalkSpeed:
    case MenuAiMagic:
    case MenuAiHealPercent:
    case MenuAiPrayPercent:
    case MenuAiGroupHealPercent:
    case MenuActionInterrupt:
    case MenuItemPriority:
    case MenuChantCheck:
        // Each value page starts on its stored option, clamped into the choices its window offers.
        // This also records the choice count in valueCount.
        SetSettingValue(newMode, SettingChoicesOf(newMode)->count, StoredSettingValue(newMode));
        return true;
    case MenuAiCureAilments:
        optionValue = 0;
        return true;
    case MenuRecord:
        recordRow = 0;
        return true;
    case MenuSaveSlot:
    case MenuLoadSlot:
        // Saving starts on the current slot and loading on the latest save. The rows are read
        // next, so the empty-slot check in PlaceCursorForMode sees them fresh.
        slotCursor = static_cast<std::int8_t>(newMode == MenuSaveSlot ? TheSaveFile->currentSlot
                                                                      : TheSaveFile->FindLatestSaveSlot());
        RefreshMenuList(newMode, true);
        return true;
    case MenuSlotConfirm:
        confirmArmed = 1;
        confirmCursor = 1; // no
        // Placed beside the chosen slot's row, using slotCursor as it stands.
        PlaceSlotConfirmWindow();
        return true;
    case MenuTitleConfirm:
        titleQuitCursor = 1;
        return true;
    case MenuQuitConfirm:
        quitArmed = 1;
        titleQuitCursor = 1;
        return true;
    case MenuInfoRecords:
        PreparePlayRecordTexts();
        return true;
    case MenuRetry:
        // homeMode makes pages return here. openedOnMap 0 makes CloseMapMenu re-enter this mode
        // instead of walking, and resume stays 0 until the resume row is confirmed.
        homeMode = MenuRetry;
        openedOnMap = 0;
        resume = 0;
        topCursor = 0;
        TheGameData->RebuildItemLists(ITEM_CATEGORY_ITEM, false);
        return true;
    default: // 8, 12, 45, 46: nothing to set
        return true;
    }
}

// A paged list starts on its first page with the cursor on entry 0.
bool CMapMenu::EnterListMode(int newMode)
{
    MenuListFields& list = mainList;
    pageLines[0] = PageNumberLine{};
    list.page = list.position = list.count = 0;
    // Page and position 0 make CursorRowForMode give row 0. The count is refilled by the refresh
    // from the game data.
    list.rowsOnPage = 0;
    if (newMode == MenuInfoEnemies)
        markers[2] = -1;
    // The cursor is placed before the refresh, so on an empty list the refresh's own placement for
    // the fallback mode comes last and wins.
    PlaceCursorForMode(newMode);
    if (!RefreshModeList(newMode, true))
        return false;
    // Going through SetMenuListPosition rather than assigning runs OnListPositionChanged, so
    // previewing pages show entry 0 at once.
    SetMenuListPosition(0, true, list.position);
    return true;
}

// Choice values are kept within the values the window offers, whatever the
// stored option says.
void CMapMenu::SetSettingValue(int forMode, int values, int value)
{
    valueCount = values;
    // With 3 values, a stored 5 becomes 2 and a stored -1 becomes 0.
    if (value < 0)
        value = 0;
    if (value > values - 1)
        value = values - 1;
    SettingValue(forMode) = static_cast<std::int8_t>(value);
}

std::int8_t& CMapMenu::SettingValue(int forMode)
{
    // Only two modes have their own field. Every other value page shares optionValue, which each
    // entry overwrites.
    switch (forMode) {
    case MenuControlledMember:
        return controlledMemberValue;
    case MenuWindowDisplay:
        return displayModeValue;
    default:
        return optionValue;
    }
}

void CMapMenu::PlaceCursorForMode(int newMode)
{
    if (!IsMenuMode(newMode))
        return;
    // ResetChosenSlotIfEmpty runs after every placement, whatever the mode, and may place the
    // cursor a second time.
    PlaceCursorOnModeRow(newMode);
    // A remembered slot whose save has gone falls back to slot 0.
    ResetChosenSlotIfEmpty();
}

void CMapMenu::PlaceCursorOnModeRow(int newMode)
{
    // mode itself changes here, not in EnterMode. Every placement clears blink counters, cursor
    // animation and key repeat, so a held key does not carry into the new page.
    mode = newMode;
    mainList.blinkCounter = 0;
    settingsList.blinkCounter = 0;
    ResetMenuCursorAnimation();
    ResetKeyRepeat();
    // Unchecked index: callers have already checked IsMenuMode.
    cursorWindow = kCursorWindows[newMode];
    const auto& window = TheFixedWindowSet->windowRects[cursorWindow];
    PlaceMenuCursorX(window.left);
    // The member and records pages show no cursor: it stays where it was.
    if (newMode == MenuInfoMember || newMode == MenuInfoRecords)
        return;
    if (newMode == MenuAiCureAilments) {
        // Two columns: optionValue 5 gives column 1 (76 pixels right) and row 2.
        PlaceMenuCursorXOffset(window.left,
                               static_cast<float>(optionValue % MENU_AILMENT_COLUMNS) * MENU_AILMENT_COLUMN_PITCH);
        PlaceMenuCursorRow(window.top, optionValue / MENU_AILMENT_COLUMNS);
        return;
    }
    PlaceMenuCursorRow(window.top, CursorRowForMode(newMode));
}

int CMapMenu::CursorRowForMode(int forMode) const
{
    switch (forMode) {
    case MenuTop:
    case MenuRetry:
        return topCursor;
    case MenuItemList:
    case MenuMagicList:
    case MenuEquipList:
    case MenuShortcutItem:
    case MenuShortcutMagic:
    case MenuMagicLearn:
    case MenuTransfer:
        // The row within the page. For a page of 8 rows, position 13 on page 1 is row 5.
        return mainList.position - mainList.page * MENU_PAGE_ROWS;
    case MenuInfoEnemies:
        // The enemy list pages by its own row count, so it cannot share the case above.
        return mainList.position - mainList.page * ENEMY_ROWS_PER_PAGE;
    case MenuSettings:
        return settingsList.position - settingsList.page * MENU_PAGE_ROWS;
    case MenuItemTarget:
    case MenuMagicTarget:
        return targetCursor;
    case MenuEquipMember:
    case MenuSkillMember:
        return memberCursor;
    case MenuEquipSlot:
        return slotKind;
    case MenuSkillList:
    case MenuShortcutSkill:
        return skillCursor;
    case MenuInfo:
        return infoCursor;
    case MenuShortcutButton:
        return shortcutButtonCursor;
    case MenuShortcutKind:
        return shortcutKindCursor;
    case MenuMagicLearnConfirm:
        return learnConfirmCursor;
    case MenuControlledMember:
        return controlledMemberValue;
    case MenuWindowDisplay:
        return displayModeValue;
    case MenuRecord:
        return recordRow;
    case MenuSaveSlot:
    case MenuLoadSlot:
        return slotCursor;
    case MenuSlotConfirm:
        return confirmCursor;
    case MenuTitleConfirm:
    case MenuQuitConfirm:
        return titleQuitCursor;
    case MenuEquipEmpty:
    case MenuShopBuyList:
    case MenuShopSellList:
        return 0;
    default: // the value windows 25 to 37
        return optionValue;
    }
}

void CMapMenu::CloseMapMenu()
{
    // openedOnMap is set by MenuTop and cleared by MenuRetry, so it decides whether closing walks
    // or reopens the retry menu.
    if (openedOnMap) {
        MapSceneState = MAP_SCENE_WALK;
        return;
    }
    // The retry menu stays open: back to its column with the items rebuilt.
    SetMapMenuMode(MenuRetry);
}
