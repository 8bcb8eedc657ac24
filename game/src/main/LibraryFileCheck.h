// What the engine library's file must hold before the system's loader maps
// it: the loader maps each segment from the file as its headers place it, and
// a page past the end of a file cut short ends the process with SIGBUS the
// first time it is touched, before any word could be said.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// What is wrong with the library file open as `library` (the caller opened
// it as a regular file), in words, when its ELF headers place program or
// section contents past the file's end, a load segment cannot be mapped as
// described (more file bytes than memory bytes, or an address range that runs
// past the top of memory), or the dynamic segment places the dynamic section
// where no load segment puts memory, or where one puts file bytes other than
// the dynamic segment's own, or the range made read-only after relocation
// wraps past the top of memory or lies outside the library's memory.
// Nothing when the loader may have it:
// a whole library, or a file that is no 64-bit little-endian ELF file at all
// (empty, something else), which the loader refuses itself.
std::optional<std::string> LibraryFileFault(std::FILE* library);
