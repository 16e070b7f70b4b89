// oldfiles_bench.cpp: compiled patcher files of 10,000 messages loaded, in MB/s: read from a file into
// a message buffer, and read from memory and evaluated at once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../support/message_sink.h"
#include "../support/scratch_folder.h"
#include "vorl/binbuf.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long message_count = 10000;

// A compiled file of 10,000 messages to a bound receiver, written once; its path.
std::string compiled_file()
{
    static const vorl::bench::ScratchFolder folder("vorl_oldfiles_bench");
    // Initialised once, after the folder it writes into. Binding the receiver happens in here too,
    // so a benchmark that evaluates the messages must call compiled_file() first, even if it had
    // the bytes from elsewhere.
    static const std::string path = [] {
        vorl::bench::bind_message_sink("oldfilesink");
        std::string text = vorl::bench::message_sink_text("oldfilesink", message_count);
        binbuf *b = binbuf_new();
        // binbuf_text takes the address of a char pointer, so the text's start needs a variable of
        // its own.
        char *t = text.data();
        binbuf_text(b, &t, static_cast<long>(text.size()));
        const std::string file = (folder / "compiled.vrlb").string();
        binbuf_write(b, file.c_str(), 0, 1);
        // Only the file is needed from here on; the benchmarks load it again from disk.
        freeobject(reinterpret_cast<object *>(b));
        return file;
    }();
    return path;
}

long file_size(const std::string &path) { return static_cast<long>(std::filesystem::file_size(path)); }

void BM_binbuf_read_compiled(benchmark::State &state)
{
    const std::string file = compiled_file();
    // One buffer serves every read, so making and freeing it stay outside the timing.
    binbuf *b = binbuf_new();
    for (auto _ : state)
        benchmark::DoNotOptimize(binbuf_read(b, file.c_str(), 0, 1));
    // Counts the size of the file on disk, not of the messages in memory.
    state.SetBytesProcessed(state.iterations() * file_size(file));
    freeobject(reinterpret_cast<object *>(b));
}
BENCHMARK(BM_binbuf_read_compiled)->Unit(benchmark::kMillisecond);

void BM_bf_singlefast(benchmark::State &state)
{
    const std::string file = compiled_file();
    const long size = file_size(file);
    char **h = sysmem_newhandle(size);
    FILE *in = std::fopen(file.c_str(), "rb");
    // The file is read once, before the loop, so the timing covers evaluation from memory without
    // file access. The count actually read, not the expected size, is what the loop passes on.
    const std::size_t got = std::fread(*h, 1, static_cast<std::size_t>(size), in);
    std::fclose(in);
    for (auto _ : state)
        benchmark::DoNotOptimize(bf_singlefast(h, static_cast<long>(got), 0, nullptr));
    state.SetBytesProcessed(state.iterations() * size);
    // kIsRate divides the total by the elapsed time: 100 iterations in half a second are 1,000,000
    // messages, shown as 2,000,000 per second.
    state.counters["messages_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * message_count), benchmark::Counter::kIsRate);
    // Freed only after the loop, since every iteration evaluates the bytes in this same handle.
    sysmem_freehandle(h);
}
BENCHMARK(BM_bf_singlefast)->Unit(benchmark::kMillisecond);

}  // namespace
