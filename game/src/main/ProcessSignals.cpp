#include "main/ProcessSignals.h"

#include <signal.h>

#include "platform/ProcessSignals.h"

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
    plat::IgnoreBrokenPipes();
    plat::RouteSignalUnlessIgnored(SIGHUP, EndAsTerminated);
}
