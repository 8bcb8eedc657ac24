// The battle menu's paged lists, key repeat, target windows, count and page
// texts, its layout, and the menu frame's drawing.
#include <tuple>

#include "BattleMenuFixture.h"
#include "party/PartyBattleHelpers.h"

namespace {

using battletest::BattleMenuTest;
using battletest::Button;

// Adds two helpers to the battle menu fixture: opening the item list straight from the command
// window, and holding a direction until its first key repeat.
class BattleMenuListTest : public BattleMenuTest {
protected:
    // The item list opened from the command window with n items held.
    void OpenItems(int n)
    {
        // The items are held before the menu enters the item state, so the list is already rebuilt
        // when that state counts its pages and rows.
        HoldItems(n);
        Open();
        menu().EnterBattleMenuState(BATTLE_MENU_ITEMS);
        // Drops the sound of entering the item list, so a case's later TakeSounds returns only the
        // sounds of its own moves.
        TakeSounds();
    }

    // A direction pushed and then held until its first repeat, 40 frames on; released after.
    void HoldToFirstRepeat(int direction)
    {
        // The first update sees the push itself; NextFrame then turns it into a held key for the
        // updates that follow.
        keys.Press(direction);
        soundEffects.CountPlaySEFrame();
        menu().UpdateBattleMenu();
        keys.NextFrame();
        // The loop runs 40 updates with no NextFrame between them, so the key stays held. If the
        // push is frame 0, the last update is frame 40, where the first repeat falls. Each update
        // is paired with CountPlaySEFrame, as in Frame, so the sound repeat guard sees time pass.
        for (int i = 0; i < 40; ++i) {
            soundEffects.CountPlaySEFrame();
            menu().UpdateBattleMenu();
        }
        // Releasing the key and stepping a frame makes the next Press read as a new push rather
        // than as the same hold going on.
        keys.Hold(0);
        keys.NextFrame();
    }
};

TEST_F(BattleMenuListTest, TheItemWindowFitsItsLastPage)
{
    // Each case gives the held count, then the expected state, the page count, the rows on the
    // last page and the bottom of the last-page frame. The frame is 16 high for one row plus 18
    // for each more row (10 rows: 16 + 9 × 18 = 178), and 21 + 4 more once there is a second page.
    // With 20 items that is 89 + 178 + 25.
    struct Case {
        int count;
        int state, pages, rows;
        float bottom;
    };
    const Case cases[] = {
        {0, BATTLE_MENU_COMMAND, 0, 0, 288.0f}, // back to the command window, the frame as laid out
        {1, BATTLE_MENU_ITEMS, 1, 1, 89.0f + 16.0f},
        {10, BATTLE_MENU_ITEMS, 1, 10, 89.0f + 178.0f},
        {11, BATTLE_MENU_ITEMS, 2, 10, 89.0f + 16.0f + 21.0f + 4.0f},
        {21, BATTLE_MENU_ITEMS, 3, 10, 89.0f + 16.0f + 21.0f + 4.0f},
        {20, BATTLE_MENU_ITEMS, 2, 10, 89.0f + 178.0f + 21.0f + 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Laid out again for each case, so the last-page frame starts from its laid-out 288 rather
        // than from the size the previous case left.
        menu().LayoutBattleMenu();
        OpenItems(c.count);
        EXPECT_EQ(menu().BattleMenuState, c.state);
        EXPECT_EQ(menu().ListPageCount, c.pages);
        EXPECT_EQ(menu().ListRows, c.rows);
        EXPECT_EQ(frame(BATTLE_FRAME_ITEM_LAST).bottom, c.bottom);
        EXPECT_EQ(frame(BATTLE_FRAME_ITEM_FULL).bottom, 288.0f) << "the full page's frame never changes";
        if (c.count > 0) {
            // The last page's page text sits 16 above its frame's bottom; with 11 items that is 89
            // + 16 + 25 − 16 = 114.
            EXPECT_EQ(menu().TextPos[BATTLE_TEXT_ITEM_PAGE_LAST].y, c.bottom - 16.0f);
        }
        if (c.pages > 1) {
            // Half the frame's width in from its left edge, less the page text's width ("1  /  n": 28).
            EXPECT_EQ(menu().TextPos[BATTLE_TEXT_ITEM_PAGE_FULL].x, 84.0f + 42.0f - 28.0f);
            EXPECT_EQ(menu().TextPos[BATTLE_TEXT_ITEM_PAGE_LAST].x, 84.0f + 42.0f - 28.0f);
        }
    }
}

// Magic reserves 21 for the page text but not the further 4 the item window adds, and it builds no
// count text.
TEST_F(BattleMenuListTest, TheMagicWindowLeavesNoRoomForACountColumn)
{
    LearnMagic(11);
    Open();
    menu().EnterBattleMenuState(BATTLE_MENU_MAGIC);
    EXPECT_EQ(menu().ListPageCount, 2);
    EXPECT_EQ(frame(BATTLE_FRAME_MAGIC_LAST).bottom, 89.0f + 16.0f + 21.0f);
    EXPECT_EQ(menu().CountTextLength, 0);
}

// Right and left turn pages; on the last (first) page they move the
// selection to the last (first) entry instead, with the cursor sound only
// when it moves.
TEST_F(BattleMenuListTest, RightAndLeftTurnPagesAndStopAtTheEnds)
{
    // One push per step, with the index, page, row within the page and the sound ids expected
    // after it.
    struct Step {
        int direction;
        int index, page, row;
        std::vector<int> sounds;
    };
    struct Case {
        int count, startIndex;
        std::vector<Step> steps;
    };
    // Pages hold 10 entries. With 21 entries starting at 5: Right goes to page 1, row 5 (index
    // 15). The next Right reaches page 2, which holds only entry 20, so the row clamps to 0. A
    // Right there changes nothing and plays no sound. Left then returns to page 1 and keeps row 0
    // (index 10).
    const Case cases[] = {
        {1, 0, {{kRight, 0, 0, 0, {}}, {kLeft, 0, 0, 0, {}}}},
        {10, 3, {{kRight, 9, 0, 9, {2}}, {kRight, 9, 0, 9, {}}, {kLeft, 0, 0, 0, {2}}, {kLeft, 0, 0, 0, {}}}},
        // A turn keeps the row; the shorter last page clamps it to its last entry.
        {11, 4, {{kRight, 10, 1, 0, {2}}, {kLeft, 0, 0, 0, {2}}}},
        {21, 5, {{kRight, 15, 1, 5, {2}}, {kRight, 20, 2, 0, {2}}, {kRight, 20, 2, 0, {}}, {kLeft, 10, 1, 0, {2}}}},
        // On the last page the second-last entry still moves on to the last.
        {13, 1, {{kRight, 11, 1, 1, {2}}, {kRight, 12, 1, 2, {2}}, {kRight, 12, 1, 2, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " entries");
        OpenItems(c.count);
        // The index is written directly and the state set again, so the menu takes it up. Every
        // start index is below 10, so each case starts on page 0.
        menu().ListIndex = c.startIndex;
        menu().SetBattleMenuState(BATTLE_MENU_ITEMS);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.direction == kRight ? "right" : "left");
            Frame(0, s.direction);
            EXPECT_EQ(menu().ListIndex, s.index);
            EXPECT_EQ(menu().ListPage, s.page);
            // The cursor's y is the last-page frame's top plus 18 for each row within the page.
            EXPECT_EQ(menu().CursorY, RowY(BATTLE_FRAME_ITEM_LAST, s.row));
            EXPECT_EQ(TakeSounds(), s.sounds);
            // The rows follow the current page: 10 on a full page and the remainder on the last,
            // e.g. min(10, 21 − 20) = 1 on page 2 of 21.
            EXPECT_EQ(menu().ListRows, std::min(10, c.count - 10 * s.page));
        }
    }
}

// What the item window does once an item's last unit is used: the list is
// rebuilt and the selection clamped to what is left.
TEST_F(BattleMenuListTest, AnItemRunningOutReClampsTheList)
{
    struct Case {
        int count, index; // held items, the entry used up
        int state, listIndex, page, rows;
    };
    // With 12 items and entry 11 used up, 11 are left. Page 1 keeps one row, and the index clamps
    // from 11 to 10. With 5 items and entry 2 used, the index stays 2 and now names the entry that
    // followed.
    const Case cases[] = {
        {11, 10, BATTLE_MENU_ITEMS, 9, 0, 10}, // the only entry of the last page
        {21, 20, BATTLE_MENU_ITEMS, 19, 1, 10},
        {12, 11, BATTLE_MENU_ITEMS, 10, 1, 1}, // the last page keeps a shorter row
        {5, 2, BATTLE_MENU_ITEMS, 2, 0, 4},    // the next entry moves up under the cursor
        {1, 0, BATTLE_MENU_COMMAND, 0, 0, 1},  // nothing left: back to the command window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " items, entry " + std::to_string(c.index) + " used up");
        menu().LayoutBattleMenu();
        OpenItems(c.count);
        // Page and index are placed first, and a refresh without the flag sets the window up at
        // that entry before anything changes.
        menu().ListPage = c.index / 10;
        menu().ListIndex = c.index;
        menu().RefreshBattleMenuWindow(BATTLE_MENU_ITEMS, false);
        // battleItemList maps a list entry to its item id, so this empties the item the cursor
        // stands on.
        data().heldItems[data().battleItemList[c.index]] = 0;
        menu().SetBattleMenuState(BATTLE_MENU_ITEMS);
        // After the refresh with true, the list is seen rebuilt: ListCount drops by one, and the
        // selection is clamped or the menu goes back to the command window.
        menu().RefreshBattleMenuWindow(BATTLE_MENU_ITEMS, true);
        EXPECT_EQ(menu().BattleMenuState, c.state);
        if (c.state != BATTLE_MENU_ITEMS)
            continue;
        EXPECT_EQ(menu().ListCount, c.count - 1);
        EXPECT_EQ(menu().ListIndex, c.listIndex);
        EXPECT_EQ(menu().ListPage, c.page);
        EXPECT_EQ(menu().ListRows, c.rows);
        EXPECT_EQ(menu().CursorY, RowY(BATTLE_FRAME_ITEM_LAST, c.listIndex - 10 * c.page));
        // Each count line is 3 characters and lines are joined by newlines, so n rows give 3n + n
        // − 1 = 4n − 1 (4 rows: 15).
        EXPECT_EQ(menu().CountTextLength, 4 * c.rows - 1);
    }
}

TEST_F(BattleMenuListTest, UpAndDownWrapWithinThePage)
{
    OpenItems(21);
    Frame(0, kRight);
    // The Right turned to page 1, which holds entries 10–19 of 21, so 19 is its last row.
    menu().ListIndex = 19;
    menu().SetBattleMenuState(BATTLE_MENU_ITEMS);
    Frame(0, kDown);
    EXPECT_EQ(menu().ListIndex, 10) << "from the page's last row to its first, not onto the next page";
    Frame(0, kUp);
    EXPECT_EQ(menu().ListIndex, 19);
    // A held key repeats, still within the page.
    HoldToFirstRepeat(kDown);
    // From 19 the push wraps to 10, and the repeat forty frames later moves on to 11.
    EXPECT_EQ(menu().ListIndex, 11);
    EXPECT_EQ(menu().ListPage, 1);
    Frame(0, kDown);
    Frame(0, kDown);
    ASSERT_EQ(menu().ListIndex, 13);
    // Held up: the push goes to 12, the repeat one row on to 11.
    HoldToFirstRepeat(kUp);
    EXPECT_EQ(menu().ListIndex, 11);
    EXPECT_EQ(menu().ListPage, 1);
}

// The paged cursor answers true only for a turned page, so the hand's
// swing goes on through steps, through the moves at either end and while
// no key is pushed.
TEST_F(BattleMenuListTest, OnlyATurnedPageReportsTrue)
{
    // Pushes run in order, each starting from the index the previous push left.
    OpenItems(21); // pages of 10, 10 and 1
    const struct {
        int direction;
        bool turned;
        int index;
    } pushes[] = {
        {kDown, false, 1}, {kUp, false, 0},  {kRight, true, 10}, {kRight, true, 20}, {kRight, false, 20},
        {kLeft, true, 10}, {kLeft, true, 0}, {kDown, false, 1},  {kLeft, false, 0},  {0, false, 0},
    };
    for (const auto& p : pushes) {
        SCOPED_TRACE(p.index);
        keys.Press(p.direction);
        soundEffects.CountPlaySEFrame();
        CBattleMenu& m = menu();
        // The paged mover is called directly on the menu's own list fields, with
        // BATTLE_LIST_PAGE_ROWS rows to a page. A Right on page 2 and the final Left on page 0
        // move no page, so both give false even where the index could change.
        EXPECT_EQ(m.MoveListCursorWithPages(BATTLE_LIST_PAGE_ROWS, &m.ListIndex, &m.ListCount, &m.ListPage,
                                            &m.ListPageCount, &m.ListRows),
                  p.turned);
        EXPECT_EQ(m.ListIndex, p.index);
        // Released and stepped after every push, so each entry is a fresh push and no repeat
        // timing carries over.
        keys.Hold(0);
        keys.NextFrame();
    }
}

TEST_F(BattleMenuListTest, AHeldKeyRepeatsAfter40FramesThenEvery4)
{
    // Each move, the push's and every repeat's, is one row, wrapping over the five commands.
    for (const auto& [direction, step] : {std::pair{kDown, 1}, {kUp, 4}}) {
        SCOPED_TRACE(direction);
        Open();
        std::vector<int> moves;
        keys.Press(direction);
        // The key is pressed once before the loop; from the second frame on it is held, so only
        // the repeat timer makes moves. Within 60 frames moves are expected at 0, 40, 44 and 48.
        for (int f = 0; f < 60; ++f) {
            const int before = menu().TopCursor;
            soundEffects.CountPlaySEFrame();
            menu().UpdateBattleMenu();
            keys.NextFrame();
            if (menu().TopCursor != before) {
                moves.push_back(f);
                EXPECT_EQ(menu().TopCursor, (before + step) % 5) << "frame " << f;
            }
        }
        keys.Hold(0);
        // At least four moves are needed to check the push, the first repeat and two later repeat
        // gaps.
        ASSERT_GE(moves.size(), 4u);
        EXPECT_EQ(moves[0], 0) << "the push moves at once";
        EXPECT_EQ(moves[1] - moves[0], 40);
        EXPECT_EQ(moves[2] - moves[1], 4);
        EXPECT_EQ(moves[3] - moves[2], 4);
    }
}

// A held Right or Left turns the page again at each repeat, as far as the list goes.
TEST_F(BattleMenuListTest, AHeldSidewaysKeyTurnsThePageAgainAtItsRepeat)
{
    // Starting at index 3, a held Right turns to page 1 at the push (13) and to page 2 at the
    // repeat (23). Each turn plays sound 2.
    OpenItems(31); // pages of 10, 10, 10 and 1
    menu().ListIndex = 3;
    menu().SetBattleMenuState(BATTLE_MENU_ITEMS);
    HoldToFirstRepeat(kRight);
    EXPECT_EQ(menu().ListPage, 2) << "the push and the repeat";
    EXPECT_EQ(menu().ListIndex, 23);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2}));
    HoldToFirstRepeat(kLeft);
    EXPECT_EQ(menu().ListPage, 0);
    EXPECT_EQ(menu().ListIndex, 3);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2}));
}

TEST_F(BattleMenuListTest, TheCursorStaysPutInAWindowOfOneRowOrNone)
{
    // With 0 rows there is nothing to move to, and with 1 row every move lands on the same row.
    for (int rows : {0, 1}) {
        SCOPED_TRACE(rows);
        Open();
        const float y = menu().CursorY;
        std::int8_t cursor = 0;
        for (int d : {kDown, kUp, kLeft, kRight}) {
            keys.Press(d);
            soundEffects.CountPlaySEFrame();
            // Every direction is a fresh push, since NextFrame follows and Press comes again.
            EXPECT_TRUE(menu().MoveBattleMenuCursor(cursor, rows));
            keys.NextFrame();
        }
        // With 0 rows, a wrap upward would otherwise leave the cursor at −1.
        EXPECT_EQ(cursor, 0) << "never -1";
        EXPECT_EQ(menu().CursorY, y);
        EXPECT_TRUE(TakeSounds().empty());
        keys.Hold(0);
    }
}

TEST_F(BattleMenuListTest, TargetWindowsOpenLevelWithTheirRow)
{
    struct Case {
        int frame, anchor, row;
        std::int8_t kind;
        float width, height;
    };
    // Kind 0 gives a 48 × 34 window and kind 1 an 88 × 70 one. Row 9 of the item list puts the top
    // at 89 + 9 × 18 = 251.
    const Case cases[] = {
        {BATTLE_FRAME_ITEM_TARGET, BATTLE_FRAME_ITEM_LAST, 0, 0, 48.0f, 34.0f},
        {BATTLE_FRAME_ITEM_TARGET, BATTLE_FRAME_ITEM_LAST, 9, 1, 88.0f, 70.0f},
        {BATTLE_FRAME_MAGIC_TARGET, BATTLE_FRAME_MAGIC_LAST, 3, 1, 88.0f, 70.0f},
        {BATTLE_FRAME_SKILL_TARGET, BATTLE_FRAME_SKILLS, 1, 0, 48.0f, 34.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " row " + std::to_string(c.row));
        const float left = frame(c.frame).left;
        menu().PlaceTargetFrame(c.frame, c.anchor, c.row, c.kind);
        // Only the top and size follow the row and kind; the left edge stays as laid out.
        EXPECT_EQ(frame(c.frame).left, left);
        EXPECT_EQ(frame(c.frame).top, frame(c.anchor).top + 18.0f * c.row);
        EXPECT_EQ(frame(c.frame).right - left, c.width);
        EXPECT_EQ(frame(c.frame).bottom - frame(c.frame).top, c.height);
    }
}

TEST_F(BattleMenuListTest, TheCountColumnHasOneLinePerRow)
{
    struct Case {
        std::vector<int> held;
        std::u16string text;
    };
    // The count follows a × and is right-aligned in two places: 1 becomes "× 1" and 10 becomes
    // "×10". No entries give an empty text.
    const Case cases[] = {
        {{1, 9, 10, 99}, u"× 1\n× 9\n×10\n×99"},
        {{5}, u"× 5"},
        {{}, u""},
    };
    for (const Case& c : cases) {
        // Entry i of the list names item i, whose held count the case sets.
        std::int16_t list[4] = {};
        for (std::size_t i = 0; i < c.held.size(); ++i) {
            list[i] = static_cast<std::int16_t>(i);
            data().heldItems[i] = static_cast<std::int8_t>(c.held[i]);
        }
        // ListPage is set to 0 before building, so the text starts from the first entry of the
        // given list.
        menu().ListPage = 0;
        menu().BuildItemCountText(list, static_cast<std::int16_t>(c.held.size()));
        EXPECT_EQ(std::u16string(menu().CountText), c.text);
        EXPECT_EQ(menu().CountTextLength, c.text.size());
    }
}

TEST_F(BattleMenuListTest, ThePageTextIsCentredByItsFirstNumbersWidth)
{
    struct Case {
        int page, pages;
        std::u16string text;
        float width;
    };
    // Each digit of the first number adds 8 to the width: 28 for "1", 36 for "10". The cases run
    // in order, and the last one depends on the 36 that the case before it left.
    const Case cases[] = {
        {0, 3, u"1  /  3", 28.0f},
        {0, 12, u"1  /  12", 28.0f},
        {9, 12, u"10  /  12", 36.0f},
        {0, 12345, u"", 36.0f}, // too wide: the width stays as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        menu().BuildListPageText(menu().PageText, c.page, c.pages);
        EXPECT_EQ(std::u16string(menu().PageText.text), c.text);
        EXPECT_EQ(menu().PageText.width, c.width);
    }
}

// A value is stored when it replaces, else added to what the target holds.
TEST(BattleMenuValue, AValueReplacesOrIsAddedToItsTarget)
{
    struct Case {
        std::int32_t before;
        int value;
        bool replace;
        std::int32_t after;
    };
    // Adding −9 to 7 gives −2. Replacing with 0 clears, while adding 0 keeps −4.
    const Case cases[] = {
        {7, 3, true, 3}, {7, 3, false, 10}, {7, -9, false, -2}, {7, 0, true, 0}, {-4, 0, false, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.replace ? " = " : " += ") << c.value);
        std::int32_t target = c.before;
        CBattleMenu::SetOrAddMenuValue(c.value, c.replace, &target);
        EXPECT_EQ(target, c.after);
    }
}

// No list has been opened, so the frames and text origins are exactly what LayoutBattleMenu placed
// in SetUp.
TEST_F(BattleMenuListTest, LayoutPlacesTheFramesAndOrigins)
{
    // Battle frame k, as laid out before any list, target or result resizes it.
    const CFixedWindowSet::Rect frames[BATTLE_FRAME_COUNT] = {
        {128, 394, 512, 473}, {19, 89, 51, 177},    {67, 89, 123, 105},  {42, 89, 210, 288},   {42, 89, 210, 288},
        {65, 89, 65, 159},    {42, 89, 186, 288},   {42, 89, 186, 288},  {65, 89, 65, 159},    {42, 89, 90, 141},
        {65, 89, 145, 123},   {88, 89, 136, 123},   {42, 89, 170, 267},  {65, 89, 364, 267},   {88, 89, 176, 159},
        {111, 89, 279, 288},  {111, 89, 279, 288},  {111, 89, 255, 288}, {111, 89, 255, 288},  {111, 89, 159, 123},
        {65, 89, 113, 141},   {65, 89, 145, 123},   {65, 89, 89, 267},   {65, 89, 153, 213},   {65, 89, 145, 123},
        {65, 89, 145, 123},   {65, 89, 145, 123},   {42, 161, 90, 195},  {288, 280, 352, 332}, {112, 192, 262, 290},
        {278, 192, 526, 268}, {278, 284, 465, 426},
    };
    for (int k = 0; k < BATTLE_FRAME_COUNT; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(frame(k).left, frames[k].left);
        EXPECT_EQ(frame(k).top, frames[k].top);
        EXPECT_EQ(frame(k).right, frames[k].right);
        EXPECT_EQ(frame(k).bottom, frames[k].bottom);
    }
    // Each origin is x, y and a depth, compared exactly as floats.
    const MenuTextOrigin origins[BATTLE_TEXT_ORIGIN_COUNT] = {
        {19, 89, 0.0499f},   {19, 107, 0.0499f},  {19, 161, 0.0499f},  {67, 89, 0.0499f},   {126, 272, 0.0497f},
        {126, 272, 0.0497f}, {178, 89, 0.0497f},  {128, 415, 0.0499f}, {195, 272, 0.0491f}, {195, 272, 0.0491f},
        {247, 89, 0.0491f},  {114, 272, 0.0497f}, {114, 272, 0.0497f}, {183, 272, 0.0491f}, {183, 272, 0.0491f},
        {111, 89, 0.0491f},  {42, 161, 0.0497f},  {288, 280, 0.0499f},
    };
    for (int t = 0; t < BATTLE_TEXT_ORIGIN_COUNT; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(menu().TextPos[t].x, origins[t].x);
        EXPECT_EQ(menu().TextPos[t].y, origins[t].y);
        EXPECT_EQ(menu().TextPos[t].z, origins[t].z);
    }
    EXPECT_EQ(menu().TextPos[BATTLE_TEXT_ESCAPE_WINDOW].y, 161.0f);
    EXPECT_EQ(menu().TextPos[BATTLE_TEXT_SHORTCUT_ITEM_COUNTS].z, 0.0491f);
    // The settings' 10 entries fit on one page. The cursor starts in the command frame.
    EXPECT_EQ(menu().SettingPageCount, 1);
    EXPECT_EQ(menu().SettingCount, 10);
    EXPECT_EQ(menu().CursorFrame, BATTLE_FRAME_COMMAND);
    // This is the text SetBattleMenuDigit builds for 0; later draw tests show it for 3 and 5.
    EXPECT_EQ(std::u16string(menu().RemainText), u"残り0回");
}

// The sheet's cells are 16 pixels: icons 0-8 along its top row, the hand in cell 15.
TEST_F(BattleMenuListTest, TheSheetGivesTheIconAndHandCoordinates)
{
    const float width = 640.0f, height = 480.0f; // the fake pack's backdrop size
    // Cell i spans u from 16i/640 to 16(i+1)/640, so icon 8 runs from 128/640 to 144/640. The
    // hand's cell 15 runs from 240/640 to 256/640.
    EXPECT_EQ(menu().IconU[0][0], 0.0f);
    EXPECT_EQ(menu().IconU[0][1], 16.0f / width);
    EXPECT_EQ(menu().IconU[8][0], 128.0f / width);
    EXPECT_EQ(menu().IconU[8][1], 144.0f / width);
    EXPECT_EQ(menu().IconV[2], 16.0f / height);
    EXPECT_EQ(menu().CursorIconU[0], 240.0f / width);
    EXPECT_EQ(menu().CursorIconU[3], 256.0f / width);
    // The icon quad sits half a pixel up and left of its corner: 128 − 0.5. Its bottom edge is 394
    // + 16 − 0.5 = 409.5.
    EXPECT_EQ(menu().IconQuad[0].x, 127.5f);
    EXPECT_EQ(menu().IconQuad[3].y, 409.5f);
    EXPECT_EQ(menu().IconQuad[3].v, menu().IconV[3]);

    // A sheet that cannot be loaded leaves the coordinates at zero, the record kept.
    menu().ReleaseBattleMenu();
    // Removing the sheet from the fake pack before InitBattleMenu makes its load fail.
    pack.images.erase(PACK_BATTLE_MENU_ICONS);
    menu().InitBattleMenu();
    // The texture record still exists, so later draws find a non-null MenuTexture and must check
    // the coordinates or the sheet themselves.
    EXPECT_NE(menu().MenuTexture, nullptr);
    EXPECT_EQ(menu().IconU[8][1], 0.0f);
    EXPECT_EQ(menu().CursorIconU[3], 0.0f);
    EXPECT_EQ(std::u16string(menu().RemainText), u"残り0回");
}

// --- The menu frame's drawing ---

class BattleMenuDrawTest : public BattleMenuTest {
protected:
    // Returns the first drawn text that equals the argument exactly, or null.
    const fakes::DrawnText* Find(const std::u16string& what) const
    {
        for (const fakes::DrawnText& d : text.drawn)
            if (d.text == what)
                return &d;
        return nullptr;
    }
    // Counts only textured draws made with the menu's own sheet; the hand and the icons are drawn
    // from it.
    int TexturedDraws()
    {
        int n = 0;
        for (const fakes::DrawnPrimitive& p : device.draws)
            n += p.fvf == FVF_TEXTURED && p.texture == GetTextureHandle(*menu().MenuTexture) ? 1 : 0;
        return n;
    }
};

TEST_F(BattleMenuDrawTest, ItemsAndEscapeGreyWhenTheyCannotBeChosen)
{
    struct Case {
        int state;
        int items;
        bool escape;
        std::uint32_t itemColour, escapeColour;
    };
    // With items held and escape allowed both texts are drawn in 0xFF000000. Without them the
    // command window uses one grey, while the skill-member state uses another. The block of three
    // command lines stays 0xFF000000 in every case.
    const Case cases[] = {
        {BATTLE_MENU_COMMAND, 2, true, 0xFF000000u, 0xFF000000u},
        {BATTLE_MENU_COMMAND, 0, false, 0xFF989898u, 0xFF989898u},
        {BATTLE_MENU_SKILL_MEMBER, 0, false, 0xFF4C4C4Cu, 0xFF4C4C4Cu},
        {BATTLE_MENU_SKILL_MEMBER, 1, true, 0xFF000000u, 0xFF000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        HoldItems(c.items);
        EscapeAllowed::Set(party().partyWordD, c.escape ? 1 : 0);
        Open();
        // The other state is entered after Open, so the colours drawn are the ones for a menu
        // standing in that state.
        if (c.state != BATTLE_MENU_COMMAND)
            menu().EnterBattleMenuState(c.state);
        text.drawn.clear();
        menu().DrawBattleMenu();
        ASSERT_NE(Find(u"道具"), nullptr);
        ASSERT_NE(Find(u"逃走"), nullptr);
        EXPECT_EQ(Find(u"道具")->colour, c.itemColour);
        EXPECT_EQ(Find(u"逃走")->colour, c.escapeColour);
        EXPECT_EQ(Find(u"魔法\n特技\n設定")->colour, 0xFF000000u);
    }
}

TEST_F(BattleMenuDrawTest, TheRemainingCountShowsOnlyOnTheCommandWindowWithItsFlag)
{
    struct Case {
        int state;
        bool limited;
        bool shown;
    };
    const Case cases[] = {
        {BATTLE_MENU_COMMAND, true, true}, {BATTLE_MENU_COMMAND, false, false}, {BATTLE_MENU_SETTINGS, true, false}};
    // Set once before the loop, so every case draws the text built for 3.
    menu().SetBattleMenuDigit(3);
    for (const Case& c : cases) {
        Open();
        if (c.state != BATTLE_MENU_COMMAND)
            menu().EnterBattleMenuState(c.state);
        // The flag is set after Open, so it is read at drawing time, not when the menu opens.
        ItemUsesLimited::Set(party().partyWordD, c.limited ? 1 : 0);
        text.drawn.clear();
        menu().DrawBattleMenu();
        EXPECT_EQ(Find(u"残り3回") != nullptr, c.shown);
    }
}

TEST_F(BattleMenuDrawTest, TheRemainingCountFollowsThePartysItemCounter)
{
    Open();
    ItemUsesLimited::Set(party().partyWordD, 1);
    // The first call replaces the counter with 5; the second adds −1 to give 4. This follows
    // SetOrAddMenuValue's rule, so the order of the two matters.
    for (const auto& [value, absolute, shown] : {std::tuple{5, true, u"残り5回"}, std::tuple{-1, false, u"残り4回"}}) {
        SetBattleItemCounter(value, absolute);
        text.drawn.clear();
        menu().DrawBattleMenu();
        EXPECT_NE(Find(shown), nullptr);
    }
}

TEST_F(BattleMenuDrawTest, AFailedCommandTextEndsTheFrameWithoutTheCursor)
{
    Open();
    device.ForgetCalls();
    error.reports.clear();
    // The recording text starts failing from the call set in failFrom; −1 below turns failing off.
    text.failFrom = 1;
    menu().DrawBattleMenu();
    // The status panel reports its own failures; the menu reports one, as a text failure.
    std::vector<fakes::ErrorReport> menuReports;
    // Reports are filtered by file, because the status panel drawn in the same frame reports its
    // own failures.
    for (const fakes::ErrorReport& r : error.reports)
        if (r.file == "BattleMenu")
            menuReports.push_back(r);
    ASSERT_EQ(menuReports.size(), 1u);
    EXPECT_EQ(menuReports[0].code, 10);
    EXPECT_EQ(TexturedDraws(), 0) << "no cursor";
    text.failFrom = -1;
    device.ForgetCalls();
    menu().DrawBattleMenu();
    // The failure lasts only one frame: the next draw puts the hand back.
    EXPECT_EQ(TexturedDraws(), 1) << "the hand, the next frame";
}

TEST_F(BattleMenuDrawTest, AnIconIsDrawnAnywhereThroughTheCursorsQuad)
{
    device.ForgetCalls();
    menu().DrawMenuIconAt(BATTLE_ICON_MAGIC, 100.0f, 200.0f, 0.0495f, 0xFF808080u);
    ASSERT_EQ(device.draws.size(), 1u);
    const TexturedVertex first = device.draws[0].VertexAt<TexturedVertex>(0);
    const TexturedVertex last = device.draws[0].VertexAt<TexturedVertex>(3);
    // The quad spans 16 pixels from half a pixel up and left of the given point: 100 − 0.5 to 100
    // + 15.5. Vertex 1 is on the top edge and vertex 2 on the bottom.
    EXPECT_EQ(first.x, 99.5f);
    EXPECT_EQ(first.y, 199.5f);
    EXPECT_EQ(last.x, 115.5f);
    EXPECT_EQ(last.y, 215.5f);
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(1).y, 199.5f);
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(2).y, 215.5f);
    EXPECT_EQ(first.z, 0.0495f);
    EXPECT_EQ(first.colour, 0xFF808080u);
    EXPECT_EQ(first.u, menu().IconU[BATTLE_ICON_MAGIC][0]);
    EXPECT_EQ(last.v, menu().IconV[3]);
    device.ForgetCalls();
    menu().DrawMenuIcon(BATTLE_ICON_ITEM);
    ASSERT_EQ(device.draws.size(), 1u);
    // DrawMenuIcon uses the fixed corner the icon quad was laid out with, 127.5.
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(0).x, 127.5f) << "in the description window's corner";
}

TEST_F(BattleMenuDrawTest, TheHandSwingsFromTheCursorAndIsNotDrawnWithoutTheSheet)
{
    Open();
    // The swing is added to the cursor's x only, so the hand moves sideways and its top stays
    // level.
    TheMapMenu->cursorSwing = 2.0f;
    device.ForgetCalls();
    menu().DrawBattleMenuCursor();
    ASSERT_EQ(device.draws.size(), 1u);
    const TexturedVertex corner = device.draws[0].VertexAt<TexturedVertex>(0);
    EXPECT_EQ(corner.x, menu().CursorX + 2.0f - 0.5f);
    EXPECT_EQ(corner.y, menu().CursorY - 0.5f);
    // The hand is drawn at depth 0.01, in front of the menu texts, whose origins sit near 0.05.
    EXPECT_EQ(corner.z, 0.01f);
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(3).x, corner.x + 16.0f);
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(1).y, corner.y) << "the top edge is level";
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(2).y, corner.y + 16.0f);
    EXPECT_EQ(device.draws[0].VertexAt<TexturedVertex>(3).y, corner.y + 16.0f);
    // After release, none of the three draw calls draws anything.
    menu().ReleaseBattleMenu();
    device.ForgetCalls();
    menu().DrawBattleMenuCursor();
    menu().DrawMenuIcon(BATTLE_ICON_ITEM);
    menu().DrawMenuIconAt(BATTLE_ICON_MAGIC, 10.0f, 20.0f, 0.05f, 0xFFFFFFFFu);
    EXPECT_TRUE(device.draws.empty());
}

// The description window's icon cell: the magic icon 8 and the skill icon
// 1 + member of the member whose skill it is.
TEST_F(BattleMenuDrawTest, EachDescriptionShowsItsOwnIconCell)
{
    // The sheet is 640 wide, so cell c starts at u = 16c/640, e.g. 128/640 for the magic icon.
    const float width = 640.0f; // the fake pack's sheet
    const struct {
        const char* name;
        void (*draw)(CBattleMenu&);
        int cell;
    } cases[] = {
        {"magic", [](CBattleMenu& m) { m.DrawMagicDescription(12); }, 8},
        {"first member's skill", [](CBattleMenu& m) { m.DrawSkillDescription(0, 0); }, 1},
        {"second member's skill", [](CBattleMenu& m) { m.DrawSkillDescription(1, 0); }, 2},
        {"third member's skill", [](CBattleMenu& m) { m.DrawSkillDescription(2, 1); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.ForgetCalls();
        c.draw(menu());
        // A description makes exactly one draw from the menu sheet, its icon, whatever other draws
        // it makes.
        ASSERT_EQ(TexturedDraws(), 1);
        for (const fakes::DrawnPrimitive& p : device.draws) {
            if (p.texture != GetTextureHandle(*menu().MenuTexture))
                continue;
            EXPECT_EQ(p.VertexAt<TexturedVertex>(0).x, 127.5f);
            // The icon's left u is the start of its cell; vertex 3's u, checked next, is the start
            // of the cell after it.
            EXPECT_EQ(p.VertexAt<TexturedVertex>(0).u, 16.0f * c.cell / width);
            EXPECT_EQ(p.VertexAt<TexturedVertex>(3).u, 16.0f * (c.cell + 1) / width);
        }
    }
}

} // namespace
