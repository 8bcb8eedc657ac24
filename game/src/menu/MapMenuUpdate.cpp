// One frame of the menu's input: the key repeat, then the current mode's
// page. The top menu is handled here.
#include "core/Parts.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kTopRows = 8;
constexpr int kTopButtons = 4;

// What each row of the top menu opens.
constexpr int kTopRowModes[kTopRows] = {MenuItemList, MenuMagicList, MenuEquipMember, MenuSkillMember,
                                        MenuInfo,     MenuSettings,  MenuTransfer,    MenuRecord};
// The items row and the transfer row are the only rows whose confirm can be refused.
constexpr int kTopRowItems = 0;
constexpr int kTopRowTransfer = 6;

} // namespace

void CMapMenu::UpdateMapMenu()
{
    // The key repeat is advanced before any page runs, so every page's cursor reads this frame's
    // repeat.
    UpdateKeyRepeat();
    switch (mode) {
    case MenuTop:
        UpdateMenuTop();
        break;
    case MenuItemList:
        UpdateEntryList(false);
        break;
    case MenuItemTarget:
        UpdateEntryTarget(false);
        break;
    case MenuMagicList:
        UpdateEntryList(true);
        break;
    case MenuMagicTarget:
        UpdateEntryTarget(true);
        break;
    case MenuEquipMember:
        UpdateEquipMember();
        break;
    case MenuEquipSlot:
        UpdateEquipSlot();
        break;
    case MenuEquipList:
        UpdateEquipList();
        break;
    case MenuEquipEmpty:
        UpdateEquipEmpty();
        break;
    case MenuSkillMember:
        UpdateSkillMember();
        break;
    case MenuSkillList:
        UpdateSkillList();
        break;
    case MenuInfo:
        UpdateInfoMenu();
        break;
    case MenuInfoMember:
    case MenuInfoRecords:
        UpdateInfoPage();
        break;
    case MenuInfoEnemies:
        UpdateEnemyRecordsList();
        break;
    case MenuTransfer:
        UpdateTransferPage();
        break;
    case MenuRecord:
        UpdateRecordMenu();
        break;
    case MenuSaveSlot:
    case MenuLoadSlot:
        UpdateSlotList();
        break;
    case MenuSlotConfirm:
        UpdateSlotConfirm();
        break;
    case MenuTitleConfirm:
        UpdateTitleConfirm();
        break;
    case MenuQuitConfirm:
        UpdateQuitConfirm();
        break;
    case MenuRetry:
        UpdateRetryMenu();
        break;
    case MenuShopBuyList:
    // These modes get no input here; the other numbered modes fall through to the settings pages.
    case MenuShopSellList:
        break; // the event shop drives these lists
    default:
        UpdateSettingsPages(); // modes 15 to 37; any other number does nothing
        break;
    }
}

bool CMapMenu::ModifierHeld() const
{
    return ZephKeyInput->IsButtonHold(MENU_MODIFIER_BUTTON);
}

void CMapMenu::UpdateMenuTop()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kTopButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        // The items row is refused when the item category is empty. The transfer row is refused
        // when the map header forbids transfers. A refusal resets the key repeat and the cursor
        // animation and keeps the cursor where it is.
        const bool refused = (topCursor == kTopRowItems && TheGameData->categoryListCount[ITEM_CATEGORY_ITEM] <= 0) ||
                             (topCursor == kTopRowTransfer && !TheMap->Header().AllowsTransfers());
        if (refused) {
            PlaySoundEffect(SE_REFUSE);
            ResetKeyRepeat();
            ResetMenuCursorAnimation();
            return;
        }
        PlaySoundEffect(SE_CONFIRM);
        // Masking with 7 keeps the index inside the eight-entry table.
        SetMapMenuMode(kTopRowModes[topCursor & 7]);
        return;
    }
    if (pushed & MENU_BUTTON_CANCEL) {
        // Holding the modifier makes cancel toggle party flag 30 instead of closing, and plays no
        // sound.
        if (ModifierHeld()) {
            TheCharacter->TogglePartyFlag30(1);
            return;
        }
        PlaySoundEffect(SE_CANCEL);
        CloseMapMenu();
        return;
    }
    if (pushed & MENU_BUTTON_MENU) {
        // The menu button also closes the menu, but with its own sound instead of the cancel
        // sound.
        PlaySoundEffect(SE_MENU_OPEN_CLOSE);
        CloseMapMenu();
        return;
    }
    if (pushed & MENU_BUTTON_SECOND) {
        // The second button moves the leader on by one and keeps the top menu open.
        TheCharacter->CycleLeader(1);
        return;
    }
    UpdateRowCursor(topCursor, kTopRows);
}
