#include "main/SingleInstance.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace {

int lockDescriptor = -1;
bool heldElsewhere = false;

// Non-blocking, so a pipe left in the lock file's place does not hold the start.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The game's rule when the lock file cannot be made (a read-only or full
// game folder, a folder or a file of another user in its place): that is no
// second copy, so the game plays on, saying why. A second copy still must
// not start, and it meets the same folder, so the lock is taken on whatever
// both copies can open: the lock file as it stands, else the game's folder
// itself. Only when neither opens does the game play on without a lock.
int OpenSomethingToLock(const std::string& lockPath)
{
    int descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (descriptor >= 0)
        return descriptor;
    std::fprintf(stderr, "Velmora: warning: the lock file %s cannot be made: %s\n", lockPath.c_str(),
                 std::strerror(errno));
    descriptor = open(lockPath.c_str(), O_RDONLY | kOpenFlags);
    if (descriptor >= 0)
        return descriptor;
    const std::string folder = plat::ResolvePath(".").string();
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags);
    if (descriptor >= 0)
        return descriptor;
    std::fprintf(stderr,
                 "Velmora: warning: the game's folder %s cannot be opened either (%s); the game plays on "
                 "without the lock that keeps a second copy out\n",
                 folder.c_str(), std::strerror(errno));
    return -1;
}

} // namespace

bool AcquireSingleInstanceLock()
{
    if (lockDescriptor >= 0)
        return true;
    heldElsewhere = false;
    const int descriptor = OpenSomethingToLock(plat::ResolvePath("Velmora.lock").string());
    if (descriptor < 0)
        return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        heldElsewhere = error == EWOULDBLOCK;
        if (heldElsewhere)
            return false;
        std::fprintf(stderr, "Velmora: warning: the single-copy lock cannot be taken: %s; the game plays on\n",
                     std::strerror(error));
        return true;
    }
    lockDescriptor = descriptor;
    return true;
}

void ReleaseSingleInstanceLock()
{
    if (lockDescriptor < 0)
        return;
    flock(lockDescriptor, LOCK_UN);
    close(lockDescriptor);
    lockDescriptor = -1;
}

bool AnotherCopyHoldsTheLock()
{
    return heldElsewhere;
}
