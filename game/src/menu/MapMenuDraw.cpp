// The whole menu once a frame: the command column, the windows of the
// current mode and of the modes that lead to it (dimmed behind it), and the
// cursor.
#include "core/DrawColours.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "record/Pipkorn.h"

namespace {

// Smaller depths lie nearer, as the text origins show by subtracting MENU_TEXT_NEARER. The command
// column stands at 0.3 while its mode is current and moves back to 0.4 when a deeper mode is open.
constexpr float kActiveColumnDepth = 0.3f;
constexpr float kDimmedColumnDepth = 0.4f;
// The member choice windows of modes 2 and 4 stand at 0.295, just in front of an active column at
// 0.3.
constexpr float kTargetChoiceDepth = 0.295f;

// The texts of the two command columns: the first row, the rest as one
// text (the top column's sixth line is left for "移動", drawn by itself).
constexpr char16_t kItems[] = u"道具";
// The rest is one text whose lines fall a row apart. The blank line therefore keeps 記録 on its own
// row and leaves the empty row free for the transfer text's origin.
constexpr char16_t kTopRest[] = u"魔法\n装備\n特技\n情報\n設定\n\n記録";
constexpr char16_t kTransfer[] = u"移動";
// The retry column has no 情報, 移動 or 記録 row and ends with 再開.
constexpr char16_t kRetryRest[] = u"魔法\n装備\n特技\n設定\n再開";

// The drawers of the pages, in the order a mode calls them.
enum PageDrawer : int {
    // kEnd must stay 0. Drawer slots that a ModePages leaves unlisted are zero-initialised, so
    // they read as kEnd and stop DrawModePages.
    kEnd,
    kPartyWindows,
    kPlaceWindow,
    kDescription,
    kItemDescription,
    kMagicDescription,
    kItemList,
    kItemTarget,
    kMagicList,
    kMagicTarget,
    kEquipMember,
    kEquippedDescription,
    kEquipSlot,
    kEquipList,
    kNoCandidate,
    kSkillMember,
    kSkillList,
    kInfoMenu,
    kMemberStatus,
    kPlayRecords,
    kEnemyRecords,
    kSettingsList,
    kSettingsPage,
    kLeaderChoices,
    kMapDisplayChoices,
    kVolumeChoices,
    kTextSpeedChoices,
    kUseChoices,
    kWalkSpeedChoices,
    kHpPercentChoices,
    kInterruptChoices,
    kPriorityChoices,
    kChantChoices,
    kCureAilments,
    kShortcutList,
    kShortcutDetail,
    kShortcutKind,
    kShortcutItems,
    // Used as it stands by mode 19 for the shortcut magic list.
    kMapMenuDrawShortcutMagic,
    kShortcutSkills,
    kLearnDescription,
    kLearnList,
    kLearnPoints,
    kLearnConfirm,
    kTransferList,
    kRecordMenu,
    kSaveSlots,
    kSlotConfirm,
    kTitleQuitConfirm,
};

struct ModePages {
    // A mode has at most six drawers, run in the listed order. A mode that lists fewer ends at the
    // first zero (kEnd) slot.
    PageDrawer drawers[6];
};

// Shared by mode 0 and mode 47.
constexpr ModePages kTopPages = {{kPartyWindows, kPlaceWindow}};
// A setting's page: the settings list, the page, and its choice window on top.
constexpr ModePages ValuePages(PageDrawer choices)
{
    // The choice window is the fourth drawer. The two slots after it stay kEnd.
    return {{kSettingsList, kPartyWindows, kSettingsPage, choices}};
}
// Modes 40 and 41 show no party windows, only the place window, the record menu and the slot list.
constexpr ModePages kSlotPages = {{kPlaceWindow, kRecordMenu, kSaveSlots}};
// Modes 43 and 44 share this list. The kTitleQuitConfirm drawer picks the title or the quit window
// by the current mode.
constexpr ModePages kConfirmPages = {{kPartyWindows, kPlaceWindow, kRecordMenu, kTitleQuitConfirm}};

// Indexed directly by mode, one entry for each of modes 0 to 47. Where a list or member column
// comes first, as in modes 2, 4, 6 and 7, it is the window of the mode leading to this one. The
// target, slot or candidate window of the current mode is listed after it.
constexpr ModePages kModePages[MENU_MODE_COUNT] = {
    kTopPages,                                                                     // 0
    {{kPartyWindows, kDescription, kItemDescription, kItemList}},                  // 1
    {{kItemList, kPartyWindows, kDescription, kItemDescription, kItemTarget}},     // 2
    {{kPartyWindows, kDescription, kMagicDescription, kMagicList}},                // 3
    {{kMagicList, kPartyWindows, kDescription, kMagicDescription, kMagicTarget}},  // 4
    {{kPartyWindows, kPlaceWindow, kEquipMember}},                                 // 5
    {{kEquipMember, kPartyWindows, kEquippedDescription, kEquipSlot}},             // 6
    {{kEquipMember, kEquipSlot, kEquipList}},                                      // 7
    {{kEquipMember, kEquipSlot, kNoCandidate}},                                    // 8
    {{kPartyWindows, kPlaceWindow, kSkillMember}},                                 // 9
    {{kSkillMember, kPartyWindows, kSkillList}},                                   // 10
    {{kPartyWindows, kPlaceWindow, kInfoMenu}},                                    // 11
    {{kInfoMenu, kMemberStatus}},                                                  // 12
    {{kInfoMenu, kPlayRecords}},                                                   // 13
    {{kEnemyRecords}},                                                             // 14
    {{kPartyWindows, kSettingsPage, kSettingsList}},                               // 15
    {{kSettingsList, kShortcutDetail, kShortcutList}},                             // 16
    {{kSettingsList, kShortcutList, kShortcutDetail, kShortcutKind}},              // 17
    {{kSettingsList, kShortcutList, kShortcutKind, kShortcutItems}},               // 18
    {{kSettingsList, kShortcutList, kShortcutKind, kMapMenuDrawShortcutMagic}},    // 19
    {{kSettingsList, kShortcutList, kShortcutKind, kShortcutSkills}},              // 20
    {{kSettingsList, kLearnDescription, kLearnList, kLearnPoints}},                // 21
    {{kSettingsList, kLearnList, kLearnDescription, kLearnPoints, kLearnConfirm}}, // 22
    ValuePages(kLeaderChoices),                                                    // 23
    ValuePages(kMapDisplayChoices),                                                // 24
    ValuePages(kVolumeChoices),                                                    // 25
    ValuePages(kVolumeChoices),                                                    // 26
    ValuePages(kTextSpeedChoices),                                                 // 27
    ValuePages(kUseChoices),                                                       // 28
    ValuePages(kWalkSpeedChoices),                                                 // 29
    ValuePages(kUseChoices),                                                       // 30
    ValuePages(kHpPercentChoices),                                                 // 31
    ValuePages(kHpPercentChoices),                                                 // 32
    ValuePages(kHpPercentChoices),                                                 // 33
    {{kSettingsList, kPartyWindows, kCureAilments}},                               // 34
    ValuePages(kInterruptChoices),                                                 // 35
    ValuePages(kPriorityChoices),                                                  // 36
    ValuePages(kChantChoices),                                                     // 37
    {{kPartyWindows, kPlaceWindow, kTransferList}},                                // 38
    {{kPartyWindows, kPlaceWindow, kRecordMenu}},                                  // 39
    kSlotPages,                                                                    // 40
    kSlotPages,                                                                    // 41
    {{kPlaceWindow, kRecordMenu, kSaveSlots, kSlotConfirm}},                       // 42
    kConfirmPages,                                                                 // 43
    kConfirmPages,                                                                 // 44
    {{kEnd}},  // 45: the event layer draws the shop lists
    {{kEnd}},  // 46
    kTopPages, // 47
};

} // namespace

// Column first, then the mode's pages, then the cursor. A failed top-column text skips the other
// two for the frame. A failed retry-column text does not.
void CMapMenu::DrawMapMenu()
{
    // A cleared openedOnMap means the menu was opened as the game over's retry menu, so the retry
    // column takes the top column's place.
    if (openedOnMap) {
        // A text that cannot be drawn ends the menu's drawing for the frame.
        if (mode != MenuInfoEnemies && !DrawTopColumn())
            return;
    } else {
        DrawRetryColumn();
    }
    // kModePages is indexed only when IsMenuMode accepts the mode.
    if (IsMenuMode(mode))
        DrawModePages();
    // The member status and play record pages draw no cursor. Every other mode draws one, even
    // where no pages were drawn.
    if (mode != MenuInfoMember && mode != MenuInfoRecords)
        DrawMenuCursor();
}

bool CMapMenu::DrawTopColumn()
{
    // The column is dimmed, with window variant 1 at the further depth, whenever any deeper mode
    // is open.
    const bool active = mode == MenuTop;
    const float depth = active ? kActiveColumnDepth : kDimmedColumnDepth;
    TheFixedWindowSet->DrawFixedWindowAtDepth(MENU_TOP_WINDOW, active ? 0 : 1, depth);
    // The column's depth changes with its state, so the three origins' z are set again each frame
    // to stay just in front of the window.
    for (int origin : {ORIGIN_TOP_FIRST, ORIGIN_TOP_REST, ORIGIN_TOP_TRANSFER})
        textOrigins[origin].z = depth - MENU_TEXT_NEARER;
    // 道具 is coloured by whether the item category holds any entry, and 移動 by whether the map's
    // header allows transfers. The other rows use only white or grey.
    const bool itemsHeld = TheGameData->categoryListCount[ITEM_CATEGORY_ITEM] > 0;
    const bool transfers = TheMap->Header().AllowsTransfers();
    const MenuTextOrigin& first = textOrigins[ORIGIN_TOP_FIRST];
    const MenuTextOrigin& rest = textOrigins[ORIGIN_TOP_REST];
    const MenuTextOrigin& transfer = textOrigins[ORIGIN_TOP_TRANSFER];
    // The && chain stops at the first text that cannot be drawn and returns false, so DrawMapMenu
    // then skips the pages and the cursor. WINDOW_ROW_PITCH (24 + 2 = 26) is passed for the rest
    // text's lines. For example, 記録 as its seventh line stands 6 × 26 = 156 pixels below rest.y.
    return DrawMenuText(first.x, first.y, first.z, MenuChoiceColour(active, itemsHeld), kItems, MenuTextLength(kItems),
                        __LINE__) &&
           DrawMenuText(rest.x, rest.y, rest.z, active ? OPAQUE_WHITE : MENU_TEXT_GREY, kTopRest,
                        MenuTextLength(kTopRest), __LINE__, WINDOW_ROW_PITCH) &&
           DrawMenuText(transfer.x, transfer.y, transfer.z, MenuChoiceColour(active, transfers), kTransfer,
                        MenuTextLength(kTransfer), __LINE__);
}

// The game over's retry menu: its own column in place of the top column.
void CMapMenu::DrawRetryColumn()
{
    // Active only in MenuRetry. Otherwise a retry-menu page is open and the column is dimmed
    // behind it, as the top column is.
    const bool active = mode == MenuRetry;
    const float depth = active ? kActiveColumnDepth : kDimmedColumnDepth;
    TheFixedWindowSet->DrawFixedWindowAtDepth(MENU_RETRY_WINDOW, active ? 0 : 1, depth);
    const bool itemsHeld = TheGameData->categoryListCount[ITEM_CATEGORY_ITEM] > 0;
    const auto& rect = TheFixedWindowSet->windowRects[MENU_RETRY_WINDOW];
    // The retry column places its text at a fixed 10 pixels inside the window, not at a text
    // origin. The rest therefore starts one row pitch, 26 pixels, below 道具.
    const float x = rect.left + 10.0f;
    const float y = rect.top + 10.0f;
    const float z = depth - MENU_TEXT_NEARER;
    // The rest is drawn only when 道具 could be drawn. The result of the second text is not used.
    if (DrawMenuText(x, y, z, MenuChoiceColour(active, itemsHeld), kItems, MenuTextLength(kItems), __LINE__))
        DrawMenuText(x, y + WINDOW_ROW_PITCH, z, active ? OPAQUE_WHITE : MENU_TEXT_GREY, kRetryRest,
                     MenuTextLength(kRetryRest), __LINE__, WINDOW_ROW_PITCH);
}

void CMapMenu::DrawModePages()
{
    // At most six drawers are visited. The first kEnd returns at once, which is how modes 45 and
    // 46 draw nothing here.
    for (PageDrawer drawer : kModePages[mode].drawers) {
        switch (drawer) {
        case kEnd:
            return;
        case kPartyWindows:
            DrawMenuPartyWindows();
            break;
        case kPlaceWindow:
            DrawMenuPlaceWindow();
            break;
        case kDescription:
            TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
            break;
        case kItemDescription:
            // ListedItem and ListedMagic give the entry under the list cursor, so the description
            // follows the cursor.
            DrawItemDescription(ListedItem());
            break;
        case kMagicDescription:
            DrawMagicDescription(ListedMagic(), true);
            break;
        case kItemList:
            DrawItemList();
            break;
        case kItemTarget:
            // targetMask and targetKind are shared by the item and magic target windows. A nonzero
            // targetKind asks for per-member choices.
            DrawMemberChoiceWindow(MENU_ITEM_TARGET_WINDOW, kTargetChoiceDepth, targetMask, targetKind != 0);
            break;
        case kMagicList:
            DrawMagicList();
            break;
        case kMagicTarget:
            DrawMemberChoiceWindow(MENU_MAGIC_TARGET_WINDOW, kTargetChoiceDepth, targetMask, targetKind != 0);
            break;
        case kEquipMember:
            DrawEquipMemberWindow();
            break;
        case kEquippedDescription:
            DrawEquippedItemDescription();
            break;
        case kEquipSlot:
            DrawEquipSlotWindow();
            break;
        case kEquipList:
            DrawEquipCandidateList();
            break;
        case kNoCandidate:
            DrawNoCandidateWindow();
            break;
        case kSkillMember:
            DrawSkillMemberWindow();
            break;
        case kSkillList:
            DrawSkillListWindow();
            break;
        case kInfoMenu:
            DrawInfoMenuWindow();
            break;
        case kMemberStatus:
            // The status page shows the member whose row the info menu's cursor is on.
            DrawMemberStatusWindow(infoCursor);
            break;
        case kPlayRecords:
            DrawPlayRecordsWindow();
            break;
        case kEnemyRecords:
            DrawEnemyRecordsPage();
            break;
        case kSettingsList:
            DrawSettingsList();
            break;
        case kSettingsPage:
            DrawSettingsPage();
            break;
        case kLeaderChoices:
            DrawLeaderChoices();
            break;
        case kMapDisplayChoices:
            DrawMapDisplayChoices();
            break;
        case kVolumeChoices:
            DrawVolumeChoices();
            break;
        case kTextSpeedChoices:
            DrawTextSpeedChoices();
            break;
        case kUseChoices:
            DrawUseChoices();
            break;
        case kWalkSpeedChoices:
            DrawWalkSpeedChoices();
            break;
        case kHpPercentChoices:
            DrawHpPercentChoices();
            break;
        case kInterruptChoices:
            DrawInterruptChoices();
            break;
        case kPriorityChoices:
            DrawPriorityChoices();
            break;
        case kChantChoices:
            DrawChantChoices();
            break;
        case kCureAilments:
            DrawCureAilmentWindow();
            break;
        case kShortcutList:
            DrawShortcutList();
            break;
        case kShortcutDetail:
            DrawShortcutDetail();
            break;
        case kShortcutKind:
            DrawShortcutKindWindow();
            break;
        case kShortcutItems:
            DrawShortcutItemList();
            break;
        case kMapMenuDrawShortcutMagic:
            DrawShortcutMagicList();
            break;
        case kShortcutSkills:
            DrawShortcutSkillList();
            break;
        case kLearnDescription:
            DrawLearnDescription();
            break;
        case kLearnList:
            DrawMagicLearnList();
            break;
        case kLearnPoints:
            DrawLearnPointsWindow();
            break;
        case kLearnConfirm:
            DrawLearnConfirmWindow();
            break;
        case kTransferList:
            DrawTransferList();
            break;
        case kRecordMenu:
            // The record menu is active only in MenuRecord. In the slot and confirm modes it is
            // drawn dimmed behind them.
            DrawRecordMenu(mode == MenuRecord);
            break;
        case kSaveSlots:
            // The slot list is active except in MenuSlotConfirm, where the confirm window sits on
            // top. False for windowDrawnByCaller lets the slot list draw its own window.
            DrawSaveSlotWindow(MENU_SLOT_WINDOW, mode != MenuSlotConfirm, false);
            break;
        case kSlotConfirm:
            DrawSlotConfirmWindow();
            break;
        case kTitleQuitConfirm:
            // Only MenuTitleConfirm shows the title window. The other mode using kConfirmPages
            // gets the quit window.
            if (mode == MenuTitleConfirm)
                DrawTitleConfirmWindow();
            else
                DrawQuitConfirmWindow();
            break;
        }
    }
}

// The current mode's window in the normal colours at its depth; a window of
// a mode leading to it dimmed and further back.
void CMapMenu::DrawPageFrame(int window, bool active)
{
    // A window of a leading mode keeps its own WindowDepth but moves MENU_DIMMED_FURTHER back and
    // uses variant 1, so the current mode's windows stay in front of it.
    const float depth = WindowDepth(window) + (active ? 0.0f : MENU_DIMMED_FURTHER);
    TheFixedWindowSet->DrawFixedWindowAtDepth(window, active ? 0 : 1, depth);
}
