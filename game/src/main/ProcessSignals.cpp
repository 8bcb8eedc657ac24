#include "main/ProcessSignals.h"

#include <signal.h>

namespace {

// Whatever SIGTERM does at the moment (a quit once the window system is up,
// the default before), a hang-up does too.
void EndAsTerminated(int)
{
    raise(SIGTERM);
}

} // namespace

void PrepareProcessSignals()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);

    struct sigaction current {};
    sigaction(SIGHUP, nullptr, &current);
    if (current.sa_handler == SIG_IGN)
        return;
    struct sigaction forward {};
    forward.sa_handler = EndAsTerminated;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &forward, nullptr);
}
