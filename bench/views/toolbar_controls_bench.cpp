// toolbar_controls_bench.cpp: the toolbar controls' own work beside the toolkit doing the like, in the same
// run: painting a control's component beside a juce::TextButton of the same size (goal: at most 1.5 times
// as long).
#include <benchmark/benchmark.h>

#include "control_scene.h"

namespace {

constexpr int kTransportWidth = 40, kDepth = 34;

void BM_PaintTextButton40x34(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    vorl::bench::paint_text_button(state, kTransportWidth, kDepth, "Play");
}
BENCHMARK(BM_PaintTextButton40x34);

}  // namespace
