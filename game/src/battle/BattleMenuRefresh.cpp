// Preparing a state's window: the item and magic lists sized to their last
// page with the selection clamped, the target windows placed beside the
// chosen row, and the settings page.
#include <algorithm>

#include "battle/BattleMenu.h"
#include "core/Parts.h"
#include "media/FixedWindowSet.h"
#include "menu/MenuServices.h"
#include "record/Pipkorn.h"

namespace {

// A paged list window is this much taller than its rows: room for the page
// number; the item list keeps 4 pixels more under it.
constexpr float kPageTextRoom = 21.0f;
// Extra room the item list keeps below its page number; FitListWindow adds it to the item window's
// height.
constexpr float kItemPageMargin = 4.0f;
// The page number's y stands this far above the fitted frame's bottom.
constexpr float kPageTextRise = 16.0f;

// A reference, so writes through it resize the shared frame that the cursor and drawing read.
CFixedWindowSet::Rect& FrameRectOf(int frame)
{
    return TheFixedWindowSet->cursorRects[frame];
}

float RowsHeight(int rows)
{
    // Rows times the row height, less 2 pixels.
    return static_cast<float>(rows) * BATTLE_MENU_ROW_HEIGHT - 2.0f;
}

int PagesOf(int count)
{
    // Rounds up. With ten rows a page, 23 entries give 3 pages and 20 give 2; 0 entries give 0
    // pages.
    return count / BATTLE_LIST_PAGE_ROWS + (count % BATTLE_LIST_PAGE_ROWS != 0 ? 1 : 0);
}

} // namespace

void CBattleMenu::RefreshBattleMenuWindow(int state, bool rebuild)
{
    // The list states share two refresh routines and differ only in frame, parent state and
    // page-text origins.
    switch (state) {
    case BATTLE_MENU_ITEMS:
        return RefreshItemListWindow(BATTLE_FRAME_ITEM_LAST, BATTLE_MENU_COMMAND, BATTLE_TEXT_ITEM_PAGE_FULL,
                                     BATTLE_TEXT_ITEM_PAGE_LAST, rebuild);
    case BATTLE_MENU_SHORTCUT_ITEM:
        return RefreshItemListWindow(BATTLE_FRAME_SHORTCUT_ITEM_LAST, BATTLE_MENU_SHORTCUT_ACTION,
                                     BATTLE_TEXT_SHORTCUT_ITEM_PAGE_FULL, BATTLE_TEXT_SHORTCUT_ITEM_PAGE_LAST, rebuild);
    case BATTLE_MENU_MAGIC:
        return RefreshMagicListWindow(BATTLE_FRAME_MAGIC_LAST, BATTLE_MENU_COMMAND, BATTLE_TEXT_MAGIC_PAGE_FULL,
                                      BATTLE_TEXT_MAGIC_PAGE_LAST, rebuild);
    case BATTLE_MENU_SHORTCUT_MAGIC:
        return RefreshMagicListWindow(BATTLE_FRAME_SHORTCUT_MAGIC_LAST, BATTLE_MENU_SHORTCUT_ACTION,
                                      BATTLE_TEXT_SHORTCUT_MAGIC_PAGE_FULL, BATTLE_TEXT_SHORTCUT_MAGIC_PAGE_LAST,
                                      rebuild);
    case BATTLE_MENU_ITEM_TARGET:
    case BATTLE_MENU_MAGIC_TARGET:
    case BATTLE_MENU_SKILL_TARGET:
        return RefreshTargetWindow(state);
    case BATTLE_MENU_SETTINGS:
        // Rows on the current settings page: the page's end clamped to SettingCount, minus its
        // start.
        SettingRows = static_cast<std::int8_t>(std::min(BATTLE_LIST_PAGE_ROWS * (SettingPage + 1), SettingCount) -
                                               BATTLE_LIST_PAGE_ROWS * SettingPage);
        return;
    default:
        return;
    }
}

void CBattleMenu::RefreshTargetWindow(int state)
{
    TheMapMenu->ResetMenuCursorAnimation();
    const GameData& data = *TheGameData;
    // The defaults are for the skill target; the item and magic cases overwrite them.
    bool aimed = false;
    int listFrame = BATTLE_FRAME_SKILLS;
    int targetFrame = BATTLE_FRAME_SKILL_TARGET;
    int row = SkillIndex;
    switch (state) {
    case BATTLE_MENU_ITEM_TARGET:
        // An index past the list returns to the list state instead of opening a target window.
        if (ListIndex < 0 || ListIndex >= data.battleItemCount)
            return SetBattleMenuState(BATTLE_MENU_ITEMS);
        // Besides giving the result, the check fills TargetMask, which the target state reads to
        // refuse masked rows.
        aimed = data.CheckItemUsable(data.battleItemList[ListIndex], TargetMask, true);
        listFrame = BATTLE_FRAME_ITEM_LAST;
        targetFrame = BATTLE_FRAME_ITEM_TARGET;
        row = ListRowOnPage();
        break;
    case BATTLE_MENU_MAGIC_TARGET:
        if (ListIndex < 0 || ListIndex >= data.magicListCount)
            return SetBattleMenuState(BATTLE_MENU_MAGIC);
        aimed = data.CheckMagicUsable(data.magicList[ListIndex], TargetMask, true);
        listFrame = BATTLE_FRAME_MAGIC_LAST;
        targetFrame = BATTLE_FRAME_MAGIC_TARGET;
        row = ListRowOnPage();
        break;
    default:
        if (SkillIndex < 0 || SkillIndex >= 2)
            return SetBattleMenuState(BATTLE_MENU_SKILLS);
        // Skills are numbered from 1, so the index is shifted.
        aimed = data.CheckSpecialUsable(SkillIndex + 1, TargetMask);
        break;
    }
    // The kind fixes the row count through TargetRows; the frame is placed beside the chosen row
    // of its list.
    TargetKind = aimed ? BATTLE_TARGET_MEMBERS : BATTLE_TARGET_USE;
    PlaceTargetFrame(targetFrame, listFrame, row, static_cast<std::int8_t>(TargetKind));
    // TargetCursor is not reset here, so the window reopens on the row last used.
    SetBattleMenuCursorRow(FrameRectOf(targetFrame).top, TargetCursor);
}

void CBattleMenu::RefreshItemListWindow(int frame, int returnState, int originA, int originB, bool rebuild)
{
    TheMapMenu->ResetMenuCursorAnimation();
    GameData& data = *TheGameData;
    // Without a rebuild the existing lists and counts are reused.
    if (rebuild)
        data.RebuildItemLists(LIST_BATTLE_ITEMS, false);
    if (!FitListWindow(frame, returnState, rebuild, data.battleItemCount, kPageTextRoom + kItemPageMargin))
        return;
    // The counts are built only for the ListCount entries that FitListWindow stored.
    BuildItemCountText(data.battleItemList, static_cast<std::int16_t>(ListCount));
    PlacePageText(frame, originA, originB);
}

void CBattleMenu::RefreshMagicListWindow(int frame, int returnState, int originA, int originB, bool rebuild)
{
    TheMapMenu->ResetMenuCursorAnimation();
    GameData& data = *TheGameData;
    if (rebuild)
        data.RebuildItemLists(LIST_MAGIC, false);
    if (!FitListWindow(frame, returnState, rebuild, data.magicListCount, kPageTextRoom))
        return;
    PlacePageText(frame, originA, originB);
}

bool CBattleMenu::FitListWindow(int frame, int returnState, bool rebuild, int count, float pageTextRoom)
{
    // Stored before the empty test, so an empty list leaves ListCount at 0.
    ListCount = count;
    // The page count is recomputed only on a rebuild; otherwise the previous count stands.
    if (rebuild)
        ListPageCount = PagesOf(ListCount);
    // An empty list has nothing to select: its window gives way to its parent.
    if (ListCount <= 0) {
        SetBattleMenuState(returnState);
        return false;
    }
    if (rebuild) {
        // The window fits the last page; the full pages use its companion frame.
        CFixedWindowSet::Rect& rect = FrameRectOf(frame);
        // Several pages: the frame fits the last page plus room for the page text. With ten rows a
        // page, 23 entries fit 3 rows and 20 entries fit a full page, since the remainder is 0. A
        // single page gets no page-text room.
        if (ListCount > BATTLE_LIST_PAGE_ROWS) {
            const int lastRows = ListCount % BATTLE_LIST_PAGE_ROWS;
            rect.bottom = rect.top + RowsHeight(lastRows != 0 ? lastRows : BATTLE_LIST_PAGE_ROWS) + pageTextRoom;
        } else {
            rect.bottom = rect.top + RowsHeight(ListCount);
        }
        // Pushes the resized rect to the window set.
        TheFixedWindowSet->SetCursorFrameRect(frame);
    }
    const float top = FrameRectOf(frame).top;
    // While the page still exists, only an index past the end is pulled back. A page past the end
    // jumps to the last page and the last entry, and the cursor row follows.
    if (ListPage < ListPageCount) {
        if (ListIndex >= ListCount) {
            ListIndex = ListCount - 1;
            SetBattleMenuCursorRow(top, ListRowOnPage());
        }
    } else {
        ListPage = ListPageCount - 1;
        ListIndex = ListCount - 1;
        SetBattleMenuCursorRow(top, ListRowOnPage());
    }
    // Rows on the current page, as for settings.
    ListRows = static_cast<std::int8_t>(std::min(BATTLE_LIST_PAGE_ROWS * (ListPage + 1), ListCount) -
                                        BATTLE_LIST_PAGE_ROWS * ListPage);
    return true;
}

// The page number stands centred under the list: both origins take its x,
// the last page's origin the fitted frame's bottom.
void CBattleMenu::PlacePageText(int frame, int originA, int originB)
{
    // Built first because its width places the text.
    BuildListPageText(PageText, ListPage, ListPageCount);
    const CFixedWindowSet::Rect& rect = FrameRectOf(frame);
    // The half-width is truncated to a whole pixel. A frame from 42 to 210 gives 84 + 42 = 126,
    // less the text width.
    const float x = static_cast<float>(static_cast<int>((rect.right - rect.left) / 2.0f)) + rect.left - PageText.width;
    TextPos[originA].x = TextPos[originB].x = x;
    TextPos[originB].y = rect.bottom - kPageTextRise;
}
