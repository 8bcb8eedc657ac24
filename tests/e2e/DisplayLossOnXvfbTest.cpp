// The game in a real window on a private X display whose server goes away
// while it plays: the game ends through its own way out for a lost display,
// naming the reason on standard error and in Error.log, with the settings
// written and a failing status, where Xlib alone would end it inside the
// frame and the exit-time destructors crash.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "XvfbDisplay.h"

namespace {

// A frame well into the title: start-up is complete, the settings are due at exit.
constexpr int kPlayingFrame = 30;

// A windowed game on the private display `displayName`.
e2e::Environment WindowedOn(const std::string& displayName)
{
    return {
        {"VELMORA_HEADLESS", ""}, {"DISPLAY", displayName}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
}

// The runs below end a server while its game may still be about to reach
// for it; other tests start servers meanwhile. An ended server's display is
// taken by no other server while the run goes on, so a game that reaches for
// it late finds no server, never another test's (where it would play on, or
// take that test's window's focus).
TEST(DisplayLossOnXvfbTest, AnEndedServersDisplayIsTakenByNoOtherServerWhileTheRunGoesOn)
{
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE("the server ended by signal " + std::to_string(signal));
        xvfbtest::XvfbDisplay ended("640x480x24");
        if (!ended.Ready())
            GTEST_SKIP() << "Xvfb is not available";
        ended.Kill(signal);
        const xvfbtest::XvfbDisplay next("640x480x24");
        ASSERT_TRUE(next.Ready());
        EXPECT_NE(next.Name(), ended.Name());
    }
}

TEST(DisplayLossOnXvfbTest, AGameWhoseDisplayGoesEndsNamingItWithItsSettingsWritten)
{
    struct Case {
        const char* name;
        int signal;
    };
    const Case cases[] = {{"the server shut down", SIGTERM}, {"the server crashed", SIGKILL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xvfbtest::XvfbDisplay display("1024x768x24");
        if (!display.Ready())
            GTEST_SKIP() << "Xvfb is not available";
        const std::string displayName = display.Name();
        e2e::GameFolder folder;
        e2e::Environment environment = WindowedOn(displayName);
        environment["VELMORA_DUMP_FRAMES"] = std::to_string(kPlayingFrame);
        const auto playing = folder / "FrameDumps" / e2e::FrameDumpName(kPlayingFrame);
        // The game is never sent a signal: the check that watches the run
        // ends the X server once the game plays.
        bool serverGone = false;
        e2e::RunControl watch;
        watch.signalWhen = [&] {
            if (!serverGone && std::filesystem::exists(playing)) {
                display.Kill(c.signal);
                serverGone = true;
            }
            return false;
        };
        const auto run = e2e::RunGameProgram(folder, environment, std::chrono::seconds(60), watch);
        ASSERT_TRUE(serverGone) << run.errors;
        ASSERT_TRUE(run.exited) << "still running without its display: " << run.errors;
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        const std::string reason = "the connection to the X display " + displayName + " is broken";
        EXPECT_NE(run.errors.find("Velmora: " + reason + "; the game ends"), std::string::npos) << run.errors;
        const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
        EXPECT_NE(log.find(reason), std::string::npos) << log;
        EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg")) << "the settings are written";
    }
}

// The server going while the game starts, at moments spread over its whole
// start-up: before the window system answers, while the window opens, while
// the first frame's renderer is made (the GL library asks the server directly
// there and would crash on the answer that never comes), and on the first
// frames. Whenever it goes, the game ends with status 1 and says why: a
// start-up failure when the window system never answered, else the lost
// display. Never a crash.
TEST(DisplayLossOnXvfbTest, AGameWhoseDisplayGoesWhileItStartsEndsSayingWhy)
{
    constexpr int kRuns = 40;
    constexpr auto kFirstMoment = std::chrono::milliseconds(300);
    constexpr auto kStep = std::chrono::milliseconds(30);
    int crashes = 0;
    for (int run = 0; run < kRuns; ++run) {
        const int signal = run % 2 == 0 ? SIGTERM : SIGKILL;
        const auto moment = kFirstMoment + run * kStep;
        SCOPED_TRACE("the server ended by signal " + std::to_string(signal) + " " + std::to_string(moment.count()) +
                     " ms into the start");
        xvfbtest::XvfbDisplay display("1024x768x24");
        if (!display.Ready())
            GTEST_SKIP() << "Xvfb is not available";
        const std::string displayName = display.Name();
        e2e::GameFolder folder;
        const e2e::Environment environment = WindowedOn(displayName);
        bool serverGone = false;
        std::chrono::steady_clock::time_point started{};
        e2e::RunControl watch;
        watch.signalWhen = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (started == std::chrono::steady_clock::time_point{})
                started = now;
            if (!serverGone && now - started >= moment) {
                display.Kill(signal);
                serverGone = true;
            }
            return false;
        };
        const auto result = e2e::RunGameProgram(folder, environment, std::chrono::seconds(60), watch);
        ASSERT_TRUE(result.exited) << "still running without its display: " << result.errors;
        if (result.exitCode != 1)
            ++crashes;
        EXPECT_EQ(result.exitCode, 1) << result.errors;
        const bool lostDisplay = result.errors.find("Velmora: the connection to the X display " + displayName +
                                                    " is broken; the game ends") != std::string::npos;
        const bool neverStarted = result.errors.find("Velmora: start-up failed: ") != std::string::npos;
        EXPECT_TRUE(lostDisplay || neverStarted) << result.errors;
    }
    EXPECT_EQ(crashes, 0);
}

} // namespace
