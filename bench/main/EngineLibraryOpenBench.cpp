// The engine library opened as start-up opens it (`ZephLibrary::Open`:
// its checks and the load), beside a bare `dlopen` of the same file. Each
// iteration runs in a fresh child process, as a start-up does: a library
// already mapped in the measuring process would load again for nothing.
// The difference between the two is what start-up adds to the load itself.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "ChildrenCpu.h"
#include "main/ZephLibrary.h"

namespace {

const std::string kLibrary = std::string(VELMORA_RUN_DIR) + "/Data/libZeph.so";

// Runs `step` in a child process and waits for it; the iteration fails
// unless the child reports success. Besides the wall time, the children's
// processor time per iteration (`child_cpu_ms`), which a loaded machine
// changes less.
template <typename Step> void InAFreshProcess(benchmark::State& state, Step step)
{
    const double cpuBefore = ChildrenCpuMs();
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0)
            _exit(step() ? 0 : 1);
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not load the library");
            return;
        }
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(ChildrenCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
}

void BM_BareLoad(benchmark::State& state)
{
    InAFreshProcess(state, [] { return dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr; });
}
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpOpen(benchmark::State& state)
{
    InAFreshProcess(state, [] {
        // Left open, as the bare load leaves its library: the child ends
        // without closing either.
        static ZephLibrary library;
        return library.Open(kLibrary);
    });
}
BENCHMARK(BM_StartUpOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// A child that only forks and ends: the floor under both figures.
void BM_ForkAlone(benchmark::State& state)
{
    InAFreshProcess(state, [] { return true; });
}
BENCHMARK(BM_ForkAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
