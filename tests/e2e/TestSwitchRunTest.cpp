// The test switches through the program itself: a value it cannot read is
// named with its variable and ends the program with status 1 before the game
// starts, and a frame or audio dump that cannot be written is named with its
// path and the reason and ends the run at once, with a failing status; a
// picture that failed leaves nothing under its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "main/LibraryTrialLimit.h"

namespace {

using e2e::GameFolder;
using e2e::Resolved;

// A refused value ends the program at once; a run that plays instead is
// killed when this is up, and fails.
constexpr std::chrono::seconds kRunLimit{60};

// A picture that could not be written leaves no file under its name, neither
// a cut one nor a part of it under another name beside it.
void ExpectNoPictureLeft(const std::filesystem::path& picture)
{
    EXPECT_FALSE(std::filesystem::is_regular_file(picture)) << "a cut picture is left under its name";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(picture.parent_path(), error))
        EXPECT_TRUE(entry.path() == picture ||
                    entry.path().filename().string().rfind(picture.filename().string(), 0) != 0)
            << "left beside it: " << entry.path();
}

TEST(TestSwitchRunTest, AValueThatCannotBeReadIsNamedAndEndsTheProgramBeforeItStarts)
{
    const struct {
        const char* variable;
        const char* value;
    } cases[] = {
        {"VELMORA_FRAME_LIMIT", "abc"},
        {"VELMORA_FRAME_LIMIT", "-5"},
        {"VELMORA_FRAME_LIMIT", "0"},
        {"VELMORA_DUMP_FRAMES", "3,x,60"},
        {"VELMORA_MEMORY_EVERY", "20 "},
        {"VELMORA_PIXEL_SHADER_VERSION", "1.4x"},
        {"VELMORA_PIXEL_SHADER_VERSION", "3.0"},
        {"VELMORA_HEADLESS", "yes"},
        {kLibraryTrialLimitSwitch, "0"},
    };
    for (const auto& c : cases) {
        const std::string setting = std::string(c.variable) + "=" + c.value;
        SCOPED_TRACE(setting);
        GameFolder folder;
        e2e::Environment environment = e2e::HeadlessEnvironment();
        environment["VELMORA_FRAME_LIMIT"] = "30";
        environment[c.variable] = c.value;
        const auto run = e2e::RunGameProgram(folder, environment, kRunLimit);
        ASSERT_TRUE(run.exited) << "still running: the value was taken for no limit";
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find(setting + ": not "), std::string::npos) << run.errors;
        // Nothing started: no frame ran, and no settings, log or lock were written.
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData"));
        EXPECT_FALSE(std::filesystem::exists(folder / "Error.log"));
        EXPECT_FALSE(std::filesystem::exists(folder / "Velmora.lock"));
    }
}

// Each dump that cannot be written, and what the run says of it.
TEST(TestSwitchRunTest, ADumpThatCannotBeWrittenIsNamedWithItsReasonAndEndsTheRunFailing)
{
    const struct {
        const char* name;
        // What stands in the dump's way, made in the game folder.
        void (*prepare)(const GameFolder& folder);
        e2e::Environment switches;
        std::optional<std::uint64_t> fileSizeLimit;
        // The dump as named (in the game folder) and the reason given.
        const char* message;
        const char* dumpName;
        const char* reason;
        // The run's last frame; 0: it never started.
        int lastFrame;
    } cases[] = {
        {"a file where the dump folder should be",
         [](const GameFolder& folder) { folder.Write("blocker", "a file"); },
         {{"VELMORA_DUMP_DIR", "blocker/dumps"}, {"VELMORA_DUMP_FRAMES", "5"}},
         std::nullopt,
         "could not write the dump of frame 5 to ",
         "blocker/dumps/frame00005.png",
         "Not a directory",
         5},
        {"a folder where a frame's file should be",
         [](const GameFolder& folder) { std::filesystem::create_directories(folder / "FrameDumps/frame00005.png"); },
         {{"VELMORA_DUMP_FRAMES", "3,5,7"}},
         std::nullopt,
         "could not write the dump of frame 5 to ",
         "FrameDumps/frame00005.png",
         "Is a directory",
         5},
        {"a frame growing past what the disk takes",
         [](const GameFolder&) {},
         {{"VELMORA_DUMP_FRAMES", "5,60"}},
         // Frame 5, still dark, fits; the title's picture of frame 60 does not.
         std::uint64_t{8 * 1024},
         "could not write the dump of frame 60 to ",
         "FrameDumps/frame00060.png",
         "File too large",
         60},
        {"the audio dump in a folder that is not there",
         [](const GameFolder&) {},
         {{"VELMORA_DUMP_AUDIO", "missing/mix.wav"}},
         std::nullopt,
         "cannot write the audio dump ",
         "missing/mix.wav",
         "No such file or directory",
         0},
        {"the audio dump growing past what the disk takes",
         [](const GameFolder&) {},
         {{"VELMORA_DUMP_AUDIO", "mix.wav"}},
         // About 23 frames of sound; the settings file and the lock fit.
         std::uint64_t{64 * 1024},
         "cannot write the audio dump ",
         "mix.wav",
         "File too large",
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        c.prepare(folder);
        e2e::Environment environment = e2e::HeadlessEnvironment();
        environment["VELMORA_FRAME_LIMIT"] = std::to_string(e2e::kNoFrameLimit);
        for (const auto& [name, value] : c.switches)
            environment[name] = value;
        e2e::RunControl control;
        control.fileSizeLimit = c.fileSizeLimit;
        const auto run = e2e::RunGameProgram(folder, environment, kRunLimit, control);
        ASSERT_TRUE(run.exited) << "still running after the failed dump: " << run.errors;
        EXPECT_EQ(run.exitCode, 1) << "ended by signal " << run.signal << "; " << run.errors;
        const std::string named = c.message + Resolved(folder, c.dumpName) + ": " + c.reason + "\n";
        EXPECT_NE(run.errors.find(named), std::string::npos) << "wanted: " << named << "\ngot: " << run.errors;
        if (std::filesystem::path(c.dumpName).extension() == ".png")
            ExpectNoPictureLeft(folder / c.dumpName);
        if (c.lastFrame == 0) {
            EXPECT_EQ(run.output, "") << "the run started";
            continue;
        }
        // It ends at once, closing as at a frame limit.
        const std::string end =
            c.lastFrame > 0 ? "the run ended after frame " + std::to_string(c.lastFrame) + ": " : "the run ended after";
        EXPECT_NE(run.output.find(end), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(": a dump could not be written\n"), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg")) << "it closed as a quit does";
    }
}

} // namespace
