// One copy of the game at a time: a lock held on a file in the game's folder
// for as long as the game runs.
#pragma once

// False only when another copy holds the lock; a lock file that cannot be
// made is named on standard error, and the game plays on, locking its folder
// (plat::SingleCopyLock).
bool AcquireSingleInstanceLock();
void ReleaseSingleInstanceLock();
// True when the last attempt found the lock held by another copy.
bool AnotherCopyHoldsTheLock();
