#include "HangReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

std::string FirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Each thread: its name, the kernel function it sleeps in, its system call.
std::string ThreadLines(pid_t process)
{
    std::ostringstream lines;
    std::error_code failed;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, failed))
        lines << "  thread " << task.path().filename().string() << " " << FirstLine(task.path() / "comm")
              << ": waits in " << FirstLine(task.path() / "wchan") << ", system call "
              << FirstLine(task.path() / "syscall") << "\n";
    return lines.str();
}

// The stacks as gdb reads them, bounded in time: a busy machine may take long.
std::string Stacks(pid_t process)
{
    const std::string command = "command -v gdb >/dev/null 2>&1 && timeout 120 gdb -nx -batch -p " +
                                std::to_string(process) + " -ex 'thread apply all bt 40' 2>&1";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            text.append(chunk, got);
        pclose(pipe);
    }
    return text;
}

} // namespace

std::string HangReport(pid_t process)
{
    return "--- the program hung; its threads when the run gave up on it:\n" + ThreadLines(process) + Stacks(process);
}

} // namespace e2e
