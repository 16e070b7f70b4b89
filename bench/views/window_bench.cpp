// window_bench.cpp: patchers shown in windows beside the same scenes built straight with the toolkit (a
// child component per box drawing its box and text, the cords stroked over them), in the same run:
// a chain of 1,000 and of 10,000 boxes from its file to its first full paint, a chain of 1,000 from "vis"
// (the document read) to its first full paint, also beside the toolkit making the components a patcher
// view is made of, the repaint after one box moves, and frames per second
// while a 1,000-box canvas scrolls. Run without a display the paints go into an image (the headless
// figures); run on a display (xvfb-run) they go through the windows' own peers, and the scrolling is
// measured only there.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "../support/scratch_folder.h"
#include "plain_scene.h"
#include "views_up.h"
#include "views/glue/patcherview_juce.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/windows/jwind.h"
#include "views/frame/patcherframecomponent.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;
using vorl::bench::kHeight;
using vorl::bench::kWidth;

using vorl::bench::views_up;

// The window's content where the patcher puts it: 1,200 × 700 at (40, 40).
const char *const kWindowRect = R"("rect": [40.0, 40.0, 1200.0, 700.0], )";

// The chain of n boxes written once to a file of its own, in the run's own folder.
const fs::path &chain_file(int n)
{
    static const vorl::bench::ScratchFolder folder("vorl_window_bench");
    static std::map<int, fs::path> files;
    fs::path &file = files[n];
    if (file.empty()) {
        file = folder / ("chain_" + std::to_string(n) + ".vorlpat");
        std::ofstream(file) << vorl::bench::chain_json(n, kWindowRect);
    }
    return file;
}

// Paints a scene as its window shows it. On a display the window's peer paints what is pending; it puts
// off a paint while the display still copies the last one, so a frame is done only once a transparent
// component over the whole window has been painted again. Headless, the area asked for (everything
// when none) is painted into an image.
class Painter final : public juce::Component {
public:
    explicit Painter(juce::Component &shownTop) : top(shownTop), image(juce::Image::ARGB, kWidth, kHeight, true)
    {
        if (!top.getPeer())
            return;
        setInterceptsMouseClicks(false, false);
        setBounds(top.getLocalBounds());
        top.addAndMakeVisible(this);
    }
    ~Painter() override
    {
        if (getParentComponent())
            top.removeChildComponent(this);
    }
    void paint(juce::Graphics &) override { ++frames; }
    void frame(juce::Rectangle<int> area = {})
    {
        if (juce::ComponentPeer *peer = top.getPeer()) {
            // A change that shows nothing paints nothing: the wait ends after a second.
            const int before = frames;
            peer->performAnyPendingRepaintsNow();
            for (int tries = 0; frames == before && tries < 1000; ++tries) {
                juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
                peer->performAnyPendingRepaintsNow();
            }
            return;
        }
        juce::Graphics g(image);
        if (!area.isEmpty())
            g.reduceClipRegion(area);
        top.paintEntireComponent(g, true);
    }

private:
    juce::Component &top;
    juce::Image image;
    int frames = 0;
};

// The patcher of the file, loaded; shown as the command line shows a document: in a window on a display.
// The shown patcher is freed with its showing.
struct Loaded {
    explicit Loaded(const fs::path &file)
    {
        short path = 0;
        char name[VORL_PATH_CHARS] = {};
        path_frompathname(file.c_str(), &path, name);
        patcher = fileload(name, path);
    }
    object *patcher = nullptr;
};

struct Shown {
    explicit Shown(const fs::path &file) : Shown(Loaded(file)) {}
    explicit Shown(const Loaded &loaded) : patcher(loaded.patcher)
    {
        if (!patcher)
            return;
        object_method(patcher, gensym("vis"));
        view = reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher));
    }
    ~Shown()
    {
        if (patcher)
            object_free(patcher);
    }
    // Why nothing can be shown, or null when the patcher is shown.
    const char *problem() const
    {
        if (!patcher)
            return "the patcher file did not load";
        return view ? nullptr : "the loaded patcher has no view after \"vis\"";
    }
    // The window on a display, else the frame it would show.
    juce::Component &top() const
    {
        if (auto *window = reinterpret_cast<_jwind *>(view->holder)->component)
            return *window;
        return *view->framecomponent;
    }
    object *patcher = nullptr;
    _patcherview *view = nullptr;
};

// The toolkit's scene read from the same file: its boxes' places from the JSON, the chain's cords, in a
// document window of the same content size on a display.
struct PlainLoaded {
    explicit PlainLoaded(const fs::path &file) : json(juce::JSON::parse(juce::File(file.string()))) {}
    juce::var json;
};

// The scene is the chain drawn by a component per box (PlainScene), or made of the components a patcher
// view is made of (PlainViewsScene).
template <typename PlainSceneType>
struct PlainShownAs {
    explicit PlainShownAs(const fs::path &file) : PlainShownAs(PlainLoaded(file)) {}
    explicit PlainShownAs(const PlainLoaded &loaded)
    {
        const juce::var &json = loaded.json;
        const juce::Array<juce::var> *boxes = json["patcher"]["boxes"].getArray();
        parsed = boxes != nullptr;
        const int count = boxes ? boxes->size() : 0;
        if constexpr (std::is_same_v<PlainSceneType, vorl::bench::PlainScene>)
            scene = std::make_unique<PlainSceneType>(count, false, true);
        else
            scene = std::make_unique<PlainSceneType>(count);
        for (int i = 0; boxes && i < boxes->size(); ++i) {
            const juce::var &r = (*boxes)[i]["box"]["patching_rect"];
            scene->boxes[static_cast<size_t>(i)]->setBounds(vorl::bench::box_bounds({r[0], r[1], r[2], r[3]}));
        }
        if constexpr (std::is_same_v<PlainSceneType, vorl::bench::PlainViewsScene>)
            scene->placeCords();
        scene->root.setSize(1200, 700);
        if (vorl::views::has_display()) {
            window = std::make_unique<juce::DocumentWindow>("plain", juce::Colours::wheat,
                                                            juce::DocumentWindow::allButtons);
            window->setUsingNativeTitleBar(false);
            window->setResizable(true, false);
            window->setContentNonOwned(&scene->root, true);
            window->setTopLeftPosition(40, 40);
            window->setVisible(true);
        }
    }
    juce::Component &top() const { return window ? *window : static_cast<juce::Component &>(scene->root); }
    // Why the scene is not the file's, or null when it is.
    const char *problem() const { return parsed ? nullptr : "the patcher file did not parse as a patcher with boxes"; }
    bool parsed = false;
    std::unique_ptr<PlainSceneType> scene;
    std::unique_ptr<juce::DocumentWindow> window;
};

using PlainShown = PlainShownAs<vorl::bench::PlainScene>;

// Stops the benchmark with the scene's problem, if it has one; says whether it stopped it.
template <typename Scene>
bool stopped_by(benchmark::State &state, const Scene &scene)
{
    const char *problem = scene.problem();
    if (problem)
        state.SkipWithError(problem);
    return problem != nullptr;
}

template <typename Scene>
void from_file_to_first_paint(benchmark::State &state)
{
    views_up();
    const fs::path &file = chain_file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto shown = std::make_unique<Scene>(file);
        if (stopped_by(state, *shown))
            break;
        auto painter = std::make_unique<Painter>(shown->top());
        painter->frame();
        state.PauseTiming();
        painter.reset();
        shown.reset();
        state.ResumeTiming();
    }
    state.SetLabel(vorl::views::has_display() ? "window" : "headless");
}

void BM_WindowFromFileToFirstPaint(benchmark::State &state) { from_file_to_first_paint<Shown>(state); }
BENCHMARK(BM_WindowFromFileToFirstPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_JuceFromFileToFirstPaint(benchmark::State &state) { from_file_to_first_paint<PlainShown>(state); }
BENCHMARK(BM_JuceFromFileToFirstPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// From a document already read to its first paint: the patcher loaded and then sent "vis", beside the
// toolkit's scene made from the parsed file and shown in its document window. The counters give the
// mean milliseconds of the showing ("show_ms") and of the first paint after it ("paint_ms") apart.
template <typename Document, typename Scene>
void from_vis_to_first_paint(benchmark::State &state)
{
    using clock = std::chrono::steady_clock;
    views_up();
    const fs::path &file = chain_file(static_cast<int>(state.range(0)));
    std::chrono::duration<double, std::milli> showing{}, painting{};
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<Document>(file);
        state.ResumeTiming();
        const clock::time_point start = clock::now();
        auto shown = std::make_unique<Scene>(*document);
        if (stopped_by(state, *shown))
            break;
        const clock::time_point made = clock::now();
        auto painter = std::make_unique<Painter>(shown->top());
        painter->frame();
        showing += made - start;
        painting += clock::now() - made;
        state.PauseTiming();
        painter.reset();
        shown.reset();
        document.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["show_ms"] = showing.count() / runs;
    state.counters["paint_ms"] = painting.count() / runs;
    state.SetLabel(vorl::views::has_display() ? "window" : "headless");
}

void BM_WindowFromVisToFirstPaint(benchmark::State &state) { from_vis_to_first_paint<Loaded, Shown>(state); }
BENCHMARK(BM_WindowFromVisToFirstPaint)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_JuceFromParsedToFirstPaint(benchmark::State &state) { from_vis_to_first_paint<PlainLoaded, PlainShown>(state); }
BENCHMARK(BM_JuceFromParsedToFirstPaint)->Arg(1000)->Unit(benchmark::kMillisecond);

// The toolkit alone making and showing the components a patcher view is made of (a box view with a text
// child per box, a cord view per cord): what the toolkit charges for that structure, beside which the
// patcher view's own work shows.
void BM_JuceViewsFromParsedToFirstPaint(benchmark::State &state)
{
    from_vis_to_first_paint<PlainLoaded, PlainShownAs<vorl::bench::PlainViewsScene>>(state);
}
BENCHMARK(BM_JuceViewsFromParsedToFirstPaint)->Arg(1000)->Unit(benchmark::kMillisecond);

// Box 260 lies in the eleventh column, in the middle of the window.
constexpr int kMoved = 260;

// The box's view with the cords above and below it: the chain's boxes lie 8 units apart down a column.
juce::Rectangle<int> with_cords(juce::Component &top, juce::Component &boxView)
{
    return top.getLocalArea(&boxView, boxView.getLocalBounds()).expanded(0, 10);
}

// The view of the box at the place given: the views need not come in the file's order of boxes.
juce::Component &view_at(const Shown &shown, t_rect place)
{
    for (vorl::views::SelectableComponent *view : shown.view->patchercomponent->getBoxComponents()) {
        t_rect r{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(view->getObject()), &r);
        if (r.x == place.x && r.y == place.y)
            return *view;
    }
    throw std::runtime_error("no box at the place of the moved box");
}

// A box in the middle of the window moves one unit right or back, its cords following.
void BM_WindowRepaintAfterBoxMove(benchmark::State &state)
{
    views_up();
    Shown shown(chain_file(1000));
    if (stopped_by(state, shown))
        return;
    Painter painter(shown.top());
    painter.frame();
    juce::Component &boxView = view_at(shown, vorl::bench::place(kMoved));
    auto *box = reinterpret_cast<t_jbox *>(static_cast<vorl::views::SelectableComponent &>(boxView).getObject());
    int step = 0;
    for (auto _ : state) {
        const juce::Rectangle<int> before = with_cords(shown.top(), boxView);
        t_rect r{};
        jbox_get_patching_rect(box, &r);
        r.x += (step++ & 1) ? -1 : 1;
        jbox_set_patching_rect(box, &r);
        const juce::Rectangle<int> after = with_cords(shown.top(), boxView);
        if (after == before) {
            state.SkipWithError("the box's view did not follow its box");
            break;
        }
        painter.frame(before.getUnion(after));
    }
}
BENCHMARK(BM_WindowRepaintAfterBoxMove)->Unit(benchmark::kMicrosecond);

void BM_JuceRepaintAfterChildMove(benchmark::State &state)
{
    views_up();
    PlainShown shown(chain_file(1000));
    if (stopped_by(state, shown))
        return;
    Painter painter(shown.top());
    painter.frame();
    juce::Component &child = *shown.scene->boxes[kMoved];
    int step = 0;
    for (auto _ : state) {
        const juce::Rectangle<int> before = with_cords(shown.top(), child);
        child.setTopLeftPosition(child.getX() + ((step++ & 1) ? -1 : 1), child.getY());
        const juce::Rectangle<int> after = with_cords(shown.top(), child);
        shown.scene->root.repaint(shown.scene->root.getLocalArea(&shown.top(), before.getUnion(after)));
        painter.frame(before.getUnion(after));
    }
}
BENCHMARK(BM_JuceRepaintAfterChildMove)->Unit(benchmark::kMicrosecond);

// Frames while the canvas scrolls 10 pixels across and back, each painted by the window's peer.
template <typename Scroll>
void scroll_frames(benchmark::State &state, juce::Component &top, Scroll scroll)
{
    if (!top.getPeer()) {
        state.SkipWithError("needs a display");
        return;
    }
    Painter painter(top);
    painter.frame();
    int step = 0;
    for (auto _ : state) {
        scroll((step++ % 40) < 20 ? 10 : -10);
        painter.frame();
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WindowScrollFrames(benchmark::State &state)
{
    views_up();
    Shown shown(chain_file(1000));
    if (stopped_by(state, shown))
        return;
    vorl::views::PatcherViewport &viewport = *shown.view->patchercomponent->getViewport();
    scroll_frames(state, shown.top(), [&](int dx) {
        viewport.setViewPosition(viewport.getViewPositionX() + dx, viewport.getViewPositionY());
    });
}
BENCHMARK(BM_WindowScrollFrames)->Unit(benchmark::kMillisecond);

// The toolkit's scene in a viewport of the window's size, its canvas as large as its boxes.
void BM_JuceScrollFrames(benchmark::State &state)
{
    views_up();
    PlainShown shown(chain_file(1000));
    if (stopped_by(state, shown))
        return;
    shown.scene->fitToBoxes();
    juce::Viewport viewport;
    viewport.setSize(1200, 700);
    viewport.setViewedComponent(&shown.scene->root, false);
    if (shown.window)
        shown.window->setContentNonOwned(&viewport, true);
    scroll_frames(state, shown.top(), [&](int dx) {
        viewport.setViewPosition(viewport.getViewPositionX() + dx, viewport.getViewPositionY());
    });
    if (shown.window)
        shown.window->clearContentComponent();
}
BENCHMARK(BM_JuceScrollFrames)->Unit(benchmark::kMillisecond);

}  // namespace
