// The settings program started where its display answers and the session
// bus does not: the toolkit registers on the bus while it starts, and a bus
// that takes the connection and never answers holds it for ever. The start
// ends within the time limit, naming the bus, not the display.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "ConfigProgramRun.h"
#include "NoDisplay.h"
#include "SilentDisplay.h"
#include "TempFolder.h"
#include "XvfbDisplay.h"

namespace {

TEST(ConfigBusStartTest, ASessionBusThatNeverAnswersIsNamedWithinTheLimit)
{
    xvfbtest::XvfbDisplay display("640x480x24");
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    testsupport::TempFolder runtime;
    // Its address writes the space in the socket's name as "%20".
    testsupport::SilentDisplay bus = testsupport::SilentDisplay::SessionBus(runtime / "session bus");
    configrun::StartWith start;
    start.environment = {{"QT_QPA_PLATFORM", std::nullopt},
                         {"XDG_SESSION_TYPE", std::nullopt},
                         {"XAUTHORITY", std::nullopt},
                         {"DISPLAY", display.Name()},
                         {"DBUS_SESSION_BUS_ADDRESS", bus.Name()},
                         {"VELMORA_DISPLAY_LIMIT_MS", "300"}};
    for (const char* gone : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        start.environment[gone] = std::nullopt;
    configrun::ConfigFolder folder;
    configrun::ConfigRun run(folder, {}, start);
    // Only ends a run that hangs.
    ASSERT_TRUE(run.WaitForEnd(std::chrono::seconds(30))) << "still waiting on the bus: " << run.Describe();
    EXPECT_TRUE(bus.Connected()) << "the program never asked the bus";
    EXPECT_TRUE(run.Exited() && run.ExitCode() == 1) << run.Describe();
    EXPECT_NE(run.Errors().find("VelmoraConfig: session bus " + bus.Name() + " does not answer\n"), std::string::npos)
        << run.Describe();
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveData" / "Config.cfg")) << "the settings were written";
}

} // namespace
