// How many bytes this process has read through the system so far, as the
// kernel counts them: a test takes the difference around a call to show that
// the call read only part of a file, whatever buffers it used on the way.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

// The kernel's "rchar" of this process; 0 when the system does not count.
inline std::uint64_t BytesReadByThisProcess()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return 0;
}

} // namespace testsupport
