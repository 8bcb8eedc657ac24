// Every way out of the game ends the process: an error reported while the
// title tune plays, SIGTERM and SIGHUP; a message that cannot be written ends
// nothing. A run that does not end is killed when its time is up, and the
// test fails on it.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "PackWriter.h"
#include "ProgramRun.h"
#include "SampleData.h"
#include "ScriptedRun.h"
#include "TempFolder.h"
#include "core/PackCatalogue.h"
#include "field/MapBlob.h"

namespace {

using e2e::GameFolder;
using e2e::kNoFrameLimit;
using e2e::RunScripted;

// Long enough for a loaded machine, short enough that a hang fails soon.
constexpr std::chrono::seconds kExitLimit{60};
// The title menu answers from frame 43 on; the cursor starts on a new game.
const std::string kStartNewGame = "50 key 44 down\n51 key 44 up\n";

// The sample pack with map 0's top-left cell holding a tile no sheet has.
void WritePackWithBadTileOnMapZero(const GameFolder& folder)
{
    std::vector<sampledata::Bytes> entries = sampledata::BuildPackEntries();
    entries[MapPackEntry(0)][mapblob::kGridOffset] = mapblob::kHighestTile + 1;
    std::filesystem::remove(folder / "Data/Pack.dat");
    ASSERT_TRUE(packwriter::WritePack(folder / "Data/Pack.dat", entries));
}

// A new game whose map is refused: the error is reported while the title tune
// still plays, and the music player must not keep the process alive.
TEST(ProgramExitRunTest, AnErrorWhileTheTitleTunePlaysEndsTheProcessWithTheWarningLogged)
{
    GameFolder folder;
    WritePackWithBadTileOnMapZero(folder);
    const auto run = RunScripted(folder, kStartNewGame, "", kNoFrameLimit, {}, kExitLimit);
    ASSERT_TRUE(run.exited) << "still running after the error: " << run.errors;
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const std::string warning = std::string(PACK_FILE_PATH) + ": map 0 (entry " + std::to_string(MapPackEntry(0)) +
                                "), grid, tile: cell (0, 0)";
    EXPECT_NE(run.errors.find(warning), std::string::npos) << run.errors;
    // The error that followed the warning rewrote the log; the warning is kept.
    const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
    EXPECT_EQ(log.rfind("File : ", 0), 0u) << log;
    EXPECT_NE(log.find("Warning : Map : " + warning), std::string::npos) << log;
}

// A termination (SIGTERM) and a closed terminal (SIGHUP), on the title and
// in the field: the game closes as on a quit, and writes its settings.
TEST(ProgramExitRunTest, SigtermAndSighupEndTheRunAsAQuit)
{
    struct Scene {
        const char* name;
        std::string script;
        int signalAtFrame;
    };
    const Scene scenes[] = {
        {"title", "", 20},
        {"field", kStartNewGame, 200},
    };
    for (const int signal : {SIGTERM, SIGHUP}) {
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(std::string(scene.name) + ", " + strsignal(signal));
            GameFolder folder;
            folder.Write("script.txt", scene.script);
            e2e::Environment environment = e2e::HeadlessEnvironment();
            environment["VELMORA_INPUT_SCRIPT"] = "script.txt";
            environment["VELMORA_FRAME_LIMIT"] = std::to_string(kNoFrameLimit);
            environment["VELMORA_DUMP_FRAMES"] = std::to_string(scene.signalAtFrame);
            const auto dump = folder / "FrameDumps" / e2e::FrameDumpName(scene.signalAtFrame);
            e2e::RunControl control;
            control.signal = signal;
            control.signalWhen = [&dump] { return std::filesystem::exists(dump); };
            const auto run = e2e::RunGameProgram(folder, environment, kExitLimit, control);
            ASSERT_TRUE(run.exited) << "still running after the signal: " << run.errors;
            EXPECT_EQ(run.exitCode, 0) << "ended by signal " << run.signal << "; " << run.errors;
            EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg")) << "a quit writes the settings";
        }
    }
}

// Standard error piped into a program that has ended: a message the game
// cannot write is lost, and the game plays on to its normal end. The lock
// file's place taken by a folder gives it a warning to write at start-up.
TEST(ProgramExitRunTest, AMessageThatCannotBeWrittenDoesNotEndTheGame)
{
    GameFolder folder;
    std::filesystem::create_directories(folder / "Velmora.lock/inside");
    e2e::Environment environment = e2e::HeadlessEnvironment();
    environment["VELMORA_FRAME_LIMIT"] = "30";
    e2e::RunControl control;
    control.errorsToClosedPipe = true;
    const auto run = e2e::RunGameProgram(folder, environment, kExitLimit, control);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << "ended by signal " << run.signal;
    EXPECT_NE(run.output.find("the frame limit was reached"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg")) << "the normal end writes the settings";
}

} // namespace
