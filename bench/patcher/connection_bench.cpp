// connection_bench.cpp: the cord queries of chosen boxes (fully and semi-connected, inlet and outlet
// lines) over a patcher of 2,000 boxes joined by 10,000 cords with 1,000 boxes chosen, in microseconds
// per query; and the downstream closure from one box of the same patcher. Building the patcher is not
// timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "files/filetypes/filetypes.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jbogus.h"
#include "patcher/jbox_messages.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_connections.h"
#include "vorl/loader.h"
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
    std::string text = R"({"patcher":{"boxes":[)";
    for (int i = 0; i < kBoxes; ++i)
        text += (i ? "," : "") + std::string(R"({"box":{"id":"b)") + std::to_string(i) +
                R"(","vorlclass":"newobj","text":"nosuch","numinlets":5,"numoutlets":5,"patching_rect":[)" +
                std::to_string(i % 100 * 70) + "," + std::to_string(i / 100 * 40) + ",60,20]}}";
    text += R"(],"lines":[)";
    for (int c = 0; c < kCords; ++c) {
        const int source = c % kBoxes, k = c / kBoxes, destination = (source + 1 + 13 * k) % kBoxes;
        text += (c ? "," : "") + std::string(R"({"patchline":{"source":["b)") + std::to_string(source) + "\"," +
                std::to_string(k) + R"(],"destination":["b)" + std::to_string(destination) + "\"," +
                std::to_string(k) + "]}}";
    }
    return text + "]}}";
}

_jpatcher *shared_patcher()
{
    static _jpatcher *const p = [] {
        vorl::bench::kernel_up();
        qnew_init();
        fileformat_init();
        jpatcher_initclass();
        jpatcher_api_init();
        jbogus_initclass();
        const std::string text = patcher_text();
        return reinterpret_cast<_jpatcher *>(lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size())));
    }();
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
