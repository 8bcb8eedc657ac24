#include "main/SingleInstance.h"

#include "platform/Paths.h"
#include "platform/SingleCopyLock.h"

namespace {

plat::SingleCopyLock gameLock;

} // namespace

bool AcquireSingleInstanceLock()
{
    // When the lock file cannot be made, the game locks its folder: the
    // settings program locks its own program file then, so the two still run
    // side by side.
    return gameLock.Acquire({"Velmora", plat::ResolvePath("Velmora.lock"), plat::ResolvePath(".")});
}

void ReleaseSingleInstanceLock()
{
    gameLock.Release();
}

bool AnotherCopyHoldsTheLock()
{
    return gameLock.HeldElsewhere();
}
