// A file the game reads or writes may be anything a player left in its
// place: opening a pipe waits for the other end for ever, and a folder or a
// device holds nothing a file would. Only regular files are opened, and the
// open itself never waits.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

enum class FileUse { Read, Append, Rewrite };

enum class FileOpenResult { Opened, Missing, NotRegular, Failed };

struct OpenedFile {
    std::FILE* file = nullptr; // set only when Opened; the caller closes it
    FileOpenResult result = FileOpenResult::Failed;
    std::string reason; // why it was not opened, in words ("is a pipe, not a regular file")
};

// Opens `path` for the use (Rewrite empties the file, Append and Rewrite
// create it when missing) as raw bytes.
OpenedFile OpenRegularFile(const std::filesystem::path& path, FileUse use);
