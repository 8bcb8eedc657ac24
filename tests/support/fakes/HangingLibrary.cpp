// A library whose start code hangs, as one waiting on something that never
// comes does. It notes the process loading it and every descriptor that
// process holds ("pid N", then "fd N target" lines, then "hanging"), and
// ends on its own only after a minute, long after any test gave up on it.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "StartCodeNote.h"

namespace {

std::string HeldDescriptors()
{
    std::string lines;
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return lines;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || std::atoi(name.c_str()) == dirfd(folder))
            continue;
        char target[4096];
        const ssize_t length = readlink(("/proc/self/fd/" + name).c_str(), target, sizeof target - 1);
        lines += "fd " + name + " " + std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0) + "\n";
    }
    closedir(folder);
    return lines;
}

__attribute__((constructor)) void HangWhileLoading()
{
    startcode::Note("pid " + std::to_string(getpid()) + "\n" + HeldDescriptors() + "hanging");
    for (int second = 0; second < 60; ++second)
        sleep(1);
}

} // namespace
