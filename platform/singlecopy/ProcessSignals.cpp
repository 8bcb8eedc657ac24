/*
 * Sets signal handling for the process: SIGPIPE is ignored, so a write to a closed pipe fails with
 * an error instead of ending the process, and handlers are installed only for signals not already
 * ignored.
 */
#include "platform/ProcessSignals.h"

#include <signal.h>

namespace plat {

void IgnoreBrokenPipes()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool RouteSignalUnlessIgnored(int number, void (*handler)(int))
{
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    if (current.sa_handler == SIG_IGN)
        return false;
    struct sigaction route {};
    route.sa_handler = handler;
    sigemptyset(&route.sa_mask);
    route.sa_flags = SA_RESTART;
    return sigaction(number, &route, nullptr) == 0;
}

} // namespace plat
