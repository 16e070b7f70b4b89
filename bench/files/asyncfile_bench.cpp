// asyncfile_bench.cpp: the queued file I/O: the rate of 64 KB reads from a file (batches of 64 queued
// without waiting, the last one waited for; the reads bypass the system's cache), and the round trip of
// one waited-for request while the I/O thread is idle (it looks for work every 5 ms) and while another
// thread keeps it busy with small reads.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "vorl/asyncfile.h"
#include "vorl/path.h"

namespace {

constexpr int64_t read_size = 64 * 1024;
constexpr int64_t file_size = 64 * read_size;
constexpr int batch = 64;

// A file of file_size bytes in the run's own folder, opened for the queued I/O.
_asyncfile *open_bench_file()
{
    vorl::bench::kernel_up();
    static const vorl::bench::ScratchFolder folder("vorl_asyncfile_bench");
    const std::string path = (folder / "data").string();
    if (!std::filesystem::exists(path) || std::filesystem::file_size(path) != file_size) {
        std::ofstream out(path, std::ios::binary);
        const std::string block(read_size, 'x');
        for (int64_t at = 0; at < file_size; at += read_size)
            out << block;
    }
    _asyncfile *handle = nullptr;
    asyncfile_create(path.c_str(), 0, READ_PERM, 0, &handle, 0);
    return handle;
}

void BM_asyncfile_read_64k(benchmark::State &state)
{
    _asyncfile *handle = open_bench_file();
    std::vector<char> buffer(read_size * batch);
    std::array<_asyncfile_params, batch> reads{};
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            reads[i] = {};
            reads[i].file = handle;
            reads[i].requestcount = read_size;
            reads[i].position = (i * read_size) % file_size;
            reads[i].buffer = buffer.data() + i * read_size;
            reads[i].flags = i == batch - 1 ? ASYNCFILE_FLAG_WAIT : 0;
            if (asyncfile_read(&reads[i]) != 0)
                state.SkipWithError("a read was refused");
        }
        if (reads[batch - 1].donecount != read_size)
            state.SkipWithError("a read came short");
    }
    state.SetBytesProcessed(state.iterations() * batch * read_size);
    asyncfile_close(handle);
}
BENCHMARK(BM_asyncfile_read_64k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_asyncfile_latency_idle(benchmark::State &state)
{
    _asyncfile *handle = open_bench_file();
    int64_t eof = 0;
    for (auto _ : state)
        asyncfile_geteof(handle, &eof);
    asyncfile_close(handle);
}
BENCHMARK(BM_asyncfile_latency_idle)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps up to eight small reads in flight until stopped.
class Feeder {
public:
    explicit Feeder(_asyncfile *handle) : thread_([this, handle] { run(handle); }) {}
    ~Feeder()
    {
        running_.store(false, std::memory_order_release);
        thread_.join();
        while (in_flight_.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
    }
    Feeder(const Feeder &) = delete;
    Feeder &operator=(const Feeder &) = delete;

private:
    static void done(_asyncfile_params *p)
    {
        static_cast<std::atomic<int> *>(p->userdata)->fetch_sub(1, std::memory_order_acq_rel);
    }
    void run(_asyncfile *handle)
    {
        size_t next = 0;
        while (running_.load(std::memory_order_acquire)) {
            if (in_flight_.load(std::memory_order_acquire) >= 8) {
                std::this_thread::yield();
                continue;
            }
            // Requests finish in queue order, so with at most eight in flight a record is free again
            // long before the ring comes back to it.
            _asyncfile_params &p = records_[next++ % records_.size()];
            p = {};
            p.file = handle;
            p.requestcount = 4096;
            p.buffer = buffer_.data();
            p.callback = done;
            p.userdata = &in_flight_;
            in_flight_.fetch_add(1, std::memory_order_acq_rel);
            if (asyncfile_read(&p) != 0)
                in_flight_.fetch_sub(1, std::memory_order_acq_rel);
        }
    }

    std::atomic<bool> running_{true};
    std::atomic<int> in_flight_{0};
    std::array<_asyncfile_params, 64> records_{};
    std::vector<char> buffer_ = std::vector<char>(4096);
    std::thread thread_;
};

void BM_asyncfile_latency_busy(benchmark::State &state)
{
    _asyncfile *handle = open_bench_file();
    {
        const Feeder feeder(handle);
        int64_t eof = 0;
        for (auto _ : state)
            asyncfile_geteof(handle, &eof);
    }
    asyncfile_close(handle);
}
BENCHMARK(BM_asyncfile_latency_busy)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
