// Every way out of the game ends the process: an error reported while the
// title tune plays, and SIGTERM. A run that does not end is killed when its
// time is up, and the test fails on it.
#include <gtest/gtest.h>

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
using e2e::RunScripted;

// Far beyond what the runs below play: only the way out under test ends them.
constexpr int kNoFrameLimit = 100000;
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

// SIGTERM on the title and in the field: the game closes as on a quit.
TEST(ProgramExitRunTest, SigtermEndsTheRun)
{
    struct Case {
        const char* name;
        std::string script;
        int terminateAtFrame;
    };
    const Case cases[] = {
        {"title", "", 20},
        {"field", kStartNewGame, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.Write("script.txt", c.script);
        e2e::Environment environment = e2e::HeadlessEnvironment();
        environment["VELMORA_INPUT_SCRIPT"] = "script.txt";
        environment["VELMORA_FRAME_LIMIT"] = std::to_string(kNoFrameLimit);
        environment["VELMORA_DUMP_FRAMES"] = std::to_string(c.terminateAtFrame);
        const auto dump = folder / "FrameDumps" / e2e::FrameDumpName(c.terminateAtFrame);
        const auto run =
            e2e::RunGameProgram(folder, environment, kExitLimit, [&dump] { return std::filesystem::exists(dump); });
        ASSERT_TRUE(run.exited) << "still running after SIGTERM: " << run.errors;
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg")) << "a quit writes the settings";
    }
}

} // namespace
