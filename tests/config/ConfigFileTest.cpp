/*
 * Tests the settings file's text format and its load and save paths against one fixed text.
 * FormatConfig must reproduce kDefaultFile exactly for the defaults. LoadConfigText must accept or
 * reject variants made from that text by single replacements. LoadConfig and SaveConfig run in a
 * temporary folder against injected faults at each write step, folders, FIFOs, devices or a huge
 * file in the file's place, and leftover temporary names. A fault hook set for one save is cleared
 * right after it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "BytesRead.h"
#include "ConfigFile.h"
#include "DefaultConfig.h"
#include "FileStandIn.h"
#include "HostileText.h"
#include "TempFolder.h"
#include "platform/SafeFileWrite.h"

namespace {

using config::ConfigState;
using config::kNoPosition;
using configtest::Defaults;

// The file the program writes for the defaults with no stored position.
const char* const kDefaultFile =
    "XPos     None\r\nYPos     None\r\nKeyboard 1\r\nJoystick 0\r\nAP_BGM   1\r\nAP_Sound 0\r\n"
    "Window   1\r\nShowWarn 1\r\nBGMVol   10\r\nSoundVol 10\r\n"
    "Key0     44\r\nKey1     45\r\nKey2     46\r\nKey3     47\r\nKey4     30\r\nKey5     31\r\n"
    "Key6     32\r\nKey7     33\r\nKey8     16\r\nKey9     17\r\nKey10    57\r\n"
    "KeyU     200\r\nKeyD     208\r\nKeyL     203\r\nKeyR     205\r\n"
    "Joy0     0\r\nJoy1     1\r\nJoy2     2\r\nJoy3     3\r\nJoy4     4\r\nJoy5     5\r\n"
    "Joy6     6\r\nJoy7     7\r\nJoy8     8\r\nJoy9     9\r\nJoy10    10\r\n";

// Only the first match of `from` is replaced. If `from` is missing, the test fails and the text
// comes back unchanged, so a mistyped case still cannot pass as a quiet copy of the default file.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(ConfigFileTest, TheDefaultFileIsWrittenByteForByte)
{
    // Whole strings are compared, so the order of all 36 lines, the padding after each key word
    // and every CRLF must match.
    EXPECT_EQ(config::FormatConfig(Defaults()), kDefaultFile);
}

TEST(ConfigFileTest, PositionsAreWrittenAsNumbersOnlyWhenBothAreStored)
{
    ConfigState state = Defaults();
    state.xPos = -120;
    state.yPos = 40;
    // Both positions are set here. The first 28 bytes are "XPos     -120\r\n" (15 bytes) and "YPos
    // 40\r\n" (13 bytes).
    EXPECT_EQ(config::FormatConfig(state).substr(0, 28), "XPos     -120\r\nYPos     40\r\n");
    // Clearing only yPos turns both lines into None: a half-stored position is written as no
    // position at all.
    state.yPos = kNoPosition;
    EXPECT_EQ(config::FormatConfig(state).substr(0, 30), "XPos     None\r\nYPos     None\r\n");
}

// `loads` is the result expected from LoadConfigText. `check` may be null and runs only when the
// case loads.
struct LoadCase {
    const char* name;
    std::string text;
    bool loads;
    std::function<void(const ConfigState&)> check;
};

// The cases cover LF line ends, tabs as separators, out-of-range flags and volumes, non-numbers,
// INT_MIN accepted while 2147483648 is rejected, a missing last line, an empty text, and ignored
// bytes after the 36th value.
std::vector<LoadCase> LoadCases()
{
    const std::string file = kDefaultFile;
    std::string lf = file;
    // Every CR is erased, so each "\r\n" becomes "\n" and lf is the same file with Unix line ends.
    for (auto at = lf.find('\r'); at != std::string::npos; at = lf.find('\r'))
        lf.erase(at, 1);
    std::string tabs = lf;
    // Each space of lf becomes a tab, so "Key10    57" turns into the key word, four tabs and the
    // value.
    for (auto& c : tabs)
        if (c == ' ')
            c = '\t';
    return {
        {"the default file", file, true, [](const ConfigState& s) { EXPECT_EQ(s.keyAssign[10], 57); }},
        {"LF line ends", lf, true, [](const ConfigState& s) { EXPECT_EQ(s.joyAssign[10], 10); }},
        {"tabs between the words", tabs, true, [](const ConfigState& s) { EXPECT_EQ(s.bgmVol, 10); }},
        {"numbers for the positions",
         Replace(Replace(file, "XPos     None", "XPos     -120"), "YPos     None", "YPos 7"), true,
         [](const ConfigState& s) {
             // The value -120 shows that negative positions load. "YPos 7" has a single space,
             // which shows that the width of the separator is not fixed.
             EXPECT_EQ(s.xPos, -120);
             EXPECT_EQ(s.yPos, 7);
         }},
        {"None for one position only", Replace(file, "YPos     None", "YPos     300"), true,
         [](const ConfigState& s) {
             // Loading keeps one position number while the other is None, unlike writing, which
             // drops both.
             EXPECT_EQ(s.xPos, kNoPosition);
             EXPECT_EQ(s.yPos, 300);
         }},
        {"none in lower case", Replace(file, "XPos     None", "XPos     none"), false, nullptr},
        {"key words are not compared", Replace(file, "Keyboard 1", "Whatever 1"), true, nullptr},
        {"a very long key word", Replace(file, "Keyboard", std::string(100000, 'K')), true, nullptr},
        {"a flag of 2", Replace(file, "Keyboard 1", "Keyboard 2"), false, nullptr},
        {"Window of 2", Replace(file, "Window   1", "Window   2"), false, nullptr},
        {"both devices off is left to the basic page", Replace(file, "Keyboard 1", "Keyboard 0"), true,
         [](const ConfigState& s) {
             // Both devices off still loads; the rule that one device must be on is not checked by
             // loading.
             EXPECT_EQ(s.keyboard, 0);
             EXPECT_EQ(s.joystick, 0);
         }},
        {"BGMVol of 11", Replace(file, "BGMVol   10", "BGMVol   11"), false, nullptr},
        {"SoundVol of -1", Replace(file, "SoundVol 10", "SoundVol -1"), false, nullptr},
        {"a non-number volume", Replace(file, "BGMVol   10", "BGMVol   ten"), false, nullptr},
        {"a key number out of range is left to the keyboard page", Replace(file, "Key0     44", "Key0     29"), true,
         [](const ConfigState& s) { EXPECT_EQ(s.keyAssign[0], 29); }},
        {"a non-number key", Replace(file, "KeyR     205", "KeyR     Right"), false, nullptr},
        {"a number that overflows", Replace(file, "Joy3     3", "Joy3     2147483648"), false, nullptr},
        {"the lowest number fits", Replace(file, "XPos     None", "XPos     -2147483648"), true,
         [](const ConfigState& s) { EXPECT_EQ(s.xPos, -2147483647 - 1); }},
        {"a missing last line", file.substr(0, file.rfind("Joy10")), false, nullptr},
        {"an empty file", "", false, nullptr},
        {"lines after the last are ignored", file + "Extra    1\r\n", true, nullptr},
        {"bytes that are no text after the last", file + std::string("\0\xff\x01-\0None", 9), true, nullptr},
    };
}

TEST(ConfigFileTest, FilesLoadOrFail)
{
    for (const LoadCase& c : LoadCases()) {
        // Each case gets a fresh state, so values from an earlier case cannot satisfy a later
        // check.
        ConfigState state;
        EXPECT_EQ(config::LoadConfigText(c.text, state), c.loads) << c.name;
        if (c.loads && c.check)
            c.check(state);
        if (c.loads) {
            // Every successful load also copies keyAssign into keyAssignPrev.
            EXPECT_EQ(state.keyAssignPrev, state.keyAssign) << c.name;
        }
    }
}

// Text in memory ends where it is said to end, whatever lies beyond it.
TEST(ConfigFileTest, TextThatEndsBeforeItsLastValueDoesNotLoad)
{
    // A string_view substr still points into kDefaultFile, so the real bytes "10\r\n" lie just
    // past its end.
    const std::string_view file = kDefaultFile;
    ConfigState state;
    // rfind("10") finds the value on the Joy10 line, so the cut text ends at "Joy10    " and must
    // fail even though the value sits in memory just beyond.
    EXPECT_FALSE(config::LoadConfigText(file.substr(0, file.rfind("10")), state));
    EXPECT_TRUE(config::LoadConfigText(file, state));
}

TEST(ConfigFileTest, WhatIsWrittenReadsBackTheSame)
{
    testsupport::TempFolder folder;
    // SaveConfig must create the missing SaveData folder itself.
    const auto file = folder / "SaveData" / "Config.cfg"; // the folder does not exist yet
    ConfigState state = Defaults();
    state.xPos = -5;
    state.yPos = 1080;
    state.keyboard = 0;
    state.joystick = 1;
    state.apSound = 1;
    state.window = 0;
    state.soundVol = 3;
    // Values unlike the defaults make the round trip prove that each field was really stored.
    state.keyAssign = {1, 14, 28, 57, 201, 209, 207, 199, 210, 211, 125, 43, 145, 146, 144};
    state.joyAssign = {31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 0};
    const auto saved = config::SaveConfig(file, state);
    ASSERT_TRUE(saved.ok) << saved.error;
    ConfigState loaded;
    ASSERT_TRUE(config::LoadConfig(file, loaded));
    // The formatted texts are compared rather than each field, which covers every field in one
    // check.
    EXPECT_EQ(config::FormatConfig(loaded), config::FormatConfig(state));
    EXPECT_EQ(testsupport::ReadWholeFile(file), config::FormatConfig(state));
    // Exactly one entry means the save left no temporary file beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "SaveData"), {}), 1); // no temporary file
}

TEST(ConfigFileTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    using plat::safewrite::WriteStep;
    testsupport::TempFolder folder;
    const auto saveData = folder / "SaveData";
    std::filesystem::create_directory(saveData);
    for (const WriteStep step :
         {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Close, WriteStep::Rename}) {
        // The trace records which step failed, because the same assertions repeat once for each of
        // the five steps.
        SCOPED_TRACE(static_cast<int>(step));
        testsupport::WriteWholeFile(saveData / "Config.cfg", "old contents");
        // The lambda captures nothing, so it reaches the failing step through a static.
        static WriteStep failing;
        failing = step;
        // Only the chosen step fails with ENOSPC, so each round checks the error report and
        // cleanup at one point of the write.
        plat::safewrite::SetFaultHook([](WriteStep s) { return s == failing; }, ENOSPC);
        const auto saved = config::SaveConfig(saveData / "Config.cfg", Defaults());
        // The hook is cleared before any check, so no later write in the process meets an injected
        // fault.
        plat::safewrite::SetFaultHook(nullptr);
        EXPECT_FALSE(saved.ok);
        // The error must name the file and the system's text for ENOSPC.
        EXPECT_NE(saved.error.find("Config.cfg (No space left on device)"), std::string::npos) << saved.error;
        EXPECT_EQ(testsupport::ReadWholeFile(saveData / "Config.cfg"), "old contents");
        // A single entry means a temporary file made before the failing step was removed.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saveData), {}), 1);
    }

    // "SaveData" that is a file, not a folder.
    testsupport::WriteWholeFile(folder / "Other", "");
    // An ordinary file where the parent folder should be must make the save fail.
    EXPECT_FALSE(config::SaveConfig(folder / "Other" / "Config.cfg", Defaults()).ok);
}

// A valid file followed by a long tail, as a damaged file system leaves it,
// loads its values without what follows the 36th value being read.
TEST(ConfigFileTest, WhatFollowsTheLastValueIsNotRead)
{
    // The tail is 200 << 20 = 209,715,200 bytes, while the limit on bytes read is 1 << 20 =
    // 1,048,576.
    constexpr std::uintmax_t kTail = 200u << 20;
    constexpr std::uint64_t kFarLessThanTheTail = 1u << 20;
    testsupport::TempFolder folder;
    const auto file = folder / "Config.cfg";
    // SoundVol 4 and Joy10 99 differ from the defaults, so the checks show the values came from
    // this file.
    const std::string head = Replace(Replace(kDefaultFile, "SoundVol 10", "SoundVol 4"), "Joy10    10", "Joy10    99");
    testsupport::PlaceStandIn(file, testsupport::FileStandIn::Huge, head, head.size() + kTail);
    // A system whose read counter stays at zero would let the later check pass without proving
    // anything, so the test stops there.
    ASSERT_GT(testsupport::BytesReadByThisProcess(), 0u) << "the system does not count what is read";
    const std::uint64_t before = testsupport::BytesReadByThisProcess();
    ConfigState state;
    ASSERT_TRUE(config::LoadConfig(file, state));
    EXPECT_LT(testsupport::BytesReadByThisProcess() - before, kFarLessThanTheTail);
    EXPECT_EQ(state.soundVol, 4);
    EXPECT_EQ(state.joyAssign[10], 99);
}

// The temporary files a write cut short left beside the settings file, the
// game's or this program's (which wrote through a fixed name before), are
// removed when the program reads the file at its start.
TEST(ConfigFileTest, TheTemporaryFilesOfAnInterruptedWriteAreRemovedAtTheStart)
{
    testsupport::TempFolder folder;
    const auto file = folder / "Config.cfg";
    testsupport::WriteWholeFile(file, kDefaultFile);
    // Both the plain ".tmp" name and a name with a suffix after ".tmp" must be removed by
    // LoadConfig.
    for (const char* left : {"Config.cfg.tmp", "Config.cfg.tmpQ7z0Ab"})
        testsupport::WriteWholeFile(folder / left, "XPos 1");
    ConfigState state;
    ASSERT_TRUE(config::LoadConfig(file, state));
    EXPECT_FALSE(std::filesystem::exists(folder / "Config.cfg.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Config.cfg.tmpQ7z0Ab"));
}

TEST(ConfigFileTest, AMissingFileDoesNotLoad)
{
    testsupport::TempFolder folder;
    ConfigState state;
    // Neither the file nor its SaveData folder exists.
    EXPECT_FALSE(config::LoadConfig(folder / "SaveData" / "Config.cfg", state));
}

// A folder, a FIFO or a device in the settings file's place does not load
// (the program then takes the defaults) and is named; nothing waits on it.
TEST(ConfigFileTest, SomethingElseInTheFilesPlaceIsNamedAndNeverWaitedOn)
{
    using testsupport::FileStandIn;
    testsupport::TempFolder folder;
    const auto file = folder / "Config.cfg";
    for (const auto& [kind, named] :
         {std::pair{FileStandIn::Folder, "a folder"}, std::pair{FileStandIn::Fifo, "a FIFO"},
          std::pair{FileStandIn::Device, "a device"}}) {
        SCOPED_TRACE(named);
        std::filesystem::remove_all(file);
        testsupport::PlaceStandIn(file, kind);
        testsupport::PipeWatch watch(file);
        ConfigState state;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(config::LoadConfig(file, state));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(watch.Fired()) << "the settings program waited on the FIFO";
        // The message must contain the path's string, then " is ", then the kind's name.
        EXPECT_NE(errors.find(file.string() + " is " + named), std::string::npos) << errors;
    }
}

// Settings programs of before wrote through a temporary file of a fixed
// name: a FIFO or a folder left there is no file of this write's, which
// neither waits on it nor fails for it.
TEST(ConfigFileTest, WhateverStandsAtTheOldTemporaryNameNeitherStopsNorDelaysTheWrite)
{
    using testsupport::FileStandIn;
    for (const FileStandIn kind : {FileStandIn::Fifo, FileStandIn::Folder}) {
        SCOPED_TRACE(testsupport::StandInName(kind));
        testsupport::TempFolder folder;
        const auto file = folder / "Config.cfg";
        testsupport::WriteWholeFile(file, "old contents");
        const auto temporary = folder / "Config.cfg.tmp";
        // Something other than a regular file stands at the fixed temporary name.
        testsupport::PlaceStandIn(temporary, kind);
        std::optional<testsupport::PipeWatch> watch;
        // Only a FIFO gets a watch. For a folder, `watch` stays empty and the check after the save
        // passes trivially.
        if (kind == FileStandIn::Fifo)
            watch.emplace(temporary);
        const auto saved = config::SaveConfig(file, Defaults());
        EXPECT_FALSE(watch && watch->Fired()) << "the settings program waited on the FIFO";
        EXPECT_TRUE(saved.ok) << saved.error;
        EXPECT_EQ(testsupport::ReadWholeFile(file), kDefaultFile);
        // The save must work around the entry at the old temporary name and leave it in place.
        EXPECT_TRUE(std::filesystem::exists(temporary));
    }
}

// What the settings program says of its settings file names the file as a
// terminal only shows it, whatever the game folder's name holds: something
// else in the file's place as it reads, and a write that fails.
TEST(ConfigFileTest, TheFilesPathIsNamedEscaped)
{
    testsupport::TempFolder folder;
    const auto odd = folder / testsupport::kHostileText;
    const auto file = odd / "Config.cfg";
    // Making Config.cfg/inside turns Config.cfg into a folder, so the load reports "is a folder"
    // and the save cannot replace it.
    std::filesystem::create_directories(file / "inside");
    // The expected message uses kHostileShown in place of the raw folder name.
    const std::string shown = folder.path().string() + "/" + testsupport::kHostileShown + "/Config.cfg";

    ConfigState state;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config::LoadConfig(file, state));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("VelmoraConfig: " + shown + " is a folder"), std::string::npos) << errors;
    EXPECT_FALSE(testsupport::HoldsRawControls(errors)) << errors;

    const config::SaveResult saved = config::SaveConfig(file, state);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("cannot write: " + shown + " ("), std::string::npos) << saved.error;
    EXPECT_FALSE(testsupport::HoldsRawControls(saved.error)) << saved.error;
}

} // namespace
