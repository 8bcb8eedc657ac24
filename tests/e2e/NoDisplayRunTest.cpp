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

#include "NoDisplay.h"
#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "SilentDisplay.h"
#include "TempFolder.h"
#include "XvfbDisplay.h"

namespace {

using e2e::GameFolder;

// Ends a game that runs unseen, so that it is told from one that stopped.
constexpr int kLastFrame = 30;

// A start as a player makes it: no display named, no headless mode and no
// video driver chosen, unless a case sets them.
e2e::RunControl StartedAsAPlayerDoes()
{
    e2e::RunControl control;
    control.without = testsupport::DisplayVariables();
    control.without.insert(control.without.end(), {"VELMORA_HEADLESS", "SDL_VIDEODRIVER"});
    return control;
}

e2e::Environment WithFrameLimit(e2e::Environment environment)
{
    environment["SDL_AUDIODRIVER"] = "dummy";
    environment["VELMORA_FRAME_LIMIT"] = std::to_string(kLastFrame);
    environment["VELMORA_DUMP_FRAMES"] = std::to_string(kLastFrame);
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
// signal it gives up after a few seconds, naming the display, as a start-up
// failure.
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
        const auto run = e2e::RunGameProgram(folder, WithFrameLimit({{c.variable, c.display.Name()}}),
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
        GameFolder folder;
        const auto run = e2e::RunGameProgram(folder, WithFrameLimit(c.environment), std::chrono::seconds(60),
                                             StartedAsAPlayerDoes());
        ASSERT_TRUE(run.exited) << run.errors;
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(std::filesystem::exists(folder / "FrameDumps" / e2e::FrameDumpName(kLastFrame))) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(folder / "Error.log")) << testsupport::ReadWholeFile(folder / "Error.log");
    }
}

// The start a player makes at a desktop: a display that answers and no
// driver chosen. The game opens its window there and plays.
TEST(NoDisplayRunTest, WithADisplayThatAnswersTheGamePlaysInItsWindow)
{
    xvfbtest::XvfbDisplay display("1024x768x24");
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    GameFolder folder;
    const auto run = e2e::RunGameProgram(folder, WithFrameLimit({{"DISPLAY", display.Name()}}),
                                         std::chrono::seconds(60), StartedAsAPlayerDoes());
    ASSERT_TRUE(run.exited) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "FrameDumps" / e2e::FrameDumpName(kLastFrame))) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "Error.log")) << testsupport::ReadWholeFile(folder / "Error.log");
}

} // namespace
