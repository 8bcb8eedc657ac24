/*
 * Keeps one base folder for relative paths, guarded by a mutex; it is set explicitly, or on first
 * use taken from the executable's folder and kept until SetBaseFolder replaces it, while absolute
 * paths pass through unchanged.
 */
#include "platform/Paths.h"

#include <mutex>
#include <optional>

#include "platform/ExecutableFolder.h"

namespace plat {
namespace {

std::mutex baseMutex;
std::optional<std::filesystem::path> chosenBase;

} // namespace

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
