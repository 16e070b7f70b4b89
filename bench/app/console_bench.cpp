// console_bench.cpp: the console's post queue against its peer, writing each line to a file with one
// write of its own: a million 40-byte lines from one and from eight threads into a queue that holds them
// all (none lost, each thread's order kept, every line in the log); the memory a kept row costs; and the
// drain of a full queue at its default capacity, one slice of 128 rows per run of its qelem.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/console/object_poststring.h"
#include "app/console/vorlwindow.h"
#include "app/core/install_interfaces.h"
#include "logging/vorllog.h"
#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "vorl/atomarray.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr int kLines = 1000000;
constexpr size_t kTextBytes = 40;
const char *const kNotice = "Too many lines (more than";

// The run's own folder for the log and the peer's file; a run empties it before each pass.
const std::filesystem::path &scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl-console-bench");
    return folder.path();
}

// Line i of thread t: its numbers, then padding to 40 bytes.
std::string line_text(int t, int i)
{
    char text[kTextBytes + 1];
    const int n = std::snprintf(text, sizeof text, "%d %d ", t, i);
    std::string line(text, static_cast<size_t>(n));
    line.resize(kTextBytes, 'x');
    return line;
}

t_vorlwindow *console_up(int capacity)
{
    vorl::bench::kernel_up();
    register_vorlcore_interface();
    t_vorlwindow *console = vorlwindow_global();
    vorlwindow_queue(console).set_capacity(capacity);
    object_method(console, gensym("clear"));
    return console;
}

// Takes every waiting row into the console, as the main thread's drain does.
void drain_all(t_vorlwindow *console)
{
    while (vorlwindow_queue(console).ready() > 0)
        vorlwindow_drain(console);
}

// Runs fn(t, i) for the lines each of count threads posts.
template <typename Fn>
void on_threads(int count, Fn fn)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back([t, count, &fn] {
            for (int i = 0; i < kLines / count; ++i)
                fn(t, i);
        });
    for (std::thread &thread : threads)
        thread.join();
}

// Every row in order per thread; the count of the rows that are.
long rows_in_order(t_vorlwindow *console, int threads)
{
    std::vector<int> next(static_cast<size_t>(threads), 0);
    long in_order = 0;
    for (const PostrowPtr &row : vorlwindow_rows(console)) {
        int t = 0, i = 0;
        if (std::sscanf(std::string(row->text()).c_str(), "%d %d", &t, &i) == 2 && t < threads &&
            i == next[static_cast<size_t>(t)]) {
            ++next[static_cast<size_t>(t)];
            ++in_order;
        }
    }
    return in_order;
}

long lines_in_log()
{
    long count = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(scratch()))
        if (entry.path().extension() == ".log") {
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);)
                count += line.find("xxxx") != std::string::npos;
        }
    return count;
}

// The second argument says whether the lines are also written to the log, as in the application; without,
// what the console's own side costs shows.
void BM_console_million(benchmark::State &state)
{
    const int threads = static_cast<int>(state.range(0));
    const bool logged = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(scratch());
        setenv("XDG_STATE_HOME", scratch().c_str(), 1);
        if (logged)
            vorl::logging_init(vorl::LogOptions{}, VORL_TARGET_EDITOR);
        t_vorlwindow *console = console_up(kLines + 1);
        const long dropped_before = vorlwindow_dropped(console);
        state.ResumeTiming();
        on_threads(threads, [](int t, int i) { object_poststring(nullptr, 0, 7, line_text(t, i).c_str()); });
        state.PauseTiming();
        logging_shutdown();  // the worker writes what is queued
        drain_all(console);
        state.counters["lost"] = static_cast<double>(vorlwindow_dropped(console) - dropped_before);
        state.counters["in_order"] = static_cast<double>(rows_in_order(console, threads));
        if (logged)
            state.counters["logged"] = static_cast<double>(lines_in_log());
        object_method(console, gensym("clear"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The peer: each line written to a file with a write call of its own.
void BM_file_million(benchmark::State &state)
{
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::create_directories(scratch());
        const std::string path = (scratch() / "peer.txt").string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
        state.ResumeTiming();
        on_threads(threads, [fd](int t, int i) {
            const std::string line = line_text(t, i) + "\n";
            benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
        });
        state.PauseTiming();
        ::close(fd);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bytes the heap holds for each kept row, against the line's bytes in the peer's file.
void BM_console_row_memory(benchmark::State &state)
{
    for (auto _ : state) {
        t_vorlwindow *console = console_up(kLines + 1);
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < kLines; ++i)
            object_poststring(nullptr, 0, 7, line_text(0, i).c_str());
        drain_all(console);
        const size_t after = mallinfo2().uordblks;
        const double per_row = static_cast<double>(after - before) / kLines;
        state.counters["bytes_per_row"] = per_row;
        state.counters["ratio_to_line"] = per_row / (kTextBytes + 1);
        object_method(console, gensym("clear"));
    }
}

// One slice of the drain at the default capacity, refilled by a worker's burst of twice as many posts
// from an object as fit; each burst counts its drops and shows one notice.
void BM_console_drain_slice(benchmark::State &state)
{
    t_vorlwindow *console = console_up(10000);
    object *speaker = reinterpret_cast<object *>(atomarray_new(0, nullptr));
    long bursts = 0;
    long dropped = 0;
    const long dropped_start = vorlwindow_dropped(console);
    auto notices = [console] {
        long count = 0;
        for (const PostrowPtr &row : vorlwindow_rows(console))
            count += row->text().starts_with(kNotice);
        return count;
    };
    for (auto _ : state) {
        if (vorlwindow_queue(console).ready() == 0) {
            state.PauseTiming();
            sched_dequeue();  // the notice of the burst before
            std::thread worker([speaker] {
                for (int i = 0; i < 20000; ++i)
                    object_poststring(speaker, 0, 7, line_text(0, i).c_str());
            });
            worker.join();
            ++bursts;
            state.ResumeTiming();
        }
        vorlwindow_drain(console);
    }
    drain_all(console);
    sched_dequeue();
    drain_all(console);
    dropped = vorlwindow_dropped(console) - dropped_start;
    state.counters["bursts"] = static_cast<double>(bursts);
    state.counters["dropped_per_burst"] = static_cast<double>(dropped) / static_cast<double>(bursts);
    state.counters["notices"] = static_cast<double>(notices());
    object_method(console, gensym("clear"));
    object_free(speaker);
}

BENCHMARK(BM_console_million)->Name("console/million_posts")->ArgNames({"threads", "log"})->Args({1, 1})->Args({8, 1})
    ->Args({1, 0})->Args({8, 0})->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_file_million)->Name("console/peer_file_writes")->ArgName("threads")->Arg(1)->Arg(8)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_console_row_memory)->Name("console/row_memory")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_console_drain_slice)->Name("console/drain_slice")->Unit(benchmark::kMicrosecond);

}  // namespace
