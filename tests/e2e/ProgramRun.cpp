#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "HangReport.h"

extern char** environ;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define E2E_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define E2E_UNDER_SANITIZER 1
#endif

namespace e2e {

namespace {

// The limit only ends a run that hangs. A sanitizer build plays the game
// several times slower, more so on a busy machine, so it gets a longer one,
// still well inside the test runner's own time-out.
std::chrono::seconds HangLimit(std::chrono::seconds limit)
{
#ifdef E2E_UNDER_SANITIZER
    return std::min(limit * 4, std::chrono::seconds(480));
#else
    return limit;
#endif
}

// A file size limit for the program about to be started: the limit and an
// ignored SIGXFSZ are inherited by it, and this process's own are put back
// once it has started.
class SpawnFileSizeLimit {
public:
    explicit SpawnFileSizeLimit(const std::optional<std::uint64_t>& limit) : active_(limit.has_value())
    {
        if (!active_)
            return;
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = static_cast<rlim_t>(*limit);
        setrlimit(RLIMIT_FSIZE, &lowered);
        signalBefore_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~SpawnFileSizeLimit()
    {
        if (!active_)
            return;
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, signalBefore_);
    }
    SpawnFileSizeLimit(const SpawnFileSizeLimit&) = delete;
    SpawnFileSizeLimit& operator=(const SpawnFileSizeLimit&) = delete;

private:
    bool active_;
    rlimit before_{};
    sighandler_t signalBefore_ = SIG_DFL;
};

} // namespace

Environment HeadlessEnvironment()
{
    return {{"VELMORA_HEADLESS", "1"}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
}

ProgramResult RunGameProgram(const GameFolder& folder, const Environment& extra, std::chrono::seconds limit)
{
    return RunGameProgram(folder, extra, limit, RunControl{});
}

ProgramResult RunGameProgram(const GameFolder& folder, const Environment& extra, std::chrono::seconds limit,
                             const RunControl& control)
{
    // The test's own environment, with the extra variables in place of any
    // of the same name, and without those the run goes without.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (extra.count(name) == 0 &&
            std::find(control.without.begin(), control.without.end(), name) == control.without.end())
            entries.push_back(text);
    }
    for (const auto& [name, value] : extra)
        entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string program = (folder / "Velmora").string();
    const std::string errorFile = (folder / "stderr.txt").string();
    const std::string outputFile = (folder / "stdout.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int errorPipe[2] = {-1, -1};
    if (control.errorsToClosedPipe && pipe2(errorPipe, O_CLOEXEC) == 0)
        posix_spawn_file_actions_adddup2(&actions, errorPipe[1], 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The signals as a program started from a desktop or a terminal meets
    // them, whatever the test runner ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int number : {SIGHUP, SIGINT, SIGTERM, SIGPIPE})
        sigaddset(&defaults, number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    ProgramResult result;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = 0;
    {
        const SpawnFileSizeLimit fileSizeLimit(control.fileSizeLimit);
        spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, envp.data());
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The reader goes at once: only the child held the writing end.
    for (int end : errorPipe)
        if (end >= 0)
            close(end);
    if (spawned != 0)
        return result;
    int status = 0;
    bool signalled = false;
    std::string hang;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            result.exited = true;
            break;
        }
        if (!signalled && control.signalWhen && control.signalWhen()) {
            kill(child, control.signal);
            signalled = true;
        }
        if (std::chrono::steady_clock::now() - start > HangLimit(limit)) {
            hang = HangReport(child);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.exited && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (result.exited && WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.errors = testsupport::ReadWholeFile(errorFile) + hang;
    result.output = testsupport::ReadWholeFile(outputFile);
    return result;
}

} // namespace e2e
