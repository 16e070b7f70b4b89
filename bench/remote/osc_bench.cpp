// osc_bench.cpp: OSC against liblo, the peer: a bundle of 1,000 messages built and read back
// (liblo: lo_bundle_serialise, then lo_message_deserialise of each element), and the address matcher
// over the patterns and addresses of its table (liblo: lo_pattern_match), which allocates nothing.
#include <benchmark/benchmark.h>

#include <lo/lo.h>

#include <string>
#include <utility>
#include <vector>

#include "../kernel/alloc_count.h"
#include "../support/kernel_up.h"
#include "remote/osc/osc_match.h"
#include "vorl/osc_packet.h"
#include "remote/osc/osc_util.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Two kinds of comparison, each run once through this program's OSC code and once through liblo on
// the same data. The bundle benchmarks build, read back and release their messages inside the
// timed loop, drawing on one shared list of addresses. The matcher benchmarks hand a table and a
// small adapter to one common loop, so that both libraries are called with a pattern first and an
// address second. Iteration counts are fixed for the matcher and left to the benchmark library for
// the bundles.
constexpr int kMessages = 1000;

// Built before the timed loop by both bundle benchmarks, so string building is not measured. The
// addresses run from "/vorl/param0" to "/vorl/param999", all distinct.
std::vector<std::string> bench_addresses()
{
    std::vector<std::string> addresses;
    for (int i = 0; i < kMessages; ++i)
        addresses.push_back("/vorl/param" + std::to_string(i));
    return addresses;
}

void BM_osc_bundle_vorl(benchmark::State &state)
{
    vorl::bench::kernel_up();
    const std::vector<std::string> addresses = bench_addresses();
    // The symbols for all addresses are made here, before timing starts.
    std::vector<symbol *> keys;
    for (const std::string &address : addresses)
        keys.push_back(gensym(address.c_str()));
    long size = 0;
    char *buffer = nullptr;
    for (auto _ : state) {
        // Writing restarts just past the header on each iteration, over the previous bundle.
        long offset = kOscBundleHeaderSize;
        // True on the first iteration, when size is still 0. The buffer is then kept between
        // iterations, and the writer gets both by address along with the offset.
        if (size < offset) {
            size = 4096;
            buffer = static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(size)));
        }
        osc_util_writeOSCBundleHeader(buffer, nullptr);
        for (int i = 0; i < kMessages; ++i) {
            atom value;
            atom_setfloat(&value, i * 0.5);
            osc_util_VorlAtomsToOSCMessage(addresses[static_cast<size_t>(i)].c_str(), 1, &value, &offset, &size, &buffer);
        }
        _dictionary *d = dictionary_new();
        // After the last message the offset is the length of the whole bundle, header included.
        osc_util_OSCBundleToDictionary(offset, buffer, d);
        benchmark::DoNotOptimize(dictionary_getentrycount(d));
        object_free(d);
    }
    sysmem_freeptr(buffer);
    state.counters["messages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * kMessages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_osc_bundle_vorl);

void BM_osc_bundle_liblo(benchmark::State &state)
{
    const std::vector<std::string> addresses = bench_addresses();
    std::vector<char> bytes;
    for (auto _ : state) {
        lo_bundle bundle = lo_bundle_new(LO_TT_IMMEDIATE);
        for (int i = 0; i < kMessages; ++i) {
            lo_message message = lo_message_new();
            // Halves up to 499.5 are exact in a 32-bit float, so the cast loses nothing.
            lo_message_add_float(message, static_cast<float>(i * 0.5));
            lo_bundle_add_message(bundle, addresses[static_cast<size_t>(i)].c_str(), message);
        }
        size_t length = lo_bundle_length(bundle);
        bytes.resize(length);
        lo_bundle_serialise(bundle, bytes.data(), &length);
        // The bundle and its messages can go before the reading starts, as that works on the
        // serialised bytes.
        lo_bundle_free_recursive(bundle);
        long read = 0;
        // The first element follows 16 bytes: "#bundle" with its null, then an 8-byte time tag.
        // Each element is a 4-byte big-endian size and its content. "/vorl/param0" takes 16 bytes
        // padded, the type tags 4 and the float 4, so the size is 24 and the next element starts
        // at 16 + 24 + 4 = 44.
        for (size_t at = 16; at + 4 <= length;) {
            const auto element = static_cast<size_t>(lo_otoh32(*reinterpret_cast<const uint32_t *>(bytes.data() + at)));
            int result = 0;
            lo_message message = lo_message_deserialise(bytes.data() + at + 4, element, &result);
            read += message != nullptr;
            lo_message_free(message);
            at += element + 4;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["messages_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * kMessages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_osc_bundle_liblo);

// The pattern and address pairs of the matcher's table; the repeat marks ("#") are apart, as liblo has
// none: it reads them as plain characters and stops at the first that differs.
using MatchTable = std::vector<std::pair<std::string, std::string>>;

MatchTable bench_match_table()
{
    return {{"/a/b", "/a/b"}, {"/a/b", "/a/c"}, {"/a", "/a/b"}, {"/a/b", "/a"}, {"/a?c", "/abc"},
            {"/a*c", "/abbc"}, {"/a*c", "/ab"}, {"/a*", "/abc/d"}, {"/a*/b", "/a/b"}, {"/a[bc]d", "/abd"},
            {"/a[!bc]d", "/aed"}, {"/a[d-b]e", "/ace"}, {"/a{foo,bar}", "/abar"}, {"/a{foo,bar}", "/abaz"},
            {"//b", "/a/b"}, {"/a//b", "/a/x/y/b"}, {"/vorl/param*/value", "/vorl/param12/value"},
            {"/vorl/param/volume", "/vorl/param/volume"}, {"/vorl/param/vol?me", "/vorl/param/volume"},
            {"/vorl/{param,mix}/*", "/vorl/mix/pan"}};
}

MatchTable bench_repeat_table() { return {{"/ab#c", "/abbbc"}, {"/[ab]#c", "/abc"}, {"/{x,y}#c", "/xyc"}}; }

// 10^6 matches: the table's pairs in turn, as many passes as that takes.
template <typename Match>
void run_matches(benchmark::State &state, const MatchTable &table, Match match)
{
    const vorl::bench::AllocationCount allocations;
    // One iteration is a full pass over the table, so the rate below multiplies iterations by the
    // table's size.
    for (auto _ : state)
        for (const auto &[pattern, address] : table)
            benchmark::DoNotOptimize(match(pattern.c_str(), address.c_str()));
    allocations.report(state);
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<long>(table.size())), benchmark::Counter::kIsRate);
}

int vorl_match(const char *pattern, const char *address)
{
    // Both positions must start at 0 for every match, as they are passed by address; their final
    // values are not used.
    int p = 0;
    int a = 0;
    return osc_match_pattern(pattern, address, &p, &a);
}
// liblo takes the address first and the pattern second, hence the swap.
int liblo_match(const char *pattern, const char *address) { return lo_pattern_match(address, pattern); }

void BM_osc_match_vorl(benchmark::State &state) { run_matches(state, bench_match_table(), vorl_match); }
// 50,000 passes over 20 pairs make 1,000,000 matches.
BENCHMARK(BM_osc_match_vorl)->Iterations(50000);
void BM_osc_match_liblo(benchmark::State &state) { run_matches(state, bench_match_table(), liblo_match); }
BENCHMARK(BM_osc_match_liblo)->Iterations(50000);
void BM_osc_match_repeats_vorl(benchmark::State &state) { run_matches(state, bench_repeat_table(), vorl_match); }
// With 3 pairs, 333,334 passes are the fewest that reach a million: 1,000,002 matches.
BENCHMARK(BM_osc_match_repeats_vorl)->Iterations(333334);
void BM_osc_match_repeats_liblo(benchmark::State &state) { run_matches(state, bench_repeat_table(), liblo_match); }
BENCHMARK(BM_osc_match_repeats_liblo)->Iterations(333334);

}  // namespace
