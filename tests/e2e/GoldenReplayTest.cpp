// The golden replays: each script of replays/ played by the program from a
// new game, headless, its chosen frames and whole mix hashed and compared
// with golden/<name>.txt. A difference names the first frame (or second of
// audio) that parts and keeps the pictures to look at under
// pictures/golden-diff/<name>/. With VELMORA_UPDATE_GOLDENS=1 the run writes
// its golden instead, and says what changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "AudioDump.h"
#include "GameFolder.h"
#include "GoldenPictures.h"
#include "GoldenRecord.h"
#include "ProgramRun.h"
#include "ReplayScript.h"
#include "ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

// Only the exact value "1" turns on rewriting. "true" or "yes" run the comparison as usual.
bool UpdatingGoldens()
{
    const char* update = std::getenv("VELMORA_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}

// Each instance gets its own fixture and so a fresh GameFolder, so one replay's dumps, mix.wav and
// Error.log never reach another's checks.
class GoldenReplayTest : public ::testing::TestWithParam<std::string> {
protected:
    // Plays the replay; a run that does not end cleanly at its frame limit fails the test.
    void Play(const e2e::ReplayScript& script)
    {
        e2e::Environment environment = e2e::HeadlessEnvironment();
        environment["VELMORA_INPUT_SCRIPT"] = fs::absolute(script.file).string();
        environment["VELMORA_DUMP_FRAMES"] = e2e::FrameList(script.dumpFrames);
        environment["VELMORA_FRAME_LIMIT"] = std::to_string(script.frameLimit);
        environment["VELMORA_DUMP_AUDIO"] = "mix.wav";
        const auto run = e2e::RunGameProgram(folder, environment, e2e::kLongRunLimit);
        ASSERT_TRUE(run.exited) << run.errors;
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // A run that exits with 0 for any reason other than reaching its frame limit fails here.
        ASSERT_NE(run.output.find("the frame limit was reached"), std::string::npos) << run.output;
        ASSERT_FALSE(fs::exists(folder / "Error.log")) << testsupport::ReadWholeFile(folder / "Error.log");
    }

    // The hashes of the run's dumps and mix.
    void Record(const e2e::ReplayScript& script, e2e::GoldenRecord& record)
    {
        for (int frame : script.dumpFrames) {
            e2e::FrameImage image;
            // Every frame the script asks for must have been dumped. It is hashed by its pixels
            // through PixelHash.
            ASSERT_TRUE(image.Load(folder / "FrameDumps" / e2e::FrameDumpName(frame))) << "frame " << frame;
            record.frames[frame] = image.PixelHash();
        }
        const std::string wav = e2e::ReadBytes(folder / "mix.wav");
        const std::string_view samples = e2e::WavSamples(wav);
        // An empty result, whether from a missing mix.wav or a file with no data chunk, fails
        // before any hashing.
        ASSERT_FALSE(samples.empty()) << "no audio dump";
        record.AddAudio(samples);
    }

    e2e::GameFolder folder;
};

TEST_P(GoldenReplayTest, PlaysAsItsGoldenRecords)
{
    const std::string name = GetParam();
    e2e::ReplayScript script;
    std::string error;
    ASSERT_TRUE(e2e::ReadReplayScript(e2e::ReplayFolder() / (name + ".txt"), script, error)) << error;
    ASSERT_NO_FATAL_FAILURE(Play(script));
    e2e::GoldenRecord run;
    ASSERT_NO_FATAL_FAILURE(Record(script, run));
    const fs::path dumps = folder / "FrameDumps";
    const std::string runText = e2e::GoldenText(run);

    const fs::path goldenFile = e2e::GoldenFolder() / (name + ".txt");
    const bool hasGolden = fs::exists(goldenFile);
    // A missing golden is read as empty text. That text never matches a kept golden.txt, so no old
    // picture is offered for it.
    const std::string goldenText = hasGolden ? testsupport::ReadWholeFile(goldenFile) : "";
    e2e::GoldenRecord golden;
    if (UpdatingGoldens()) {
        // An old golden that cannot be read is simply overwritten, with no report of what changed.
        if (hasGolden && e2e::ReadGolden(goldenText, golden, error)) {
            const e2e::GoldenDifference difference = e2e::Compare(golden, run);
            if (difference.Any()) {
                e2e::KeepDifferencePictures(dumps, difference.frames, name, goldenText);
                // In update mode the count printed is the run's frames, since the old golden may
                // have asked for other frames.
                std::cout << name << ": rewritten, " << difference.Describe(run.frames.size()) << "; look at "
                          << e2e::GoldenDiffFolder(name) << " before committing\n";
            }
        }
        testsupport::WriteWholeFile(goldenFile, runText);
        e2e::KeepGoldenPictures(dumps, script.dumpFrames, name, runText);
        return;
    }

    // Without update mode, a replay with no golden fails instead of writing one.
    ASSERT_TRUE(hasGolden) << goldenFile << " is missing; write it with bash scripts/update-goldens.sh";
    ASSERT_TRUE(e2e::ReadGolden(goldenText, golden, error)) << goldenFile << ": " << error;
    const e2e::GoldenDifference difference = e2e::Compare(golden, run);
    if (!difference.Any()) {
        // A matching run replaces the kept pictures with its own frames, labelled with this
        // golden's text, so a later failure has old pictures to show.
        e2e::KeepGoldenPictures(dumps, script.dumpFrames, name, goldenText);
        return;
    }
    std::string report = name + ": " + difference.Describe(golden.frames.size());
    // Frames come back here when no kept picture from a run matching this same golden was found,
    // and the report names them.
    const std::string withoutOld = e2e::KeepDifferencePictures(dumps, difference.frames, name, goldenText);
    if (!difference.frames.empty()) {
        report += "\n  pictures: " + e2e::GoldenDiffFolder(name).string();
        if (!withoutOld.empty())
            report += "\n  no old picture of frames " + withoutOld +
                      ": a build of the golden's commit keeps them when it runs this replay";
    }
    ADD_FAILURE() << report << "\n  if the change is meant: bash scripts/update-goldens.sh";
}

// Each replay's name becomes its test's name, so it has to be a valid gtest parameter name made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replays, GoldenReplayTest, ::testing::ValuesIn(e2e::ReplayNames()),
                         [](const ::testing::TestParamInfo<std::string>& replay) { return replay.param; });

} // namespace
