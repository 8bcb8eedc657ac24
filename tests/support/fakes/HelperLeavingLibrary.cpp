// A library whose start code leaves a helper process behind, as one starting
// a daemon of its own does: the helper keeps the loader's descriptors
// (standard error among them), notes itself ("helper N") and lives two
// minutes unless a test ends it first. The loading process goes on at once.
#include <unistd.h>

#include <string>

#include "StartCodeNote.h"

namespace {

__attribute__((constructor)) void LeaveAHelper()
{
    if (fork() != 0)
        return;
    startcode::Note("helper " + std::to_string(getpid()));
    for (int second = 0; second < 120; ++second)
        sleep(1);
    _exit(0);
}

} // namespace
