/*
 * Tests how keyboard and joystick input reaches the engine. SDL key events are pushed into SDL's
 * process-wide queue, and the SDL source reads them into a buffer of key numbers, with checks for
 * auto-repeat, unknown keys, overflow and release of the keyboard. A virtual joystick drives the
 * controller path, both through the source directly and through CKeyInputDerived once a factory
 * makes it build an SDL source. The scripted source is checked for which lines parse, and for how
 * the headless mode, chosen by environment variables, plays a script file or fails and reports its
 * path and line in escaped form.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "KeyInputTestSupport.h"
#include "ScopedEnvironment.h"
#include "FileStandIn.h"
#include "HostileText.h"
#include "TempFolder.h"
#include "VirtualJoystick.h"
#include "platform/SdlInputSource.h"

namespace {

// Builds a bare key event and queues it in SDL as if it came from the keyboard; a nonzero repeat
// marks it as auto-repeat. The ASSERT inside it returns only from this helper.
void PushKey(SDL_Scancode scancode, bool down, int repeat = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = static_cast<Uint8>(repeat);
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Five events go in and three come out: Z down as 44, the key of INTERNATIONAL3 as 125, and Z up
// as 44. The repeat and F13 are dropped.
TEST(SdlInputSourceTest, KeyEventsOfSdlFillTheDeviceBuffer)
{
    plat::SdlInputSource source(nullptr);
    ASSERT_TRUE(source.OpenKeyboard());
    ASSERT_TRUE(source.AcquireKeyboard());
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_Z, true, 1); // auto-repeat is no change
    PushKey(SDL_SCANCODE_F13, true);  // not a key of the table
    PushKey(SDL_SCANCODE_INTERNATIONAL3, true);
    PushKey(SDL_SCANCODE_Z, false);
    std::array<plat::KeyEvent, plat::kKeyBufferSize> events{};
    plat::KeyboardRead read = source.ReadKeyboard(events);
    EXPECT_EQ(read.status, plat::KeyboardStatus::Ok);
    ASSERT_EQ(read.count, 3);
    EXPECT_EQ(events[0].keyNumber, 44);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].keyNumber, 125);
    EXPECT_EQ(events[2].keyNumber, 44);
    EXPECT_FALSE(events[2].down);
    // A read takes the events it reports, so a second read straight after finds none.
    EXPECT_EQ(source.ReadKeyboard(events).count, 0);
    // SDL's queue is shared by the whole process, so it is emptied here before the next test
    // pushes its own events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlInputSourceTest, MoreThan32EventsBetweenReadsAreReportedAsOverflow)
{
    plat::SdlInputSource source(nullptr);
    ASSERT_TRUE(source.OpenKeyboard());
    ASSERT_TRUE(source.AcquireKeyboard());
    for (int i = 0; i < 33; ++i)
        PushKey(SDL_SCANCODE_X, i % 2 == 0);
    std::array<plat::KeyEvent, plat::kKeyBufferSize> events{};
    plat::KeyboardRead read = source.ReadKeyboard(events);
    EXPECT_EQ(read.status, plat::KeyboardStatus::Overflow);
    EXPECT_EQ(read.count, 32);
    EXPECT_TRUE(events[31].down); // the 33rd event, the newest, is kept
    // The overflow is reported once; the next read is Ok again.
    EXPECT_EQ(source.ReadKeyboard(events).status, plat::KeyboardStatus::Ok);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlInputSourceTest, AKeyboardLetGoCollectsNothing)
{
    plat::SdlInputSource source(nullptr);
    ASSERT_TRUE(source.OpenKeyboard());
    source.UnacquireKeyboard();
    PushKey(SDL_SCANCODE_Z, true);
    std::array<plat::KeyEvent, plat::kKeyBufferSize> events{};
    EXPECT_EQ(source.ReadKeyboard(events).status, plat::KeyboardStatus::NotAcquired);
    ASSERT_TRUE(source.AcquireKeyboard());
    // A key pushed while the keyboard was let go is not delivered after it is acquired again.
    EXPECT_EQ(source.ReadKeyboard(events).count, 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlInputSourceTest, AxesAreScaledTo1000)
{
    struct Case {
        Sint16 raw;
        int scaled;
    };
    // Both ends of the uneven Sint16 range map to exactly ±1000, ±16384 maps to ±500, and ±1
    // rounds to 0.
    for (Case c : {Case{-32768, -1000}, Case{32767, 1000}, Case{0, 0}, Case{-16384, -500}, Case{16384, 500},
                   Case{-1, 0}, Case{1, 0}})
        EXPECT_EQ(plat::ScaleAxis(c.raw), c.scaled) << c.raw;
}

using testsupport::VirtualJoystick;

TEST(SdlInputSourceTest, TheFirstJoystickIsReadByButtonNumber)
{
    VirtualJoystick pad(2, 4);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    plat::SdlInputSource source(nullptr);
    ASSERT_TRUE(source.OpenController());
    ASSERT_TRUE(source.AcquireController());
    pad.Axis(0, -32768);
    pad.Axis(1, 32767);
    pad.Button(2, true);
    plat::ControllerReading reading;
    ASSERT_EQ(source.ReadController(reading), plat::ControllerStatus::Ok);
    EXPECT_EQ(reading.x, -1000);
    EXPECT_EQ(reading.y, 1000);
    EXPECT_EQ(reading.buttons.count(), 1u);
    EXPECT_TRUE(reading.buttons.test(2));

    // Once the pad is detached, the read reports Lost and resets the reading to no movement and no
    // buttons.
    pad.Detach();
    EXPECT_EQ(source.ReadController(reading), plat::ControllerStatus::Lost);
    EXPECT_EQ(reading.x, 0);
    EXPECT_TRUE(reading.buttons.none());
}

TEST(SdlInputSourceTest, NoJoystickAttachedMeansNoController)
{
    plat::SdlInputSource source(nullptr);
    EXPECT_FALSE(source.OpenController());
    plat::ControllerReading reading;
    EXPECT_EQ(source.ReadController(reading), plat::ControllerStatus::Lost);
}

TEST(SdlInputSourceTest, TheInputObjectReadsAJoystickWithTooFewButtonsAsUp)
{
    VirtualJoystick pad(2, 4);
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    // The factory makes the input object build a real SDL source; it is cleared at the end so that
    // later tests do not inherit it.
    plat::SetInputSourceFactory([](SDL_Window* window) { return std::make_unique<plat::SdlInputSource>(window); });
    auto buttons = testsupport::kGameButtons; // slots 4 and up name buttons the pad lacks
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, false, true, 11, testsupport::kGameKeys.data(), buttons.data()), Zeph::kResultOk);
    ASSERT_TRUE(input.ControllerInUse());
    // The first Update takes the starting state, so the changes below show up as a push and then a
    // release.
    input.Update();
    pad.Button(3, true);
    pad.Axis(1, -20000);
    input.Update();
    EXPECT_EQ(input.GetButtonPushMask(12), 1 << 3);
    EXPECT_EQ(input.GetDirectionPush(), 1);
    pad.Button(3, false);
    input.Update();
    EXPECT_EQ(input.GetButtonReleaseMask(12), 1 << 3);
    plat::SetInputSourceFactory(nullptr);
}

struct ScriptCase {
    const char* text;
    bool valid;
};

TEST(ScriptedInputSourceTest, ScriptsAreReadLineByLine)
{
    // The cases show what the parser accepts: empty text, comments and blank lines. A controller
    // header allows buttons 0 to 31. It refuses unknown states, key 256, button 32 or -1, negative
    // or non-numeric frames, axes beyond 1000, unknown commands and a header without a count.
    const ScriptCase cases[] = {
        {"", true},
        {"# comment\n\n0 key 44 down\n3 key 44 up\n", true},
        {"controller 12\n0 button 3 down\n1 axes -1000 500\n2 controller-lost\n4 keyboard-lost\n", true},
        {"0 key 44 pressed\n", false},
        {"0 key 256 down\n", false},
        {"controller 40\n0 button 0 down\n1 button 31 down\n", true},
        {"controller 40\n0 button 32 down\n", false},
        {"controller 40\n0 button -1 down\n", false},
        {"-1 key 44 down\n", false},
        {"0 axes 1001 0\n", false},
        {"0 jump\n", false},
        {"controller\n", false},
        {"x key 44 down\n", false},
    };
    for (const ScriptCase& c : cases) {
        std::istringstream in(c.text);
        std::string error;
        auto source = plat::ScriptedInputSource::Parse(in, error);
        EXPECT_EQ(source != nullptr, c.valid) << c.text;
        // The error text must be empty exactly when parsing succeeded.
        EXPECT_EQ(error.empty(), c.valid) << c.text;
    }
}

TEST(ScriptedInputSourceTest, TheHeadlessModePlaysTheScriptFileItIsGiven)
{
    testsupport::TempFolder folder;
    testsupport::WriteWholeFile(folder / "input.txt", "1 key 57 down\n2 key 57 up\n");
    const testsupport::ScopedEnvironment headless("VELMORA_HEADLESS", "1");
    const testsupport::ScopedEnvironment script("VELMORA_INPUT_SCRIPT", (folder / "input.txt").c_str());
    CKeyInputDerived input;
    ASSERT_EQ(input.Init(nullptr, true, false, 11, testsupport::kGameKeys.data(), testsupport::kGameButtons.data()),
              Zeph::kResultOk);
    // Key 57 goes down on frame 1 and up on frame 2 of the script, which the expected four-frame
    // trace follows.
    EXPECT_EQ(testsupport::RunFrames(input, 10, 4), "-PR-");

    // A script that cannot be read fails the start rather than playing nothing.
    testsupport::WriteWholeFile(folder / "input.txt", "1 key Space down\n");
    CKeyInputDerived broken;
    EXPECT_LT(broken.Init(nullptr, true, false, 11, testsupport::kGameKeys.data(), testsupport::kGameButtons.data()),
              0);

    // Nor does a folder or a FIFO in the script's place: it is named, not waited on.
    using testsupport::FileStandIn;
    for (const FileStandIn kind : {FileStandIn::Folder, FileStandIn::Fifo}) {
        SCOPED_TRACE(testsupport::StandInName(kind));
        const auto path = folder / (std::string(testsupport::StandInName(kind)) + ".txt");
        testsupport::PlaceStandIn(path, kind);
        const testsupport::ScopedEnvironment standInScript("VELMORA_INPUT_SCRIPT", path.c_str());
        CKeyInputDerived standIn;
        testing::internal::CaptureStderr();
        const int result =
            standIn.Init(nullptr, true, false, 11, testsupport::kGameKeys.data(), testsupport::kGameButtons.data());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_LT(result, 0);
        EXPECT_NE(said.find(path.string()), std::string::npos) << said;
    }
}

// What the headless mode says of a script it cannot use names the script's
// path and the line it cannot read as a terminal only shows them.
TEST(ScriptedInputSourceTest, AScriptsPathAndLinesAreEchoedEscaped)
{
    testsupport::TempFolder folder;
    const std::string odd = testsupport::kHostileText;
    const std::string shown = testsupport::kHostileShown;
    const std::string oddLine = "0 key " + testsupport::kHostileInLine + " down";
    const std::string shownLine = "0 key " + testsupport::kHostileInLineShown + " down";
    testsupport::WriteWholeFile(folder / "line.txt", "# the first line\n" + oddLine + "\n");
    struct Case {
        const char* name;
        std::string script; // VELMORA_INPUT_SCRIPT
        std::string said;
    };
    // The message for a missing file is matched only up to " (", so the reason that follows is not
    // pinned down. A bad line is reported by its number, here 2 after the comment line.
    const Case cases[] = {
        {"a script not there", (folder / ("gone" + odd)).string(),
         "Velmora: input script: cannot open " + folder.path().string() + "/gone" + shown + " ("},
        {"a line it cannot read", (folder / "line.txt").string(),
         "Velmora: input script line 2: cannot read \"" + shownLine + "\"\n"},
    };
    const testsupport::ScopedEnvironment headless("VELMORA_HEADLESS", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ScopedEnvironment script("VELMORA_INPUT_SCRIPT", c.script.c_str());
        CKeyInputDerived input;
        testing::internal::CaptureStderr();
        const int result =
            input.Init(nullptr, true, false, 11, testsupport::kGameKeys.data(), testsupport::kGameButtons.data());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_LT(result, 0);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Neither the path nor the echoed line may leave raw control characters in the message.
        EXPECT_FALSE(testsupport::HoldsRawControls(said)) << said;
    }
}

} // namespace
