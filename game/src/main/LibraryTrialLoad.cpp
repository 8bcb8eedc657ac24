#include "main/LibraryTrialLoad.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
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

// Both ends of a pipe, closed with it; neither end reaches a program the
// child might start.
class Pipe {
public:
    Pipe() { made_ = pipe2(ends_, O_CLOEXEC) == 0; }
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

[[noreturn]] void LoadInChild(const std::string& path, int flags, int errorEnd, int resultEnd)
{
    for (const int number : kFaultSignals)
        signal(number, SIG_DFL);
    dup2(errorEnd, STDERR_FILENO);
    dlopen(path.c_str(), flags);
    const ssize_t written = write(resultEnd, &kLoaderReturned, 1);
    // Nothing the library's code could flush or tear down runs here.
    _exit(written == 1 ? 0 : 1);
}

// Everything written to `end` until the writer closes it, keeping the last
// bytes that fit.
std::string ReadToTheEnd(int end)
{
    std::string kept;
    char chunk[1024];
    for (;;) {
        const ssize_t got = read(end, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return kept;
        kept.append(chunk, static_cast<std::size_t>(got));
        if (kept.size() > kKeptErrorBytes)
            kept.erase(0, kept.size() - kKeptErrorBytes);
    }
}

bool LoaderReturned(int end)
{
    char said = 0;
    ssize_t got = 0;
    do
        got = read(end, &said, 1);
    while (got < 0 && errno == EINTR);
    return got == 1 && said == kLoaderReturned;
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

} // namespace

std::optional<std::string> LibraryTrialLoadFault(const std::string& path, int flags)
{
    Pipe errors, result;
    if (!errors.Made() || !result.Made())
        return std::string("it cannot be tried in a child process: ") + std::strerror(errno);
    const ChildStatusKept keptStatus;
    const pid_t child = fork();
    if (child < 0)
        return std::string("it cannot be tried in a child process: ") + std::strerror(errno);
    if (child == 0)
        LoadInChild(path, flags, errors.Writing(), result.Writing());
    errors.CloseWriting();
    result.CloseWriting();
    const std::string written = ReadToTheEnd(errors.Reading());
    const bool returned = LoaderReturned(result.Reading());
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::string("its trial load in a child process cannot be waited for: ") + std::strerror(errno);
    return FaultOfStatus(status, returned, written);
}
