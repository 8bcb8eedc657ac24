// A call of exit() while the engine's objects live (a library that ends the
// process from inside a frame, as Xlib does when its display goes) runs the
// exit-time destructors with the game in full play: they write the settings
// and shut the engine down, and the process ends with the status it was
// given, never a crash. Each game runs in a child process of its own, which
// ends through exit() and is never shut down by the test.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "InProcessGame.h"
#include "core/SceneState.h"

namespace {

using Reach = std::function<bool(e2e::InProcessGame&, const e2e::GameFolder&)>;

// Statuses the child ends with: the one it passes to exit(), and the one
// that says the game did not reach the place the case asks for.
constexpr int kExitCallStatus = 7;
constexpr int kNotReached = 99;
// Far beyond a start-up and an exit on a loaded machine.
constexpr std::chrono::seconds kHangLimit{120};

// The status the child ended with, or -1 when it did not end by exit().
int CallExitOnceReached(const e2e::GameFolder& folder, const Reach& reach)
{
    const pid_t child = fork();
    if (child == 0) {
        // Never destroyed: exit() does not unwind, so the game is caught in
        // play (held by a static, so a leak check at exit sees it in use).
        static auto* game = new e2e::InProcessGame();
        if (!reach(*game, folder))
            _exit(kNotReached);
        std::exit(kExitCallStatus);
    }
    if (child < 0)
        return -1;
    // Only a process that never ends is stopped: a hang at exit fails the case.
    const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "still running after exit()";
        return -1;
    }
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the process was ended by signal " << WTERMSIG(status);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitCallInProcessTest, AnExitCallInPlayEndsWithItsStatusAndWritesTheSettings)
{
    struct Case {
        const char* name;
        Reach reach;
    };
    const Case cases[] = {
        {"on the title, its tune playing",
         [](e2e::InProcessGame& game, const e2e::GameFolder& folder) {
             return game.Start(folder) &&
                    game.FramesUntil([] { return SceneState == SCENE_TITLE && TitleState == TITLE_MENU; }) > 0;
         }},
        {"in the field of a new game",
         [](e2e::InProcessGame& game, const e2e::GameFolder& folder) { return game.StartNewGame(folder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::GameFolder folder;
        EXPECT_EQ(CallExitOnceReached(folder, c.reach), kExitCallStatus);
        EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg")) << "the exit writes the settings";
    }
}

} // namespace
