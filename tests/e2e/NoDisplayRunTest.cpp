// The game started where no display can show its window, as over ssh without
// forwarding: its start-up ends at once, naming the display it looked for on
// standard error and in Error.log, with a failing status, where it would run
// on unseen until killed. The headless mode and a video driver chosen by name
// still run without a display, and a display that answers shows the game.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AnsweringXServers.h"
#include "NoDisplay.h"
#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "SilentDisplay.h"
#include "SlowDisplay.h"
#include "TempFolder.h"
#include "WestonDisplay.h"
#include "XvfbDisplay.h"

namespace {

using e2e::GameFolder;

// Ends a game that runs unseen, so that it is told from one that stopped.
constexpr int kLastFrame = 30;

// The game's time limit on its window system's start: a start on a display
// that answers keeps one far beyond what a loaded machine needs; a case that
// waits for a silent display to be named shortens it.
constexpr const char* kStartLimitSwitch = "VELMORA_DISPLAY_LIMIT_MS";
constexpr const char* kLongLimitMs = "60000";
constexpr const char* kShortLimitMs = "1000";
// On a display far away: far above one late answer, however loaded the
// machine that runs the display, and still well below the whole start.
constexpr const char* kFarDisplayLimitMs = "3000";

// A start as a player makes it: no display named, no headless mode and no
// video driver chosen, unless a case sets them.
e2e::RunControl StartedAsAPlayerDoes()
{
    e2e::RunControl control;
    control.without = testsupport::DisplayVariables();
    control.without.insert(control.without.end(), {"VELMORA_HEADLESS", "SDL_VIDEODRIVER", "XAUTHORITY"});
    return control;
}

// Unless a case shortens it, the long limit.
e2e::Environment WithFrameLimit(e2e::Environment environment, int lastFrame = kLastFrame)
{
    environment.try_emplace(kStartLimitSwitch, kLongLimitMs);
    environment["SDL_AUDIODRIVER"] = "dummy";
    environment["VELMORA_FRAME_LIMIT"] = std::to_string(lastFrame);
    environment["VELMORA_DUMP_FRAMES"] = std::to_string(lastFrame);
    return environment;
}

TEST(NoDisplayRunTest, WithNoDisplayTheStartUpEndsNamingTheDisplayItLookedFor)
{
    const std::string noServer = testsupport::DisplayWithNoServer();
    struct Case {
        const char* name;
        e2e::Environment environment;
        std::string said;
    };
    const Case cases[] = {
        {"DISPLAY not set", {}, "no display: DISPLAY is not set"},
        {"DISPLAY naming no server", {{"DISPLAY", noServer}}, "no display: cannot open display " + noServer},
        // An empty name chooses no driver, for SDL as for the game.
        {"SDL_VIDEODRIVER empty", {{"SDL_VIDEODRIVER", ""}}, "no display: DISPLAY is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        const auto run = e2e::RunGameProgram(folder, WithFrameLimit(c.environment), std::chrono::seconds(60),
                                             StartedAsAPlayerDoes());
        ASSERT_TRUE(run.exited) << "still running without a display: " << run.errors;
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("Velmora: start-up failed: " + c.said + "\n"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(folder / "FrameDumps" / e2e::FrameDumpName(kLastFrame)))
            << "the game played unseen";
        const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
        EXPECT_EQ(log.rfind("File : Initialize.cpp\r\nLine : ", 0), 0u) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
    }
}

// A display that accepts the connection and never answers: a frozen X
// server, a display forwarded by ssh from a laptop gone to sleep, a Wayland
// compositor that hangs. Until its window exists the game has written
// nothing, and SIGTERM or Ctrl+C's SIGINT ends it there and then; with no
// signal it gives up when its time limit runs out, naming the display, as a
// start-up failure.
TEST(NoDisplayRunTest, OnADisplayThatNeverAnswersASignalEndsTheGameAndElseItsStartUpFails)
{
    testsupport::TempFolder runtime;
    auto cases = testsupport::SilentDisplayCases(runtime.path());
    for (testsupport::SilentDisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        e2e::RunControl control = StartedAsAPlayerDoes();
        control.signal = c.signal;
        if (c.signal != 0)
            control.signalWhen = [&c] { return c.display.Connected(); };
        // A signal is sent long before the limit; without one the limit is short.
        const auto run =
            e2e::RunGameProgram(folder,
                                WithFrameLimit({{c.variable, c.display.Name()},
                                                {kStartLimitSwitch, c.signal != 0 ? kLongLimitMs : kShortLimitMs}}),
                                std::chrono::seconds(60), control);
        ASSERT_TRUE(run.exited) << "still waiting on the display: " << run.errors;
        EXPECT_TRUE(c.display.Connected()) << "the game never asked the display";
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData" / "Config.cfg")) << "the settings were written";
        const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
        if (c.signal != 0) {
            EXPECT_EQ(run.signal, c.signal) << "exit code " << run.exitCode << ": " << run.errors;
            EXPECT_EQ(log, "");
            continue;
        }
        const std::string said = "no display: " + std::string(c.before) + c.display.Name() + " does not answer";
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("Velmora: start-up failed: " + said + "\n"), std::string::npos) << run.errors;
        EXPECT_NE(log.find(said), std::string::npos) << log;
    }
}

// The game played to its last frame and ended cleanly; `hangLimit` only
// ends a run that hangs.
void ExpectPlayedToItsLastFrame(const e2e::Environment& environment, int lastFrame = kLastFrame,
                                std::chrono::seconds hangLimit = std::chrono::seconds(60))
{
    GameFolder folder;
    const auto run =
        e2e::RunGameProgram(folder, WithFrameLimit(environment, lastFrame), hangLimit, StartedAsAPlayerDoes());
    ASSERT_TRUE(run.exited) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "FrameDumps" / e2e::FrameDumpName(lastFrame))) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "Error.log")) << testsupport::ReadWholeFile(folder / "Error.log");
}

// SDL's offscreen driver tries its OpenGL renderer through the system's EGL
// and Mesa before it falls back, and unloads them at quit: what Mesa keeps
// for the process is then reported as leaked from a module that no longer
// has a name, so no suppression can reach it. The leak check of the sanitizer
// build is left off for that run only; the other runs keep it on the same
// game code.
std::string LeakCheckOff()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string(options != nullptr ? options : "") + ":detect_leaks=0";
}

TEST(NoDisplayRunTest, TheHeadlessModeAndAVideoDriverChosenByNameRunWithoutADisplay)
{
    struct Case {
        const char* name;
        e2e::Environment environment;
    };
    const Case cases[] = {
        {"headless", {{"VELMORA_HEADLESS", "1"}}},
        {"SDL's offscreen driver chosen", {{"SDL_VIDEODRIVER", "offscreen"}, {"ASAN_OPTIONS", LeakCheckOff()}}},
        {"SDL's dummy driver chosen", {{"SDL_VIDEODRIVER", "dummy"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPlayedToItsLastFrame(c.environment);
    }
}

// The start a player makes at a desktop: a display that answers and no
// driver chosen. The game opens its window there and plays.
TEST(NoDisplayRunTest, WithADisplayThatAnswersTheGamePlaysInItsWindow)
{
    xvfbtest::XvfbDisplay display("1024x768x24");
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    ExpectPlayedToItsLastFrame({{"DISPLAY", display.Name()}});
}

// A display far away answers each request late (by the case's milliseconds),
// and the start's round trips take many times the time limit; the display
// never falls silent for the limit, so the game plays. Its first frame shows
// that: each frame after it waits on the display too. The game's start and
// end take some 230 round trips, 23 s at 100 ms and 46 s at 200 ms, eight and
// fifteen times the limit: a run that hangs is ended far beyond that.
class FarDisplayRunTest : public testing::TestWithParam<int> {};

TEST_P(FarDisplayRunTest, OnADisplayFarAwayTheGamePlays)
{
    const testsupport::SlowDisplay display{std::chrono::milliseconds(GetParam())};
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    ExpectPlayedToItsLastFrame({{"DISPLAY", display.Name()}, {kStartLimitSwitch, kFarDisplayLimitMs}}, 1,
                               std::chrono::seconds(240));
}

INSTANTIATE_TEST_SUITE_P(EachAnswerLate, FarDisplayRunTest, testing::Values(100, 200));

// A display that answers the game's requests but never shows its window:
// once the window is mapped it sends no more events, so SDL's wait for the
// window to appear never ends. The game names the display within the limit,
// as for a display silent from the start, and ends with 1.
TEST(NoDisplayRunTest, ADisplayThatNeverShowsTheWindowIsNamedWithinTheLimit)
{
    const testsupport::SlowDisplay display{std::chrono::milliseconds(0),
                                           testsupport::SlowDisplay::Events::EndWithTheFirstWindowMapped};
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    GameFolder folder;
    const auto run =
        e2e::RunGameProgram(folder, WithFrameLimit({{"DISPLAY", display.Name()}, {kStartLimitSwitch, kShortLimitMs}}),
                            std::chrono::seconds(60), StartedAsAPlayerDoes());
    ASSERT_TRUE(run.exited) << "still waiting on the display: " << run.errors;
    EXPECT_TRUE(display.WindowMapAsked()) << "the game ended before it showed its window";
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("Velmora: start-up failed: no display: display " + display.Name() + " does not answer\n"),
              std::string::npos)
        << run.errors;
}

// X servers as users start them answer every ordinary client: a bare one,
// which resets when its last client leaves, start after start; one that
// ends then; one that lets in only clients with its cookie. The game plays
// on each, as any other client would.
TEST(NoDisplayRunTest, OnAnXServerThatAnswersEveryClientTheGamePlaysEveryTime)
{
    testsupport::ForEachStartOnAnsweringXServers([](const std::map<std::string, std::string>& variables) {
        ExpectPlayedToItsLastFrame({variables.begin(), variables.end()});
    });
}

// A display that never answers, wherever the window system meets it in its
// own order: an X display asked before a working Wayland one, an X display
// reached only over TCP (forwarded, or local with no socket of its own), the
// default Wayland display asked after an X display with no server, the X
// display of a driver chosen by name. The game names the display it waits
// on within the time limit, in its line and in Error.log, and ends with 1;
// where the silent display is one the window system does not need (a silent
// Wayland display beside a working X one), the game plays.
TEST(NoDisplayRunTest, ASilentDisplayIsNamedWithinTheLimitWhereverTheWindowSystemMeetsIt)
{
    xvfbtest::XvfbDisplay workingX("1024x768x24");
    westontest::WestonDisplay workingWayland;
    if (!workingX.Ready() || !workingWayland.Ready())
        GTEST_SKIP() << "Xvfb or weston is not available";
    testsupport::TempFolder runtime;
    testsupport::SilentDisplay silentWayland = testsupport::SilentDisplay::Wayland(runtime / "wayland-s");
    testsupport::SilentDisplay silentX = testsupport::SilentDisplay::LocalX();
    testsupport::SilentDisplay silentTcpX = testsupport::SilentDisplay::ForwardedX();
    testsupport::SilentDisplay silentLocalTcpX = testsupport::SilentDisplay::LocalXOverTcp();
    testsupport::TempFolder defaultRuntime;
    std::filesystem::permissions(defaultRuntime.path(), std::filesystem::perms::owner_all);
    testsupport::SilentDisplay silentDefaultWayland =
        testsupport::SilentDisplay::Wayland(defaultRuntime.path() / "wayland-0");
    struct Case {
        const char* name;
        e2e::Environment environment;
        std::string said; // empty: the game plays
    };
    const Case cases[] = {
        {"a silent X display beside a working Wayland display",
         {{"DISPLAY", silentX.Name()},
          {"WAYLAND_DISPLAY", workingWayland.Name()},
          {"XDG_RUNTIME_DIR", workingWayland.RuntimeFolder()}},
         "no display: display " + silentX.Name() + " does not answer"},
        {"a working X display beside a silent Wayland display",
         {{"DISPLAY", workingX.Name()}, {"WAYLAND_DISPLAY", silentWayland.Name()}},
         ""},
        {"an X display reached over a silent TCP port",
         {{"DISPLAY", silentTcpX.Name()}},
         "no display: display " + silentTcpX.Name() + " does not answer"},
        {"an X display with no server before a silent default Wayland display",
         {{"DISPLAY", testsupport::DisplayWithNoServer()}, {"XDG_RUNTIME_DIR", defaultRuntime.path().string()}},
         "no display: Wayland display wayland-0 does not answer"},
        {"a local X display reached only over a silent TCP port beside a working Wayland display",
         {{"DISPLAY", silentLocalTcpX.Name()},
          {"WAYLAND_DISPLAY", workingWayland.Name()},
          {"XDG_RUNTIME_DIR", workingWayland.RuntimeFolder()}},
         "no display: display " + silentLocalTcpX.Name() + " does not answer"},
        {"SDL_VIDEODRIVER=x11 on a silent X display",
         {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", silentX.Name()}},
         "no display: SDL_VIDEODRIVER=x11: display " + silentX.Name() + " does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.said.empty()) {
            ExpectPlayedToItsLastFrame(c.environment);
            continue;
        }
        GameFolder folder;
        e2e::Environment environment = c.environment;
        environment[kStartLimitSwitch] = kShortLimitMs;
        const auto run =
            e2e::RunGameProgram(folder, WithFrameLimit(environment), std::chrono::seconds(60), StartedAsAPlayerDoes());
        ASSERT_TRUE(run.exited) << "still waiting on the display: " << run.errors;
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_EQ(run.errors, "Velmora: start-up failed: " + c.said + "\n");
        const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
        EXPECT_EQ(log.rfind("File : Initialize.cpp\r\nLine : ", 0), 0u) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData" / "Config.cfg")) << "the settings were written";
    }
}

} // namespace
