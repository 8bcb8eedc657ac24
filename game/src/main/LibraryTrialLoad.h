// The engine library loaded once in a child process before the game loads
// it: whatever the system's loader meets in a library it cannot load (an
// impossible header no check lists, start code that dies), it meets there,
// and start-up ends with its reason instead of a crash inside the loader.
// Start-up has no threads yet, so the child may load as the game would.
#pragma once

#include <optional>
#include <string>

// Loads the library at `path` with the `dlopen` flags `flags` in a child
// process and says what went wrong when the child died of a signal, or ended
// (the loader's own error ends it with status 127) before the loader
// returned. Nothing when the loader returned, with the library or without
// it: a library the loader refuses in words is refused again, in the same
// words, by the game's own `dlopen`.
std::optional<std::string> LibraryTrialLoadFault(const std::string& path, int flags);
