// post_bench.cpp: console posts per second through the application's real receiving side: the row
// made and queued, and the log copy (none, or written to a log file by the logging worker).
#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/console/object_poststring.h"
#include "app/console/vorlwindow.h"
#include "app/core/install_interfaces.h"
#include "logging/vorllog.h"
#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "vorl/core.h"
#include "vorl/post.h"

namespace {

// Plays the main thread: drains the queue while the benchmark posts.
class Drainer {
public:
    void start()
    {
        running_.store(true, std::memory_order_relaxed);
        thread_ = std::thread([this] {
            while (running_.load(std::memory_order_relaxed))
                if (vorlwindow_queue(vorlwindow_global()).dequeue(kSlice).empty())
                    std::this_thread::yield();
        });
    }

    void stop()
    {
        running_.store(false, std::memory_order_relaxed);
        thread_.join();
        vorlwindow_queue(vorlwindow_global()).dequeue(INT_MAX);
    }

private:
    static constexpr int kSlice = 128;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

Drainer g_drainer;

void without_log(const benchmark::State &)
{
    vorl::bench::kernel_up();
    register_vorlcore_interface();
    g_drainer.start();
}

void with_log_file(const benchmark::State &state)
{
    // The run's own folder for the log, emptied so that each run's log starts afresh.
    static const vorl::bench::ScratchFolder folder("vorl-post-bench");
    std::filesystem::remove_all(folder.path());
    setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
    vorl::logging_init(vorl::LogOptions{}, VORL_TARGET_EDITOR);
    without_log(state);
}

void stop(const benchmark::State &)
{
    g_drainer.stop();
    logging_shutdown();
}

void BM_post(benchmark::State &state)
{
    const long dropped_before = vorlwindow_dropped(vorlwindow_global());
    int count = 0;
    for (auto _ : state)
        post("line %d of a benchmark run, with some text to format", ++count);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
        state.counters["dropped"] = static_cast<double>(vorlwindow_dropped(vorlwindow_global()) - dropped_before);
}

BENCHMARK(BM_post)->Name("post/no_log")->Setup(without_log)->Teardown(stop)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_post)->Name("post/log_file")->Setup(with_log_file)->Teardown(stop)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
