/*
 * Drives the title through the fixture. OpenMenu runs the opening to the menu and clears the logs.
 * Press and PushButton each set keys and run one Update frame. The tests then check the title's
 * state and cursors, the sounds, the MIDI calls, the texts the recording text object drew, and the
 * error reports. Some tests first write or spoil save files, or replace pack entries, to reach a
 * branch.
 */
#include <SDL.h>

#include <algorithm>

#include "EventAssembler.h"
#include "TitleFixture.h"

namespace {

using fakes::CallLog;

using Strings = std::vector<std::string>;

class TitleTest : public TitleFixture {
protected:
    // Starts the game's opening as the game object does and runs it to the menu.
    void OpenMenu()
    {
        TitleState = TITLE_OPENING;
        title.StartScreenFade();
        RunOpening();
        // The logs are cleared so a test sees only what its own actions caused.
        soundCalls.clear();
        midiCalls.clear();
    }

    bool Noted(const std::string& what) const
    {
        // True when the scene trace holds exactly this string.
        const auto& calls = SceneTrace::Calls();
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
};

TEST_F(TitleTest, TheWindowsFollowTheFieldMenusLayout)
{
    struct Case {
        int window;
        CFixedWindowSet::Rect rect;
    };
    const Case cases[] = {
        {TITLE_MENU_WINDOW, {30, 20, 160, 116}},
        // Half the top menu's width to the right, as wide and tall as the slot list.
        {TITLE_LOAD_WINDOW, {62, 20, 470, 116}},
        {TITLE_CONFIRM_WINDOW, {94, 20, 180, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.window));
        const auto& rect = windows.windowRects[c.window];
        EXPECT_FLOAT_EQ(rect.left, c.rect.left);
        EXPECT_FLOAT_EQ(rect.top, c.rect.top);
        EXPECT_FLOAT_EQ(rect.right, c.rect.right);
        EXPECT_FLOAT_EQ(rect.bottom, c.rect.bottom);
    }
    // The text sits 10 inside the menu window's left (30) and top (20).
    EXPECT_FLOAT_EQ(title.textPosition[0], 40.0f);
    EXPECT_FLOAT_EQ(title.textPosition[1], 30.0f);
}

TEST_F(TitleTest, TheFirstOpeningFadesThePictureInAndOpensTheMenuWithTheTitleTune)
{
    // Zeroed so the last check shows that opening the menu rewrote the record to a new game's
    // (10).
    gameData.heldItems[0] = 0;
    title.StartScreenFade();
    EXPECT_TRUE(title.pictureReady);
    EXPECT_EQ(title.pictureColour, 0xFF000000u);
    // The whole screen shows the picture's top-left 160 x 120 texels, here of
    // a 256 x 256 image, corners in strip order.
    const float u[4] = {0.0f, 160.0f / 256, 0.0f, 160.0f / 256};
    // 160 / 256 = 0.625 across and 120 / 256 = 0.46875 down.
    const float v[4] = {0.0f, 0.0f, 120.0f / 256, 120.0f / 256};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_FLOAT_EQ(title.pictureQuad[corner].u, u[corner]) << corner;
        EXPECT_FLOAT_EQ(title.pictureQuad[corner].v, v[corner]) << corner;
    }
    // 32 frames of fading in by 8, then 11 frames of waiting.
    std::vector<std::uint32_t> colours;
    for (int frame = 0; frame < 42; ++frame) {
        Update();
        colours.push_back(title.pictureColour);
    }
    // Adding 8 per frame gives 0x08 after frame 1 and 31 × 8 = 0xF8 at index 30. Index 31 reaches
    // the top at 0xFF.
    EXPECT_EQ(colours[0], 0xFF080808u);
    EXPECT_EQ(colours[30], 0xFFF8F8F8u);
    EXPECT_EQ(colours[31], 0xFFFFFFFFu);
    EXPECT_EQ(TitleState, TITLE_OPENING);
    EXPECT_TRUE(midiCalls.empty());
    // The 43rd update (32 + 11) opens the menu and starts tune 0.
    Update();
    EXPECT_EQ(TitleState, TITLE_MENU);
    EXPECT_EQ(midiCalls, (CallLog{"Play(0)"}));
    // The menu opens on a new game's record.
    EXPECT_EQ(gameData.heldItems[0], 10);
}

TEST_F(TitleTest, ReturningToTheTitleDarkensTheFieldThenLoadsThePictureAndTheTitleTune)
{
    // Loaded and marked playing so ReturnToTitle has a tune to fade.
    music.LoadTune(0, 5, false);
    midi.playing = {0};
    midiCalls.clear();
    SceneState = SCENE_FIELD;
    MapSceneState = MAP_SCENE_MENU;
    title.ReturnToTitle();
    EXPECT_EQ(midiCalls, (CallLog{"Fade(0,-1,0,483,0)"}));
    EXPECT_EQ(SceneState, SCENE_TITLE);
    EXPECT_EQ(MapSceneState, MAP_SCENE_WALK);
    EXPECT_EQ(TitleState, TITLE_OPENING);
    EXPECT_EQ(DrawBrightnessColor, 0xFFFFFFFFu);
    midiCalls.clear();
    // 10 frames, 32 of darkening, 30 of black (picture on the 20th, tune on
    // the 30th), 32 of fading the picture in, 11 of waiting.
    for (int frame = 1; frame <= 10 + 32 + 19; ++frame)
        Update();
    EXPECT_FALSE(title.pictureReady);
    // The 62nd update (10 + 32 + 20) loads the picture. Ten more reach frame 72 (10 + 32 + 30),
    // where the tune is loaded.
    Update();
    EXPECT_TRUE(title.pictureReady);
    for (int frame = 0; frame < 10; ++frame)
        Update();
    EXPECT_EQ(midiCalls, (CallLog{"Load(0,Midi/Tune00.mid)"}));
    // What is left is the 32 frames of fading in plus 11 of waiting, as in the first opening.
    EXPECT_EQ(RunOpening(), 32 + 11);
    EXPECT_EQ(DrawBrightnessColor, 0xFFFFFFFFu);
}

TEST_F(TitleTest, TheMenuCursorStartsOnLoadWhenAnySaveExists)
{
    struct Case {
        std::vector<int> slots;
        int cursor;
    };
    // No save puts the cursor on the new game (0). Any save, in any slot, puts it on load (1).
    const Case cases[] = {{{}, 0}, {{2}, 1}, {{0, 1}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slots.size()) + " saves");
        std::filesystem::remove_all(folder / "SaveData");
        for (int slot : c.slots)
            WriteSave(slot);
        title.OpenTitleMenu(TITLE_MENU_MAIN);
        EXPECT_EQ(title.menuCursor, c.cursor);
        EXPECT_EQ(mapMenu.cursorWindow, TITLE_MENU_WINDOW);
        // The cursor sits 14 left of the window's left edge (30) and 26 lower per row.
        EXPECT_FLOAT_EQ(mapMenu.cursorX, 30.0f - 14.0f);
        EXPECT_FLOAT_EQ(mapMenu.cursorY, 20.0f + 11.0f + 26.0f * static_cast<float>(c.cursor));
    }
}

TEST_F(TitleTest, TheMenuCursorWrapsWithTheCursorSound)
{
    OpenMenu();
    ASSERT_EQ(title.menuCursor, 0);
    // Up from row 0 wraps to row 2, and down brings it back. Each move plays sound 2.
    Press(kUp);
    EXPECT_EQ(title.menuCursor, 2);
    Press(kDown);
    EXPECT_EQ(title.menuCursor, 0);
    EXPECT_EQ(SoundsPlayed(), (Strings{"Play(2)", "Play(2)"}));
}

TEST_F(TitleTest, TheLoadWindowAndItsConfirmationAnswerConfirmAndCancel)
{
    WriteSave(1);
    OpenMenu();
    ASSERT_EQ(title.menuCursor, 1);
    PushButton(kConfirm);
    EXPECT_EQ(title.menuState, TITLE_MENU_LOAD);
    EXPECT_EQ(title.slotCursor, 1); // the slot written last
    EXPECT_EQ(mapMenu.saveSlots[1].filled, 1);
    EXPECT_EQ(mapMenu.saveSlots[0].filled, 0);

    struct Step {
        const char* what;
        int directions, button;
        Strings sounds;
        int menuState, slotCursor;
    };
    // A button of -1 marks a direction step. Sound 3 is heard only where an empty slot refuses,
    // sound 1 on cancel and sound 0 on confirm.
    const Step steps[] = {
        {"up to the empty slot 0", kUp, -1, {"Play(2)"}, TITLE_MENU_LOAD, 0},
        {"an empty slot refuses", 0, kConfirm, {"Play(3)"}, TITLE_MENU_LOAD, 0},
        {"down to the save", kDown, -1, {"Play(2)"}, TITLE_MENU_LOAD, 1},
        {"a save asks for confirmation", 0, kConfirm, {"Play(0)"}, TITLE_MENU_CONFIRM, 1},
        {"cancel goes back to the slots", 0, kCancel, {"Play(1)"}, TITLE_MENU_LOAD, 1},
        {"confirm again", 0, kConfirm, {"Play(0)"}, TITLE_MENU_CONFIRM, 1},
        {"down to cancel", kDown, -1, {"Play(2)"}, TITLE_MENU_CONFIRM, 1},
        {"cancel chosen", 0, kConfirm, {"Play(0)"}, TITLE_MENU_LOAD, 1},
        {"cancel in the slots goes to the menu", 0, kCancel, {"Play(1)"}, TITLE_MENU_MAIN, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        soundCalls.clear();
        if (s.button >= 0)
            PushButton(s.button);
        else
            Press(s.directions);
        EXPECT_EQ(SoundsPlayed(), s.sounds);
        EXPECT_EQ(title.menuState, s.menuState);
        EXPECT_EQ(title.slotCursor, s.slotCursor);
    }
    EXPECT_EQ(TitleState, TITLE_MENU);
}

TEST_F(TitleTest, TheConfirmationOpensBesideTheChosenSlot)
{
    WriteSave(2);
    OpenMenu();
    PushButton(kConfirm);
    ASSERT_EQ(title.slotCursor, 2);
    PushButton(kConfirm);
    ASSERT_EQ(title.menuState, TITLE_MENU_CONFIRM);
    const auto& confirm = windows.windowRects[TITLE_CONFIRM_WINDOW];
    // Slot 2 is two rows of 26 below the load window's top, so the window opens at 20 + 52 and is
    // 70 high.
    EXPECT_FLOAT_EQ(confirm.top, 20.0f + 52.0f);
    EXPECT_FLOAT_EQ(confirm.bottom, 20.0f + 52.0f + 70.0f);
    EXPECT_EQ(title.confirmCursor, 0);
    EXPECT_FLOAT_EQ(mapMenu.cursorY, confirm.top + 11.0f);
}

TEST_F(TitleTest, ALatestSlotWithoutAReadableSaveFallsBackToSlotZero)
{
    WriteSave(0);
    // The newest file is too short to hold a level: the slot is not filled.
    std::filesystem::create_directories(folder / "SaveData");
    // One byte cannot hold the level at byte 948, so slot 2 stays unfilled.
    std::ofstream(folder / "SaveData/SaveData03.sav") << "x";
    // Slot 0's file is pushed an hour back, so the unreadable slot-2 file is the newest. The
    // cursor then falls back to slot 0 at row 0: 20 + 11.
    std::filesystem::last_write_time(folder / "SaveData/SaveData01.sav",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    title.OpenTitleMenu(TITLE_MENU_MAIN);
    title.OpenTitleMenu(TITLE_MENU_LOAD);
    EXPECT_EQ(title.slotCursor, 0);
    EXPECT_FLOAT_EQ(mapMenu.cursorY, 20.0f + 11.0f);
}

TEST_F(TitleTest, QuitPlaysNoSoundAndAsksTheWindowToClose)
{
    // The event subsystem is needed for the close request. Flushing ensures the event read back is
    // the one quitting posted.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    OpenMenu();
    // Up from the new game wraps to the third row, the quit.
    Press(kUp);
    soundCalls.clear();
    PushButton(kConfirm);
    EXPECT_TRUE(SoundsPlayed().empty());
    SDL_Event posted{};
    ASSERT_EQ(SDL_PeepEvents(&posted, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
    EXPECT_EQ(posted.window.event, SDL_WINDOWEVENT_CLOSE);
    SDL_Quit();
}

TEST_F(TitleTest, ANewGameLeavesForMapZeroAndStartsItsTuneOnTheLastFrame)
{
    // Map 0 with a map-start record that sets flag 7.
    std::string blob = MapBlob(0, 20, 15, 3);
    // The blob's tail is replaced by an event area whose one record runs a script that sets flag
    // 7. Pack entry 5 is read by the new-game path, which the missing-map test shows by erasing
    // it.
    blob.resize(blob.size() - 4);
    blob[56] = 1;
    const auto area = eventscript::EventArea(
        {eventscript::Record{1, 1, 0, 0, 0, 0, 3, true, eventscript::Script().SetFlag(1, 7).End().Code()}});
    pack.data[5] = blob + std::string(area.begin(), area.end());
    OpenMenu();
    gameData.heldItems[0] = 0;
    // Set so the checks below show the session state reset and a new game's record written.
    gameData.eventWord = 5;
    midi.playing = {0};
    PushButton(kConfirm);
    EXPECT_EQ(SoundsPlayed(), (Strings{"Play(0)"}));
    EXPECT_EQ(TitleState, TITLE_LEAVING);
    EXPECT_EQ(midiCalls, (CallLog{"Fade(0,-1,0,483,0)"}));
    EXPECT_EQ(gameData.heldItems[0], 10) << "a new game's record";
    EXPECT_EQ(gameData.eventWord, 0) << "the session state reset";
    ASSERT_NE(MapBlobBuffer, nullptr);
    EXPECT_EQ(map.GetMapNumber(), 0);
    midiCalls.clear();

    int frames = 0;
    while (SceneState == SCENE_TITLE && frames < 1000) {
        Update();
        ++frames;
        // At frame 72 (10 + 32 + 30) the field's tune is loaded while the screen is still black.
        if (frames == 10 + 32 + 30) {
            // The field's tune is loaded as the field starts to fade in.
            EXPECT_EQ(midiCalls, (CallLog{"Load(0,Midi/Tune03.mid)"}));
            EXPECT_EQ(DrawBrightnessColor, 0xFF000000u);
        }
    }
    // Then 32 frames of fading in and 11 of waiting, 115 in all, before the scene is the field.
    EXPECT_EQ(frames, 10 + 32 + 30 + 32 + 11);
    EXPECT_EQ(SceneState, SCENE_FIELD);
    EXPECT_EQ(midiCalls, (CallLog{"Load(0,Midi/Tune03.mid)", "Play(0)"}));
    EXPECT_EQ(title.RerunUpdate, 1);
    EXPECT_FALSE(title.pictureReady);
    EXPECT_EQ(title.picture, nullptr);
    EXPECT_EQ(DrawBrightnessColor, 0xFFFFFFFFu);
    EXPECT_EQ(gameData.GetGameFlag(7), 1) << "the map's start event ran";
}

TEST_F(TitleTest, LoadingASaveEntersTheSavedMap)
{
    gameData.NewGameData();
    gameData.playerMap = 2;
    gameData.playerX = 12;
    gameData.playerY = 20;
    gameData.heldItems[5] = 42;
    // A save is made in slot 0. The three confirms then choose load (the cursor starts there once
    // a save exists), the newest slot 0, and the confirmation's first row.
    ASSERT_TRUE(saveFile.SaveGame(0));
    OpenMenu();
    gameData.heldItems[5] = 0;
    gameData.eventWord = 5;
    PushButton(kConfirm);
    PushButton(kConfirm);
    PushButton(kConfirm);
    EXPECT_EQ(gameData.heldItems[5], 42) << "the saved record is back";
    EXPECT_EQ(gameData.eventWord, 0) << "the session state reset";
    EXPECT_EQ(TitleState, TITLE_LEAVING);
    EXPECT_EQ(map.GetMapNumber(), 2);
}

TEST_F(TitleTest, ASaveThatFailsToLoadReturnsToTheSlots)
{
    WriteSave(0);
    OpenMenu();
    PushButton(kConfirm);
    PushButton(kConfirm);
    // The file goes bad between the list and the load.
    std::ofstream(folder / "SaveData/SaveData01.sav", std::ios::trunc) << "short";
    PushButton(kConfirm);
    EXPECT_EQ(TitleState, TITLE_MENU);
    EXPECT_EQ(title.menuState, TITLE_MENU_LOAD);
}

TEST_F(TitleTest, AMissingMapEndsTheFrameWithAReport)
{
    OpenMenu();
    pack.data.erase(5);
    // true takes the new-game path. With entry 5 gone, the frame ends by an exception after one
    // report.
    EXPECT_ANY_THROW(title.StartNewGame(true));
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Title", 376, 1}));
}

// A loaded game whose cell its map does not hold cannot set that map: the
// failure is reported at its line with its text, and ends the frame.
TEST_F(TitleTest, AMapThatCannotBeSetEndsTheFrameWithAReport)
{
    OpenMenu();
    gameData.playerMap = 0;
    // x = 200 is far outside map 0's 20 columns.
    gameData.playerX = 200;
    gameData.playerY = 2;
    error.reports.clear();
    EXPECT_ANY_THROW(title.StartNewGame(false));
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Title", 402, 0}));
}

// The load window's confirmation whose texts cannot be drawn reports each at
// its own line.
TEST_F(TitleTest, EachTextOfTheLoadConfirmationThatCannotBeDrawnIsReportedAtItsOwnLine)
{
    WriteSave(1, 7);
    OpenMenu();
    PushButton(kConfirm);
    PushButton(kConfirm);
    text.drawn.clear();
    title.DrawTitle();
    const int texts = static_cast<int>(text.drawn.size());
    ASSERT_GE(texts, 2);
    // The confirmation's two texts are the last ones drawn. failAt counts calls from 0, so calls
    // is reset before each pass.
    ASSERT_EQ(text.drawn[static_cast<std::size_t>(texts - 2)].text, u"ロード");
    const int lines[2] = {446, 452};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        error.reports.clear();
        text.calls = 0;
        text.failAt = texts - 2 + i;
        title.DrawTitle();
        text.failAt = -1;
        ASSERT_EQ(error.reports.size(), 1u);
        EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Title", lines[i], 10}));
    }
}

TEST_F(TitleTest, TheMenuDimsBehindTheLoadWindowAndTheSlotsShowTheirSaves)
{
    WriteSave(1, 7);
    OpenMenu();
    text.drawn.clear();
    title.DrawTitle();
    ASSERT_EQ(text.drawn.size(), 1u);
    // The three entries are drawn as one string with a line break between each.
    EXPECT_EQ(text.drawn[0].text, u"最初から\nロード\nゲーム終了");
    EXPECT_EQ(text.drawn[0].colour, 0xFFFFFFFFu);

    PushButton(kConfirm);
    text.drawn.clear();
    title.DrawTitle();
    ASSERT_GE(text.drawn.size(), 6u);
    // Once the load window opens, the menu behind it is redrawn grey (0x808080).
    EXPECT_EQ(text.drawn[0].colour, 0xFF808080u);
    EXPECT_EQ(text.drawn[1].text, u"1:\n2:\n3:");
    EXPECT_EQ(text.drawn[2].text, u"データなし");
    EXPECT_EQ(text.drawn[3].text, u"Lv");
    EXPECT_EQ(text.drawn[4].text, u"  7");
    EXPECT_EQ(text.drawn[5].text.size(), 19u);
    EXPECT_EQ(text.drawn[5].text[4], u'年');
    // The level of slot 1 is drawn one 26 row below the window's top, plus the 10 text inset.
    EXPECT_FLOAT_EQ(text.drawn[3].y, 20.0f + 10.0f + 26.0f);

    PushButton(kConfirm);
    text.drawn.clear();
    title.DrawTitle();
    ASSERT_GE(text.drawn.size(), 2u);
    EXPECT_EQ(text.drawn[text.drawn.size() - 2].text, u"ロード");
    EXPECT_EQ(text.drawn.back().text, u"やめる");
    // The second row of the confirmation, which opened beside slot 1 at 20 + 26.
    EXPECT_FLOAT_EQ(text.drawn.back().y, 20.0f + 26.0f + 10.0f + 26.0f);
    EXPECT_EQ(text.drawn[1].colour, 0xFF808080u); // the slots behind are dimmed
}

TEST_F(TitleTest, AFailedTextDrawIsReportedAndEndsTheTitlesDrawing)
{
    OpenMenu();
    // The cursor counts as drawn when any draw used the event sprite sheet's texture.
    const auto cursorDrawn = [this] {
        for (const auto& draw : device.draws)
            if (draw.texture == event.spriteSheet->texture)
                return true;
        return false;
    };
    device.draws.clear();
    title.DrawTitle();
    EXPECT_TRUE(cursorDrawn());
    // From 0, every text draw fails. The first failure is reported once and the drawing stops
    // before the cursor.
    text.failFrom = 0;
    device.draws.clear();
    title.DrawTitle();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Title", 423, 10}));
    EXPECT_FALSE(cursorDrawn());
}

} // namespace
