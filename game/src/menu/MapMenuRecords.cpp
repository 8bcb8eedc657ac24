// The record pages: the record menu (save, load, return to the title, quit,
// the return transfer), the save and load slot lists, the question beside a
// slot, and the title and quit questions.
#include "core/Parts.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MenuKeys.h"
#include "menu/MenuServices.h"
#include "record/Pipkorn.h"
#include "title/TitleServices.h"

namespace {
// One row per RecordRow value.
constexpr int kRecordRows = 5;
// Row 0 is yes on every question here; the questions are entered with the cursor on row 1.
constexpr int kYes = 0;

// The values are the cursor rows. The switch treats kRowReturn as its default, so any row past
// kRowQuit acts as the return transfer.
enum RecordRow : int { kRowSave = 0, kRowLoad = 1, kRowTitle = 2, kRowQuit = 3, kRowReturn = 4 };

// recordRow still holds the record menu's row while the slot pages are open, so it tells whether
// they save or load.
bool Saving(int recordRow)
{
    return recordRow == kRowSave;
}

} // namespace

void CMapMenu::UpdateRecordMenu()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        switch (recordRow) {
        case kRowSave:
            // A map whose header forbids saving refuses the row, and the record page stays open.
            if (!TheMap->Header().AllowsSaving())
                return PlaySoundEffect(SE_REFUSE);
            PlaySoundEffect(SE_CONFIRM);
            return SetMapMenuMode(MenuSaveSlot);
        case kRowLoad:
            PlaySoundEffect(SE_CONFIRM);
            return SetMapMenuMode(MenuLoadSlot);
        case kRowTitle:
            PlaySoundEffect(SE_CONFIRM);
            return SetMapMenuMode(MenuTitleConfirm);
        case kRowQuit:
            PlaySoundEffect(SE_CONFIRM);
            return SetMapMenuMode(MenuQuitConfirm);
        default:
            // The return transfer is refused unless a move is pending. The menu is closed before
            // the transfer starts.
            if (TheGameData->pendingMove == 0)
                return PlaySoundEffect(SE_REFUSE);
            PlaySoundEffect(SE_CONFIRM);
            CloseMapMenu();
            return TheMapCharacter->StartMenuTransfer(0, TRANSFER_BACK);
        }
    }
    // Cancel goes back to homeMode, which is the top menu or the retry menu.
    if (LeftPage(pushed, homeMode))
        return;
    UpdateRowCursor(recordRow, kRecordRows);
}

void CMapMenu::UpdateSlotList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        // The modulo keeps a non-negative cursor inside the slot table.
        const bool filled = saveSlots[slotCursor % SAVE_SLOT_COUNT].filled != 0;
        // On the save page, confirm always sounds. A filled slot goes to the question, while an
        // empty one is written at once and the list stays open.
        if (Saving(recordRow)) {
            PlaySoundEffect(SE_CONFIRM);
            // An empty slot is saved into at once; a save is only overwritten on a yes.
            if (filled)
                SetMapMenuMode(MenuSlotConfirm);
            else
                SaveToSelectedSlot();
            return;
        }
        // Loading an empty slot is refused.
        if (!filled)
            return PlaySoundEffect(SE_REFUSE);
        PlaySoundEffect(SE_CONFIRM);
        return SetMapMenuMode(MenuSlotConfirm);
    }
    if (LeftPage(pushed, MenuRecord))
        return;
    UpdateRowCursor(slotCursor, SAVE_SLOT_COUNT);
}

void CMapMenu::UpdateSlotConfirm()
{
    const int listMode = Saving(recordRow) ? MenuSaveSlot : MenuLoadSlot;
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        // No returns to the slot list without saving or loading.
        if (confirmCursor != kYes)
            return PlaceCursorForMode(listMode);
        // LoadSelectedSlot either leaves the menu or returns to the load list itself.
        if (!Saving(recordRow))
            return LoadSelectedSlot();
        SaveToSelectedSlot();
        // The slot list comes back with rows that SaveToSelectedSlot has just reread.
        return PlaceCursorForMode(MenuSaveSlot);
    }
    if (LeftPage(pushed, listMode))
        return;
    UpdateRowCursor(confirmCursor, MENU_CONFIRM_ROWS);
}

void CMapMenu::UpdateTitleConfirm()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        // No returns to the record menu. Yes closes the menu, clears the player's balloon and
        // returns to the title.
        if (titleQuitCursor != kYes)
            return PlaceCursorForMode(MenuRecord);
        ResetMenuCursorAnimation();
        ResetKeyRepeat();
        CloseMapMenu();
        ClearPlayerMark();
        return TheTitle->ReturnToTitle();
    }
    if (LeftPage(pushed, MenuRecord))
        return;
    UpdateRowCursor(titleQuitCursor, MENU_CONFIRM_ROWS);
}

void CMapMenu::UpdateQuitConfirm()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        // Only no makes a sound and returns to the record menu.
        if (titleQuitCursor != kYes) {
            PlaySoundEffect(SE_CONFIRM);
            return PlaceCursorForMode(MenuRecord);
        }
        // No sound: the game is closing.
        ResetMenuCursorAnimation();
        ResetKeyRepeat();
        return QuitGame();
    }
    if (LeftPage(pushed, MenuRecord))
        return;
    UpdateRowCursor(titleQuitCursor, MENU_CONFIRM_ROWS);
}

// The player mark is the map character's balloon state, cleared before returning to the title.
void CMapMenu::ClearPlayerMark()
{
    TheMapCharacter->ClearBalloonState();
}
