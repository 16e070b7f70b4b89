// connecting_bench.cpp: drawing a cord on a canvas of 10,000 boxes in a chain, beside the toolkit doing
// the same geometry directly in the same run: the inlet a pending cord would reach, chosen at each mouse
// move, against the nearest of every box's inlet rectangles; and the cord under the mouse against
// hit tests of every cord's stroked juce::Path.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

#include "views_chain.h"
#include "vorl/jpatcher_api.h"

namespace {

using vorl::bench::Chain;
using vorl::bench::place;

constexpr int kBoxes = 10000;
// Two pointer places a little below box 5,000, in the gap above box 5,001, beside the cord between them.
const t_pt kMoves[2] = {{place(5000).x + 15, place(5000).y + 26}, {place(5000).x + 17, place(5000).y + 27}};

Chain &chain()
{
    static Chain made(kBoxes);
    return made;
}

juce::MouseEvent at(Chain &c, t_pt p)
{
    juce::Component *canvas = c.pc->getContentComponent();
    const juce::Point<float> q = c.pc->getZoomController()->canvasToReference(p.x, p.y);
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), q, {}, 0, 0, 0, 0, 0, canvas, canvas,
                            now, q, now, 1, false);
}

void BM_InletHighlight(benchmark::State &state)
{
    Chain &c = chain();
    object *from = jpatcher_get_firstobject(c.patcher);
    for (int i = 0; i < 4999; ++i)
        from = jbox_get_nextobject(reinterpret_cast<t_jbox *>(from));
    c.pc->startConnecting(from, 0, true);
    int step = 0;
    for (auto _ : state) {
        const t_pt p = kMoves[++step & 1];
        c.pc->updatePendingLinesEndpoint(c.pc->getZoomController()->canvasToReference(p.x, p.y));
        benchmark::DoNotOptimize(c.pc->getMouseNearIndex());
    }
    c.pc->abandonPendingLine(true);
}
BENCHMARK(BM_InletHighlight)->Unit(benchmark::kMicrosecond);

void BM_InletHighlightScan(benchmark::State &state)
{
    std::vector<juce::Rectangle<double>> inlets;
    for (int i = 0; i < kBoxes; ++i) {
        const t_rect r = place(i);
        inlets.emplace_back(r.x, r.y, 7, 3);
        inlets.emplace_back(r.x + r.width - 7, r.y, 7, 3);
    }
    int step = 0;
    for (auto _ : state) {
        const t_pt p = kMoves[++step & 1];
        const juce::Point<double> mouse(p.x, p.y);
        const auto nearest = std::min_element(inlets.begin(), inlets.end(), [&](const auto &a, const auto &b) {
            return a.getCentre().getDistanceSquaredFrom(mouse) < b.getCentre().getDistanceSquaredFrom(mouse);
        });
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_InletHighlightScan)->Unit(benchmark::kMicrosecond);

void BM_CordUnderMouse(benchmark::State &state)
{
    Chain &c = chain();
    const juce::MouseEvent e = at(c, kMoves[0]);
    for (auto _ : state) {
        int segment = -1;
        benchmark::DoNotOptimize(c.pc->getPatchLineForMouseEvent(e, &segment));
    }
}
BENCHMARK(BM_CordUnderMouse)->Unit(benchmark::kMicrosecond);

void BM_CordUnderMouseJucePaths(benchmark::State &state)
{
    std::vector<juce::Path> cords;
    for (int i = 0; i + 1 < kBoxes; ++i) {
        const t_rect a = place(i), b = place(i + 1);
        juce::Path line;
        line.startNewSubPath(static_cast<float>(a.x + 3.5), static_cast<float>(a.y + a.height));
        line.lineTo(static_cast<float>(b.x + 3.5), static_cast<float>(b.y));
        juce::Path stroked;
        juce::PathStrokeType(3.5f).createStrokedPath(stroked, line);
        cords.push_back(stroked);
    }
    const juce::Point<float> mouse(static_cast<float>(kMoves[0].x), static_cast<float>(kMoves[0].y));
    for (auto _ : state) {
        const juce::Path *found = nullptr;
        for (const juce::Path &cord : cords)
            if (cord.contains(mouse)) {
                found = &cord;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_CordUnderMouseJucePaths)->Unit(benchmark::kMicrosecond);

}  // namespace
