#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "ScopedEnvironment.h"
#include "main/HeadlessRun.h"
#include "main/Initialize.h"
#include "main/MainLoop.h"
#include "main/MouseCursor.h"
#include "main/WindowEvents.h"

namespace {

using Calls = std::vector<std::string>;

class MainLoopTest : public FrameFixture {
protected:
    // Runs the main loop for `frames` frames on the virtual clock.
    int RunFrames(int frames)
    {
        {
            const testsupport::ScopedEnvironment limit("VELMORA_FRAME_LIMIT", std::to_string(frames).c_str());
            StartHeadlessRun();
        }
        PlayTimeClock = plat::NowMs();
        return RunMainLoop();
    }

    // The loop polls the cursor timer on every pass, here every millisecond.
    static void PollCursorTimerUntil(std::uint32_t time)
    {
        while (CurrentTime < time) {
            ++CurrentTime;
            PollCursorTimer();
        }
    }

    Calls Sequence(const std::vector<std::string>& wanted) const
    {
        Calls sequence;
        for (const auto& call : control->calls)
            for (const auto& w : wanted)
                if (call == w)
                    sequence.push_back(call);
        return sequence;
    }
};

TEST_F(MainLoopTest, TheLoopRunsFramesUntilClosedAndReadsInputOncePerFrame)
{
    StartOnFakeEngine();
    EXPECT_EQ(RunFrames(5), 0);
    EXPECT_EQ(HeadlessFrameCount(), 5u);
    EXPECT_EQ(CallsStartingWith("CKeyInput::Update").size(), 5u);
    EXPECT_EQ(CallsStartingWith("Device::Present").size(), 5u);
}

TEST_F(MainLoopTest, PlayTimeCountsWholeSecondsOfFrames)
{
    StartOnFakeEngine();
    const int before = TheGameData->PlaySeconds();
    RunFrames(130); // 130 frames of 16 ms = 2.08 s
    EXPECT_EQ(TheGameData->PlaySeconds() - before, 2);
}

TEST_F(MainLoopTest, ALostDeviceIsPolledThenResetWithEveryPartInOrder)
{
    StartOnFakeEngine();
    // Frame 1 finds the device lost; two polls say still lost, the third that it can be reset.
    control->presentResults = {D3DERR_DEVICELOST};
    control->cooperativeResults = {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    RunFrames(3);
    // The shader part's hooks reach only effects, which this fake device
    // never makes; the captures' release and retake are the battle tests'.
    const Calls order = Sequence({"Device::TestCooperativeLevel", "CGraphic::ChangeScreenMode window"});
    EXPECT_EQ(order, (Calls{"Device::TestCooperativeLevel", "Device::TestCooperativeLevel",
                            "Device::TestCooperativeLevel", "CGraphic::ChangeScreenMode window"}));
    // No input is read while the device is lost: three frames ran in all.
    EXPECT_EQ(CallsStartingWith("CKeyInput::Update").size(), 3u);
    EXPECT_EQ(DeviceLost, 0);
}

TEST_F(MainLoopTest, AFailedResetEndsTheGameWithItsReport)
{
    StartOnFakeEngine();
    control->presentResults = {D3DERR_DEVICELOST};
    control->cooperativeResults = {D3DERR_DEVICENOTRESET};
    control->failing = {"CGraphic::ChangeScreenMode window"};
    testing::internal::CaptureStdout();
    RunFrames(50);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Called("CError::Error Initialize.cpp 500 16"));
    EXPECT_LT(HeadlessFrameCount(), 50u);
    // A headless run says why it ended, so a soak does not take it for a quit.
    EXPECT_NE(said.find("an error was reported"), std::string::npos) << said;
}

// A throw no part expected ends the game in the frame's guard, and says what it was.
TEST_F(MainLoopTest, AnUnexpectedThrowInAFrameEndsTheGameNamingIt)
{
    StartOnFakeEngine();
    control->throwing = {"Device::Present"};
    testing::internal::CaptureStderr();
    RunFrames(5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Device::Present threw"), std::string::npos) << said;
    EXPECT_EQ(CallsStartingWith("CError::Error MainLoop.cpp ").size(), 1u);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_EQ(CallsStartingWith("Device::Present").size(), 1u) << "the game ended on the first throw";
}

// The game's own rule: the parts' restore fails when the device will not hand
// back its back buffer, since every screen capture needs it to return to the
// screen; after a reset that ends the game like any other failed reset.
TEST_F(MainLoopTest, GameRuleABackBufferThatCannotBeTakenAfterAResetEndsTheGame)
{
    StartOnFakeEngine();
    control->failing = {"Device::GetRenderTarget"};
    control->presentResults = {D3DERR_DEVICELOST};
    control->cooperativeResults = {D3DERR_DEVICENOTRESET};
    RunFrames(50);
    EXPECT_EQ(CallsStartingWith("CError::Error"),
              Calls{"CError::Error Initialize.cpp 508 " + std::to_string(ERROR_RESOURCE_CREATE)});
    EXPECT_LT(HeadlessFrameCount(), 50u);
}

TEST_F(MainLoopTest, TheExitWaitsForTheClosingFades)
{
    StartOnFakeEngine();
    control->midiFadeSteps = 31; // 500 ms ÷ 16 ms
    control->soundFadeSteps = 8;
    const std::uint32_t start = plat::NowMs();
    ExitPath();
    EXPECT_TRUE(Called("CMidi::FadeOut"));
    EXPECT_TRUE(Called("CSoundStatic::FadeOutAll"));
    EXPECT_EQ(control->midiFadeSteps, 0);
    EXPECT_EQ(control->soundFadeSteps, 0);
    EXPECT_GE(plat::NowMs() - start, 31u * 16u);
    EXPECT_EQ(TheGameMain, nullptr);
}

TEST_F(MainLoopTest, LosingFocusPausesWhatMayNotPlayInTheBackground)
{
    StartOnFakeEngine();
    GameConfig.AP_BGM = 0;
    GameConfig.AP_Sound = 0;
    plat::WindowEvent event;
    event.kind = plat::WindowEventKind::FocusLost;
    HandleWindowEvent(event);
    EXPECT_EQ(WindowActive, 0);
    event.kind = plat::WindowEventKind::FocusGained;
    HandleWindowEvent(event);
    EXPECT_EQ(WindowActive, 1);
    EXPECT_EQ(control->calls, (Calls{"CMidi::Pause pause", "CSoundStatic::PauseAll pause", "CKeyInput::SetAcquire off",
                                     "CMidi::Pause resume", "CSoundStatic::RestoreBuffers",
                                     "CSoundStatic::PauseAll resume", "CKeyInput::SetAcquire on"}));

    // With background play allowed, only the input lets go.
    control->calls.clear();
    GameConfig.AP_BGM = 1;
    GameConfig.AP_Sound = 1;
    event.kind = plat::WindowEventKind::FocusLost;
    HandleWindowEvent(event);
    EXPECT_EQ(control->calls, (Calls{"CKeyInput::SetAcquire off"}));
}

// The window turns inactive only once the game is ready and while it is not
// closing, and active again only once the game is ready; otherwise focus
// changes nothing.
TEST_F(MainLoopTest, FocusChangesCountOnlyOnceTheGameIsReady)
{
    const struct {
        const char* name;
        plat::WindowEventKind kind;
        std::uint8_t ready, closing, activeBefore, activeAfter;
        Calls calls;
    } cases[] = {
        {"lost when ready", plat::WindowEventKind::FocusLost, 1, 0, 1, 0, {"CKeyInput::SetAcquire off"}},
        {"lost before ready", plat::WindowEventKind::FocusLost, 0, 0, 1, 1, {}},
        {"lost while closing", plat::WindowEventKind::FocusLost, 1, 1, 1, 1, {}},
        {"gained when ready",
         plat::WindowEventKind::FocusGained,
         1,
         0,
         0,
         1,
         {"CSoundStatic::RestoreBuffers", "CKeyInput::SetAcquire on"}},
        {"gained before ready", plat::WindowEventKind::FocusGained, 0, 0, 0, 0, {}},
    };
    StartOnFakeEngine();
    GameConfig.AP_BGM = 1;
    GameConfig.AP_Sound = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameReady = c.ready;
        WindowClosing = c.closing;
        WindowActive = c.activeBefore;
        control->calls.clear();
        plat::WindowEvent event;
        event.kind = c.kind;
        HandleWindowEvent(event);
        EXPECT_EQ(WindowActive, c.activeAfter);
        EXPECT_EQ(control->calls, c.calls);
    }
    WindowClosing = 0;
}

// In a window the cursor shows on any movement and hides on the first tick
// of its 500 ms timer that finds it resting 2 s since the last movement.
TEST_F(MainLoopTest, TheCursorShowsOnMovementAndHidesOnATimerTickAfterItRests)
{
    GameConfig.Window = 1;
    CursorVisible = 0;
    plat::WindowEvent move;
    move.kind = plat::WindowEventKind::MouseMoved;
    auto moveTo = [&](int x, int y, std::uint32_t time) {
        CurrentTime = time;
        move.x = x;
        move.y = y;
        HandleWindowEvent(move);
    };
    moveTo(1, 1, 9000);  // the window's first mouse message
    moveTo(5, 5, 10000); // the timer starts: ticks at 10500, 11000, ...
    EXPECT_EQ(CursorVisible, 1);
    moveTo(5, 9, 10300); // rests from here: hidden on the tick of 12500
    PollCursorTimerUntil(12499);
    EXPECT_EQ(CursorVisible, 1) << "rested 2 s at 12300, but no tick since";
    PollCursorTimerUntil(12500);
    EXPECT_EQ(CursorVisible, 0);
    // A movement along one axis alone is a movement.
    moveTo(8, 9, 13000);
    EXPECT_EQ(CursorVisible, 1);
}

// A tick hides the cursor once its hide time has come, not a millisecond before.
TEST_F(MainLoopTest, TheCursorHidesOnTheFirstTickAtOrAfterItsHideTime)
{
    GameConfig.Window = 1;
    struct Row {
        std::uint32_t lastMove; // the timer started at 10000: ticks at 10500, 11000, ...
        std::uint32_t hiddenAt;
    };
    for (const Row row : {Row{10500, 12500}, Row{10501, 13000}}) {
        SCOPED_TRACE(testing::Message() << "last moved at " << row.lastMove);
        MouseCursor = MouseCursorState{};
        CursorVisible = 0;
        plat::WindowEvent move;
        move.kind = plat::WindowEventKind::MouseMoved;
        CurrentTime = 9000;
        HandleWindowEvent(move); // the window's first mouse message
        CurrentTime = 10000;
        move.x = 1;
        HandleWindowEvent(move);
        PollCursorTimerUntil(row.lastMove);
        move.x = 2;
        HandleWindowEvent(move);
        PollCursorTimerUntil(row.hiddenAt - 1);
        EXPECT_EQ(CursorVisible, 1);
        PollCursorTimerUntil(row.hiddenAt);
        EXPECT_EQ(CursorVisible, 0);
    }
}

// A mouse button pressed or released over the window is a mouse message that
// is no movement: in a window it shows the cursor and sets its hide time 2 s
// ahead wherever the cursor stands, leaving the last position as it was; in
// full screen the cursor stays hidden.
TEST_F(MainLoopTest, AMouseButtonOverTheWindowShowsTheCursorWithoutMovingIt)
{
    StartOnFakeEngine();
    ASSERT_EQ(GameConfig.Window, 1);
    // Each message goes through the window system's queue, as the loop takes it.
    auto deliver = [](SDL_Event message, std::uint32_t time) {
        CurrentTime = time;
        ASSERT_EQ(SDL_PushEvent(&message), 1) << SDL_GetError();
        ASSERT_TRUE(PumpWindowMessages());
    };
    auto button = [&](Uint32 type, std::uint32_t time) {
        SDL_Event message{};
        message.type = type;
        message.button.button = SDL_BUTTON_LEFT;
        message.button.x = 70; // elsewhere than the last movement
        message.button.y = 70;
        deliver(message, time);
    };
    auto moveTo = [&](int x, int y, std::uint32_t time) {
        SDL_Event message{};
        message.type = SDL_MOUSEMOTION;
        message.motion.x = x;
        message.motion.y = y;
        deliver(message, time);
    };
    // The cursor last moved to (41, 43) and has rested there until hidden.
    moveTo(1, 1, 199000); // the window's first mouse message
    moveTo(41, 43, 200000);
    PollCursorTimerUntil(203000);
    ASSERT_EQ(CursorVisible, 0);

    // A press shows it; the release a second later holds it 2 s from the release.
    button(SDL_MOUSEBUTTONDOWN, 210000); // the timer starts: ticks at 210500, 211000, ...
    EXPECT_EQ(CursorVisible, 1);
    PollCursorTimerUntil(211000);
    button(SDL_MOUSEBUTTONUP, 211000);
    PollCursorTimerUntil(212999);
    EXPECT_EQ(CursorVisible, 1) << "the release set the hide time to 213000";
    PollCursorTimerUntil(213000);
    EXPECT_EQ(CursorVisible, 0);

    // The click left the last position at (41, 43): a movement message there is no movement.
    moveTo(41, 43, 214000);
    EXPECT_EQ(CursorVisible, 0);

    // In full screen a click shows nothing.
    GameConfig.Window = 0;
    button(SDL_MOUSEBUTTONDOWN, 215000);
    button(SDL_MOUSEBUTTONUP, 215100);
    EXPECT_EQ(CursorVisible, 0);
}

// The window's first mouse message, a movement or a button, only notes
// where the cursor stands: it shows nothing, and a movement to that place
// after it is no movement.
TEST_F(MainLoopTest, TheWindowsFirstMouseMessageOnlyNotesWhereTheCursorStands)
{
    GameConfig.Window = 1;
    for (const plat::WindowEventKind first : {plat::WindowEventKind::MouseMoved, plat::WindowEventKind::MouseButton}) {
        SCOPED_TRACE(first == plat::WindowEventKind::MouseMoved ? "first a movement" : "first a button");
        MouseCursor = MouseCursorState{};
        CursorVisible = 0;
        CurrentTime = 50000;
        plat::WindowEvent message;
        message.kind = first;
        message.x = 30;
        message.y = 40;
        HandleWindowEvent(message);
        EXPECT_EQ(CursorVisible, 0);
        message.kind = plat::WindowEventKind::MouseMoved;
        HandleWindowEvent(message);
        EXPECT_EQ(CursorVisible, 0) << "the cursor still stands where the first message found it";
        message.x = 31;
        HandleWindowEvent(message);
        EXPECT_EQ(CursorVisible, 1);
    }
}

// While the window is inactive the cursor timer still ticks: the wait for
// the next message also ends at the timer's tick, so a cursor shown over the
// inactive window hides 2 to 2.5 s after the mouse rests, and the time spent
// waiting is still no play time.
TEST_F(MainLoopTest, ACursorShownOverTheInactiveWindowHidesAfterItRests)
{
    StartOnFakeEngine();
    ASSERT_EQ(GameConfig.Window, 1);
    WindowActive = 0;
    CurrentTime = plat::NowMs();
    PlayTimeClock = CurrentTime;
    const int before = TheGameData->PlaySeconds();
    plat::WindowEvent move;
    move.kind = plat::WindowEventKind::MouseMoved;
    HandleWindowEvent(move); // the window's first mouse message
    move.x = 12;
    HandleWindowEvent(move);
    ASSERT_EQ(CursorVisible, 1);
    const std::uint32_t rested = CurrentTime;
    // Should the wait never end, a quit ends it after a while, failing the case.
    const SDL_TimerID rescue = SDL_AddTimer(
        20000,
        [](Uint32, void*) -> Uint32 {
            plat::PostQuit();
            return 0;
        },
        nullptr);
    // The loop's passes while inactive: wait, then look at the timer.
    for (int pass = 0; pass < 10 && CursorVisible != 0; ++pass) {
        ASSERT_EQ(RunDueFrame(), DueFrame::Skipped);
        PollCursorTimer();
        if (CursorVisible != 0) {
            EXPECT_LT(CurrentTime - rested, 2500u);
        }
    }
    SDL_RemoveTimer(rescue);
    EXPECT_EQ(CursorVisible, 0);
    EXPECT_GE(CurrentTime - rested, 2000u);
    EXPECT_LE(CurrentTime - rested, 2500u);
    WindowActive = 1;
    EXPECT_EQ(RunDueFrame(), DueFrame::Ran);
    EXPECT_EQ(TheGameData->PlaySeconds(), before) << "the wait was no play time";
}

TEST_F(MainLoopTest, InactiveWithABackgroundFadeTheFadesStepButNoFrameRuns)
{
    StartOnFakeEngine();
    GameConfig.AP_BGM = 1;
    control->midiFadeSteps = 10;
    WindowActive = 0;
    // Ten fade steps, then the loop would block; a close message ends it.
    PostCloseMessage();
    plat::PostQuit();
    RunFrames(1000);
    EXPECT_TRUE(CallsStartingWith("CKeyInput::Update").empty());
    EXPECT_TRUE(CallsStartingWith("Device::Present").empty());
}

// Inactive, a frame that falls due steps the fades only when a fade runs
// that may go on in the background; otherwise the loop waits for the next
// message (here a quit, which ends it) and the fades stay where they were.
TEST_F(MainLoopTest, InactiveTheFadesStepOnlyForAFadeAllowedInTheBackground)
{
    StartOnFakeEngine();
    struct Row {
        bool musicFading;
        bool soundFading;
        int backgroundMusic;
        int backgroundSound;
        bool fadesStep;
    };
    const Row rows[] = {
        {true, false, 1, 0, true},  {true, false, 0, 1, false}, {false, false, 1, 1, false}, {false, true, 0, 1, true},
        {false, true, 1, 0, false}, {true, true, 0, 0, false},  {true, true, 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "music fading " << row.musicFading << ", sound fading " << row.soundFading
                                        << ", AP_BGM " << row.backgroundMusic << ", AP_Sound " << row.backgroundSound);
        WindowActive = 0;
        GameConfig.AP_BGM = row.backgroundMusic;
        GameConfig.AP_Sound = row.backgroundSound;
        control->midiFadeSteps = row.musicFading ? 3 : 0;
        control->soundFadeSteps = row.soundFading ? 3 : 0;
        plat::PostQuit();
        EXPECT_EQ(RunDueFrame(), row.fadesStep ? DueFrame::Skipped : DueFrame::End);
        EXPECT_EQ(control->midiFadeSteps, row.musicFading ? (row.fadesStep ? 2 : 3) : 0);
        EXPECT_EQ(control->soundFadeSteps, row.soundFading ? (row.fadesStep ? 2 : 3) : 0);
        plat::WindowEvent left;
        while (plat::PollWindowEvent(left)) {
        }
    }
}

// The time the loop spends waiting while inactive is not play time.
TEST_F(MainLoopTest, TheTimeSpentWaitingWhileInactiveIsNotPlayTime)
{
    StartOnFakeEngine();
    CurrentTime = plat::NowMs();
    PlayTimeClock = CurrentTime;
    const int before = TheGameData->PlaySeconds();
    WindowActive = 0;
    // Five seconds pass before the next message comes.
    plat::AdvanceVirtualClock(5000);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
    EXPECT_EQ(RunDueFrame(), DueFrame::Skipped);
    EXPECT_EQ(CurrentTime, plat::NowMs());
    WindowActive = 1;
    EXPECT_EQ(RunDueFrame(), DueFrame::Ran);
    EXPECT_EQ(TheGameData->PlaySeconds(), before);
    // Active, the next 1.2 s count one second.
    CurrentTime += 1200;
    EXPECT_EQ(RunDueFrame(), DueFrame::Ran);
    EXPECT_EQ(TheGameData->PlaySeconds(), before + 1);
}

// A shortcut handled by the accelerators is not a message that ends the
// loop: the frames go on.
TEST_F(MainLoopTest, AShortcutTakenByTheAcceleratorsKeepsTheLoopRunning)
{
    StartOnFakeEngine();
    ASSERT_EQ(GameConfig.Window, 1);
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&altEnter), 1) << SDL_GetError();
    EXPECT_EQ(RunFrames(5), 0);
    EXPECT_EQ(GameConfig.Window, 0) << "Alt+Enter switched to the full screen";
    EXPECT_EQ(HeadlessFrameCount(), 5u);
}

TEST_F(MainLoopTest, AcceleratorsReachTheirCommands)
{
    StartOnFakeEngine();
    using plat::WindowKey;
    auto key = [](WindowKey pressed, std::uint8_t mods, bool repeat = false) {
        plat::WindowEvent event;
        event.kind = plat::WindowEventKind::KeyDown;
        event.key = pressed;
        event.modifiers = mods;
        event.repeat = repeat;
        return event;
    };
    EXPECT_EQ(AcceleratorFor(key(WindowKey::Enter, plat::kModAlt)), kCommandToggleWindowMode);
    EXPECT_EQ(AcceleratorFor(key(WindowKey::Enter, 0)), 0);
    EXPECT_EQ(AcceleratorFor(key(WindowKey::Enter, plat::kModAlt, true)), 0) << "a held key switches once";
    EXPECT_EQ(AcceleratorFor(key(WindowKey::F1, 0)), kCommandScreenShotToClipboard);
    EXPECT_EQ(AcceleratorFor(key(WindowKey::F1, plat::kModShift)), 0);
    EXPECT_EQ(AcceleratorFor(key(WindowKey::F2, 0)), kCommandScreenShotToFile);
    EXPECT_EQ(AcceleratorFor(key(WindowKey::F10, plat::kModCtrl | plat::kModShift)), kCommandResetInput);
    EXPECT_EQ(AcceleratorFor(key(WindowKey::F10, plat::kModCtrl)), 0);

    RunCommand(kCommandScreenShotToFile);
    RunCommand(kCommandScreenShotToClipboard);
    RunCommand(kCommandResetInput);
    EXPECT_EQ(control->calls,
              (Calls{"CGraphic::SaveScreenShot file", "CGraphic::SaveScreenShot clipboard", "CKeyInput::Reset"}));
}

TEST_F(MainLoopTest, AFailedInputResetIsReportedAtItsLine)
{
    StartOnFakeEngine();
    control->failing = {"CKeyInput::Reset"};
    RunCommand(kCommandResetInput);
    EXPECT_TRUE(Called("CError::Error WinMain.cpp 721 5"));
}

TEST_F(MainLoopTest, AFailedModeSwitchGoesBackToTheModeThatWorked)
{
    StartOnFakeEngine();
    ASSERT_EQ(GameConfig.Window, 1);
    control->failing = {"CGraphic::ChangeScreenMode full"};
    RunCommand(kCommandToggleWindowMode);
    EXPECT_TRUE(Called("CError::Error WinMain.cpp 699 17"));
    EXPECT_EQ(GameConfig.Window, 1) << "the settings keep the mode that worked";
    EXPECT_TRUE(Called("CGraphic::ChangeScreenMode window"));

    // A switch that works flips the setting and reports nothing.
    ErrorFlag = 0;
    control->failing.clear();
    control->calls.clear();
    RunCommand(kCommandToggleWindowMode);
    EXPECT_EQ(GameConfig.Window, 0);
    RunCommand(kCommandToggleWindowMode);
    EXPECT_EQ(GameConfig.Window, 1);
    EXPECT_FALSE(Called("CError::Error WinMain.cpp 699 17"));
    EXPECT_EQ(ErrorFlag, 0);
}

} // namespace
