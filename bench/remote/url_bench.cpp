// url_bench.cpp: a GET of 1 MiB from a local server (Python's http.server, started here and ended by its
// process id), through the request of "jurl" against curl, the peer, timed by its own "%{time_total}";
// and the toolkit's own URL stream read whole, which the request is made of: the floor beneath it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/quiet_program.h"
#include "remote/http/url_request.h"

namespace {

namespace fs = std::filesystem;

// The server of one folder holding "body" (1 MiB), on a fixed loopback port, for the whole program.
struct BenchServer {
    fs::path folder = fs::temp_directory_path() / ("vorl-url-bench-" + std::to_string(getpid()));
    vorl::bench::QuietStart server;
    int port = 38000 + getpid() % 1000;

    BenchServer()
    {
        fs::create_directories(folder);
        std::ofstream(folder / "body", std::ios::binary) << std::string(1 << 20, 'x');
        server = vorl::bench::start_quietly_with({"python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
                                                  folder.string(), std::to_string(port)},
                                                 {});
        // Ready once a fetch succeeds, within ten seconds.
        for (int i = 0; i < 100 && !fetch_ok(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~BenchServer()
    {
        vorl::bench::end_quietly(server);
        fs::remove_all(folder);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port) + "/body"; }
    bool fetch_ok() const
    {
        vorl::remote::UrlRequest request;
        request.url = juce::URL(address());
        return vorl::remote::url_fetch(request).body.getSize() == (1u << 20);
    }
};

BenchServer &bench_server()
{
    static BenchServer server;
    return server;
}

void BM_url_get_vorl(benchmark::State &state)
{
    vorl::remote::UrlRequest request;
    request.url = juce::URL(bench_server().address());
    for (auto _ : state) {
        const auto response = vorl::remote::url_fetch(request);
        if (response.body.getSize() != (1u << 20))
            state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_url_get_vorl)->Unit(benchmark::kMillisecond)->UseRealTime();

// The toolkit's stream alone, opened and read whole as the request does, without its checks.
void BM_url_get_toolkit(benchmark::State &state)
{
    const juce::URL url(bench_server().address());
    for (auto _ : state) {
        juce::MemoryBlock body;
        if (std::unique_ptr<juce::InputStream> stream =
                url.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)))
            stream->readIntoMemoryBlock(body);
        if (body.getSize() != (1u << 20))
            state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_url_get_toolkit)->Unit(benchmark::kMillisecond)->UseRealTime();

// What curl prints of the transfer's time, run without a shell; a negative time when it did not run.
double curl_seconds(const std::string &address)
{
    const vorl::bench::QuietRun run = vorl::bench::run_quietly(
        {"curl", "-s", "-o", "/dev/null", "-w", "%{time_total}", address}, {.read_output = true});
    return run.succeeded() ? std::stod(run.output) : -1;
}

// curl's own measure of the transfer, without its start-up.
void BM_url_get_curl(benchmark::State &state)
{
    for (auto _ : state) {
        const double seconds = curl_seconds(bench_server().address());
        if (seconds < 0)
            state.SkipWithError("no curl");
        state.SetIterationTime(seconds < 0 ? 0 : seconds);
    }
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_url_get_curl)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
