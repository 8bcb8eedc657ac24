// Writing a file so that a crash or a failed write never leaves it half
// written: the new content goes to a temporary file in the same folder, is
// flushed, synced and closed, and only then renamed over the old file. The
// game and the settings program both write so, and either one removes at its
// start what a write of the other cut short.
#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <system_error>

namespace plat::safewrite {

// The steps a write goes through; tests can make one of them fail.
enum class WriteStep { Open, Write, Sync, Close, Rename };
using FaultHook = bool (*)(WriteStep step);

// Installs a hook asked before each step; a true answer fails that step,
// with `error` (an errno value) as the system's reason. Null (the default)
// runs every step for real.
void SetFaultHook(FaultHook hook, int error = EIO);

// Writes `size` bytes into a new temporary file beside `target`, creating the
// target's folder (one level) when it is missing. Returns the temporary
// file's path, or an empty path when any step failed (then nothing is left
// and `failure`, when given, holds the system's reason).
std::filesystem::path WriteTemporaryFile(const std::filesystem::path& target, const void* data, std::size_t size,
                                         std::error_code* failure = nullptr);

// Removes the temporary files an interrupted write for `target` left beside
// it: the names WriteTemporaryFile makes for that target, and the fixed name
// "<target>.tmp" that settings programs of before wrote through; nothing
// else, and none that a write still holds. Returns how many were removed.
int RemoveLeftovers(const std::filesystem::path& target);

// Renames `from` to `to` (replacing it) and syncs the folder.
bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code* failure = nullptr);

// Whether a write waits for the disk: a file that must outlive a power cut
// (a save, the settings) is synced before and after its rename; one that
// must only never be seen cut (a frame dump a test reads) need not wait.
enum class Durability { Synced, Unsynced };

// WriteTemporaryFile then MoveIntoPlace; on failure the old `target` stays
// as it was and no temporary file is left. The temporary file is held from
// its making until it is in place, so that a clean-up by the other program
// passes over it.
bool ReplaceFile(const std::filesystem::path& target, const void* data, std::size_t size,
                 std::error_code* failure = nullptr, Durability durability = Durability::Synced);

} // namespace plat::safewrite
