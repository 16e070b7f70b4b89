// multigraph_bench.cpp: one scheduled pass over a graph of 1,000 nodes in 10 layers of 100, each node
// fed by two nodes of the layer before, run by 1, 2 and 4 workers. range(0): the workers; range(1): the
// work done for each node, in loop steps (0: the scheduling alone).
#include <benchmark/benchmark.h>

#include "../support/kernel_up.h"
#include "vorl/multigraph.h"

namespace {

// Each timed iteration executes one parallel iterator and then completes its scheduler's pass. The
// graph, the scheduler over it and the iterator over that are built once before the loop and freed
// after it, in reverse order. The step count reaches the node function through a pointer given to
// the iterator.
constexpr long layers = 10;
constexpr long width = 100;

multigraph *layered_graph()
{
    vorl::bench::kernel_up();
    multigraph *g = multigraph_new(nullptr, 0);
    std::vector<multinode *> previous, current;
    for (long layer = 0; layer < layers; ++layer) {
        current.clear();
        for (long i = 0; i < width; ++i) {
            multinode *n = multinode_new(2, 1, nullptr, 2);
            multigraph_add(g, n);
            if (!previous.empty()) {
                multigraph_connect(g, previous[static_cast<size_t>(i)], 0, n, 0, nullptr, 2);
                // The second source wraps round the layer: node 99 takes node 99 and, by (99 + 1)
                // % 100, node 0.
                multigraph_connect(g, previous[static_cast<size_t>((i + 1) % width)], 0, n, 1, nullptr, 2);
            }
            current.push_back(n);
        }
        // The layer just built becomes the next one's source; the older layer, now in current, is
        // emptied at the top of the loop.
        previous.swap(current);
    }
    return g;
}

void spin(_sysparallel_worker *, multinode *, void *data)
{
    const int64_t steps = *static_cast<int64_t *>(data);
    for (int64_t i = 0; i < steps; ++i)
        benchmark::DoNotOptimize(i);
}

void BM_multigraph_pass(benchmark::State &state)
{
    multigraph *g = layered_graph();
    multigraph_scheduler *s = multigraph_scheduler_new(g);
    // The iterator keeps working from this local's address, which spin reads for each node, so it
    // must outlive the passes and stay unchanged.
    int64_t steps = state.range(1);
    multigraph_parallel_iterator *it = multigraph_parallel_iterator_new(s, &steps, spin, state.range(0), 0);
    for (auto _ : state) {
        if (multigraph_parallel_iterator_execute(it) != 0)
            state.SkipWithError("the pool was busy");
        multigraph_scheduler_complete(s);
    }
    state.counters["passes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["nodes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * layers * width),
                                                       benchmark::Counter::kIsRate);
    multigraph_parallel_iterator_free(it);
    object_free(s);
    object_free(g);
}
BENCHMARK(BM_multigraph_pass)
    ->ArgNames({"workers", "steps"})
    ->ArgsProduct({{1, 2, 4}, {0, 1000}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
