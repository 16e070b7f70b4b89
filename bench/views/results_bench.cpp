// results_bench.cpp: a results box of 10^5 rows, asked of its controller, scrolled to a new place and
// pictured (juce::Component::createComponentSnapshot of 300 × 600) per frame, beside the toolkit's
// juce::ListBox with a plain model painting the same texts in the same font, in the same run.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/results/results.h"
#include "views/results/results_component.h"
#include "views_chain.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

using vorl::bench::Chain;

// Both benchmarks run through one frame loop that is given the component to picture and the list
// to scroll, so they differ only in who supplies and paints the rows. On the box side a controller
// object answers messages for the count, texts and colours; it is bound to a symbol that the box
// names, so it has to exist before the box is made. On the plain side the model reads the same
// static texts directly.
constexpr int kResultsRows = 100000;
constexpr int kResultsWidth = 300, kResultsHeight = 600;

const std::vector<std::string> &results_row_texts()
{
    // Built at the first call and unchanged afterwards, so the pointers that
    // benchcontroller_getitem hands out stay valid until the process exits.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        made.reserve(kResultsRows);
        for (int i = 0; i < kResultsRows; ++i)
            made.push_back("result file " + std::to_string(i) + ".wav");
        return made;
    }();
    return texts;
}

// The controller: the count, each row's text and its colours.
struct BenchController {
    object ob;
};

void benchcontroller_count(BenchController *, int64_t *count) { *count = kResultsRows; }
// The string still belongs to the static vector, hence 0 in owned. The row is not range-checked
// and must lie in 0 to 99,999; the two unnamed pointers are left unwritten.
void benchcontroller_getitem(BenchController *, long row, long, const char **text, void *, void *, char *owned)
{
    *text = results_row_texts()[static_cast<size_t>(row)].c_str();
    *owned = 0;
}
void benchcontroller_itemcolors(BenchController *, long, long, t_jrgba *background, t_jrgba *border, t_jrgba *text)
{
    *background = {0.15, 0.15, 0.15, 1};
    *border = {0, 0, 0, 0};
    *text = {0.9, 0.9, 0.9, 1};
}

BenchController *bench_controller()
{
    static BenchController *made = [] {
        vorlclass *c = class_new("resultsbench_controller", nullptr, nullptr, sizeof(BenchController), nullptr, 0);
        class_addmethod(c, vorl::as_method(benchcontroller_count), "results_count", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(benchcontroller_getitem), "results_getitem", AT_DIRECT, 0);
        class_addmethod(c, vorl::as_method(benchcontroller_itemcolors), "results_itemcolors", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        auto *x = static_cast<BenchController *>(object_alloc(c));
        // Ties the object to the symbol that the box's @controllername gives. The object is kept
        // for the whole run, so the binding does not dangle.
        gensym("resultsbench_controller")->thing = x;
        return x;
    }();
    return made;
}

// The same rows painted by a plain model.
class PlainRows : public juce::ListBoxModel {
public:
    int getNumRows() override { return kResultsRows; }
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool) override
    {
        // The same grey and text colour that benchcontroller_itemcolors answers; change them
        // together or the two sides paint different pictures.
        g.fillAll(juce::Colour::fromFloatRGBA(0.15f, 0.15f, 0.15f, 1));
        g.setColour(juce::Colour::fromFloatRGBA(0.9f, 0.9f, 0.9f, 1));
        // withPointHeight replaces the height given to the constructor, making the 12 a size in
        // points.
        g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain).withPointHeight(12.0f));
        g.drawText(juce::String(results_row_texts()[static_cast<size_t>(row)]), 5, 0, width - 5, height,
                   juce::Justification::centredLeft, true);
    }
};

// Each frame scrolls to another place, spread over the list, and is pictured.
template <class List>
void results_scroll_frames(benchmark::State &state, juce::Component &shown, List &list)
{
    shown.setSize(kResultsWidth, kResultsHeight);
    long frame = 0;
    for (auto _ : state) {
        // 7919 and 100,000 share no factor, so no row comes back before 100,000 frames: frames 0,
        // 1 and 2 ask for rows 0, 7919 and 15838, and frame 13 wraps from 102,947 to 2947. Each
        // jump is far longer than the 600 pixels shown, which matters because the call does not
        // scroll to a row already on screen.
        list.scrollToEnsureRowIsOnscreen(static_cast<int>((frame++ * 7919) % kResultsRows));
        benchmark::DoNotOptimize(shown.createComponentSnapshot(shown.getLocalBounds(), true, 1.0f));
    }
    // One item is one frame, not one row.
    state.SetItemsProcessed(state.iterations());
}

void BM_ResultsScroll100000Rows(benchmark::State &state)
{
    Chain chain(0);
    results_initclass();
    bench_controller();
    auto *box = reinterpret_cast<t_results *>(
        newobject_sprintf(reinterpret_cast<_jpatcher *>(chain.patcher),
                          "@vorlclass results @controllername resultsbench_controller @fontname Arial @fontsize 12 "
                          "@patching_rect 0 0 300 600"));
    vorl::views::ResultsComponent *component = box ? box->component->getComponent() : nullptr;
    // Returning before the loop keeps a missing box from being timed or dereferenced.
    if (!component) {
        state.SkipWithError("the box has no component");
        return;
    }
    component->getListBox().updateContent();
    results_scroll_frames(state, *component, component->getListBox());
}
BENCHMARK(BM_ResultsScroll100000Rows)->Unit(benchmark::kMillisecond);

void BM_JuceListBoxScroll100000Rows(benchmark::State &state)
{
    Chain chain(0);
    PlainRows model;
    juce::ListBox list({}, &model);
    list.setRowHeight(22);
    list.updateContent();
    results_scroll_frames(state, list, list);
}
BENCHMARK(BM_JuceListBoxScroll100000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
