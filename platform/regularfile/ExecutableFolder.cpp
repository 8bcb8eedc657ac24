#include "platform/ExecutableFolder.h"

namespace plat {

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
    auto working = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : working;
}

} // namespace plat
