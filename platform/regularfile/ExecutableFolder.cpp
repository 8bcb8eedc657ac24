/*
 * Finds the running program's file through the /proc/self/exe link, and its folder, falling back
 * to the working folder, then ".".
 */
#include "platform/ExecutableFolder.h"

namespace plat {

std::filesystem::path ExecutableFile()
{
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so no /proc gives an empty
    // path.
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path ExecutableFolder()
{
    const auto executable = ExecutableFile();
    if (!executable.empty())
        return executable.parent_path();
    std::error_code error;
    auto working = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : working;
}

} // namespace plat
