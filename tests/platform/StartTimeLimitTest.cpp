// The time limit on the window system's start: held past it, the program
// writes its line (from the limit's own thread, its own thread being held)
// and ends with 1, writing nothing else; disarmed in time, nothing is
// written and the program goes on. Each case runs in a child process of its
// own: the limit ends the process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/StartTimeLimit.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWentOn = 7;

struct ChildEnd {
    int status;
    std::string written;
};

// In a child: a limit of `limit` armed, the start held for `held` (as a
// window system waiting on its display), then disarmed.
ChildEnd RunHeldStart(std::chrono::milliseconds limit, std::chrono::milliseconds held)
{
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const int line = ends[1];
        plat::StartTimeLimit start(limit, [line] {
            const char said[] = "display :5 does not answer\n";
            [[maybe_unused]] const ssize_t written = write(line, said, sizeof said - 1);
        });
        std::this_thread::sleep_for(held);
        start.Disarm();
        _exit(kWentOn);
    }
    close(ends[1]);
    std::string written;
    char buffer[256];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {status, written};
}

TEST(StartTimeLimitTest, AStartHeldPastTheLimitEndsWithItsLineAndOneDisarmedInTimeGoesOn)
{
    // Each side is far from the limit, so a loaded machine cannot turn it.
    const ChildEnd held = RunHeldStart(100ms, 60s);
    EXPECT_TRUE(WIFEXITED(held.status) && WEXITSTATUS(held.status) == 1) << "wait status " << held.status;
    EXPECT_EQ(held.written, "display :5 does not answer\n");

    const ChildEnd quick = RunHeldStart(60s, 0ms);
    EXPECT_TRUE(WIFEXITED(quick.status) && WEXITSTATUS(quick.status) == kWentOn) << "wait status " << quick.status;
    EXPECT_EQ(quick.written, "");
}

} // namespace
