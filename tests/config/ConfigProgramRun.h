// The settings program run as a child process from a folder of its own: it
// finds its files next to its own executable, so the program is copied in.
// It runs on Qt's offscreen platform unless told otherwise, its standard error kept in a file
// outside the folder (which a test may make read-only), optionally as another user (a test run by root, for whom no
// permission bites, runs it as "nobody").
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace configrun {

class ConfigFolder {
public:
    ConfigFolder();

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
    std::filesystem::path Program() const { return folder_ / "VelmoraConfig"; }
    std::filesystem::path LockFile() const { return folder_ / "VelmoraConfig.lock"; }

private:
    testsupport::TempFolder folder_;
};

// A user for whom file permissions hold: none when the test's own user is
// not root (it runs the program itself), "nobody" when it is, or nothing when
// root has no such user to run it as.
struct RunAs {
    bool available = true;
    std::optional<uid_t> uid;
    gid_t gid = 0;
};
RunAs UserWhomPermissionsBind();

// How a run is started: its changes to the test's own environment (a
// variable set, or gone when it holds no value) and its arguments. By
// default it runs on Qt's offscreen platform.
struct StartWith {
    std::map<std::string, std::optional<std::string>> environment{{"QT_QPA_PLATFORM", "offscreen"}};
    std::vector<std::string> arguments;
};

// One run of the program. A run still going when this goes is killed.
class ConfigRun {
public:
    explicit ConfigRun(const ConfigFolder& folder, const RunAs& user = {}, const StartWith& start = {});
    ~ConfigRun();
    ConfigRun(const ConfigRun&) = delete;
    ConfigRun& operator=(const ConfigRun&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits, up to `limit`, until the program holds a lock on `object`
    // (as the system's lock table shows it). False when it ended first or
    // the time ran out.
    bool WaitForLockOn(const std::filesystem::path& object, std::chrono::seconds limit);
    // Waits, up to `limit`, until the program's first window is shown on its
    // display (the program's own mark). False when it ended first or the
    // time ran out.
    bool WaitForWindow(std::chrono::seconds limit);
    // Waits, up to `limit`, for the program to end. False when it still runs.
    bool WaitForEnd(std::chrono::seconds limit);
    bool Exited() const { return exited_; }
    // Its exit code as the program returned it (-1 from 255).
    int ExitCode() const { return exitCode_; }
    std::string Errors() const;
    // What the run did, for failure messages.
    std::string Describe() const;

private:
    bool Reap(bool block);

    testsupport::TempFolder logs_;
    std::filesystem::path errorFile_;
    std::filesystem::path shownMark_;
    pid_t pid_ = -1;
    bool ended_ = false;
    bool exited_ = false;
    int exitCode_ = 0;
    int signal_ = 0;
};

} // namespace configrun
