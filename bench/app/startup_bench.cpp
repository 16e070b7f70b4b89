// startup_bench.cpp: the whole application's start up to its main loop and its shut-down, as a person
// starting it pays for it: the vorl executable run as a new process, each iteration one run. Each run
// starts with SIGINT blocked and pending, so the application takes it as soon as it catches the quit
// signals, finishes starting, and leaves its main loop on arriving there. Reports the
// wall time of a run, and as counters the run's CPU time (user and system) in milliseconds and its
// peak resident memory in MiB (from one more run started by a small launcher). The runs keep their settings and logs in a temporary folder, so that the
// user's own logs are not rotated away. Its peers, in the same run: Pd started and quit at once (the
// peer without a display) and the least toolkit application that quits at once (the peer under a
// display, where the whole benchmark runs under Xvfb). Its floors, in the same run: a program that
// loads the application's shared libraries and returns at once, the application itself linked whole
// with a main that returns at once, and, under a display, the least toolkit application that opens
// the window system before it quits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "../support/quiet_program.h"
#include "../support/run_environment.h"
#include "../support/scratch_folder.h"

namespace {

double milliseconds(const timeval &t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// The program's peak resident memory in KiB, from one more run through the small launcher (a program
// this benchmark starts itself would read at least the benchmark's own size); 0 when it fails.
long peak_kib_of(const std::vector<std::string> &command, bool interrupt_at_loop, char **environment)
{
    std::vector<std::string> words{VORL_PEAK_LAUNCHER};
    if (interrupt_at_loop)
        words.emplace_back("-i");
    words.insert(words.end(), command.begin(), command.end());
    const vorl::bench::QuietRun run =
        vorl::bench::run_quietly(std::move(words), {.read_output = true, .environment = environment});
    return run.succeeded() ? std::strtol(run.output.c_str(), nullptr, 10) : 0;
}

// Runs the program (found on PATH when its name has no slash) with the arguments once per iteration
// and reports its wall time, CPU time and peak memory. With interrupt_at_loop, each run starts with
// SIGINT blocked and pending, which the application takes when it reaches its main loop.
void measure_runs(benchmark::State &state, std::vector<std::string> command, bool interrupt_at_loop)
{
    const vorl::bench::ScratchFolder folder("vorl-startup-bench");
    vorl::bench::RunEnvironment environment(folder.path().string());
    sigset_t interrupt;
    sigemptyset(&interrupt);
    if (interrupt_at_loop)
        sigaddset(&interrupt, SIGINT);
    const vorl::bench::QuietOptions options{.environment = environment.get(), .blocked = &interrupt};

    double cpu_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const vorl::bench::QuietStart child = vorl::bench::start_quietly_with(command, options);
        if (!child.pid) {
            state.SkipWithError((command[0] + " could not be started").c_str());
            break;
        }
        if (interrupt_at_loop)
            kill(child.pid, SIGINT);
        const vorl::bench::QuietRun run = vorl::bench::finish_quietly(child);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!run.succeeded()) {
            state.SkipWithError((command[0] + " did not end cleanly").c_str());
            break;
        }
        cpu_ms += milliseconds(run.usage.ru_utime) + milliseconds(run.usage.ru_stime);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = static_cast<double>(peak_kib_of(command, interrupt_at_loop, environment.get())) / 1024.0;
}

void BM_ApplicationStartAndQuit(benchmark::State &state) { measure_runs(state, {VORL_EXECUTABLE}, true); }

// The peer without a display: Pd started with no patch, no audio, no MIDI and no interface, quitting
// as soon as its scheduler runs (as the peer's own load workload does).
void BM_PdStartAndQuit(benchmark::State &state)
{
    measure_runs(state,
                 {"pd", "-nrt", "-nogui", "-nosound", "-nomidi", "-noprefs", "-stderr", "-batch", "-send", "pd quit"},
                 false);
}

// The peer under a display: the least toolkit application, which quits at once.
void BM_BareToolkitApplicationStartAndQuit(benchmark::State &state)
{
    measure_runs(state, {VORL_BARE_TOOLKIT_APP}, false);
}

// The floor the libraries set: they are loaded, relocated and initialised, and main returns at once.
void BM_LibrariesOnlyStartAndQuit(benchmark::State &state) { measure_runs(state, {VORL_LIBRARIES_ONLY}, false); }

// The floor the executable sets before its main runs: the libraries, its own relocations and static
// initialisers, and the end of a process of its size.
void BM_ImageOnlyStartAndQuit(benchmark::State &state) { measure_runs(state, {VORL_IMAGE_ONLY}, false); }

// The floor under a display: the least toolkit application that opens the window system (the toolkit's
// desktop and its displays) and quits.
void BM_BareToolkitApplicationWithDesktopStartAndQuit(benchmark::State &state)
{
    measure_runs(state, {VORL_BARE_TOOLKIT_APP, "--desktop"}, false);
}

BENCHMARK(BM_ApplicationStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PdStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareToolkitApplicationStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LibrariesOnlyStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImageOnlyStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareToolkitApplicationWithDesktopStartAndQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
