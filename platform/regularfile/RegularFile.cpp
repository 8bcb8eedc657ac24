#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/NewFileMode.h"

namespace plat {
namespace {

const char* WhatStandsThere(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder, not a file";
    if (S_ISFIFO(mode))
        return "a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    if (S_ISSOCK(mode))
        return "a socket, not a file";
    return "not a regular file";
}

void Explain(WhyNotOpened* why, NotOpened cause, const std::string& reason)
{
    if (why != nullptr)
        *why = {cause, reason};
}

// Why `path` could not be opened: nothing there, what stands there when that
// is not a regular file (a FIFO opened for writing without a reader, or a
// folder opened for writing, fails the open itself), else the system's reason.
void ExplainOpenFailure(const std::filesystem::path& path, int error, WhyNotOpened* why)
{
    struct stat info {};
    if (error == ENOENT)
        Explain(why, NotOpened::Missing, std::strerror(error));
    else if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        Explain(why, NotOpened::NotRegular, WhatStandsThere(info.st_mode));
    else
        Explain(why, NotOpened::Failed, std::strerror(error));
}

// Takes an open descriptor: keeps it as a stream when it is a regular file,
// else closes it. Opening was non-blocking so that nothing waited on a FIFO;
// a regular file then reads and writes as any other stream does.
UniqueFile KeepRegularFile(const std::filesystem::path& path, int fd, const char* streamMode, WhyNotOpened* why)
{
    if (fd < 0) {
        ExplainOpenFailure(path, errno, why);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        Explain(why, NotOpened::Failed, std::strerror(errno));
        close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        Explain(why, NotOpened::NotRegular, WhatStandsThere(info.st_mode));
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, streamMode);
    if (file == nullptr) {
        Explain(why, NotOpened::Failed, std::strerror(errno));
        close(fd);
    }
    return UniqueFile(file);
}

// Never waits, never makes a terminal the program's own.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

UniqueFile OpenRegularFileForReading(const std::filesystem::path& path, WhyNotOpened* why)
{
    return KeepRegularFile(path, open(path.c_str(), O_RDONLY | kOpenFlags), "rb", why);
}

UniqueFile OpenRegularFileForWriting(const std::filesystem::path& path, WriteMode mode, WhyNotOpened* why)
{
    // A FIFO without a reader is refused by the non-blocking open itself; a
    // regular file is truncated only once it is known to be one.
    const int append = mode == WriteMode::Append ? O_APPEND : 0;
    UniqueFile file =
        KeepRegularFile(path, open(path.c_str(), O_WRONLY | O_CREAT | kOpenFlags | append, kNewFileMode), "wb", why);
    if (file && mode == WriteMode::Truncate && ftruncate(fileno(file.get()), 0) != 0) {
        Explain(why, NotOpened::Failed, std::strerror(errno));
        return nullptr;
    }
    return file;
}

bool ReadWholeRegularFile(const std::filesystem::path& path, std::string& contents, WhyNotOpened* why)
{
    UniqueFile file = OpenRegularFileForReading(path, why);
    if (!file)
        return false;
    contents.clear();
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file.get())) > 0;)
        contents.append(block, got);
    if (std::ferror(file.get()) != 0) {
        Explain(why, NotOpened::Failed, "a read failed");
        return false;
    }
    return true;
}

std::uint64_t OpenedFileSize(std::FILE* file)
{
    struct stat info {};
    if (file == nullptr || fstat(fileno(file), &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

} // namespace plat
