// A relative path in a test switch is the game folder's, wherever the game is
// started from: a file that cannot be used is named by the path the game
// looked at, so that a file in the current folder is not taken for missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScriptedRun.h"

namespace {

TEST(PathMessagesRunTest, AFileThatCannotBeUsedIsNamedByThePathTheGameLookedAt)
{
    struct Case {
        const char* name;
        e2e::Environment extra;
        std::string lookedAt; // relative to the game folder
    };
    const Case cases[] = {
        {"an input script not there", {{"VELMORA_INPUT_SCRIPT", "missing-script.txt"}}, "missing-script.txt"},
        {"an audio dump into a folder not there", {{"VELMORA_DUMP_AUDIO", "no-folder/mix.wav"}}, "no-folder/mix.wav"},
        {"frame dumps into a file's place", {{"VELMORA_DUMP_DIR", "a-file"}}, "a-file/frame00005.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::GameFolder folder;
        folder.Write("a-file", "a file where a folder is asked for\n");
        // The test runs from its build folder, never from the game folder.
        ASSERT_NE(std::filesystem::current_path(), folder.path());
        const auto run = e2e::RunScripted(folder, "", "5", 10, c.extra);
        ASSERT_TRUE(run.exited) << run.errors;
        const std::string lookedAt = (folder.path() / c.lookedAt).string();
        EXPECT_NE(run.errors.find(" " + lookedAt), std::string::npos)
            << "not named by " << lookedAt << ": " << run.errors;
    }
}

} // namespace
