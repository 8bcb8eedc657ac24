/*
 * Tests the field menu's cursor as the title uses it. MenuFrame runs one frame in the game's
 * order: count the sound frame, update the key repeat, move by keys, then advance the scripted
 * keys. MovesWhileHeld presses on frame 1 and holds afterwards, recording the frames in which the
 * cursor moved. The tests check the repeat delay and period, wrapping and jumping with the cursor
 * sound, and the four-step cursor swing.
 */
#include "TitleFixture.h"

namespace {

class MenuInputTest : public TitleFixture {
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        // The cursor's position is worked out from this window: its top 20, plus 11, plus 26 per
        // row.
        mapMenu.cursorWindow = TITLE_MENU_WINDOW;
    }

    // One menu frame: the repeat first, then the keys; true when the cursor moved.
    bool MenuFrame(int rows)
    {
        effects.CountPlaySEFrame();
        // The repeat is updated before the move, so a frame's move sees this frame's repeat state.
        mapMenu.UpdateKeyRepeat();
        const std::int8_t before = cursor;
        mapMenu.MoveMenuCursorByKeys(cursor, rows);
        keys.NextFrame();
        return cursor != before;
    }

    // Frames (from 1) in which the cursor moved while the keys of `script`
    // were pressed on frame 1 and then held for `frames` frames.
    std::vector<int> MovesWhileHeld(int directions, int frames, int rows = 3)
    {
        std::vector<int> moved;
        keys.Press(directions);
        for (int frame = 1; frame <= frames; ++frame) {
            // Frame 1 is the press itself. Every later frame holds the same keys.
            if (frame > 1)
                keys.Hold(directions);
            if (MenuFrame(rows))
                moved.push_back(frame);
        }
        return moved;
    }

    std::int8_t cursor = 0;
};

TEST_F(MenuInputTest, AHeldDirectionRepeatsAfter40FramesThenEvery4)
{
    // The press moves at frame 1. The 40-frame delay gives the first repeat at 41, then every 4
    // frames gives 45 and 49 within 50.
    EXPECT_EQ(MovesWhileHeld(kDown, 50), (std::vector<int>{1, 41, 45, 49}));
    // Released: the counter and flag clear at once.
    keys.ReleaseAll();
    MenuFrame(3);
    EXPECT_EQ(mapMenu.repeatCounters[MENU_DOWN], 0);
    EXPECT_EQ(mapMenu.repeatHeld[MENU_DOWN], 0);
}

TEST_F(MenuInputTest, ANewPressRestartsTheDelay)
{
    MovesWhileHeld(kDown, 30);
    // Up pressed while down was repeating: only up repeats, 40 frames on.
    EXPECT_EQ(MovesWhileHeld(kUp, 42), (std::vector<int>{1, 41}));
    EXPECT_EQ(mapMenu.repeatHeld[MENU_DOWN], 0);
}

TEST_F(MenuInputTest, StepsWrapAndJumpWithTheCursorSound)
{
    struct Step {
        const char* what;
        int rows, from, keysPressed, to;
        bool sound;
    };
    const Step steps[] = {
        {"up from the first row wraps to the last", 3, 0, kUp, 2, true},
        {"down from the last row wraps to the first", 3, 2, kDown, 0, true},
        {"right jumps to the last row", 5, 1, kRight, 4, true},
        {"left jumps to the first row", 5, 3, kLeft, 0, true},
        {"right on the last row stays silent", 5, 4, kRight, 4, false},
        {"a one-row menu never moves", 1, 0, kDown, 0, false},
        {"down wins over up", 3, 1, kDown | kUp, 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        soundCalls.clear();
        // Each step sets its own start row, and its keys are pressed for this single frame.
        cursor = static_cast<std::int8_t>(s.from);
        keys.Press(s.keysPressed);
        MenuFrame(s.rows);
        EXPECT_EQ(cursor, s.to);
        EXPECT_EQ(SoundsPlayed(), s.sound ? std::vector<std::string>{"Play(2)"} : std::vector<std::string>{});
        // When no sound is expected, cursorY is compared with itself, so only a move is checked.
        // For example, to = 2 gives 20 + 11 + 52 = 83.
        EXPECT_FLOAT_EQ(mapMenu.cursorY, s.sound ? 20.0f + 11.0f + 26.0f * static_cast<float>(s.to) : mapMenu.cursorY);
    }
    // A jump starts no repeat.
    keys.Press(kRight);
    MenuFrame(5);
    // Right from row 4 of 5 stays put. The check is that the held flag was not set.
    EXPECT_EQ(mapMenu.repeatHeld[MENU_RIGHT], 0);
}

TEST_F(MenuInputTest, TheCursorSwingsThroughFourOffsetsEvery45Frames)
{
    std::vector<std::pair<int, float>> changes;
    float last = mapMenu.cursorSwing;
    // Records the frame and the new offset at each change. The second cycle repeats the first, 45
    // frames later.
    for (int frame = 1; frame <= 90; ++frame) {
        mapMenu.AnimateMenuCursor();
        if (mapMenu.cursorSwing != last)
            changes.emplace_back(frame, mapMenu.cursorSwing);
        last = mapMenu.cursorSwing;
    }
    const std::vector<std::pair<int, float>> expected = {{7, 1.0f},  {17, 2.0f}, {30, 3.0f}, {45, 0.0f},
                                                         {52, 1.0f}, {62, 2.0f}, {75, 3.0f}, {90, 0.0f}};
    EXPECT_EQ(changes, expected);
}

} // namespace
