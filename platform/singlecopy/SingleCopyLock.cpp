#include "platform/SingleCopyLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/NewFileMode.h"
#include "platform/OutsideText.h"

namespace plat {
namespace {

// Non-blocking, so a pipe left in the lock file's place does not hold the start.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// A second copy meets the same folder, so it opens the same thing and finds
// it locked: the lock file as it stands, else the fallback. flock needs no
// write access, so either may be opened for reading only, a folder too.
int OpenSomethingToLock(const LockPlaces& places)
{
    const char* lockFile = places.lockFile.c_str();
    int descriptor = open(lockFile, O_RDWR | O_CREAT | kOpenFlags, kNewFileMode);
    if (descriptor >= 0)
        return descriptor;
    const int error = errno;
    std::fprintf(stderr, "%s: warning: the lock file %s cannot be made: %s\n", places.program.c_str(),
                 OutsideText(places.lockFile).Shown().c_str(), std::strerror(error));
    descriptor = open(lockFile, O_RDONLY | kOpenFlags);
    if (descriptor >= 0)
        return descriptor;
    descriptor = open(places.fallback.c_str(), O_RDONLY | kOpenFlags);
    if (descriptor >= 0)
        return descriptor;
    std::fprintf(stderr,
                 "%s: warning: %s cannot be opened either (%s); the program runs on without the lock that keeps "
                 "a second copy out\n",
                 places.program.c_str(), OutsideText(places.fallback).Shown().c_str(), std::strerror(errno));
    return -1;
}

} // namespace

SingleCopyLock::~SingleCopyLock()
{
    Release();
}

bool SingleCopyLock::Acquire(const LockPlaces& places)
{
    if (descriptor_ >= 0)
        return true;
    heldElsewhere_ = false;
    const int descriptor = OpenSomethingToLock(places);
    if (descriptor < 0)
        return true;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        heldElsewhere_ = error == EWOULDBLOCK;
        if (heldElsewhere_)
            return false;
        std::fprintf(stderr, "%s: warning: the single-copy lock cannot be taken: %s; the program runs on\n",
                     places.program.c_str(), std::strerror(error));
        return true;
    }
    descriptor_ = descriptor;
    return true;
}

void SingleCopyLock::Release()
{
    if (descriptor_ < 0)
        return;
    flock(descriptor_, LOCK_UN);
    close(descriptor_);
    descriptor_ = -1;
}

} // namespace plat
