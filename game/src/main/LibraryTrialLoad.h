// The engine library loaded once in a child process before the game loads
// it: whatever the system's loader meets in a library it cannot load (an
// impossible header no check lists, start code that dies or hangs), it meets
// there, and start-up ends with its reason instead of a crash inside the
// loader. Start-up has no threads yet, so the child may load as the game
// would.
//
// The child leaves nothing behind: it dies with the game however the game
// ends (a SIGTERM while its start code hangs included), holds none of the
// game's descriptors (the single-copy lock above all) but its two pipes, and
// the game waits for its end, not for the end of its
// pipes, which a helper process its start code leaves may hold on.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// Loads the library at `path` (the name of the game's open descriptor of it,
// so the child loads the bytes the caller checked) with the `dlopen` flags
// `flags` in a child process, and says what went wrong when the child died of
// a signal, ended (the loader's own error ends it with status 127) before the
// loader returned, or had not ended within `limit` (it is killed then).
// Nothing when the loader returned, with the library or without it: a
// library the loader refuses in words is refused again, in the same words, by
// the game's own `dlopen`.
std::optional<std::string> LibraryTrialLoadFault(const std::string& path, int flags, std::chrono::seconds limit);
