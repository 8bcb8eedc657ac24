// A time limit on the window system's own start. A display that takes the
// connection and never answers (a frozen X server, a forwarded display whose
// far end sleeps, a hung compositor) holds the window system's start for
// ever; only the window system knows which displays it asks, in which order
// and with which authorization, so the program asks none itself: it lets the
// window system start and gives up when the limit runs out, naming the
// display it was started with.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

// How long the window system has to start and show a first window.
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

// Armed while it exists. When `limit` runs out before Disarm, `onSilence`
// runs on the limit's own thread (the program's thread is held inside the
// window system) to write the program's line, and the process ends at once
// with status 1: nothing of the half-started window system is cleaned up.
// A Disarm that comes too late waits for that end.
class StartTimeLimit {
public:
    StartTimeLimit(std::chrono::milliseconds limit, std::function<void()> onSilence);
    ~StartTimeLimit();
    StartTimeLimit(const StartTimeLimit&) = delete;
    StartTimeLimit& operator=(const StartTimeLimit&) = delete;

    void Disarm();

private:
    void Watch(std::chrono::steady_clock::time_point until);

    enum class State { Armed, Disarmed, Ran };
    std::function<void()> onSilence_;
    std::mutex mutex_;
    std::condition_variable disarmed_;
    State state_ = State::Armed;
    std::thread watcher_;
};

} // namespace plat
