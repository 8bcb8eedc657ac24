// The test switches as the game reads them before it starts: each value
// either is taken (and the switch then holds what it names) or is refused
// with the one line that names the variable and its value.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "main/HeadlessRun.h"
#include "main/LibraryTrialLimit.h"
#include "main/TestSwitches.h"
#include "platform/Headless.h"
#include "platform/Paths.h"
#include "platform/PixelShaderVersion.h"
#include "platform/StartTimeLimit.h"

namespace {

// Each case clears every name listed here first, so a switch read by the game but missing from
// this list could leak a value from the surrounding environment into the cases.
const char* const kSwitches[] = {
    "VELMORA_HEADLESS",         "VELMORA_FRAME_LIMIT",  "VELMORA_DUMP_FRAMES",          "VELMORA_DUMP_DIR",
    "VELMORA_DUMP_AUDIO",       "VELMORA_MEMORY_EVERY", "VELMORA_PIXEL_SHADER_VERSION", kLibraryTrialLimitSwitch,
    "VELMORA_DISPLAY_LIMIT_MS",
};

// One parameterised case: a non-empty `refusal` means the value must be refused with exactly that
// line; otherwise it must be taken and `Taken()` must word it as `taken`.
struct SwitchCase {
    const char* variable;
    const char* value; // null: unset
    // What the switch then holds, in the words of Taken() below; or, for a
    // refused value, the line that refuses it.
    std::string taken;
    // Empty for a value that must be taken; `Refusal()` below fills it and leaves `taken` empty.
    std::string refusal;
};

// Google Test calls this to name the parameter in failure output, printing for example
// VELMORA_FRAME_LIMIT="abc" or VELMORA_FRAME_LIMIT unset instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << c.variable << (c.value != nullptr ? "=\"" + std::string(c.value) + "\"" : " unset");
}

// Builds the expected refusal as name, '=', raw value, ': ' and reason; for example
// "VELMORA_FRAME_LIMIT=abc: " followed by kNotFrames.
std::string RefusalLine(const char* variable, const std::string& value, const std::string& why)
{
    return std::string(variable) + "=" + value + ": " + why;
}

// Both the frame limit and the memory interval are refused with this same reason, so zero is
// outside the range for each.
const std::string kNotFrames = "not a whole number of frames from 1 to 4294967295";
// The reason names the item that failed, which may be empty: "3,,60" and "3,60," both yield the
// empty item, and "3;60" is one item because only commas split.
std::string NotFrameList(const std::string& item)
{
    return "not frame numbers from 1 to 4294967295 split by commas (\"" + item + "\" is not one)";
}
const std::string kNotHeadless = "not 1 (headless) or 0 (windowed)";
const std::string kNotMilliseconds = "not a number of milliseconds from 1 to 600000";
const std::string kNotVersion = "not none, 0 or a version from 1.0 to 2.0 (major.minor, such as 1.4)";
const std::string kNotTrialSeconds = "not a whole number of seconds from 1 to 3600";

// A path in the game's folder, as Taken() words it.
std::string InGameFolder(const char* name)
{
    return std::string("<game folder>/") + name;
}

// Rewrites a path under the game's base folder as "<game folder>/..." so the expectations hold
// wherever the tests run. With a base folder of /g, "/g/dumps" becomes "<game folder>/dumps",
// while "/somewhere/dumps" is returned unchanged.
std::string Worded(const std::filesystem::path& path)
{
    const std::string folder = plat::BaseFolder().string() + "/";
    const std::string text = path.string();
    // The prefix test includes the trailing slash, so only paths strictly inside the folder are
    // rewritten, not a sibling such as "/gx".
    return text.rfind(folder, 0) == 0 ? InGameFolder(text.c_str() + folder.size()) : text;
}

// What the game took from `variable`: a number, a list, a path, on/off, or a
// version in hexadecimal as the device reports it.
std::string Taken(const std::string& variable)
{
    // The settings are read afresh on each call from the current environment. The refusals
    // gathered here are dropped, since the test checks refusals separately through
    // RefusedTestSwitches().
    std::vector<std::string> refusals;
    const HeadlessSettings settings = ReadHeadlessSettings(refusals);
    // Headless is judged by what the platform layer now reports, not by a field of the settings.
    if (variable == "VELMORA_HEADLESS")
        return plat::IsHeadless() ? "on" : "off";
    if (variable == "VELMORA_FRAME_LIMIT")
        return std::to_string(settings.frameLimit);
    if (variable == "VELMORA_MEMORY_EVERY")
        return std::to_string(settings.memoryEvery);
    if (variable == "VELMORA_DUMP_FRAMES") {
        std::string list;
        for (std::uint32_t frame : settings.dumpFrames)
            list += (list.empty() ? "" : ",") + std::to_string(frame);
        return list;
    }
    if (variable == "VELMORA_DUMP_DIR")
        return Worded(settings.dumpFolder);
    if (variable == "VELMORA_DUMP_AUDIO")
        return Worded(settings.audioDumpPath);
    // The trial limit is worded in seconds with a trailing " s", so a default of 10 reads "10 s".
    if (variable == kLibraryTrialLimitSwitch)
        return std::to_string(LibraryTrialLimit().count()) + " s";
    // The display limit comes from its own reader, as a count of milliseconds.
    if (variable == "VELMORA_DISPLAY_LIMIT_MS")
        return std::to_string(plat::ReadStartLimitSwitch().limit.count());
    // Every name not matched above falls through to the pixel shader version. Eight upper-case
    // hexadecimal digits plus the terminator fit in 16 bytes; "1.4" reads as FFFF0104 and "none"
    // as 00000000.
    char version[16];
    std::snprintf(version, sizeof version, "%08X", plat::ReportedPixelShaderVersion());
    return version;
}

// Every switch unset for the case, and put back after it.
class ClearedSwitches {
public:
    ClearedSwitches()
    {
        // Each holder is kept in the vector, so the switches stay unset for the whole life of this
        // object and are put back only when it is destroyed.
        for (const char* name : kSwitches)
            cleared_.push_back(std::make_unique<testsupport::ScopedEnvironment>(name, nullptr));
    }

private:
    std::vector<std::unique_ptr<testsupport::ScopedEnvironment>> cleared_;
};

class TestSwitchesTest : public testing::TestWithParam<SwitchCase> {
    // Built before each test body runs, so every case starts with all switches unset and sets only
    // its own one.
    const ClearedSwitches cleared_;
};

TEST_P(TestSwitchesTest, AValueIsTakenOrRefusedByName)
{
    const SwitchCase& c = GetParam();
    // Destroyed at the end of the body, before the fixture's member, so the case's value goes
    // first and the cleared switches are then restored.
    const testsupport::ScopedEnvironment set(c.variable, c.value);
    // Only one switch is set for the case, so at most one refusal line can appear.
    const std::vector<std::string> refusals = RefusedTestSwitches();
    // A refused case stops here: the expected line must be the only one, and what the switch then
    // holds is not checked.
    if (!c.refusal.empty()) {
        EXPECT_EQ(refusals, std::vector<std::string>{c.refusal});
        return;
    }
    // A taken value must produce no refusal line at all, not merely the wrong one.
    EXPECT_EQ(refusals, std::vector<std::string>{});
    EXPECT_EQ(Taken(c.variable), c.taken);
}

// Unset and empty read alike, as the switch's default.
INSTANTIATE_TEST_SUITE_P(
    Defaults, TestSwitchesTest,
    testing::Values(SwitchCase{"VELMORA_HEADLESS", nullptr, "off", ""}, SwitchCase{"VELMORA_HEADLESS", "", "off", ""},
                    SwitchCase{"VELMORA_FRAME_LIMIT", nullptr, "0", ""}, SwitchCase{"VELMORA_FRAME_LIMIT", "", "0", ""},
                    SwitchCase{"VELMORA_DUMP_FRAMES", nullptr, "", ""}, SwitchCase{"VELMORA_DUMP_FRAMES", "", "", ""},
                    SwitchCase{"VELMORA_MEMORY_EVERY", nullptr, "0", ""},
                    SwitchCase{"VELMORA_MEMORY_EVERY", "", "0", ""},
                    SwitchCase{"VELMORA_DUMP_DIR", nullptr, InGameFolder("FrameDumps"), ""},
                    SwitchCase{"VELMORA_DUMP_DIR", "", InGameFolder("FrameDumps"), ""},
                    SwitchCase{"VELMORA_DUMP_AUDIO", nullptr, "", ""}, SwitchCase{"VELMORA_DUMP_AUDIO", "", "", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", nullptr, "FFFF0200", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", "", "FFFF0200", ""},
                    SwitchCase{kLibraryTrialLimitSwitch, nullptr, "10 s", ""},
                    SwitchCase{kLibraryTrialLimitSwitch, "", "10 s", ""},
                    SwitchCase{"VELMORA_DISPLAY_LIMIT_MS", nullptr, "5000", ""},
                    SwitchCase{"VELMORA_DISPLAY_LIMIT_MS", "", "5000", ""}));

// Leading zeros are accepted ("0030" gives 30). A frame list is sorted with repeats dropped
// ("60,3,60" gives "3,60"). A relative dump path lands in the game folder, and an absolute one
// stays as given.
INSTANTIATE_TEST_SUITE_P(
    Taken, TestSwitchesTest,
    testing::Values(SwitchCase{"VELMORA_HEADLESS", "1", "on", ""}, SwitchCase{"VELMORA_HEADLESS", "0", "off", ""},
                    SwitchCase{"VELMORA_FRAME_LIMIT", "30", "30", ""}, SwitchCase{"VELMORA_FRAME_LIMIT", "1", "1", ""},
                    SwitchCase{"VELMORA_FRAME_LIMIT", "0030", "30", ""},
                    SwitchCase{"VELMORA_FRAME_LIMIT", "4294967295", "4294967295", ""},
                    SwitchCase{"VELMORA_DUMP_FRAMES", "3", "3", ""},
                    SwitchCase{"VELMORA_DUMP_FRAMES", "60,3,60", "3,60", ""},
                    SwitchCase{"VELMORA_DUMP_FRAMES", "1,4294967295", "1,4294967295", ""},
                    SwitchCase{"VELMORA_MEMORY_EVERY", "20", "20", ""},
                    SwitchCase{"VELMORA_DUMP_DIR", "/somewhere/dumps", "/somewhere/dumps", ""},
                    SwitchCase{"VELMORA_DUMP_DIR", "dumps", InGameFolder("dumps"), ""},
                    SwitchCase{"VELMORA_DUMP_AUDIO", "mix.wav", InGameFolder("mix.wav"), ""},
                    SwitchCase{"VELMORA_DUMP_AUDIO", "/somewhere/mix.wav", "/somewhere/mix.wav", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", "none", "00000000", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", "0", "00000000", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", "1.1", "FFFF0101", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", "1.4", "FFFF0104", ""},
                    SwitchCase{"VELMORA_PIXEL_SHADER_VERSION", "2.0", "FFFF0200", ""},
                    SwitchCase{kLibraryTrialLimitSwitch, "1", "1 s", ""},
                    SwitchCase{kLibraryTrialLimitSwitch, "45", "45 s", ""},
                    SwitchCase{kLibraryTrialLimitSwitch, "3600", "3600 s", ""},
                    SwitchCase{"VELMORA_DISPLAY_LIMIT_MS", "1", "1", ""},
                    SwitchCase{"VELMORA_DISPLAY_LIMIT_MS", "600000", "600000", ""}));

// The refusal line is built from the same raw value, so the case expects the value to be quoted
// back byte for byte, spaces included.
SwitchCase Refusal(const char* variable, const char* value, const std::string& why)
{
    // `taken` stays empty because a refused case never reaches the `Taken()` check.
    return {variable, value, "", RefusalLine(variable, value, why)};
}

// These cases refuse surrounding spaces, signs, decimals, exponents and hex for numbers. Values
// just past each range are refused too: 4294967296 is one more than the 32-bit maximum, 3601 s and
// 600001 ms are one past their limits, and "None" shows the word is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Refused, TestSwitchesTest,
    testing::Values(
        Refusal("VELMORA_HEADLESS", "yes", kNotHeadless), Refusal("VELMORA_HEADLESS", "true", kNotHeadless),
        Refusal("VELMORA_HEADLESS", "2", kNotHeadless), Refusal("VELMORA_HEADLESS", "01", kNotHeadless),
        Refusal("VELMORA_HEADLESS", "1 ", kNotHeadless), Refusal("VELMORA_FRAME_LIMIT", "abc", kNotFrames),
        Refusal("VELMORA_FRAME_LIMIT", "-5", kNotFrames), Refusal("VELMORA_FRAME_LIMIT", "+5", kNotFrames),
        Refusal("VELMORA_FRAME_LIMIT", "0", kNotFrames), Refusal("VELMORA_FRAME_LIMIT", " 30", kNotFrames),
        Refusal("VELMORA_FRAME_LIMIT", "30 ", kNotFrames), Refusal("VELMORA_FRAME_LIMIT", "30x", kNotFrames),
        Refusal("VELMORA_FRAME_LIMIT", "3.5", kNotFrames), Refusal("VELMORA_FRAME_LIMIT", "1e3", kNotFrames),
        Refusal("VELMORA_FRAME_LIMIT", "0x10", kNotFrames), Refusal("VELMORA_FRAME_LIMIT", "4294967296", kNotFrames),
        Refusal("VELMORA_FRAME_LIMIT", "18446744073709551617", kNotFrames),
        Refusal("VELMORA_DUMP_FRAMES", "3,x,60", NotFrameList("x")),
        Refusal("VELMORA_DUMP_FRAMES", "3,,60", NotFrameList("")),
        Refusal("VELMORA_DUMP_FRAMES", "3,60,", NotFrameList("")),
        Refusal("VELMORA_DUMP_FRAMES", ",3", NotFrameList("")),
        Refusal("VELMORA_DUMP_FRAMES", "3, 60", NotFrameList(" 60")),
        Refusal("VELMORA_DUMP_FRAMES", "3;60", NotFrameList("3;60")),
        Refusal("VELMORA_DUMP_FRAMES", "0,3", NotFrameList("0")),
        Refusal("VELMORA_DUMP_FRAMES", "-3", NotFrameList("-3")),
        Refusal("VELMORA_DUMP_FRAMES", "4294967296", NotFrameList("4294967296")),
        Refusal("VELMORA_MEMORY_EVERY", "0", kNotFrames), Refusal("VELMORA_MEMORY_EVERY", "-20", kNotFrames),
        Refusal("VELMORA_MEMORY_EVERY", "20 ", kNotFrames), Refusal("VELMORA_MEMORY_EVERY", "twenty", kNotFrames),
        Refusal("VELMORA_PIXEL_SHADER_VERSION", "3.0", kNotVersion),
        Refusal("VELMORA_PIXEL_SHADER_VERSION", "1.4x", kNotVersion),
        Refusal("VELMORA_PIXEL_SHADER_VERSION", "1", kNotVersion),
        Refusal("VELMORA_PIXEL_SHADER_VERSION", "None", kNotVersion),
        Refusal(kLibraryTrialLimitSwitch, "0", kNotTrialSeconds),
        Refusal(kLibraryTrialLimitSwitch, "3601", kNotTrialSeconds),
        Refusal(kLibraryTrialLimitSwitch, "-1", kNotTrialSeconds),
        Refusal(kLibraryTrialLimitSwitch, "10s", kNotTrialSeconds),
        Refusal(kLibraryTrialLimitSwitch, "2.5", kNotTrialSeconds),
        Refusal("VELMORA_DISPLAY_LIMIT_MS", "0", kNotMilliseconds),
        Refusal("VELMORA_DISPLAY_LIMIT_MS", "600001", kNotMilliseconds),
        Refusal("VELMORA_DISPLAY_LIMIT_MS", "5s", kNotMilliseconds)));

// Every value that cannot be read is named, not only the first.
TEST(TestSwitchesListTest, EachRefusedSwitchHasItsOwnLine)
{
    // Clears every switch first, so only the three set below can give lines.
    const ClearedSwitches cleared;
    const testsupport::ScopedEnvironment limit("VELMORA_FRAME_LIMIT", "abc");
    const testsupport::ScopedEnvironment every("VELMORA_MEMORY_EVERY", "0");
    // A valid headless value sits between the two bad ones to show that an accepted switch adds no
    // line and does not stop the scan.
    const testsupport::ScopedEnvironment headless("VELMORA_HEADLESS", "1");
    const std::vector<std::string> refusals = RefusedTestSwitches();
    // Two lines are expected, one per bad value, with the frame limit's before the memory
    // interval's.
    EXPECT_EQ(refusals, (std::vector<std::string>{RefusalLine("VELMORA_FRAME_LIMIT", "abc", kNotFrames),
                                                  RefusalLine("VELMORA_MEMORY_EVERY", "0", kNotFrames)}));
}

} // namespace
