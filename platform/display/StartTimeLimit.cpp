#include "platform/StartTimeLimit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "platform/TestSwitchValue.h"

namespace plat {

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
    const auto until = std::chrono::steady_clock::now() + limit;
    // The ending signals keep going to the program's own thread: the
    // watcher is started with every signal blocked.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    watcher_ = std::thread([this, until] { Watch(until); });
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

void StartTimeLimit::Watch(std::chrono::steady_clock::time_point until)
{
    pthread_setname_np(pthread_self(), "start-limit");
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (disarmed_.wait_until(lock, until, [this] { return state_ != State::Armed; }))
            return;
        state_ = State::Ran;
    }
    onSilence_();
    std::fflush(stderr);
    _exit(1);
}

} // namespace plat
