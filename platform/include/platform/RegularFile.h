// Opening the files the game and the engine read and write without ever
// waiting on what stands in a file's place: a FIFO would block the opening
// thread until another process came along, a device may never answer, and a
// folder fails every read. Such a path is refused at once, with the reason.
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

// Opens `path` for binary reading when it is a regular file (a link to one
// counts). Null otherwise; `why`, when given, then says what stands there
// ("no such file", "a folder, not a file", ...).
UniqueFile OpenRegularFileForReading(const std::filesystem::path& path, std::string* why = nullptr);

enum class WriteMode { Truncate, Append };

// Opens `path` for binary writing, creating it when missing, when it is or
// becomes a regular file. Null for anything else, with the reason in `why`.
UniqueFile OpenRegularFileForWriting(const std::filesystem::path& path, WriteMode mode, std::string* why = nullptr);

// Reads the whole regular file at `path` into `contents`. False when it
// cannot be opened (the reason in `why`, as above) or read.
bool ReadWholeRegularFile(const std::filesystem::path& path, std::string& contents, std::string* why = nullptr);

// The size in bytes of an opened file.
std::uint64_t OpenedFileSize(std::FILE* file);

} // namespace plat
