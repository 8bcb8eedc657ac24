// The game program from its launch to its first frame and out again, in a
// fresh copy of the run folder: headless, and in a window on a private X
// server. The children's processor time per start (`child_cpu_ms`) is the
// figure to watch: threads left spinning after the soundfont's load show
// there and hardly in the wall time.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChildrenCpu.h"
#include "XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;

// A copy of the run folder: the game finds its files next to its own
// executable, and its lock file and saves stay out of the build's folder.
class GameCopy {
public:
    GameCopy()
    {
        char pattern[] = "/tmp/velmora-start-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        folder_ = pattern;
        std::error_code failed;
        fs::copy(VELMORA_RUN_DIR, folder_, fs::copy_options::recursive, failed);
        fs::remove_all(folder_ / "SaveData", failed);
        fs::remove(folder_ / "Velmora.lock", failed);
    }
    ~GameCopy()
    {
        std::error_code ignored;
        if (!folder_.empty())
            fs::remove_all(folder_, ignored);
    }
    fs::path Program() const { return folder_ / "Velmora"; }

private:
    fs::path folder_;
};

// Starts the game until its first frame, headless or in a window on
// `display`; true when it ended well.
bool RunToTheFirstFrame(const fs::path& program, const std::string& display)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("VELMORA_FRAME_LIMIT", "1", 1);
        if (display.empty()) {
            setenv("VELMORA_HEADLESS", "1", 1);
        } else {
            unsetenv("VELMORA_HEADLESS");
            setenv("DISPLAY", display.c_str(), 1);
        }
        // The game's lines about a missing audio device are not the figure.
        if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout))
            _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartsToTheFirstFrame(benchmark::State& state, const std::string& display)
{
    const GameCopy copy;
    const double cpuBefore = ChildrenCpuMs();
    for (auto _ : state) {
        if (!RunToTheFirstFrame(copy.Program(), display)) {
            state.SkipWithError("the game did not run to its first frame");
            return;
        }
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(ChildrenCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
}

void BM_StartHeadless(benchmark::State& state)
{
    StartsToTheFirstFrame(state, "");
}
BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_StartInAWindow(benchmark::State& state)
{
    const xvfbtest::XvfbDisplay display("1280x720x24");
    if (!display.Ready()) {
        state.SkipWithError("no Xvfb to show the window on");
        return;
    }
    StartsToTheFirstFrame(state, display.Name());
}
BENCHMARK(BM_StartInAWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
