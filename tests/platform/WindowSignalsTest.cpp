// SIGINT and SIGTERM while the game starts: until its window exists they end
// the process (the start may be waiting on a display, and nothing has been
// written yet); once it exists the window system turns them into a quit that
// the game's loop reads and ends through its exit path. Each case runs in a
// child process of its own: signal routes and the window system are the
// process's.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/Window.h"
#include "platform/WindowEvent.h"

namespace {

constexpr int kQuitSeen = 3;
constexpr int kNoQuit = 4;
constexpr int kStartFailed = 5;

// In a child: the window system started headless, a window opened when
// `withWindow`, then `signal` sent to itself. Its wait status.
int StatusAfterSignal(int signal, bool withWindow)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("VELMORA_HEADLESS", "1", 1);
        if (!plat::StartWindowSystem())
            _exit(kStartFailed);
        if (withWindow && plat::OpenWindow("signals", 64, 48, {0, 0}) == nullptr)
            _exit(kStartFailed);
        raise(signal);
        plat::WindowEvent event;
        while (plat::PollWindowEvent(event))
            if (event.kind == plat::WindowEventKind::Quit)
                _exit(kQuitSeen);
        _exit(kNoQuit);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(WindowSignalsTest, AnEndingSignalEndsTheStartUntilAWindowExistsAndIsAQuitAfter)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const int beforeWindow = StatusAfterSignal(signal, false);
        EXPECT_TRUE(WIFSIGNALED(beforeWindow) && WTERMSIG(beforeWindow) == signal) << "wait status " << beforeWindow;
        const int withWindow = StatusAfterSignal(signal, true);
        EXPECT_TRUE(WIFEXITED(withWindow) && WEXITSTATUS(withWindow) == kQuitSeen) << "wait status " << withWindow;
    }
}

} // namespace
