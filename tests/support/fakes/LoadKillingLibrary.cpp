// A library whose loading kills the process that loads it: its start code
// dies of a fault, as a library broken inside its own initialisation does.
#include <signal.h>

namespace {

__attribute__((constructor)) void DieWhileLoading()
{
    raise(SIGSEGV);
}

} // namespace
