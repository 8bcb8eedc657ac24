/*
 * Opens a path as a stdio stream only when it is a regular file, for reading, appending or
 * rewriting. It opens a descriptor without blocking and checks that same descriptor with fstat
 * before adopting it with fdopen. Each refusal carries a result kind and a reason in words.
 */
#include "core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the middle of a refusal reason, such as "is a folder" in "is a folder, not a regular
// file".
std::string KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "is a pipe";
    if (S_ISDIR(mode))
        return "is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device";
    if (S_ISSOCK(mode))
        return "is a socket";
    return "is something else";
}

OpenedFile Refused(FileOpenResult result, std::string reason)
{
    OpenedFile refused;
    refused.result = result;
    refused.reason = std::move(reason);
    return refused;
}

} // namespace

OpenedFile OpenRegularFile(const std::filesystem::path& path, FileUse use)
{
    // Non-blocking, so a pipe answers at once instead of waiting for its other end.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // Append and Rewrite both create a missing file with mode 0644, as limited by the umask.
    flags |= use == FileUse::Read ? O_RDONLY : O_WRONLY | O_CREAT;
    if (use == FileUse::Append)
        flags |= O_APPEND;
    const int fd = ::open(path.c_str(), flags, 0644);
    struct stat info {};
    if (fd < 0) {
        const int error = errno;
        // A missing file gets its own result, apart from other failures.
        if (error == ENOENT)
            return Refused(FileOpenResult::Missing, std::strerror(error));
        // A pipe without a reader or a folder opened for writing fails; name what is there.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return Refused(FileOpenResult::NotRegular, KindOf(info.st_mode) + ", not a regular file");
        return Refused(FileOpenResult::Failed, std::strerror(error));
    }
    // Checks the opened descriptor itself, so the file tested is the file used.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(FileOpenResult::NotRegular, KindOf(info.st_mode) + ", not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Truncation waits until the file is known to be regular, so a pipe or device is never
    // truncated.
    if (use == FileUse::Rewrite && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return Refused(FileOpenResult::Failed, std::strerror(error));
    }
    OpenedFile opened;
    // The stream's mode matches the flags the descriptor was opened with.
    opened.file = ::fdopen(fd, use == FileUse::Read ? "rb" : use == FileUse::Append ? "ab" : "wb");
    if (opened.file == nullptr) {
        // On fdopen failure, only the reason is set and the result keeps its default.
        opened.reason = std::strerror(errno);
        ::close(fd);
        return opened;
    }
    opened.result = FileOpenResult::Opened;
    return opened;
}
