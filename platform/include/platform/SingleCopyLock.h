// One copy of a program at a time: a lock held for as long as the program
// runs on a file of its own in its folder. The game and the settings program
// each hold their own, so either may run beside the other.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

// Where a program takes its lock: its lock file, and what it locks when that
// file cannot be made (see Acquire). `program` heads its warnings.
struct LockPlaces {
    std::string program;
    std::filesystem::path lockFile;
    std::filesystem::path fallback;
};

class SingleCopyLock {
public:
    SingleCopyLock() = default;
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    // False only when another copy holds the lock. A lock file that cannot be
    // made (a read-only folder, a folder or another user's file in its place)
    // is no second copy: it is named on standard error with the system's
    // reason, and the lock is taken on what both copies can still open, the
    // lock file as it stands, else the fallback. Only when neither opens does
    // the program run on unlocked, saying so.
    bool Acquire(const LockPlaces& places);
    void Release();
    // True when the last attempt found the lock held by another copy.
    bool HeldElsewhere() const { return heldElsewhere_; }

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

} // namespace plat
