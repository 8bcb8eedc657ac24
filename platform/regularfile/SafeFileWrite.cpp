#include "platform/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/NewFileMode.h"

namespace plat::safewrite {
namespace {

FaultHook faultHook = nullptr;
int injectedError = EIO;

// True when the hook fails the step; errno then holds its reason as a real failure's would.
bool Fails(WriteStep step)
{
    if (faultHook == nullptr || !faultHook(step))
        return false;
    errno = injectedError;
    return true;
}

// Keeps errno, the reason of the step that just failed, for the caller.
void Note(std::error_code* failure)
{
    if (failure != nullptr)
        *failure = std::error_code(errno, std::generic_category());
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename is only durable once the folder that holds the name is synced.
void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file's name is the target's with ".tmp" and six letters and
// digits after it; the settings programs of before wrote through the bare
// ".tmp" name.
constexpr std::size_t kNameLetterCount = 6;
constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
bool IsLeftoverName(const std::string& name, const std::string& targetName)
{
    const std::string prefix = targetName + ".tmp";
    if (name == prefix)
        return true;
    if (name.size() != prefix.size() + kNameLetterCount || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A write holds its temporary file with an exclusive lock until the file is
// in place; the kernel lets go of it when the writer dies. Where the file
// system keeps no locks, a leftover is removed as if nobody held it.
bool HeldByAWrite(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return false;
    return errno == EWOULDBLOCK;
}

bool RemoveUnlessHeld(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool removed =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && !HeldByAWrite(fd) && ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}

// A temporary file being written, held against a clean-up while `hold` is open.
struct HeldTemporary {
    HeldTemporary() = default;
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;
    ~HeldTemporary() { Release(); }
    void Release()
    {
        if (hold >= 0)
            ::close(hold);
        hold = -1;
    }

    std::filesystem::path path;
    int hold = -1;
};

// Six letters and digits drawn from the system's random source.
std::string RandomNameLetters()
{
    std::uint8_t drawn[kNameLetterCount] = {};
    std::size_t got = 0;
    while (got < sizeof drawn) {
        const ssize_t n = ::getrandom(drawn + got, sizeof drawn - got, 0);
        if (n < 0 && errno != EINTR)
            break;
        got += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    std::string letters;
    for (std::uint8_t byte : drawn)
        letters += kNameLetters[byte % (sizeof kNameLetters - 1)];
    return letters;
}

// The mode the file written for `target` takes: the mode of the file it
// replaces, so a file the user shut to others stays shut; for a new file
// the ordinary one, which the creation already gave it through the umask.
void GiveTheModeOfTheReplacedFile(int fd, const std::filesystem::path& target)
{
    struct stat replaced {};
    if (::stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        ::fchmod(fd, replaced.st_mode & 0777);
}

// Makes a new temporary file for `target` and locks it; the descriptor to
// write through, or -1. Created as any new file is, with the ordinary mode
// less the umask. A clean-up that took the new file between its making and
// the lock has removed its name: then another one is made.
int MakeTemporary(const std::filesystem::path& target, std::filesystem::path& made)
{
    const std::string prefix = target.string() + ".tmp";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + RandomNameLetters();
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat info {};
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        if (!locked || (::fstat(fd, &info) == 0 && info.st_nlink > 0)) {
            made = name;
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// WriteTemporaryFile, keeping the new file held in `temporary`.
bool WriteHeldTemporary(const std::filesystem::path& target, const void* data, std::size_t size,
                        std::error_code* failure, HeldTemporary& temporary, Durability durability)
{
    const std::filesystem::path folder = target.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
        !std::filesystem::create_directory(folder, error) && error && error != std::errc::file_exists) {
        // The folder's own failure (a read-only or full disk) is the reason,
        // not the missing folder the file then meets.
        if (failure != nullptr)
            *failure = error;
        return false;
    }
    // A write killed half way leaves its temporary file; the next write clears it.
    RemoveLeftovers(target);

    const int fd = Fails(WriteStep::Open) ? -1 : MakeTemporary(target, temporary.path);
    if (fd < 0) {
        Note(failure);
        return false;
    }
    // The lock lives as long as one descriptor of the file stays open.
    temporary.hold = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    GiveTheModeOfTheReplacedFile(fd, target);

    bool ok = !Fails(WriteStep::Write) && WriteAll(fd, static_cast<const unsigned char*>(data), size);
    ok = ok && (durability == Durability::Unsynced || (!Fails(WriteStep::Sync) && ::fsync(fd) == 0));
    if (!ok)
        Note(failure);
    // Close always runs so the descriptor never leaks; its failure counts too.
    const bool closed = ::close(fd) == 0 && !Fails(WriteStep::Close);
    if (ok && !closed)
        Note(failure);
    if (!ok || !closed) {
        std::filesystem::remove(temporary.path, error);
        return false;
    }
    return true;
}

} // namespace

int RemoveLeftovers(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string targetName = target.filename().string();
    std::error_code error;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Only a regular file is opened: a device may act on being opened.
        std::error_code fileError;
        if (IsLeftoverName(it->path().filename().string(), targetName) && it->is_regular_file(fileError) &&
            RemoveUnlessHeld(it->path()))
            ++removed;
    }
    return removed;
}

void SetFaultHook(FaultHook hook, int error)
{
    faultHook = hook;
    injectedError = error;
}

std::filesystem::path WriteTemporaryFile(const std::filesystem::path& target, const void* data, std::size_t size,
                                         std::error_code* failure)
{
    HeldTemporary temporary;
    if (!WriteHeldTemporary(target, data, size, failure, temporary, Durability::Synced))
        return {};
    return temporary.path;
}

namespace {

bool RenameIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code* failure,
                     Durability durability)
{
    if (Fails(WriteStep::Rename) || ::rename(from.c_str(), to.c_str()) != 0) {
        Note(failure);
        return false;
    }
    if (durability == Durability::Synced)
        SyncFolder(to.parent_path());
    return true;
}

} // namespace

bool MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code* failure)
{
    return RenameIntoPlace(from, to, failure, Durability::Synced);
}

bool ReplaceFile(const std::filesystem::path& target, const void* data, std::size_t size, std::error_code* failure,
                 Durability durability)
{
    HeldTemporary temporary;
    if (!WriteHeldTemporary(target, data, size, failure, temporary, durability))
        return false;
    if (!RenameIntoPlace(temporary.path, target, failure, durability)) {
        std::error_code ignored;
        std::filesystem::remove(temporary.path, ignored);
        return false;
    }
    return true;
}

} // namespace plat::safewrite
