// connection_bench.cpp: the cord queries of chosen boxes (fully and semi-connected, inlet and outlet
// lines) over a patcher of 2,000 boxes joined by 10,000 cords with 1,000 boxes chosen, in microseconds
// per query; and the downstream closure from one box of the same patcher. Building the patcher is not
// timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/patcher_up.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/jpatcher_api.h"
#include "patcher/model/jpatcher.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kBoxes = 2000;
constexpr int kIolets = 5;
constexpr int kCords = 10000;

// Boxes "b0" ... with five inlets and outlets each; cord c leaves outlet k = c / kBoxes of box
// c % kBoxes for inlet k of a box further on, so no two cords share their ends.
std::string patcher_text()
{
    return vorl::bench::placeholder_patcher_text(kBoxes, kIolets, 100, kCords, [](int c) {
        const int source = c % kBoxes, k = c / kBoxes;
        return vorl::bench::placeholder_cord{source, k, (source + 1 + 13 * k) % kBoxes};
    });
}

_jpatcher *shared_patcher()
{
    static _jpatcher *const p = vorl::bench::patcher_from_text(patcher_text());
    return p;
}

// Every other box: 1,000 chosen, named by object atoms.
std::vector<atom> chosen(_jpatcher *p)
{
    std::vector<atom> boxes;
    for (int i = 0; i < kBoxes; i += 2) {
        atom a;
        atom_setobj(&a, jpatcher_getboxfromid(p, gensym(("b" + std::to_string(i)).c_str())));
        boxes.push_back(a);
    }
    return boxes;
}

using Query = long (*)(_jpatcher *, long, atom *, long *, atom **);

void BM_CordQuery(benchmark::State &state, Query query)
{
    _jpatcher *p = shared_patcher();
    if (!p || linklist_getsize(p->lines) != kCords) {
        state.SkipWithError("the patcher was not built");
        return;
    }
    std::vector<atom> set = chosen(p);
    long count = 0;
    for (auto _ : state) {
        atom *lines = nullptr;
        query(p, static_cast<long>(set.size()), set.data(), &count, &lines);
        benchmark::DoNotOptimize(lines);
        sysmem_freeptr(lines);
    }
    state.counters["cords_found"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(BM_CordQuery, fully_connected, jpatcher_getfullyconnectedlines)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CordQuery, semi_connected, jpatcher_getsemiconnectedlines)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CordQuery, inlet_lines, jpatcher_getinletlines)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CordQuery, outlet_lines, jpatcher_getoutletlines)->Unit(benchmark::kMicrosecond);

void BM_FindConnected(benchmark::State &state)
{
    _jpatcher *p = shared_patcher();
    if (!p) {
        state.SkipWithError("the patcher was not built");
        return;
    }
    atom start;
    atom_setobj(&start, jpatcher_getboxfromid(p, gensym("b0")));
    long count = 0;
    for (auto _ : state) {
        atom *boxes = nullptr;
        jpatcher_findconnected(p, 1, &start, &count, &boxes);
        benchmark::DoNotOptimize(boxes);
        sysmem_freeptr(boxes);
    }
    state.counters["boxes_reached"] = static_cast<double>(count);
}
BENCHMARK(BM_FindConnected)->Unit(benchmark::kMillisecond);

}  // namespace
