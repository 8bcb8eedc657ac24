// What the pages do alike with the keys: the refusal, going back to a page,
// leaving by cancel or the menu button, and a frame without a button, when
// a column or paged list cursor moves and swings.
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"

// Refused: the refusal sound, and the cursor starts its repeat and swing again.
void CMapMenu::Refuse()
{
    PlaySoundEffect(SE_REFUSE);
    ResetKeyRepeat();
    ResetMenuCursorAnimation();
}

// Back to a page that was open before, its cursor where it was left.
void CMapMenu::BackTo(int page, int sound)
{
    PlaySoundEffect(sound);
    PlaceCursorForMode(page);
}

bool CMapMenu::LeftWithMenuButton(int pushed)
{
    if (!(pushed & MENU_BUTTON_MENU))
        return false;
    PlaySoundEffect(SE_MENU_OPEN_CLOSE);
    CloseMapMenu();
    return true;
}

bool CMapMenu::LeftPage(int pushed, int backPage)
{
    if (pushed & MENU_BUTTON_CANCEL) {
        BackTo(backPage, SE_CANCEL);
        return true;
    }
    return LeftWithMenuButton(pushed);
}

void CMapMenu::UpdateRowCursor(std::int8_t& cursor, int rowCount)
{
    MoveMenuCursorByKeys(cursor, rowCount);
    AnimateMenuCursor();
}

// Moves the list; while the page stays, the cursor swings and the arrows blink.
void CMapMenu::UpdateListWaiting(int rowsPerPage, MenuListFields& list)
{
    if (MoveListCursorByKeys(rowsPerPage, list))
        return;
    AnimateMenuCursor();
    list.blinkCounter = (list.blinkCounter + 1) % MENU_BLINK_FRAMES;
}
