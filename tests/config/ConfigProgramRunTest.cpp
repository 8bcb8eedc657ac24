// The settings program's start, run as the player runs it: one copy at a
// time. Only a copy already running ends a start at once with -1; a lock
// file that cannot be made is no second copy: the program names why, locks
// what stands there or its own program file, and opens its window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "AnsweringXServers.h"
#include "ConfigProgramRun.h"
#include "NoDisplay.h"
#include "SilentDisplay.h"
#include "SlowDisplay.h"
#include "WestonDisplay.h"
#include "XvfbDisplay.h"

namespace {

using configrun::ConfigFolder;
using configrun::ConfigRun;
using configrun::RunAs;
using configrun::StartWith;
namespace fs = std::filesystem;

// Only ends a run that hangs; a sound run ends long before.
constexpr std::chrono::seconds kHangLimit{60};

// The program's time limit on its toolkit's start: a start on a display
// that answers keeps one far beyond what a loaded machine needs; a case
// that waits for a silent display to be named shortens it.
constexpr const char* kStartLimitSwitch = "VELMORA_DISPLAY_LIMIT_MS";
constexpr const char* kLongLimitMs = "60000";
constexpr const char* kShortLimitMs = "1000";
// On a display far away: far above one late answer, however loaded the
// machine that runs the display, and still well below the whole start.
constexpr const char* kFarDisplayLimitMs = "3000";

// The game running in the same folder. Where it cannot make its own lock
// file it locks the folder itself, and the settings program must still start.
class GameHoldingTheFolder {
public:
    explicit GameHoldingTheFolder(const fs::path& folder) : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY))
    {
        EXPECT_EQ(flock(descriptor_, LOCK_EX | LOCK_NB), 0);
    }
    ~GameHoldingTheFolder() { close(descriptor_); }
    GameHoldingTheFolder(const GameHoldingTheFolder&) = delete;
    GameHoldingTheFolder& operator=(const GameHoldingTheFolder&) = delete;

private:
    int descriptor_;
};

struct LockCase {
    const char* name;
    // Puts what the case needs into the folder; `asAnotherUser` when the
    // program runs as a user other than the test's own.
    std::function<void(const ConfigFolder&, bool asAnotherUser)> prepare;
    const char* reason;       // why the lock file cannot be made, "" when it can
    bool locksItsProgramFile; // else the lock file as it stands
};

// The first copy starts and holds its lock; a second one ends at once with
// -1; SIGTERM closes the first as Cancel does.
void CheckOneCopyRuns(const LockCase& c, const RunAs& user)
{
    SCOPED_TRACE(c.name);
    ConfigFolder folder;
    c.prepare(folder, user.uid.has_value());
    GameHoldingTheFolder game(folder.path());

    ConfigRun first(folder, user);
    const fs::path locked = c.locksItsProgramFile ? folder.Program() : folder.LockFile();
    ASSERT_TRUE(first.WaitForLockOn(locked, kHangLimit)) << "no lock on " << locked << ": " << first.Describe();
    const std::string errors = first.Errors();
    if (std::string(c.reason).empty())
        EXPECT_EQ(errors.find("cannot be made"), std::string::npos) << errors;
    else
        EXPECT_NE(errors.find("VelmoraConfig: warning: the lock file " + folder.LockFile().string() +
                              " cannot be made: " + c.reason),
                  std::string::npos)
            << errors;

    ConfigRun second(folder, user);
    ASSERT_TRUE(second.WaitForEnd(kHangLimit)) << "a second copy started: " << second.Describe();
    EXPECT_TRUE(second.Exited() && second.ExitCode() == -1) << second.Describe();

    kill(first.Pid(), SIGTERM);
    ASSERT_TRUE(first.WaitForEnd(kHangLimit)) << first.Describe();
    EXPECT_TRUE(first.Exited() && first.ExitCode() == 0) << first.Describe();
}

TEST(ConfigProgramStartTest, OnlyACopyAlreadyRunningEndsAStartWithMinusOne)
{
    const LockCase cases[] = {
        {"a lock file it can make", [](const ConfigFolder&, bool) {}, "", false},
        {"a folder in its place",
         [](const ConfigFolder& folder, bool) { fs::create_directories(folder.LockFile() / "inside"); },
         "Is a directory", false},
        {"a link to a folder that is gone",
         [](const ConfigFolder& folder, bool) {
             fs::create_symlink(folder / "gone/VelmoraConfig.lock", folder.LockFile());
         },
         "No such file or directory", true},
    };
    for (const LockCase& c : cases)
        CheckOneCopyRuns(c, {});
}

// A read-only folder and another user's lock file: root opens either, so a
// test run by root runs the program as "nobody".
TEST(ConfigProgramStartTest, ALockFileDeniedByPermissionsIsNoSecondCopy)
{
    const RunAs user = configrun::UserWhomPermissionsBind();
    if (!user.available)
        GTEST_SKIP() << "run by root, and there is no user \"nobody\" to run the program as, for whom "
                        "permissions hold";
    const LockCase cases[] = {
        {"a read-only folder",
         [](const ConfigFolder& folder, bool) { fs::permissions(folder.path(), fs::perms(0555)); }, "Permission denied",
         true},
        {"another user's lock file",
         [](const ConfigFolder& folder, bool asAnotherUser) {
             testsupport::WriteWholeFile(folder.LockFile(), "");
             // The test's own file is another user's to the program run as
             // "nobody"; run as the test's user, a file it may not write.
             fs::permissions(folder.path(), fs::perms(asAnotherUser ? 0777 : 0755));
             fs::permissions(folder.LockFile(), fs::perms(asAnotherUser ? 0644 : 0444));
         },
         "Permission denied", false},
    };
    for (const LockCase& c : cases)
        CheckOneCopyRuns(c, user);
}

// A start as a player makes it: no display named, no platform chosen and no
// session kind (by which the toolkit tries Wayland before X), unless `set`
// names them.
StartWith StartedAsAPlayerDoes(const std::map<std::string, std::string>& set,
                               const std::vector<std::string>& arguments = {})
{
    StartWith start;
    start.environment = {{"QT_QPA_PLATFORM", std::nullopt},
                         {"XDG_SESSION_TYPE", std::nullopt},
                         {"XAUTHORITY", std::nullopt},
                         {kStartLimitSwitch, kLongLimitMs}};
    for (const std::string& name : testsupport::DisplayVariables())
        start.environment[name] = std::nullopt;
    for (const auto& [name, value] : set)
        start.environment[name] = value;
    start.arguments = arguments;
    return start;
}

// With no display to show its dialog on, the program says which display it
// looked for and ends with 1, where the toolkit would abort it with advice to
// reinstall it.
TEST(ConfigProgramStartTest, WithNoDisplayTheProgramNamesTheDisplayItLookedForAndEndsWithOne)
{
    const std::string noServer = testsupport::DisplayWithNoServer();
    const testsupport::TempFolder runtime;
    struct Case {
        const char* name;
        std::map<std::string, std::string> set;
        std::string said;
    };
    const Case cases[] = {
        {"DISPLAY not set", {}, "no display: DISPLAY is not set"},
        {"DISPLAY naming no server", {{"DISPLAY", noServer}}, "no display: cannot open display " + noServer},
        // An empty name chooses no platform, for the toolkit as for the program.
        {"QT_QPA_PLATFORM empty", {{"QT_QPA_PLATFORM", ""}}, "no display: DISPLAY is not set"},
        // A Wayland session is looked for on its Wayland display first.
        {"a Wayland session with no Wayland display",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime.path().string()}},
         "no display: DISPLAY is not set; cannot open Wayland display wayland-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder folder;
        ConfigRun run(folder, {}, StartedAsAPlayerDoes(c.set));
        ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << run.Describe();
        EXPECT_TRUE(run.Exited() && run.ExitCode() == 1) << run.Describe();
        EXPECT_NE(run.Errors().find("VelmoraConfig: " + c.said + "\n"), std::string::npos) << run.Describe();
    }
}

// A display that accepts the connection and never answers: a frozen X
// server, a display forwarded by ssh from a laptop gone to sleep, a Wayland
// compositor that hangs. Until its window exists the program has written
// nothing, and an ending signal ends it at once as it would end the dialog,
// with 0; with no signal it gives up when its time limit runs out, naming the
// display.
TEST(ConfigProgramStartTest, OnADisplayThatNeverAnswersASignalEndsTheProgramAndElseItEndsWithOne)
{
    testsupport::TempFolder runtime;
    auto cases = testsupport::SilentDisplayCases(runtime.path());
    for (testsupport::SilentDisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder folder;
        // A signal is sent long before the limit; without one the limit is short.
        ConfigRun run(folder, {},
                      StartedAsAPlayerDoes({{c.variable, c.display.Name()},
                                            {kStartLimitSwitch, c.signal != 0 ? kLongLimitMs : kShortLimitMs}}));
        const auto waitingSince = std::chrono::steady_clock::now();
        while (!c.display.Connected() && std::chrono::steady_clock::now() - waitingSince < kHangLimit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(c.display.Connected()) << "the program never asked the display: " << run.Describe();
        if (c.signal != 0)
            kill(run.Pid(), c.signal);
        ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << "still waiting on the display: " << run.Describe();
        EXPECT_TRUE(run.Exited()) << run.Describe();
        if (c.signal != 0) {
            EXPECT_EQ(run.ExitCode(), 0) << run.Describe();
        } else {
            const std::string said = std::string(c.before) + c.display.Name() + " does not answer";
            EXPECT_EQ(run.ExitCode(), 1) << run.Describe();
            EXPECT_NE(run.Errors().find("VelmoraConfig: no display: " + said + "\n"), std::string::npos)
                << run.Describe();
        }
        EXPECT_FALSE(fs::exists(folder / "SaveData" / "Config.cfg")) << "the settings were written";
    }
}

// The time limit's test switch is read as the game reads it: a text it
// cannot read is named, and the program ends with 1 before its toolkit starts.
TEST(ConfigProgramStartTest, ATimeLimitItCannotReadEndsTheStartWithOne)
{
    ConfigFolder folder;
    ConfigRun run(folder, {}, StartedAsAPlayerDoes({{kStartLimitSwitch, "5s\x1b"}}));
    ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << run.Describe();
    EXPECT_TRUE(run.Exited() && run.ExitCode() == 1) << run.Describe();
    EXPECT_EQ(run.Errors(),
              "VelmoraConfig: VELMORA_DISPLAY_LIMIT_MS=5s\\x1b: not a number of milliseconds from 1 to 600000\n");
    EXPECT_FALSE(fs::exists(folder.LockFile())) << "the lock was taken";
}

// A platform chosen by name needs no display: the program starts on it and
// holds its lock until a termination closes it as Cancel does.
TEST(ConfigProgramStartTest, APlatformChosenByNameRunsWithoutADisplay)
{
    struct Case {
        const char* name;
        StartWith start;
    };
    const Case cases[] = {
        {"QT_QPA_PLATFORM", StartedAsAPlayerDoes({{"QT_QPA_PLATFORM", "offscreen"}})},
        {"-platform", StartedAsAPlayerDoes({}, {"-platform", "offscreen"})},
        {"--platform", StartedAsAPlayerDoes({}, {"--platform", "offscreen"})},
        // The toolkit reads a name in any case, with options after a colon.
        {"a name in capitals with an option", StartedAsAPlayerDoes({{"QT_QPA_PLATFORM", "OFFSCREEN:size=640x480"}})},
        // A -platform with no name after it is no choice.
        {"-platform last", StartedAsAPlayerDoes({{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform"})},
        // It tries a list in order and starts on the first that starts.
        {"a list whose first cannot start", StartedAsAPlayerDoes({{"QT_QPA_PLATFORM", "xcb;offscreen"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder folder;
        ConfigRun run(folder, {}, c.start);
        ASSERT_TRUE(run.WaitForLockOn(folder.LockFile(), kHangLimit)) << run.Describe();
        kill(run.Pid(), SIGTERM);
        ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << run.Describe();
        EXPECT_TRUE(run.Exited() && run.ExitCode() == 0) << run.Describe();
    }
}

// A socket that accepts connections, as a Wayland display's does.
class ListeningSocket {
public:
    explicit ListeningSocket(const fs::path& path) : descriptor_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        EXPECT_EQ(listen(descriptor_, 1), 0);
    }
    ~ListeningSocket() { close(descriptor_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int descriptor_;
};

// A platform named that cannot start here (its display does not answer, the
// toolkit has no plugin of that name, the plugin found fails to start or
// finds no screen) is named with the reason, and the program ends with 1
// where the toolkit would abort it with advice to reinstall it.
TEST(ConfigProgramStartTest, APlatformNamedThatCannotStartIsNamedAndTheProgramEndsWithOne)
{
    const std::string noServer = testsupport::DisplayWithNoServer();
    testsupport::TempFolder runtime;
    const ListeningSocket wayland(runtime / "wayland-9");
    const std::string runtimeFolder = runtime.path().string();
    struct Case {
        const char* name;
        std::map<std::string, std::string> set;
        std::vector<std::string> arguments;
        std::string said; // the line, or its head where the toolkit's words follow
    };
    const Case cases[] = {
        {"xcb with no display",
         {{"QT_QPA_PLATFORM", "xcb"}},
         {},
         "QT_QPA_PLATFORM=xcb: no display: DISPLAY is not set\n"},
        {"xcb naming no server",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", noServer}},
         {},
         "QT_QPA_PLATFORM=xcb: no display: cannot open display " + noServer + "\n"},
        {"xcb in a Wayland-only session",
         {{"QT_QPA_PLATFORM", "xcb"}, {"XDG_RUNTIME_DIR", runtimeFolder}, {"WAYLAND_DISPLAY", "wayland-9"}},
         {},
         "QT_QPA_PLATFORM=xcb: no display: DISPLAY is not set\n"},
        {"-platform xcb", {}, {"-platform", "xcb"}, "-platform xcb: no display: DISPLAY is not set\n"},
        {"xcb on the display -display names",
         {{"QT_QPA_PLATFORM", "xcb"}},
         {"-display", noServer},
         "QT_QPA_PLATFORM=xcb: no display: cannot open display " + noServer + "\n"},
        {"--platform over QT_QPA_PLATFORM",
         {{"QT_QPA_PLATFORM", "offscreen"}},
         {"--platform", "xcb"},
         "-platform xcb: no display: DISPLAY is not set\n"},
        {"wayland with no Wayland display",
         {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", runtimeFolder}},
         {},
         "QT_QPA_PLATFORM=wayland: no display: cannot open Wayland display wayland-0\n"},
        {"a list none of which starts",
         {{"QT_QPA_PLATFORM", "wayland;XCB"}, {"XDG_RUNTIME_DIR", runtimeFolder}, {"WAYLAND_DISPLAY", "wayland-8"}},
         {},
         "QT_QPA_PLATFORM=wayland;XCB: wayland: no display: cannot open Wayland display wayland-8; xcb: no display: "
         "DISPLAY is not set\n"},
        {"a list of no names", {{"QT_QPA_PLATFORM", ";:"}}, {}, "QT_QPA_PLATFORM=;:: no platform is named\n"},
        // What the line echoes is escaped as the game escapes it, and an
        // empty display name is named as the empty name it is.
        {"a name with control characters",
         {{"QT_QPA_PLATFORM", "x\x1b[31m"}},
         {},
         "QT_QPA_PLATFORM=x\\x1b[31m: the toolkit has no platform \"x\\x1b[31m\" (installed: "},
        {"-platform with a line break",
         {},
         {"-platform", "xb\nc"},
         "-platform xb\\nc: the toolkit has no platform \"xb\\nc\" (installed: "},
        {"-display with a control character",
         {{"QT_QPA_PLATFORM", "xcb"}},
         {"-display", ":4000\a"},
         "QT_QPA_PLATFORM=xcb: no display: cannot open display :4000\\x07\n"},
        {"-display empty",
         {{"QT_QPA_PLATFORM", "xcb"}},
         {"-display", ""},
         "QT_QPA_PLATFORM=xcb: no display: cannot open display \"\"\n"},
        {"a misspelt name",
         {{"QT_QPA_PLATFORM", "xbc"}},
         {},
         "QT_QPA_PLATFORM=xbc: the toolkit has no platform \"xbc\" (installed: "},
        // The framebuffer platform starts without the framebuffer it is
        // told to use, and has no screen to show a window on.
        {"a platform with no screen",
         {{"QT_QPA_PLATFORM", "linuxfb:fb=" + runtimeFolder + "/no-framebuffer"}},
         {},
         "QT_QPA_PLATFORM=linuxfb:fb=" + runtimeFolder +
             "/no-framebuffer: the toolkit has no screen to show a window on\n"},
        {"a plugin found that cannot start",
         {{"QT_QPA_PLATFORM", "velmora-unstartable"},
          {"QT_QPA_PLATFORM_PLUGIN_PATH", VELMORA_UNSTARTABLE_PLATFORM_DIR}},
         {},
         "QT_QPA_PLATFORM=velmora-unstartable: the toolkit cannot start: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder folder;
        ConfigRun run(folder, {}, StartedAsAPlayerDoes(c.set, c.arguments));
        ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << run.Describe();
        EXPECT_TRUE(run.Exited() && run.ExitCode() == 1) << run.Describe();
        EXPECT_NE(run.Errors().find("VelmoraConfig: " + c.said), std::string::npos) << run.Describe();
        EXPECT_EQ(run.Errors().find("Reinstalling"), std::string::npos) << run.Describe();
    }
}

// The program opens its dialog (its own mark says the window is on the
// display) and a SIGTERM then closes it as Cancel does.
void ExpectTheDialogShownAndClosedBySignal(const ConfigFolder& folder, const StartWith& start)
{
    ConfigRun run(folder, {}, start);
    ASSERT_TRUE(run.WaitForWindow(kHangLimit)) << "no dialog shown: " << run.Describe();
    kill(run.Pid(), SIGTERM);
    ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << run.Describe();
    EXPECT_TRUE(run.Exited() && run.ExitCode() == 0) << run.Describe();
}

// In a Wayland-only session the program opens its dialog on the Wayland
// display, whether the toolkit chooses the platform or the player names it.
TEST(ConfigProgramStartTest, InAWaylandOnlySessionTheProgramOpensItsDialog)
{
    westontest::WestonDisplay display;
    if (!display.Ready())
        GTEST_SKIP() << "weston is not available";
    const std::map<std::string, std::string> session{{"XDG_RUNTIME_DIR", display.RuntimeFolder()},
                                                     {"WAYLAND_DISPLAY", display.Name()}};
    std::map<std::string, std::string> named = session;
    named["QT_QPA_PLATFORM"] = "wayland";
    struct Case {
        const char* name;
        StartWith start;
    };
    const Case cases[] = {
        {"no platform named", StartedAsAPlayerDoes(session)},
        {"QT_QPA_PLATFORM=wayland", StartedAsAPlayerDoes(named)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder folder;
        ExpectTheDialogShownAndClosedBySignal(folder, c.start);
    }
}

// The start a player makes at a desktop: a display that answers and no
// platform chosen. The program opens its dialog there.
TEST(ConfigProgramStartTest, WithADisplayThatAnswersTheProgramOpensItsDialog)
{
    xvfbtest::XvfbDisplay display("1024x768x24");
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    ConfigFolder folder;
    ExpectTheDialogShownAndClosedBySignal(folder, StartedAsAPlayerDoes({{"DISPLAY", display.Name()}}));
}

// X servers as users start them answer every ordinary client: a bare one,
// which resets when its last client leaves, start after start; one that
// ends then; one that lets in only clients with its cookie. The dialog opens
// on each, as any other client's window would.
TEST(ConfigProgramStartTest, OnAnXServerThatAnswersEveryClientTheDialogOpensEveryTime)
{
    testsupport::ForEachStartOnAnsweringXServers([](const std::map<std::string, std::string>& variables) {
        ConfigFolder folder;
        ExpectTheDialogShownAndClosedBySignal(folder, StartedAsAPlayerDoes(variables));
    });
}

// A display far away answers each request late (by the case's milliseconds),
// and the toolkit's start takes many times the time limit in round trips;
// the display never falls silent for the limit, so the dialog opens.
class FarDisplayStartTest : public testing::TestWithParam<int> {};

TEST_P(FarDisplayStartTest, OnADisplayFarAwayTheProgramOpensItsDialog)
{
    const testsupport::SlowDisplay display{std::chrono::milliseconds(GetParam())};
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    ConfigFolder folder;
    ExpectTheDialogShownAndClosedBySignal(
        folder, StartedAsAPlayerDoes({{"DISPLAY", display.Name()}, {kStartLimitSwitch, kFarDisplayLimitMs}}));
}

INSTANTIATE_TEST_SUITE_P(EachAnswerLate, FarDisplayStartTest, testing::Values(100, 200));

// A display that answers the whole start and stops showing windows just as
// the program asks it to show the dialog's: the dialog is built, its window
// is never shown, and what the program does on its own while it waits (the
// dialog's joystick search every second) is not the display answering. The
// program names the display within the time limit, writes nothing and ends
// with 1.
TEST(ConfigProgramStartTest, ADisplayThatNeverShowsTheDialogIsNamedWithinTheLimit)
{
    const testsupport::SlowDisplay display{std::chrono::milliseconds(0),
                                           testsupport::SlowDisplay::Events::EndWithTheFirstWindowMapped};
    if (!display.Ready())
        GTEST_SKIP() << "Xvfb is not available";
    // A limit a few of the dialog's one-second ticks long, which a tick
    // counted as an answer would never let run out.
    constexpr const char* kLimitPastTheDialogsTickMs = "3000";
    ConfigFolder folder;
    ConfigRun run(folder, {},
                  StartedAsAPlayerDoes({{"DISPLAY", display.Name()}, {kStartLimitSwitch, kLimitPastTheDialogsTickMs}}));
    ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << "still waiting on the display: " << run.Describe();
    EXPECT_TRUE(display.WindowMapAsked()) << "the program ended before it showed its dialog";
    EXPECT_TRUE(run.Exited() && run.ExitCode() == 1) << run.Describe();
    EXPECT_NE(run.Errors().find("VelmoraConfig: no display: display " + display.Name() + " does not answer\n"),
              std::string::npos)
        << run.Describe();
    EXPECT_FALSE(fs::exists(folder / "SaveData" / "Config.cfg")) << "the settings were written";
}

// A display that never answers, wherever the toolkit meets it in its own
// order: a Wayland display asked before a working X one, an X display
// reached only over TCP. The program names the display it waits on within
// the time limit and ends with 1, having written nothing; where the silent
// display is one the toolkit does not need (a silent X display, local or
// reached over TCP, beside a Wayland one that answers), the dialog opens, and
// a silent default Wayland display it never asks is not named.
TEST(ConfigProgramStartTest, ASilentDisplayIsNamedWithinTheLimitWhereverTheToolkitMeetsIt)
{
    xvfbtest::XvfbDisplay workingX("1024x768x24");
    westontest::WestonDisplay workingWayland;
    if (!workingX.Ready() || !workingWayland.Ready())
        GTEST_SKIP() << "Xvfb or weston is not available";
    testsupport::TempFolder runtime;
    fs::permissions(runtime.path(), fs::perms::owner_all);
    testsupport::SilentDisplay silentWayland = testsupport::SilentDisplay::Wayland(runtime / "wayland-s");
    testsupport::SilentDisplay silentX = testsupport::SilentDisplay::LocalX();
    testsupport::SilentDisplay silentTcpX = testsupport::SilentDisplay::ForwardedX();
    testsupport::SilentDisplay silentLocalTcpX = testsupport::SilentDisplay::LocalXOverTcp();
    testsupport::SilentDisplay silentDefaultWayland = testsupport::SilentDisplay::Wayland(runtime.path() / "wayland-0");
    const std::string noServer = testsupport::DisplayWithNoServer();
    struct Case {
        const char* name;
        std::map<std::string, std::string> set;
        std::string said; // empty: the dialog opens
    };
    const Case cases[] = {
        {"a working X display beside a silent Wayland display",
         {{"DISPLAY", workingX.Name()}, {"WAYLAND_DISPLAY", silentWayland.Name()}},
         "no display: Wayland display " + silentWayland.Name() + " does not answer"},
        {"a silent X display beside a working Wayland display",
         {{"DISPLAY", silentX.Name()},
          {"WAYLAND_DISPLAY", workingWayland.Name()},
          {"XDG_RUNTIME_DIR", workingWayland.RuntimeFolder()}},
         ""},
        {"an X display reached over a silent TCP port",
         {{"DISPLAY", silentTcpX.Name()}},
         "no display: display " + silentTcpX.Name() + " does not answer"},
        {"an X display with no server beside a silent default Wayland display the toolkit does not ask",
         {{"DISPLAY", noServer}, {"XDG_RUNTIME_DIR", runtime.path().string()}},
         "no display: cannot open display " + noServer},
        {"a local X display reached only over a silent TCP port beside a working Wayland display",
         {{"DISPLAY", silentLocalTcpX.Name()},
          {"WAYLAND_DISPLAY", workingWayland.Name()},
          {"XDG_RUNTIME_DIR", workingWayland.RuntimeFolder()}},
         ""},
        {"xcb named on a silent X display beside a working Wayland display",
         {{"QT_QPA_PLATFORM", "xcb"},
          {"DISPLAY", silentX.Name()},
          {"WAYLAND_DISPLAY", workingWayland.Name()},
          {"XDG_RUNTIME_DIR", workingWayland.RuntimeFolder()}},
         "QT_QPA_PLATFORM=xcb: no display: display " + silentX.Name() + " does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFolder folder;
        std::map<std::string, std::string> set = c.set;
        if (c.said.empty()) {
            ExpectTheDialogShownAndClosedBySignal(folder, StartedAsAPlayerDoes(set));
            continue;
        }
        set[kStartLimitSwitch] = kShortLimitMs;
        ConfigRun run(folder, {}, StartedAsAPlayerDoes(set));
        ASSERT_TRUE(run.WaitForEnd(kHangLimit)) << "still waiting on the display: " << run.Describe();
        EXPECT_TRUE(run.Exited() && run.ExitCode() == 1) << run.Describe();
        EXPECT_EQ(run.Errors(), "VelmoraConfig: " + c.said + "\n");
        EXPECT_FALSE(fs::exists(folder / "SaveData" / "Config.cfg")) << "the settings were written";
    }
}

} // namespace
