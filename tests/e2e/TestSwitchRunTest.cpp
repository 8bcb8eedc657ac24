// The test switches through the program itself: a value it cannot read is
// named with its variable and ends the program with status 1 before the game
// starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "ScriptedRun.h"

namespace {

using e2e::GameFolder;

// A refused value ends the program at once; a run that plays instead is
// killed when this is up, and fails.
constexpr std::chrono::seconds kRunLimit{60};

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

} // namespace
