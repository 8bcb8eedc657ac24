// The time limit on the window system's start counts silence: held waiting
// with nothing arriving for the whole limit, the program writes its line
// (from the limit's own thread, its own thread being held) and ends with 1,
// writing nothing else; a start that keeps hearing from its display, or
// keeps working, goes on however long it takes, and one disarmed in time
// writes nothing. Each case runs in a child process of its own: the limit
// ends the process.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/StartTimeLimit.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWentOn = 7;
constexpr const char kSilenceLine[] = "display :5 does not answer\n";

struct ChildEnd {
    int status;
    std::string written;
};

// In a child: a limit of `limit` armed, `start` run (as a window system
// waiting on its display; it may note steps on the line it is given), then
// the limit disarmed.
ChildEnd RunStart(std::chrono::milliseconds limit, const std::function<void(int line)>& start)
{
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const int line = ends[1];
        plat::StartTimeLimit limited(limit, [line] {
            [[maybe_unused]] const ssize_t written = write(line, kSilenceLine, sizeof kSilenceLine - 1);
        });
        start(line);
        limited.Disarm();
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

void Note(int line, const char* step)
{
    [[maybe_unused]] const ssize_t written = write(line, step, std::char_traits<char>::length(step));
}

// A display `late` away: each answer the start waits for arrives `late`
// after it began waiting, `answers` times, on the thread that armed the limit.
void HearFromTheDisplay(std::chrono::milliseconds late, int answers)
{
    int display[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, display), 0);
    std::thread farEnd([&display, late, answers] {
        for (int i = 0; i < answers; ++i) {
            std::this_thread::sleep_for(late);
            [[maybe_unused]] const ssize_t sent = send(display[1], "a", 1, 0);
        }
    });
    for (int i = 0; i < answers; ++i) {
        char answer;
        [[maybe_unused]] const ssize_t got = recv(display[0], &answer, 1, 0);
    }
    farEnd.join();
    close(display[0]);
    close(display[1]);
}

// The start computing on its own for `lasting`, waiting on nothing.
void Work(std::chrono::milliseconds lasting)
{
    std::atomic<unsigned> sum = 0;
    for (const auto until = std::chrono::steady_clock::now() + lasting; std::chrono::steady_clock::now() < until;)
        sum.fetch_add(1, std::memory_order_relaxed);
}

// Answers a third of the limit apart: long silences, never a whole limit.
constexpr std::chrono::milliseconds kLimit = 600ms;
constexpr std::chrono::milliseconds kLate = kLimit / 3;
constexpr int kAnswersOverThreeLimits = 9;

TEST(StartTimeLimitTest, OnlyALimitsLengthOfSilenceEndsTheStartWithItsLine)
{
    // Each silence is far from its limit, so a loaded machine cannot turn a case.
    struct Case {
        const char* name;
        std::chrono::milliseconds limit;
        std::function<void(int line)> start;
        int exitCode;
        std::string written;
    };
    const Case cases[] = {
        {"held silent past the limit", 100ms, [](int) { std::this_thread::sleep_for(60s); }, 1, kSilenceLine},
        {"disarmed at once", 60s, [](int) {}, kWentOn, ""},
        {"hearing from its display for three limits", kLimit,
         [](int) { HearFromTheDisplay(kLate, kAnswersOverThreeLimits); }, kWentOn, ""},
        {"working for three limits", kLimit, [](int) { Work(3 * kLimit); }, kWentOn, ""},
        {"hearing from its display, then held silent", kLimit,
         [](int line) {
             HearFromTheDisplay(kLate, kAnswersOverThreeLimits);
             Note(line, "heard\n");
             std::this_thread::sleep_for(60s);
         },
         1, std::string("heard\n") + kSilenceLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildEnd end = RunStart(c.limit, c.start);
        EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == c.exitCode) << "wait status " << end.status;
        EXPECT_EQ(end.written, c.written);
    }
}

} // namespace
