/*
 * Helpers shared by the streaming sound's host thread and its workers, for setting quarter marks
 * and for ending workers. Each helper touches only the buffer, thread and event groups it is
 * passed.
 */
#include "StreamQuarters.h"

namespace engine {

int NextMark(int mark)
{
    return mark == kMarkAtZero ? kFirstMark : mark + 1;
}

bool SetQuarterMarks(plat::SoundBuffer& buffer, plat::EventGroup& wake, std::uint32_t quarterBytes)
{
    // With quarterBytes 65536, the marks fire at 65536, 131072 and 196608, plus at position 0 when
    // the loop wraps.
    return buffer.SetNotifications({{quarterBytes, &wake, kFirstMark},
                                    {quarterBytes * 2, &wake, kFirstMark + 1},
                                    {quarterBytes * 3, &wake, kFirstMark + 2},
                                    {0, &wake, kMarkAtZero}});
}

void ResetQuarterMarks(plat::EventGroup& wake)
{
    for (int mark = kFirstMark; mark <= kMarkAtZero; ++mark)
        wake.Reset(mark);
}

void WaitForStreamStart(plat::EventGroup& wake)
{
    for (;;) {
        const int taken = wake.WaitAny(kWakeAll, plat::EventGroup::kInfinite);
        // Quarter marks other than the one at zero are ignored; a negative result also ends the
        // wait.
        if (taken == kMarkAtZero || taken == kWakeQuit || taken == kWakeStop || taken < 0)
            return;
    }
}

void AskWorkerToQuit(const std::thread& worker, plat::EventGroup& wake, plat::EventGroup& commands)
{
    if (!worker.joinable())
        return;
    // Both groups are signalled because the worker may be waiting on either one.
    wake.Signal(kWakeQuit);
    commands.Signal(kCommandQuit);
}

void ReapEndedWorker(std::thread& worker, const std::atomic<bool>& ended, plat::SoundBuffer& buffer,
                     plat::EventGroup& wake, std::atomic<bool>& stopped)
{
    if (!ended.load() || !worker.joinable())
        return;
    buffer.Stop();
    worker.join();
    // Reset after the join so that a stop left signalled is not seen on a later wait.
    wake.Reset(kWakeStop);
    stopped.store(true);
}

bool IsWorkerIdle(const std::thread& worker, const std::atomic<bool>& ended, const plat::EventGroup& wake,
                  const plat::EventGroup& commands)
{
    // No thread, or a thread that has ended, counts as idle.
    if (!worker.joinable() || ended.load())
        return true;
    return wake.HasIdleWaiter() || commands.HasIdleWaiter();
}

} // namespace engine
