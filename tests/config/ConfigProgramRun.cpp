/*
 * Runs the built settings program as a child process and watches it from a test. ConfigFolder
 * copies the program into a test folder. ConfigRun forks and execs it with standard error sent to
 * a log file, an optional lower-privilege user, and an environment variable naming a marker file.
 * The Wait methods poll every 10 ms for a flock in /proc/locks, the marker file or the child's
 * end, and each uses Reap to notice an early exit. The destructor kills and reaps a child that is
 * still running.
 */
#include "ConfigProgramRun.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

namespace configrun {
namespace {

constexpr std::chrono::milliseconds kCheckEvery{10};

// Whether the system's lock table holds a lock of process `pid` on inode
// `inode`. Its lines read "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF".
bool LockTableHolds(pid_t pid, ino_t inode)
{
    // Only FLOCK entries count. Field 4 is the pid, and the inode is the text after the last colon
    // of field 5, so "08:01:5678" gives 5678.
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        std::vector<std::string> word{std::istream_iterator<std::string>(words), {}};
        if (word.size() < 6 || word[1] != "FLOCK")
            continue;
        const std::string& where = word[5];
        if (word[4] == std::to_string(pid) && where.substr(where.rfind(':') + 1) == std::to_string(inode))
            return true;
    }
    return false;
}

} // namespace

ConfigFolder::ConfigFolder()
{
    std::filesystem::copy_file(std::filesystem::path(VELMORA_RUN_DIR) / "VelmoraConfig", Program());
}

RunAs UserWhomPermissionsBind()
{
    // If the tests do not run as root, the default RunAs leaves the child's user unchanged.
    if (geteuid() != 0)
        return {};
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr)
        return {false, std::nullopt, 0};
    return {true, nobody->pw_uid, nobody->pw_gid};
}

ConfigRun::ConfigRun(const ConfigFolder& folder, const RunAs& user, const StartWith& start)
    : errorFile_(logs_ / "stderr.txt"), shownMark_(logs_ / "window-shown")
{
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a copy of a threaded process.
    std::string program = folder.Program().string();
    const std::string errors = errorFile_.string();
    // The program marks its first window shown where the run can see it.
    auto environment = start.environment;
    // try_emplace keeps a value the caller already set for the marker name.
    environment.try_emplace("VELMORA_WINDOW_SHOWN_MARK", shownMark_.string());
    std::vector<std::string> entries;
    // Parent variables are inherited unless the caller's map names them. A name mapped to an empty
    // value is therefore dropped rather than passed on.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (environment.count(text.substr(0, text.find('='))) == 0)
            entries.push_back(text);
    }
    for (const auto& [name, value] : environment)
        if (value)
            entries.push_back(name + "=" + *value);

    // The pointers refer to `entries`, `program` and `arguments`. These outlive the fork, so the
    // child's copies stay valid up to execve.
    std::vector<char*> envp;
    for (auto& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = start.arguments;
    std::vector<char*> argv{program.data()};
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_ = fork();
    // The parent returns here. A failed fork leaves -1, which the Wait methods and the destructor
    // treat as no child.
    if (pid_ != 0)
        return;
    // The signals as a program started from a desktop or a terminal meets them.
    for (int number : {SIGHUP, SIGINT, SIGTERM, SIGPIPE})
        signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    // The child inherits the parent's blocked signals across execve, so the mask is emptied.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // O_CLOEXEC closes the original descriptor at exec, but the copy that dup2 puts on descriptor
    // 2 lacks the flag, so standard error survives.
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (errorFile < 0 || dup2(errorFile, 2) < 0)
        _exit(126);
    // Groups and gid are changed while still root, because after setuid the process could no
    // longer change them.
    if (user.uid && (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(*user.uid) != 0))
        _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
}

ConfigRun::~ConfigRun()
{
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        // The blocking wait after SIGKILL collects the child so that no zombie is left.
        Reap(true);
    }
}

bool ConfigRun::Reap(bool block)
{
    if (ended_)
        return true;
    int status = 0;
    if (waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_)
        return false;
    ended_ = true;
    exited_ = WIFEXITED(status);
    // The byte is read as signed, so exit status 255 shows as -1.
    exitCode_ = exited_ ? static_cast<signed char>(WEXITSTATUS(status)) : 0;
    signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
}

bool ConfigRun::WaitForLockOn(const std::filesystem::path& object, std::chrono::seconds limit)
{
    if (pid_ <= 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // The object may be the lock file the program has yet to make.
        struct stat info {};
        // stat runs on every round because the object may be a lock file the child has not made
        // yet.
        if (stat(object.c_str(), &info) == 0 && LockTableHolds(pid_, info.st_ino))
            return true;
        // Once the child has ended, no lock can appear, so the wait gives up early.
        if (Reap(false))
            return false;
        std::this_thread::sleep_for(kCheckEvery);
    }
    return false;
}

bool ConfigRun::WaitForWindow(std::chrono::seconds limit)
{
    if (pid_ <= 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (std::filesystem::exists(shownMark_))
            return true;
        if (Reap(false))
            return false;
        std::this_thread::sleep_for(kCheckEvery);
    }
    return false;
}

bool ConfigRun::WaitForEnd(std::chrono::seconds limit)
{
    if (pid_ <= 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    // Reap runs before the time check, so a child that has already ended returns true even with a
    // zero limit.
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(kCheckEvery);
    }
    return true;
}

std::string ConfigRun::Errors() const
{
    return testsupport::ReadWholeFile(errorFile_);
}

std::string ConfigRun::Describe() const
{
    // Describe reports one of three states (still running, an exit code, or a signal), followed by
    // the captured standard error.
    std::string what = !ended_   ? "still running"
                       : exited_ ? "exited with " + std::to_string(exitCode_)
                                 : "killed by signal " + std::to_string(signal_);
    return what + "; standard error: \"" + Errors() + "\"";
}

} // namespace configrun
