#include "main/LibraryTrialLoad.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstring>

namespace {

// What the child writes to its parent once the loader has returned.
constexpr char kLoaderReturned = 'R';
// The loader's status when it gives up inside itself (an assertion, an
// error it cannot return).
constexpr int kLoaderGaveUp = 127;
// How much of what the child writes to standard error is kept: the loader's
// last line is what names its trouble.
constexpr std::size_t kKeptErrorBytes = 4096;
// Faults that handlers of the game's (or of a sanitizer's) would meet in the
// child: there they end it plainly, as they would end the game.
constexpr std::array kFaultSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
// Where the system cannot tell the game of the child's end by a descriptor,
// the game looks this often.
constexpr int kLookForTheEndMs = 10;
// The lowest descriptor that is none of the three standard ones.
constexpr int kFirstOwnDescriptor = 3;

// Both ends of a pipe, closed with it; neither end reaches a program the
// child might start. The reading end never blocks: the game reads what is
// there while it waits for the child, not until the writers are gone.
class Pipe {
public:
    Pipe() { made_ = pipe2(ends_, O_CLOEXEC) == 0 && fcntl(ends_[0], F_SETFL, O_NONBLOCK) == 0; }
    ~Pipe()
    {
        CloseReading();
        CloseWriting();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool Made() const { return made_; }
    int Reading() const { return ends_[0]; }
    int Writing() const { return ends_[1]; }
    void CloseReading() { Close(ends_[0]); }
    void CloseWriting() { Close(ends_[1]); }

private:
    static void Close(int& end)
    {
        if (end >= 0)
            close(end);
        end = -1;
    }
    int ends_[2] = {-1, -1};
    bool made_ = false;
};

// SIGCHLD at its default while the child is waited for: a game started with
// it ignored would have the child's status thrown away.
class ChildStatusKept {
public:
    ChildStatusKept()
    {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(SIGCHLD, &byDefault, &before_);
    }
    ~ChildStatusKept() { sigaction(SIGCHLD, &before_, nullptr); }
    ChildStatusKept(const ChildStatusKept&) = delete;
    ChildStatusKept& operator=(const ChildStatusKept&) = delete;

private:
    struct sigaction before_ {};
};

// The ends of the pipes the child writes to, as the game holds them.
struct ChildEnds {
    int errors;
    int result;
};

// `descriptor` moved above the standard three when it is one of them (a game
// started with one of them closed), so standard error can be put in place
// without losing it.
int AboveTheStandardThree(int descriptor)
{
    return descriptor >= kFirstOwnDescriptor ? descriptor : fcntl(descriptor, F_DUPFD, kFirstOwnDescriptor);
}

void CloseFromTo(unsigned first, unsigned last)
{
    if (first > last)
        return;
    if (close_range(first, last, 0) == 0)
        return;
    // A system without close_range: one by one, up to the highest a
    // descriptor can be.
    rlimit open{};
    const unsigned highest =
        getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur < INT_MAX ? static_cast<unsigned>(open.rlim_cur) : 65536u;
    for (unsigned descriptor = first; descriptor <= std::min(last, highest); ++descriptor)
        close(static_cast<int>(descriptor));
}

// Every descriptor past the standard three closed but `kept`: after a fork
// without an exec, close-on-exec closes nothing, and a descriptor the child
// held would outlive the game in the child, or in a helper its start code
// leaves (the single-copy lock would keep the next start out). The library
// itself the child reads through the game's descriptor.
void CloseAllBut(int kept)
{
    CloseFromTo(kFirstOwnDescriptor, static_cast<unsigned>(kept) - 1);
    CloseFromTo(static_cast<unsigned>(kept) + 1, UINT_MAX);
}

// Standard input and output lead nowhere: a helper the start code leaves must
// not hold the game's output, which a script may read to its end.
void StandardStreamsToNowhere()
{
    const int nowhere = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nowhere < 0)
        return;
    dup2(nowhere, STDIN_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    if (nowhere > STDERR_FILENO)
        close(nowhere);
}

[[noreturn]] void LoadInChild(pid_t game, const char* path, ChildEnds ends, int flags)
{
    // The child dies with the game, whatever ends the game; a game gone
    // before this was asked for is noticed as a new parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != game)
        _exit(1);
    for (const int number : kFaultSignals)
        signal(number, SIG_DFL);
    ends.result = AboveTheStandardThree(ends.result);
    ends.errors = AboveTheStandardThree(ends.errors);
    if (ends.result < kFirstOwnDescriptor || ends.errors < kFirstOwnDescriptor)
        _exit(1);
    StandardStreamsToNowhere();
    dup2(ends.errors, STDERR_FILENO);
    CloseAllBut(ends.result);
    dlopen(path, flags);
    const ssize_t written = write(ends.result, &kLoaderReturned, 1);
    // Nothing the library's code could flush or tear down runs here.
    _exit(written == 1 ? 0 : 1);
}

// Appends what can be read from `end` now to `kept`, keeping the last bytes
// that fit. False once every writer has closed it.
bool ReadWhatIsThere(int end, std::string& kept)
{
    char chunk[1024];
    for (;;) {
        const ssize_t got = read(end, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            return false;
        if (got < 0)
            return errno == EAGAIN;
        kept.append(chunk, static_cast<std::size_t>(got));
        if (kept.size() > kKeptErrorBytes)
            kept.erase(0, kept.size() - kKeptErrorBytes);
    }
}

bool LoaderReturned(int end)
{
    std::string said;
    ReadWhatIsThere(end, said);
    return said.size() == 1 && said[0] == kLoaderReturned;
}

// The last line holding something, or nothing.
std::string LastLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    const std::size_t end = text.find_last_of('\n');
    return end == std::string::npos ? text : text.substr(end + 1);
}

std::string WithLoaderWords(std::string reason, const std::string& written)
{
    const std::string line = LastLine(written);
    return line.empty() ? reason : reason + ": " + line;
}

std::optional<std::string> FaultOfStatus(int status, bool returned, const std::string& written)
{
    if (WIFSIGNALED(status)) {
        const int number = WTERMSIG(status);
        return WithLoaderWords("loading it in a child process died of signal " + std::to_string(number) + " (" +
                                   strsignal(number) + ")",
                               written);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0 && returned)
        return std::nullopt;
    if (code == kLoaderGaveUp)
        return WithLoaderWords("the system's loader gave up loading it in a child process, with status 127", written);
    return WithLoaderWords("loading it in a child process ended that process with status " + std::to_string(code),
                           written);
}

// A descriptor that becomes readable when the child ends; -1 where the system
// offers none (the game then looks every few milliseconds).
class ChildEndWatch {
public:
    // Through the system call: the C library's own declaration is not
    // reachable from C++ everywhere.
    explicit ChildEndWatch(pid_t child) : descriptor_(static_cast<int>(syscall(SYS_pidfd_open, child, 0))) {}
    ~ChildEndWatch()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    ChildEndWatch(const ChildEndWatch&) = delete;
    ChildEndWatch& operator=(const ChildEndWatch&) = delete;

    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// How the wait for the child ended: its status when it ended; not ended when
// the limit ran out first (the child is killed and reaped then).
struct ChildEnd {
    bool ended = false;
    int waitError = 0; // the system's reason when the child could not be waited for
    int status = 0;
};

// Waits for the child's end until `limit`, reading what it writes to
// standard error meanwhile, so a child that writes much is never held on a
// full pipe. A helper the child leaves holding the pipe holds nothing here.
ChildEnd WaitForTheChild(pid_t child, int errors, std::string& written, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const ChildEndWatch watch(child);
    bool errorsOpen = true;
    ChildEnd end;
    for (;;) {
        const pid_t done = waitpid(child, &end.status, WNOHANG);
        if (done == child) {
            end.ended = true;
            ReadWhatIsThere(errors, written);
            return end;
        }
        if (done < 0 && errno != EINTR) {
            end.waitError = errno;
            return end;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            while (waitpid(child, &end.status, 0) < 0 && errno == EINTR) {
            }
            return end;
        }
        std::array<pollfd, 2> watched{};
        nfds_t count = 0;
        if (errorsOpen)
            watched[count++] = {errors, POLLIN, 0};
        if (watch.Descriptor() >= 0)
            watched[count++] = {watch.Descriptor(), POLLIN, 0};
        const std::chrono::milliseconds longest =
            watch.Descriptor() >= 0 ? left : std::min(left, std::chrono::milliseconds(kLookForTheEndMs));
        const int timeout = static_cast<int>(std::min<std::int64_t>(longest.count(), INT_MAX));
        if (poll(watched.data(), count, timeout) > 0 && errorsOpen && watched[0].revents != 0)
            errorsOpen = ReadWhatIsThere(errors, written);
    }
}

} // namespace

std::optional<std::string> LibraryTrialLoadFault(const std::string& path, int flags, std::chrono::seconds limit)
{
    Pipe errors, result;
    if (!errors.Made() || !result.Made())
        return std::string("it cannot be tried in a child process: ") + std::strerror(errno);
    const ChildStatusKept keptStatus;
    const pid_t game = getpid();
    const pid_t child = fork();
    if (child < 0)
        return std::string("it cannot be tried in a child process: ") + std::strerror(errno);
    if (child == 0)
        LoadInChild(game, path.c_str(), {errors.Writing(), result.Writing()}, flags);
    errors.CloseWriting();
    result.CloseWriting();
    std::string written;
    const ChildEnd end = WaitForTheChild(child, errors.Reading(), written, limit);
    if (end.waitError != 0)
        return std::string("its trial load in a child process cannot be waited for: ") + std::strerror(end.waitError);
    if (!end.ended)
        return WithLoaderWords("loading it in a child process did not end within " + std::to_string(limit.count()) +
                                   " s (its start code may hang); the child was ended",
                               written);
    return FaultOfStatus(end.status, LoaderReturned(result.Reading()), written);
}
