// remote_object_bench.cpp: a trivial remote_object_method_typed round trip from this process to a
// server instance (the remote tests' host, started with "--sms"), from a worker thread and from the
// main thread, whose wait serves incoming requests through a reader thread; and 64 clients at once.
// The peer: a bare request and response on a local socket, one connection each, whose server hands
// the request to its main thread by the toolkit's message queue (bench/tools/bare_unix_server.cpp);
// and the floor of a main thread's call, whose response a thread started for it reads.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/quiet_program.h"
#include "files/json/json_text.h"
#include "kernel/oldstyle/qnew.h"
#include "platform/socket_folder.h"
#include "vorl/remote.h"
#include "vorl/symbol.h"

namespace {

// A peer of the benchmark's, asked to end (and waited for with a deadline) when the benchmarks are done.
struct Started {
    vorl::bench::QuietStart started;
    ~Started() { vorl::bench::end_quietly(started); }
};

// This process's remote layer, a runtime folder of its own, and the server instance, reached.
struct RemoteBench {
    Started host;
    Started bare;
    std::string bare_path;
    object *proxy = nullptr;

    RemoteBench()
    {
        char pattern[] = "/tmp/vorl-bench-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        vorl::bench::kernel_up();
        qnew_init();
        vorl::json::add_container_methods();
        vorlremote_init("", 0);
        host.started = vorl::bench::start_quietly_with({VORL_REMOTE_HOST, "--sms"}, {});
        const std::string url = vorlserver_getremoteurl(host.started.pid)->name;
        for (int i = 0; i < 1000 && !proxy; ++i) {
            proxy = remote_object_get(url.c_str(), gensym("remotetest"));
            if (!proxy)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        bare_path = folder + "/bare";
        bare.started = vorl::bench::start_quietly_with({VORL_BARE_UNIX_SERVER, bare_path}, {});
        for (int i = 0; i < 1000 && !bare_round_trip(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    long round_trip() const
    {
        atom result{};
        return remote_object_method_typed(proxy, gensym("plainalive"), 0, nullptr, &result);
    }

    // With through_reader, the response is read by a thread started for it while this thread waits, as
    // a read on the main thread is made: the floor of the main thread's round trip.
    bool bare_round_trip(bool through_reader = false) const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, bare_path.c_str(), sizeof address.sun_path - 1);
        bool answered = false;
        if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            const char request[] = "remote message answer 1\r\n";
            send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
            const auto read_response = [fd, &answered] {
                char byte = 0;
                while (read(fd, &byte, 1) == 1 && byte != '\n') {
                }
                answered = byte == '\n';
            };
            if (through_reader) {
                std::mutex lock;
                std::condition_variable done_signal;
                bool done = false;
                std::thread reader([&] {
                    read_response();
                    std::lock_guard held(lock);
                    done = true;
                    done_signal.notify_all();
                });
                {
                    std::unique_lock held(lock);
                    done_signal.wait(held, [&] { return done; });
                }
                reader.join();
            } else {
                read_response();
            }
        }
        close(fd);
        return answered;
    }
};

RemoteBench &bench_up()
{
    static RemoteBench made;
    return made;
}

// The round trip on the thread that runs the benchmark (the main thread) or on one worker for the
// whole loop (the thread's start is not measured).
template <typename Trip>
void on_worker(benchmark::State &state, Trip trip)
{
    std::atomic<long> failures{0};
    std::thread worker([&] {
        for (auto _ : state)
            failures += trip() ? 0 : 1;
    });
    worker.join();
    state.counters["failures"] = static_cast<double>(failures.load());
}

template <typename Trip>
void on_this_thread(benchmark::State &state, Trip trip)
{
    long failures = 0;
    for (auto _ : state)
        failures += trip() ? 0 : 1;
    state.counters["failures"] = static_cast<double>(failures);
}

// The main thread first: it brings the remote layer up, on the main thread, for the benchmarks after it.
void BM_remote_round_trip_main_thread(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_this_thread(state, [&b] { return b.round_trip() == 0; });
}
BENCHMARK(BM_remote_round_trip_main_thread)->Unit(benchmark::kMicrosecond);

void BM_bare_round_trip_main_thread(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_this_thread(state, [&b] { return b.bare_round_trip(); });
}
BENCHMARK(BM_bare_round_trip_main_thread)->Unit(benchmark::kMicrosecond);

void BM_bare_round_trip_main_thread_reader_floor(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_this_thread(state, [&b] { return b.bare_round_trip(true); });
}
BENCHMARK(BM_bare_round_trip_main_thread_reader_floor)->Unit(benchmark::kMicrosecond);

void BM_remote_round_trip_worker(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_worker(state, [&b] { return b.round_trip() == 0; });
}
BENCHMARK(BM_remote_round_trip_worker)->Unit(benchmark::kMicrosecond);

void BM_bare_round_trip_worker(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_worker(state, [&b] { return b.bare_round_trip(); });
}
BENCHMARK(BM_bare_round_trip_worker)->Unit(benchmark::kMicrosecond);

// 64 clients at once, each on a thread of the benchmark's: none may fail.
void BM_remote_round_trip_64_clients(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_this_thread(state, [&b] { return b.round_trip() == 0; });
}
BENCHMARK(BM_remote_round_trip_64_clients)->Threads(64)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_bare_round_trip_64_clients(benchmark::State &state)
{
    RemoteBench &b = bench_up();
    on_this_thread(state, [&b] { return b.bare_round_trip(); });
}
BENCHMARK(BM_bare_round_trip_64_clients)->Threads(64)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
