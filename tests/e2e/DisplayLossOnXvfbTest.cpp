// The game in a real window on a private X display whose server goes away
// while it plays: the game ends through its own way out for a lost display,
// naming the reason on standard error and in Error.log, with the settings
// written and a failing status, where Xlib alone would end it inside the
// frame and the exit-time destructors crash.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "XvfbDisplay.h"

namespace {

// A frame well into the title: start-up is complete, the settings are due at exit.
constexpr int kPlayingFrame = 30;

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
        const e2e::Environment environment{
            {"VELMORA_HEADLESS", ""},
            {"DISPLAY", displayName},
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"VELMORA_DUMP_FRAMES", std::to_string(kPlayingFrame)},
        };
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

} // namespace
