// The process's umask set for one scope and given back at its end, however
// the scope ends. A program the test starts inherits it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace testsupport {

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

} // namespace testsupport
