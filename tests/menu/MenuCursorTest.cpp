// The cursor helpers the menus share: paged lists, grids and one column.
#include "MenuFixture.h"

namespace menutest {
namespace {

// The cursor windows of the transfer list and the settings list.
constexpr int kTransferWindow = 47;
constexpr int kSettingsWindow = 23;

class ListCursorTest : public MenuTest {
protected:
    // A list of `count` entries, ten a page, shown at `page` with the cursor on `position`.
    void ShowList(int count, int page, int position)
    {
        // pageCount rounds up: 25 entries give (25 + 9) / 10 = 3 pages. On page 2, 25 - 20 = 5
        // rows are shown.
        MenuListFields& list = menu().mainList;
        list.count = count;
        list.pageCount = (count + 9) / 10;
        list.page = page;
        list.position = position;
        const int left = count - page * 10;
        list.rowsOnPage = static_cast<std::int8_t>(left < 10 ? left : 10);
        // Setting transferPointCount keeps the transfer list's own count equal to the one shown.
        menu().mode = MenuTransfer; // a list whose refresh reads no game data but the count
        menu().cursorWindow = kTransferWindow;
        data().transferPointCount = count;
        // Puts the cursor on the position's row within the page, so cursorY starts out consistent
        // with the list.
        menu().PlaceMenuCursorRow(rect(menu().cursorWindow).top, position - page * 10);
    }
    // One direction both pressed and held, as on the first frame of a key press.
    bool Move(int directions) { return Move(directions, directions); }
    bool Move(int pushed, int held)
    {
        // A nonzero push starts a press; a zero push holds `held` over from earlier frames, and
        // that drives the key repeat.
        if (pushed != 0)
            keys.Press(pushed);
        else
            keys.Hold(held);
        // The sound effect frame is counted before each move, so the cursor sound can play on this
        // frame.
        effects.CountPlaySEFrame();
        menu().UpdateKeyRepeat();
        const bool turned = menu().MoveListCursorByKeys(10, menu().mainList);
        keys.NextFrame();
        return turned;
    }
    // Row tops in the transfer window: 11 below its top, then 26 pixels a row. Row 3 sits at top +
    // 89.
    float RowTop(int row) { return rect(kTransferWindow).top + 11.0f + 26.0f * row; }
};

TEST_F(ListCursorTest, PagesTurnAndStopAtTheListsEnds)
{
    const struct {
        const char* what;
        int count, page, position, keysPressed;
        bool turned;
        int page2, position2;
        bool sound;
    } cases[] = {
        {"right turns a page, same row", 25, 0, 3, kRight, true, 1, 13, true},
        {"right onto a short last page keeps the position inside it", 25, 1, 18, kRight, true, 2, 24, true},
        {"right on the last page goes to the last entry", 25, 2, 21, kRight, false, 2, 24, true},
        {"right on the last entry does nothing", 25, 2, 24, kRight, false, 2, 24, false},
        {"left turns back", 25, 2, 22, kLeft, true, 1, 12, true},
        {"left on the first page goes to entry 0", 25, 0, 6, kLeft, false, 0, 0, true},
        {"left on entry 0 does nothing", 25, 0, 0, kLeft, false, 0, 0, false},
        {"down wraps within the visible page", 25, 2, 24, kDown, false, 2, 20, true},
        {"up wraps within the visible page", 25, 1, 10, kUp, false, 1, 19, true},
        {"a one-entry page never moves", 21, 2, 20, kDown, false, 2, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowList(c.count, c.page, c.position);
        TakeSounds();
        EXPECT_EQ(Move(c.keysPressed), c.turned);
        EXPECT_EQ(menu().mainList.page, c.page2);
        EXPECT_EQ(menu().mainList.position, c.position2);
        // The cursor sound plays once for any move, and the cursor's y is checked only when a move
        // happened.
        EXPECT_EQ(TakeSounds(), c.sound ? std::vector<int>{kCursorSound} : std::vector<int>{});
        if (c.sound) {
            EXPECT_EQ(menu().cursorY, RowTop(c.position2 - c.page2 * 10));
        }
    }
}

TEST_F(ListCursorTest, AHeldRightTurnsAgainAfterTheRepeatDelay)
{
    // 45 entries make 5 pages, so the held key still has pages to turn.
    ShowList(45, 0, 0);
    EXPECT_TRUE(Move(kRight));
    // Frames 2 to 40 are 39 held frames with no turn. The call after them is the 40th frame after
    // the press, and it turns again.
    for (int frame = 2; frame <= 40; ++frame) {
        EXPECT_FALSE(Move(0, kRight));
        ASSERT_EQ(menu().mainList.page, 1) << frame;
    }
    EXPECT_TRUE(Move(0, kRight)) << "the 40th frame after the press";
    EXPECT_EQ(menu().mainList.page, 2);
    EXPECT_EQ(menu().mainList.position, 20);
}

TEST_F(ListCursorTest, AHeldDownOrUpStepsOneRowAfterTheRepeatDelayThenEveryFourthFrame)
{
    for (const int held : {kDown, kUp}) {
        SCOPED_TRACE(held == kDown ? "down" : "up");
        const int step = held == kDown ? 1 : -1;
        ShowList(25, 0, 5);
        Move(held);
        ASSERT_EQ(menu().mainList.position, 5 + step);
        // The 40th frame after the press steps again, then every fourth.
        for (int after = 1; after <= 44; ++after) {
            Move(0, held);
            // One step from the press, a second at the 40th held frame, and a third four frames
            // later at the 44th.
            const int steps = after < 40 ? 1 : (after < 44 ? 2 : 3);
            ASSERT_EQ(menu().mainList.position, 5 + steps * step) << after;
        }
        // Releasing the key ends the repeat, so the up pass starts fresh.
        keys.ReleaseAll();
    }
}

TEST_F(ListCursorTest, TheSettingsListTurnsWithItsOwnFields)
{
    menu().mode = MenuSettings;
    menu().cursorWindow = kSettingsWindow;
    MenuListFields& settings = menu().settingsList;
    // The braced values fill settingsList's fields in declaration order. The test relies on page
    // 0, position 4 and a count of 17, whose second page holds 7 rows.
    settings = {2, 0, 4, 0, 17, 10};
    keys.Press(kRight);
    // The settings list turns with its own fields while mainList stays on page 0.
    EXPECT_TRUE(menu().MoveListCursorByKeys(10, settings));
    EXPECT_EQ(settings.page, 1);
    EXPECT_EQ(settings.position, 14);
    EXPECT_EQ(settings.rowsOnPage, 7);
    EXPECT_EQ(menu().mainList.page, 0);
}

class GridCursorTest : public MenuTest {};

TEST_F(GridCursorTest, StepsWrapInsideRowsAndColumns)
{
    const struct {
        // Entries are numbered row by row over 2 columns: entry 13 is row 6, column 1.
        int count, from, direction, to;
    } cases[] = {
        // 14 entries in 2 columns and 7 rows.
        {14, 1, MENU_RIGHT, 0},
        {14, 13, MENU_DOWN, 1},
        {14, 0, MENU_UP, 12},
        {14, 2, MENU_UP, 0}, // the second row's first column goes up to entry 0
        {14, 0, MENU_LEFT, 1},
        {14, 5, MENU_LEFT, 4},
        {14, 6, MENU_DOWN, 8},
        // 13 entries: the last row holds one.
        {13, 1, MENU_UP, 11},
        {13, 12, MENU_RIGHT, 12},
        {13, 12, MENU_LEFT, 12},
        {13, 11, MENU_DOWN, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " entries, " + std::to_string(c.from) + " towards " +
                     std::to_string(c.direction));
        menu().cursorWindow = 43;
        // repeatHeld for down is set beforehand, so a non-move can be seen clearing it.
        menu().repeatHeld[MENU_DOWN] = 1;
        TakeSounds();
        effects.CountPlaySEFrame();
        // The arguments are the entry count, 2 columns, 76 pixels between columns and 7 rows. The
        // last argument is false, so the menu's own cursor is placed.
        EXPECT_EQ(menu().StepGridCursor(c.from, c.direction, c.count, 2, 76.0f, 7, false), c.to);
        if (c.to == c.from) {
            EXPECT_TRUE(TakeSounds().empty());
            EXPECT_EQ(menu().repeatHeld[MENU_DOWN], 0) << "no move ends the repeat";
            continue;
        }
        EXPECT_EQ(TakeSounds(), std::vector<int>{kCursorSound});
        // The cursor lands 14 left of the window for column 0 and 76 further for column 1, with
        // rows 26 apart below an 11-pixel top margin.
        EXPECT_EQ(menu().cursorX, rect(43).left - 14.0f + 76.0f * (c.to % 2));
        EXPECT_EQ(menu().cursorY, rect(43).top + 11.0f + 26.0f * (c.to / 2));
    }
}

TEST_F(GridCursorTest, TheBattleMenuPlacesItsOwnCursor)
{
    const float x = menu().cursorX;
    // With the last argument true, the step reports the column spacing and row to the battle menu
    // and leaves the menu's cursorX alone.
    EXPECT_EQ(menu().StepGridCursor(0, MENU_RIGHT, 6, 3, 98.0f, 2, true), 1);
    EXPECT_TRUE(Noted("SetBattleMenuCursorX(98)"));
    EXPECT_TRUE(Noted("SetBattleMenuCursorRow(0)"));
    EXPECT_EQ(menu().cursorX, x);
}

TEST_F(GridCursorTest, KeysPickTheDirectionAndRepeat)
{
    menu().cursorWindow = 43;
    std::int8_t cursor = 2;
    // Both down and right are pressed, and the cursor moves to 4, one row down, so down wins.
    keys.Press(kDown | kRight); // down is tested first
    EXPECT_TRUE(menu().MoveGridCursorByKeys(cursor, 14, 2, 76.0f, 7, false));
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(menu().repeatHeld[MENU_DOWN], 1);
    keys.NextFrame();
    // On the next frame no new press arrives and no repeat counter is due, so nothing moves.
    EXPECT_FALSE(menu().MoveGridCursorByKeys(cursor, 14, 2, 76.0f, 7, false));
    // With the left repeat counter at 40 the call moves again, and 4 to 5 is a wrap inside its
    // two-column row.
    menu().repeatCounters[MENU_LEFT] = 40;
    EXPECT_TRUE(menu().MoveGridCursorByKeys(cursor, 14, 2, 76.0f, 7, false));
    EXPECT_EQ(cursor, 5);
}

class ColumnCursorTest : public MenuTest {};

TEST_F(ColumnCursorTest, RightJumpsToTheLastRowWithoutARepeat)
{
    menu().cursorWindow = MENU_TOP_WINDOW;
    std::int8_t cursor = 2;
    // Right on an 8-row column jumps straight to row 7, and unlike up it leaves every repeatHeld
    // at zero.
    keys.Press(kRight);
    effects.CountPlaySEFrame();
    EXPECT_TRUE(menu().MoveMenuCursorByKeys(cursor, 8));
    EXPECT_EQ(cursor, 7);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kCursorSound});
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(menu().repeatHeld[d], 0);
    keys.Press(kUp);
    cursor = 0;
    effects.CountPlaySEFrame();
    menu().MoveMenuCursorByKeys(cursor, 8);
    EXPECT_EQ(cursor, 7) << "up on row 0 wraps";
    EXPECT_EQ(menu().repeatHeld[MENU_UP], 1);
}

TEST_F(ColumnCursorTest, TheCursorSwingsOneTwoThreePixelsOverFortyFiveFrames)
{
    menu().cursorX = 100.0f;
    // The swing after each of these frames of waiting, counted from a reset.
    const struct {
        int frame;
        float swing;
    } steps[] = {{6, 0}, {7, 1}, {16, 1}, {17, 2}, {29, 2}, {30, 3}, {44, 3}, {45, 0}, {52, 1}};
    menu().ResetMenuCursorAnimation();
    int frame = 0;
    for (const auto& s : steps) {
        // The animation advances one call per frame, up to each checked frame count.
        while (frame < s.frame) {
            menu().AnimateMenuCursor();
            ++frame;
        }
        EXPECT_EQ(menu().cursorSwing, s.swing) << "after frame " << s.frame;
    }
    // The cursor is drawn at its x plus the swing: one pixel right of where it stands at rest.
    fakes::FakeTexture* sprites = GiveEventSprites();
    // The leftmost vertex x among the draws with the event sprite sheet, which is where the cursor
    // is drawn.
    auto drawnLeft = [&] {
        device.draws.clear();
        menu().DrawMenuCursor();
        float left = 1e9f;
        for (const auto& d : device.draws)
            if (d.texture == sprites)
                for (int i = 0; i < 4; ++i)
                    left = std::min(left, d.VertexAt<TexturedVertex>(i).x);
        return left;
    };
    const float swung = drawnLeft();
    menu().ResetMenuCursorAnimation();
    // After 52 frames the swing is 1, so the swung cursor sits one pixel right of the one drawn
    // after a reset.
    EXPECT_EQ(swung - drawnLeft(), 1.0f);
}

} // namespace
} // namespace menutest
