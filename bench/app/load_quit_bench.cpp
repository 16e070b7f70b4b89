// load_quit_bench.cpp: a large patcher opened and closed by quitting, as a user waits for both: a chain
// of N "+ 1" boxes (each outlet to the next box's left inlet) with a "loadbang" into a "print ready",
// opened by the application headless and then ended with SIGINT; beside it, in the same run, Pd 0.53
// opening the same chain (-nogui -nosound -nomidi) and ended the same way. Each iteration runs the two
// one after the other, each process pinned to the same core (VORL_BENCH_CPU, else the last core this
// benchmark may use). The time of an iteration is the application's whole run; the counters, per side
// (vorl_..., pd_...):
//   ready_ms    from the launch to the patcher's "ready: bang", its load bang at the end of the load;
//   running_ms  to the first turn of the main loop, the patcher shown (for Pd, its load bang);
//   quit_ms     from SIGINT, sent once running, to the end of the process;
//   peak_B, settled_B  the peak (VmHWM) and the resident size (VmRSS) once running, less those of the
//               chain of no boxes, per box; ready_peak_B the peak read at the ready line, which the
//               load reached before the patcher was shown.
// BM_QuitWhileStarting ends the chain of no boxes with SIGINT as soon as its ready line comes, while the
// application still starts: quit_ms is then the rest of the start-up and the quit; beside it, in turn,
// the same chain ended once running (running_quit_ms), the quit alone.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../support/quiet_program.h"
#include "../support/run_environment.h"
#include "../support/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The chain in the application's patcher format and in Pd's.
std::string vorl_chain(long n)
{
    std::string boxes = R"({"box": {"id": "obj-ready", "vorlclass": "newobj", "text": "loadbang", "numinlets": 1, )"
                        R"("numoutlets": 1, "patching_rect": [5.0, 5.0, 60.0, 22.0]}}, )"
                        R"({"box": {"id": "obj-print", "vorlclass": "newobj", "text": "print ready", "numinlets": 1, )"
                        R"("numoutlets": 0, "patching_rect": [5.0, 40.0, 80.0, 22.0]}})";
    std::string lines = R"({"patchline": {"source": ["obj-ready", 0], "destination": ["obj-print", 0]}})";
    for (long i = 1; i <= n; ++i) {
        boxes += R"(, {"box": {"id": "obj-)" + std::to_string(i) +
                 R"(", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1, "patching_rect": [)" +
                 std::to_string(100 + 60 * ((i - 1) % 100)) + ", " + std::to_string(10 + 25 * ((i - 1) / 100)) +
                 ", 40.0, 22.0]}}";
        if (i > 1)
            lines += R"(, {"patchline": {"source": ["obj-)" + std::to_string(i - 1) + R"(", 0], "destination": ["obj-)" +
                     std::to_string(i) + R"(", 0]}})";
    }
    return R"({"patcher": {"fileversion": 1, "rect": [100.0, 100.0, 640.0, 480.0], "boxes": [)" + boxes +
           "], \"lines\": [" + lines + "]}}\n";
}

std::string pd_chain(long n)
{
    std::string text = "#N canvas 0 0 900 700 12;\n#X obj 5 5 loadbang;\n#X obj 5 40 print ready;\n";
    for (long i = 0; i < n; ++i)
        text += "#X obj " + std::to_string(100 + 60 * (i % 100)) + " " + std::to_string(10 + 25 * (i / 100)) + " + 1;\n";
    text += "#X connect 0 0 1 0;\n";
    for (long i = 0; i + 1 < n; ++i)
        text += "#X connect " + std::to_string(2 + i) + " 0 " + std::to_string(3 + i) + " 0;\n";
    return text;
}

int pinned_cpu()
{
    if (const char *given = std::getenv("VORL_BENCH_CPU"))
        return std::atoi(given);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    int last = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            last = cpu;
    return last;
}

struct Status {
    long peak_kib = 0;
    long resident_kib = 0;
};

Status status_of(pid_t pid)
{
    Status s;
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            s.peak_kib = std::atol(line.c_str() + 6);
        else if (line.rfind("VmRSS:", 0) == 0)
            s.resident_kib = std::atol(line.c_str() + 6);
    }
    return s;
}

struct Run {
    double ready_ms = 0;
    double running_ms = 0;
    double quit_ms = 0;
    Status at_ready;
    Status running;
    std::string failure;
};

// What one side runs, and the lines that tell it is ready and running.
struct Side {
    std::vector<std::string> command;
    const char *ready;
    const char *running;
};

// A started program whose standard output and error come through one pipe, pinned to one core.
class Child {
public:
    Child(const std::vector<std::string> &command, int cpu, char **environment)
    {
        std::vector<char *> arguments;
        for (const std::string &word : command)
            arguments.push_back(const_cast<char *>(word.c_str()));
        arguments.push_back(nullptr);
        int output[2];
        if (pipe(output) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            dup2(output[1], 1);
            dup2(output[1], 2);
            close(output[0]);
            close(output[1]);
            execvpe(arguments[0], arguments.data(), environment);
            _exit(127);
        }
        close(output[1]);
        out_ = output[0];
    }
    ~Child()
    {
        if (pid_ > 0 && !reaped_)
            vorl::bench::end_quietly({pid_, out_}, SIGKILL);
        else if (out_ >= 0)
            close(out_);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    pid_t pid() const { return pid_; }

    // Reads until the output holds the text; false when the output ends or ten minutes pass first.
    bool wait_for(const char *text)
    {
        const auto deadline = Clock::now() + std::chrono::minutes(10);
        while (output_.find(text, searched_) == std::string::npos) {
            searched_ = output_.size() > 256 ? output_.size() - 256 : 0;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd ready{out_, POLLIN, 0};
            if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0)
                return false;
            char buffer[8192];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            output_.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    // Sends the signal and waits for the end, reading the output meanwhile so that the program is
    // never held up writing it; one that does not end within a peer's patience is killed. Whether it
    // ended by itself.
    bool end_with(int signal)
    {
        const bool ended = !vorl::bench::end_quietly({pid_, out_}, signal, vorl::bench::kPeerPatience).overstayed;
        out_ = -1;
        reaped_ = true;
        return ended;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string output_;
    size_t searched_ = 0;
};

// One run: launch, wait until ready and running (reading the process's memory at each), then SIGINT
// (at the ready line when interrupt_at_ready) and wait for the end.
Run run_once(const Side &side, int cpu, char **environment, bool interrupt_at_ready)
{
    Run run;
    const auto start = Clock::now();
    Child child(side.command, cpu, environment);
    if (child.pid() <= 0 || !child.wait_for(side.ready)) {
        run.failure = side.command[0] + " did not get ready";
        return run;
    }
    const auto ready = Clock::now();
    run.ready_ms = ms_between(start, ready);
    run.at_ready = status_of(child.pid());
    auto running = ready;
    if (!interrupt_at_ready) {
        if (!child.wait_for(side.running)) {
            run.failure = side.command[0] + " did not start running";
            return run;
        }
        running = Clock::now();
        run.running = status_of(child.pid());
    }
    run.running_ms = ms_between(start, running);
    if (!child.end_with(SIGINT))
        run.failure = side.command[0] + " did not quit";
    run.quit_ms = ms_between(running, Clock::now());
    return run;
}

// The two sides of the chain of n boxes, with their files written into the folder.
std::vector<Side> sides_for(long n, const vorl::bench::ScratchFolder &folder)
{
    const std::string vorl_file = (folder / ("chain-" + std::to_string(n) + ".vorlpat")).string();
    const std::string pd_file = (folder / ("chain-" + std::to_string(n) + ".pd")).string();
    std::ofstream(vorl_file) << vorl_chain(n);
    std::ofstream(pd_file) << pd_chain(n);
    return {
        {{VORL_EXECUTABLE, "--log", "trace", vorl_file}, "] ready: bang", "<- startup_load(vorl-startup)"},
        {{"pd", "-nrt", "-nogui", "-nosound", "-nomidi", "-noprefs", "-stderr", pd_file}, "ready: bang", "ready: bang"},
    };
}

constexpr const char *kSideNames[] = {"vorl", "pd"};

// Sums of the runs of each side, and the empty chain's memory to measure the boxes' from.
struct Totals {
    double ready = 0, running = 0, quit = 0, ready_peak = 0, peak = 0, settled = 0;
};

void BM_LoadAndQuitChain(benchmark::State &state)
{
    const long n = static_cast<long>(state.range(0));
    const vorl::bench::ScratchFolder folder("vorl-load-quit-bench");
    vorl::bench::RunEnvironment environment(folder.path().string(), true);
    const int cpu = pinned_cpu();
    const std::vector<Side> empty = sides_for(0, folder);
    const std::vector<Side> sides = sides_for(n, folder);
    Run base[2];
    for (int s = 0; s < 2; ++s)
        base[s] = run_once(empty[s], cpu, environment.get(), false);
    Totals totals[2];
    for (auto _ : state) {
        for (int s = 0; s < 2; ++s) {
            const Run run = run_once(sides[s], cpu, environment.get(), false);
            if (!run.failure.empty() || !base[s].failure.empty()) {
                state.SkipWithError((run.failure + base[s].failure).c_str());
                return;
            }
            if (s == 0)
                state.SetIterationTime((run.running_ms + run.quit_ms) / 1e3);
            Totals &t = totals[s];
            t.ready += run.ready_ms;
            t.running += run.running_ms;
            t.quit += run.quit_ms;
            t.ready_peak += static_cast<double>(run.at_ready.peak_kib - base[s].at_ready.peak_kib);
            t.peak += static_cast<double>(run.running.peak_kib - base[s].running.peak_kib);
            t.settled += static_cast<double>(run.running.resident_kib - base[s].running.resident_kib);
        }
    }
    const double runs = static_cast<double>(state.iterations());
    const double per_box = 1024.0 / static_cast<double>(n) / runs;
    for (int s = 0; s < 2; ++s) {
        const std::string side = kSideNames[s];
        state.counters[side + "_ready_ms"] = totals[s].ready / runs;
        state.counters[side + "_running_ms"] = totals[s].running / runs;
        state.counters[side + "_quit_ms"] = totals[s].quit / runs;
        state.counters[side + "_ready_peak_B"] = totals[s].ready_peak * per_box;
        state.counters[side + "_peak_B"] = totals[s].peak * per_box;
        state.counters[side + "_settled_B"] = totals[s].settled * per_box;
    }
    state.counters["quit_per_load"] = totals[0].quit / totals[0].running;
}
BENCHMARK(BM_LoadAndQuitChain)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndQuitChain)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndQuitChain)->Arg(50000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QuitWhileStarting(benchmark::State &state)
{
    const vorl::bench::ScratchFolder folder("vorl-quit-starting-bench");
    vorl::bench::RunEnvironment environment(folder.path().string(), true);
    const int cpu = pinned_cpu();
    const std::vector<Side> sides = sides_for(0, folder);
    double quit[2][2] = {};
    for (auto _ : state) {
        for (int s = 0; s < 2; ++s) {
            for (int at_ready = 1; at_ready >= 0; --at_ready) {
                const Run run = run_once(sides[s], cpu, environment.get(), at_ready != 0);
                if (!run.failure.empty()) {
                    state.SkipWithError(run.failure.c_str());
                    return;
                }
                if (s == 0 && at_ready)
                    state.SetIterationTime(run.quit_ms / 1e3);
                quit[s][at_ready] += run.quit_ms;
            }
        }
    }
    const double runs = static_cast<double>(state.iterations());
    for (int s = 0; s < 2; ++s) {
        state.counters[std::string(kSideNames[s]) + "_quit_ms"] = quit[s][1] / runs;
        state.counters[std::string(kSideNames[s]) + "_running_quit_ms"] = quit[s][0] / runs;
    }
}
BENCHMARK(BM_QuitWhileStarting)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
