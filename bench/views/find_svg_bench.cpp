// find_svg_bench.cpp: the find bar, the magnifier and the SVG button against plain work in the same run:
// ten quick keys typed into the find bar of a patcher of 10,000 boxes (which run one search) against one
// substring scan of the same boxes' texts (at most 2 times as long); the magnifier following the pointer
// over a shown patcher of 1,000 boxes, a frame being a move and a paint of the magnifier, against a
// toolkit snapshot of the same area of the patcher at scale 2 (at least 0.8 times the frames; needs a
// display: run under xvfb-run); an SVG button repainted through its remap tables against the toolkit
// drawing the same drawable unremapped (at most 2 times).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"
#include "plain_scene.h"
#include "shown_chain.h"
#include "views/glue/patcherview_juce.h"
#include "views/magnifier/magnifier.h"
#include "views/magnifier/patcher_magnifier_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/svgbutton/svg_button_component.h"
#include "views/svgbutton/svgcolor.h"
#include "views/widgets/find_component.h"
#include "views/frame/patcherframecomponent.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

// ---- find ------------------------------------------------------------------------------------------

constexpr int kBoxes = 10000;
// Ten quick keys, typing and taking back, that end at "+ 12" (111 boxes).
const char *const kKeys[10] = {"+", "+ ", "+ 1", "+ 12", "+ 1", "+ 12", "+ 1", "+ 12", "+ 1", "+ 12"};

// Numbers have no leading zeros, which fixes the hits of "+ 12": box 12, boxes 120 to 129 and
// boxes 1200 to 1299, so 1 + 10 + 100 = 111.
std::string box_text(int i) { return "+ " + std::to_string(i); }

object *find_patcher()
{
    // Loading 10,000 boxes is slow, so the patcher is made on the first call and kept for later
    // ones. Callers free their view but not this patcher.
    static object *const patcher = [] {
        std::string json = R"({"patcher": {"boxes": [)";
        // Boxes fill columns of 25, 60 apart across and 30 down. Box 26 lands in column 1, row 1,
        // at x 70 and y 40.
        for (int i = 0; i < kBoxes; ++i)
            json += std::string(i ? ", " : "") + R"({"box": {"id": "obj-)" + std::to_string(i + 1) +
                    R"(", "vorlclass": "newobj", "text": ")" + box_text(i) +
                    R"(", "numinlets": 2, "numoutlets": 1, "patching_rect": [)" + std::to_string(10 + (i / 25) * 60) +
                    ", " + std::to_string(10 + (i % 25) * 30) + ", 40, 22]}}";
        json += "]}}";
        return lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    }();
    return patcher;
}

// Each pass sets the bar's text and sends the change message ten times, then empties the queue
// once, so the keys are typed faster than the queue is served. The view is made anew for each call
// over the shared patcher.
void BM_FindBarTenKeysOver10kBoxes(benchmark::State &state)
{
    vorl::bench::views_up();
    object *patcher = find_patcher();
    atom a;
    atom_setobj(&a, patcher);
    object *view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 1, &a);
    object_attr_setlong(view, gensym("locked"), 0);
    object_method(view, gensym("executefind"), gensym(""));
    // Queued work is run here so that opening the bar is finished before the bar is fetched and
    // none of it falls into the first timed pass.
    sched_dequeue();
    auto *frame = reinterpret_cast<_patcherview *>(view)->framecomponent;
    auto *bar = dynamic_cast<vorl::views::FindComponent *>(frame->getFindBar());
    // The cast gives null both when there is no bar and when it is of another type. The view is
    // freed on this way out too.
    if (!bar) {
        state.SkipWithError("the view opened no find bar");
        object_free(view);
        return;
    }
    static symbol *const changed = gensym("findtextchanged");
    long found = 0;
    for (auto _ : state) {
        for (const char *text : kKeys) {
            bar->setFindText(text);
            object_method(view, changed);
        }
        // The dequeue belongs inside the timed loop, since the search put off by the keys runs
        // here. The result count is read only afterwards, when it belongs to the last key, "+ 12".
        sched_dequeue();
        found = reinterpret_cast<_patcherview *>(view)->findresultcount;
    }
    state.counters["found"] = static_cast<double>(found);
    object_free(view);
}
BENCHMARK(BM_FindBarTenKeysOver10kBoxes)->Unit(benchmark::kMicrosecond);

// The same texts scanned once for the last pattern, lower-cased as the find compares them.
void BM_SubstringScanOf10kTexts(benchmark::State &state)
{
    std::vector<std::string> texts;
    for (int i = 0; i < kBoxes; ++i)
        texts.push_back(box_text(i));
    // The pattern has no letters, so only the texts need lower-casing before the comparison.
    const std::string pattern = kKeys[9];
    std::vector<int> hits;
    // Declared outside the loop so that its storage is reused from text to text.
    std::string lowered;
    for (auto _ : state) {
        hits.clear();
        for (int i = 0; i < kBoxes; ++i) {
            lowered = texts[static_cast<size_t>(i)];
            // The parameter is unsigned because std::tolower is undefined for negative values
            // other than EOF, which a plain char may hold.
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (lowered.find(pattern) != std::string::npos)
                hits.push_back(i);
        }
        benchmark::DoNotOptimize(hits.data());
    }
    // The hits are cleared at the start of each pass, so this is the count of one pass and can be
    // checked against the find bar's counter.
    state.counters["found"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_SubstringScanOf10kTexts)->Unit(benchmark::kMicrosecond);


// ---- magnifier -------------------------------------------------------------------------------------

// A shown patcher of 1,000 "+ 1" boxes the magnifier looks at.
struct ShownP1k : vorl::bench::ShownChain {
    ShownP1k() : ShownChain(1000) {}
};

void BM_MagnifierFramesOverP1k(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    ShownP1k shown;
    // The magnifier is toggled on before its component is fetched, and its size then sets the size
    // of the frame image.
    magnifier_toggle();
    vorl::views::PatcherMagnifierComponent *m = magnifier_get()->component;
    juce::Image frame(juce::Image::ARGB, m->getWidth(), m->getHeight(), true);
    int step = 0;
    for (auto _ : state) {
        // The pointer moves one pixel to the right per frame, from x 100 to 139, then jumps back
        // to 100. The point is converted to screen coordinates because the magnifier is given a
        // screen position.
        const juce::Point<int> at = shown.canvas()->localPointToGlobal(juce::Point<int>(100 + (step++ % 40), 100));
        m->updateWithScreenPosition(at);
        juce::Graphics g(frame);
        m->paintEntireComponent(g, false);
    }
    // The counter is a rate: the library divides the number of passes by the elapsed time, giving
    // frames per second.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The second toggle undoes the first while the patcher is still shown. Without it the next
    // call's opening toggle would switch the magnifier off.
    magnifier_toggle();
}
BENCHMARK(BM_MagnifierFramesOverP1k)->Unit(benchmark::kMicrosecond);

void BM_SnapshotAtScale2OfTheSameArea(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    ShownP1k shown;
    int step = 0;
    for (auto _ : state) {
        // The area slides over 40 positions as the magnifier's pointer does. At scale 2 its 100 by
        // 100 pixels give a picture of 200 by 200.
        const juce::Rectangle<int> area(50 + (step++ % 40), 50, 100, 100);
        benchmark::DoNotOptimize(shown.canvas()->createComponentSnapshot(area, true, 2.0f));
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SnapshotAtScale2OfTheSameArea)->Unit(benchmark::kMicrosecond);

// ---- SVG button ------------------------------------------------------------------------------------

constexpr int kButtonSize = 64;

// A button picture of 40 shapes in eight colours.
std::string button_svg()
{
    const char *colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff", "#808080", "#000000"};
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)";
    // Eight columns by five rows, with one colour per column. The last circle, i = 39, has its
    // centre at 50, 48. Neighbours in a row are 6 apart with radius 5, so they overlap.
    for (int i = 0; i < 40; ++i)
        svg += "<circle cx=\"" + std::to_string(8 + (i % 8) * 6) + "\" cy=\"" + std::to_string(8 + (i / 8) * 10) +
               "\" r=\"5\" fill=\"" + colours[i % 8] + "\"/>";
    return svg + "</svg>";
}

juce::File svg_file()
{
    // The folder must come before the file, whose initialiser builds its path from it. Both are
    // static, so the picture is written once and its path stays the same for both SVG benchmarks.
    static const vorl::bench::ScratchFolder folder("vorl_bench_button");
    static const juce::File file = [] {
        juce::File f((folder / "button.svg").string());
        f.replaceWithText(button_svg());
        return f;
    }();
    return file;
}

object *svg_box()
{
    static object *const box = [] {
        // The class is registered before the load, because the patcher text names it as the class
        // of its only box.
        svgcolor_initclass();
        const std::string json =
            R"({"patcher":{"boxes":[{"box":{"id":"obj-1","vorlclass":"svgcolor","patching_rect":[0,0,64,64],)"
            R"("filename":")" +
            svg_file().getFullPathName().toStdString() + R"("}}]}})";
        object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        return jpatcher_get_firstobject(patcher);
    }();
    return box;
}

void BM_SvgButtonRepaintWithRemaps(benchmark::State &state)
{
    vorl::bench::views_up();
    object *box = svg_box();
    auto *x = reinterpret_cast<t_svgcolor *>(box);
    // Both messages carry the same eight values, 1, 0, 0, 1, 0, 0, 1, 1, and are sent before the
    // button is made, outside the measured time.
    for (const char *remap : {"remap_global", "remap_off"}) {
        atom av[8];
        for (int i = 0; i < 8; ++i)
            atom_setfloat(av + i, i == 0 || i == 3 || i == 6 || i == 7 ? 1.0 : 0.0);
        object_method_typed(box, gensym(remap), 8, av, nullptr);
    }
    vorl::views::SvgButtonComponent button(x, nullptr, x->filename);
    button.setSize(kButtonSize, kButtonSize);
    juce::Image image(juce::Image::ARGB, kButtonSize, kButtonSize, true);
    // The image is made once and not cleared between passes, here and in the toolkit's loop, so
    // both times hold the drawing alone.
    for (auto _ : state) {
        juce::Graphics g(image);
        button.paintEntireComponent(g, false);
    }
}
BENCHMARK(BM_SvgButtonRepaintWithRemaps)->Unit(benchmark::kMicrosecond);

void BM_DrawableUnremapped(benchmark::State &state)
{
    vorl::bench::views_up();
    // Reading and parsing the file happen before the loop, and only drawing the finished drawable
    // is measured.
    std::unique_ptr<juce::Drawable> drawable = juce::Drawable::createFromImageFile(svg_file());
    juce::Image image(juce::Image::ARGB, kButtonSize, kButtonSize, true);
    const juce::Rectangle<float> area(0, 0, kButtonSize, kButtonSize);
    for (auto _ : state) {
        juce::Graphics g(image);
        drawable->drawWithin(g, area, juce::RectanglePlacement::centred, 1.0f);
    }
}
BENCHMARK(BM_DrawableUnremapped)->Unit(benchmark::kMicrosecond);

}  // namespace
