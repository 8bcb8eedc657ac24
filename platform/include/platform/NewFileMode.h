// The mode every file the programs create is opened with: readable and
// writable by all, less what the user's umask takes away, as any ordinary
// program creates its files. A file that is rewritten keeps its own mode.
#pragma once

#include <sys/types.h>

namespace plat {

inline constexpr mode_t kNewFileMode = 0666;

} // namespace plat
