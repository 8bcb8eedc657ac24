#include "platform/Paths.h"

#include <mutex>
#include <optional>

namespace plat {
namespace {

std::mutex baseMutex;
std::optional<std::filesystem::path> chosenBase;

} // namespace

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
    // Without /proc, the working folder; without that either, "." rather than a throw.
    auto working = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : working;
}

std::filesystem::path BaseFolder()
{
    std::lock_guard lock(baseMutex);
    if (!chosenBase)
        chosenBase = ExecutableFolder();
    return *chosenBase;
}

void SetBaseFolder(const std::filesystem::path& folder)
{
    std::lock_guard lock(baseMutex);
    chosenBase = folder;
}

std::filesystem::path ResolvePath(const std::filesystem::path& path)
{
    if (path.is_absolute())
        return path;
    return BaseFolder() / path;
}

} // namespace plat
