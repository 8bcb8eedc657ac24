#include "platform/StartTimeLimit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/TestSwitchValue.h"

namespace plat {
namespace {

constexpr std::chrono::milliseconds kLongestLookInterval{250};

} // namespace

StartLimitReading ReadStartLimitSwitch()
{
    StartLimitReading reading;
    const std::string text = SwitchText(kStartLimitSwitch);
    if (text.empty())
        return reading;
    if (const auto ms = ReadWholeNumber(text, 1, 600000))
        reading.limit = std::chrono::milliseconds(*ms);
    else
        reading.refusal = SwitchRefusal(kStartLimitSwitch, text, "not a number of milliseconds from 1 to 600000");
    return reading;
}

StartTimeLimit::StartTimeLimit(std::chrono::milliseconds limit, std::function<void()> onSilence)
    : onSilence_(std::move(onSilence))
{
    if (pthread_getcpuclockid(pthread_self(), &waitingThreadClock_) != 0)
        waitingThreadClock_ = CLOCK_THREAD_CPUTIME_ID;
    WaitingThreadHasRun();
    // The ending signals keep going to the program's own thread: the
    // watcher is started with every signal blocked.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    watcher_ = std::thread([this, limit] { Watch(limit); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

StartTimeLimit::~StartTimeLimit()
{
    Disarm();
}

void StartTimeLimit::Disarm()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::Ran) {
        // The line is being written and the process ends with it.
        for (;;)
            pause();
    }
    state_ = State::Disarmed;
    lock.unlock();
    disarmed_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
}

// Whether the waiting thread has used the processor since the last look: a
// thread held waiting on a display that says nothing sleeps.
bool StartTimeLimit::WaitingThreadHasRun()
{
    timespec used{};
    if (clock_gettime(waitingThreadClock_, &used) != 0)
        return false;
    const auto ran = std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    const bool hasRun = ran != waitingThreadRan_;
    waitingThreadRan_ = ran;
    return hasRun;
}

void StartTimeLimit::Watch(std::chrono::milliseconds limit)
{
    pthread_setname_np(pthread_self(), "start-limit");
    // Looked at ten times a limit, so that a silence is seen to end soon
    // after it does.
    const auto lookEvery = std::clamp(limit / 10, std::chrono::milliseconds(1), kLongestLookInterval);
    auto silentSince = std::chrono::steady_clock::now();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            const auto look = std::min(silentSince + limit, std::chrono::steady_clock::now() + lookEvery);
            if (disarmed_.wait_until(lock, look, [this] { return state_ != State::Armed; }))
                return;
            const auto now = std::chrono::steady_clock::now();
            if (WaitingThreadHasRun())
                silentSince = now;
            else if (now >= silentSince + limit)
                break;
        }
        state_ = State::Ran;
    }
    onSilence_();
    std::fflush(stderr);
    _exit(1);
}

} // namespace plat
