// What a program that hangs is doing when a run gives up on it: each of its
// threads as the kernel sees it, and their stacks where gdb can attach. A
// hang on a busy machine that never shows where one can look is a failure
// nobody can mend.
#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

// Lines naming each thread of `process` (its name, where it sleeps in the
// kernel, its system call), then the threads' stacks when gdb is there.
std::string HangReport(pid_t process);

} // namespace e2e
