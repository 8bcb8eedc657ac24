// What the game's start says when it cannot go on, run as a player starts
// it: a video driver SDL does not know is named as the line shows every
// echoed value, escaped; a display that falls silent while the hidden window
// is placed, or a session bus that never answers, ends the start within the
// time limit, naming what does not answer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "NoDisplay.h"
#include "ProgramRun.h"
#include "SilentDisplay.h"
#include "SlowDisplay.h"
#include "TempFolder.h"
#include "XvfbDisplay.h"

namespace {

using e2e::GameFolder;

constexpr const char* kStartLinesLimitSwitch = "VELMORA_DISPLAY_LIMIT_MS";
// Short: each case here waits for the limit to run out.
constexpr const char* kStartLinesLimitMs = "300";
// Only ends a run that hangs.
constexpr auto kStartLinesHangLimit = std::chrono::seconds(30);

// Started as a player starts it, with only the case's variables set.
e2e::ProgramResult StartAsAPlayer(const GameFolder& folder, e2e::Environment environment)
{
    e2e::RunControl control;
    control.without = testsupport::DisplayVariables();
    control.without.insert(control.without.end(),
                           {"VELMORA_HEADLESS", "SDL_VIDEODRIVER", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"});
    environment[kStartLinesLimitSwitch] = kStartLinesLimitMs;
    environment["SDL_AUDIODRIVER"] = "dummy";
    environment["VELMORA_FRAME_LIMIT"] = "1";
    return e2e::RunGameProgram(folder, environment, kStartLinesHangLimit, control);
}

// The start failed with `said`: the line on standard error, and one whole
// record of Error.log.
void ExpectStartFailedSaying(const GameFolder& folder, const e2e::ProgramResult& run, const std::string& said)
{
    ASSERT_TRUE(run.exited) << "still waiting: " << run.errors;
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors, "Velmora: start-up failed: " + said + "\n");
    const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
    EXPECT_EQ(log.rfind("File : Initialize.cpp\r\nLine : ", 0), 0u) << log;
    EXPECT_NE(log.find(said + "\r\n"), std::string::npos) << log;
}

// SDL refuses a driver it does not know, repeating its name: the name may
// hold anything the environment can, and the line and the log show it as
// every echoed value is shown, its control characters and stray bytes
// escaped, one record whole.
TEST(StartLinesRunTest, AVideoDriverSdlRefusesIsNamedEscaped)
{
    struct Case {
        const char* name;
        std::string driver;
        std::string shown;
    };
    const Case cases[] = {
        {"ESC and a terminal's colour", "x\x1b[31mred", "x\\x1b[31mred"},
        {"BEL and DEL", "bell\a\x7f", "bell\\x07\\x7f"},
        {"C1 control, one-character CSI",
         "c1\xc2\x9b"
         "2J",
         "c1\\u009b2J"},
        {"bytes that are not UTF-8", "bad\xff\xc3", "bad\\xff\\xc3"},
        {"a newline, which would split the log's record", "two\nlines\r", "two\\nlines\\r"},
        {"text that needs no escape", "caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        const auto run = StartAsAPlayer(folder, {{"SDL_VIDEODRIVER", c.driver}});
        ExpectStartFailedSaying(folder, run, c.shown + " not available");
    }
}

// SDL's placement of the window waits for the display to report it moved;
// a display that falls silent just then holds the game no longer than one
// that is silent from the start.
TEST(StartLinesRunTest, ADisplayFallingSilentWhileTheWindowIsPlacedIsNamedWithinTheLimit)
{
    const testsupport::SlowDisplay display{std::chrono::milliseconds(0),
                                           testsupport::SlowDisplay::Events::AllAnswersEndWithTheFirstWindowMoved};
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    GameFolder folder;
    const auto run = StartAsAPlayer(folder, {{"DISPLAY", display.Name()}});
    EXPECT_TRUE(display.WindowMapAsked()) << "the game ended before it placed its window";
    ExpectStartFailedSaying(folder, run, "no display: display " + display.Name() + " does not answer");
}

// The window system registers on the session bus while it starts; a bus
// that takes the connection and never answers holds it for ever. The start
// ends within the limit, naming the bus: the display answers. The bus's
// socket has a space in its name, which its address writes as "%20".
TEST(StartLinesRunTest, ASessionBusThatNeverAnswersIsNamedWithinTheLimit)
{
    xvfbtest::XvfbDisplay display("640x480x24");
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    testsupport::TempFolder runtime;
    testsupport::SilentDisplay bus = testsupport::SilentDisplay::SessionBus(runtime / "session bus");
    ASSERT_NE(bus.Name().find("session%20bus"), std::string::npos) << bus.Name();
    GameFolder folder;
    const auto run = StartAsAPlayer(folder, {{"DISPLAY", display.Name()}, {"DBUS_SESSION_BUS_ADDRESS", bus.Name()}});
    EXPECT_TRUE(bus.Connected()) << "the game never asked the bus";
    ExpectStartFailedSaying(folder, run, "session bus " + bus.Name() + " does not answer");
}

} // namespace
