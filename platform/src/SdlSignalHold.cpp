/*
 * Holds back SDL's handlers for SIGINT and SIGTERM: the handlers from before its event start go
 * back at once, and GiveSdlItsSignals installs SDL's later, once.
 */
#include "SdlSignalHold.h"

#include <signal.h>

namespace plat {
namespace {

constexpr int kHeldSignals[] = {SIGINT, SIGTERM};

struct HeldRoutes {
    bool held = false;
    struct sigaction sdl[2];
};

HeldRoutes heldRoutes;

} // namespace

bool StartEventsKeepingSignals(const std::function<bool()>& startEvents)
{
    struct sigaction before[2];
    for (int i = 0; i < 2; ++i)
        sigaction(kHeldSignals[i], nullptr, &before[i]);
    const bool started = startEvents();
    for (int i = 0; i < 2; ++i)
        sigaction(kHeldSignals[i], &before[i], &heldRoutes.sdl[i]);
    // The routes count as held only when the start succeeded, so a failed start never hands them
    // over later.
    heldRoutes.held = started;
    return started;
}

void GiveSdlItsSignals()
{
    if (!heldRoutes.held)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(kHeldSignals[i], &heldRoutes.sdl[i], nullptr);
    heldRoutes.held = false;
}

} // namespace plat
