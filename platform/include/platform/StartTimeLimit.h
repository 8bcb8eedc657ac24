// A time limit on the window system's own start. A display that takes the
// connection and never answers (a frozen X server, a forwarded display whose
// far end sleeps, a hung compositor) holds the window system's start for
// ever; only the window system knows which displays it asks, in which order
// and with which authorization, so the program asks none itself: it lets the
// window system start and gives up when its display has been silent for the
// whole limit, naming the display it was started with. A display far away
// answers each request late, and a start of many round trips then takes far
// longer than the limit: that is a working display, so the limit counts only
// silence.
#pragma once

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

// How long the window system may wait on its display with nothing arriving.
inline constexpr std::chrono::milliseconds kWindowSystemStartLimit{5000};

// The test switch that shortens (or lengthens) it, in milliseconds.
inline constexpr const char* kStartLimitSwitch = "VELMORA_DISPLAY_LIMIT_MS";

// The limit the program runs under: the switch's, else the default. A text
// the switch cannot read is refused with its line (the default stays).
struct StartLimitReading {
    std::chrono::milliseconds limit = kWindowSystemStartLimit;
    std::string refusal;
};
StartLimitReading ReadStartLimitSwitch();

// Armed while it exists, over the thread that made it (the one the window
// system starts on). Whenever that thread has run since the last look, it
// has heard from its display (an answer wakes it) or has work of its own to
// do, and the limit starts again. When it has stayed asleep for the whole
// `limit` before Disarm, `onSilence` runs on the limit's own thread to write
// the program's line, and the process ends at once with status 1: nothing of
// the half-started window system is cleaned up. A Disarm that comes too late
// waits for that end.
class StartTimeLimit {
public:
    StartTimeLimit(std::chrono::milliseconds limit, std::function<void()> onSilence);
    ~StartTimeLimit();
    StartTimeLimit(const StartTimeLimit&) = delete;
    StartTimeLimit& operator=(const StartTimeLimit&) = delete;

    void Disarm();

private:
    void Watch(std::chrono::milliseconds limit);
    bool WaitingThreadHasRun();

    enum class State { Armed, Disarmed, Ran };
    std::function<void()> onSilence_;
    // The waiting thread's processor time, and what it was at the last look.
    clockid_t waitingThreadClock_{};
    std::chrono::nanoseconds waitingThreadRan_{};
    std::mutex mutex_;
    std::condition_variable disarmed_;
    State state_ = State::Armed;
    std::thread watcher_;
};

} // namespace plat
