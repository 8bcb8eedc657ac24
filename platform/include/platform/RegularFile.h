// Opening the files the game, the engine and the settings program read and
// write without ever waiting on what stands in a file's place: a FIFO would
// block the opening thread until another process came along, a device may
// never answer, and a folder fails every read. Such a path is refused at
// once, with the reason.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace plat {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Why a path was not opened. A caller may treat a missing file (nothing
// there yet) apart from something other than a file standing there.
enum class NotOpened { Missing, NotRegular, Failed };

struct WhyNotOpened {
    NotOpened cause = NotOpened::Failed;
    std::string reason; // in words: "a FIFO, not a file", or the system's reason
};

// Opens `path` for binary reading when it is a regular file (a link to one
// counts). Null otherwise, with the reason in `why` when given.
UniqueFile OpenRegularFileForReading(const std::filesystem::path& path, WhyNotOpened* why = nullptr);

enum class WriteMode { Truncate, Append };

// Opens `path` for binary writing, creating it when missing, when it is or
// becomes a regular file; Truncate empties it once it is known to be one.
// Null for anything else, with the reason in `why`.
UniqueFile OpenRegularFileForWriting(const std::filesystem::path& path, WriteMode mode, WhyNotOpened* why = nullptr);

// Reads the whole regular file at `path` into `contents`. False when it
// cannot be opened (the reason in `why`, as above) or read.
bool ReadWholeRegularFile(const std::filesystem::path& path, std::string& contents, WhyNotOpened* why = nullptr);

// The size in bytes of an opened file.
std::uint64_t OpenedFileSize(std::FILE* file);

} // namespace plat
