// widgets_bench.cpp: the widgets against the toolkit pieces they stand on, each pair in the same run:
// hypertext of 10,000 words laid out again against a toolkit text layout of the same attributed text
// (at most 1.5 times as long); "jdatatreetest" building its tree of a 10,000-file folder against a
// toolkit tree view filled with plain items from the same folder (at most 2 times); a 1,000-item drag
// list scrolled a page and painted against a toolkit list box doing the same (at most 1.5 times).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_folder.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/draglist/draglist.h"
#include "views/draglist/playlist_component.h"
#include "views/tree/jdatatree.h"
#include "views/widgets/hypertext_component.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// ---- hypertext -------------------------------------------------------------------------------------

constexpr int kWords = 10000;
const juce::Font kFont(juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain);

// Every 50th piece is a link, from i = 0 to 9,950, which gives 200 links among 9,800 plain words.
// The words repeat after 97 different texts. Both hypertext benchmarks fill from here, so they lay
// out the same text.
void fill_words(vorl::views::HypertextComponent &h)
{
    for (int i = 0; i < kWords; ++i) {
        if (i % 50 == 0)
            h.appendLink("link" + juce::String(i), "target", "", kFont, juce::Colours::blue);
        else
            h.appendText("word" + juce::String(i % 97), kFont, juce::Colours::black);
    }
}

void BM_HypertextRelayout10kWords(benchmark::State &state)
{
    vorl::bench::views_up();
    vorl::views::HypertextComponent h;
    fill_words(h);
    // The width is fixed before the loop, so each round lays out the same text at the same 600
    // pixels.
    h.setSize(600, 400);
    for (auto _ : state)
        h.relayout();
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_HypertextRelayout10kWords)->Unit(benchmark::kMillisecond);

void BM_TextLayout10kWords(benchmark::State &state)
{
    vorl::bench::views_up();
    // This component is never laid out in the loop; it is used to build the attributed text that
    // the toolkit layout then gets.
    vorl::views::HypertextComponent h;
    fill_words(h);
    const juce::AttributedString text = h.getText();
    juce::TextLayout layout;
    for (auto _ : state) {
        // The width matches the 600 pixels given to the component in the hypertext benchmark;
        // change both together or the line breaks differ.
        layout.createLayout(text, 600.0f);
        benchmark::DoNotOptimize(layout.getHeight());
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_TextLayout10kWords)->Unit(benchmark::kMillisecond);

// ---- a view that takes the components boxes hand it ------------------------------------------------

struct t_benchview {
    object ob;
    // Owned by the view: benchview_set deletes it when another one, or null, takes its place.
    juce::Component *component;
};

// Takes ownership of c and deletes the component held before; a null c just empties the view.
// make_view sets no component, so the first call relies on the field being null in a newly
// allocated object.
void benchview_set(t_benchview *x, object *, juce::Component *c)
{
    delete x->component;
    x->component = c;
}

object *make_view()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("benchview", nullptr, nullptr, sizeof(t_benchview), nullptr, 0);
        class_addmethod(made, vorl::as_method(benchview_set), "setcontainedcomponent", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// The class has no free method, so the component has to be deleted here before the object goes.
void drop_view(object *view)
{
    benchview_set(reinterpret_cast<t_benchview *>(view), nullptr, nullptr);
    object_free(view);
}

// ---- a folder of 10,000 files ----------------------------------------------------------------------

constexpr int kFiles = 10000;

// Made at first use and removed when the program ends.
const std::filesystem::path &big_folder()
{
    static const vorl::bench::ScratchFolder folder("vorl-bench-tree");
    static const bool filled = [] {
        // Writes file0.txt to file9999.txt, each holding its own number. The stream is a
        // temporary, so each file is closed before the next is opened.
        for (int i = 0; i < kFiles; ++i)
            std::ofstream(folder / ("file" + std::to_string(i) + ".txt")) << i;
        return true;
    }();
    (void)filled;
    return folder.path();
}

const char *const kEmptyPatcher =
    R"({ "patcher" : { "fileversion" : 1, "rect" : [ 0, 0, 400, 400 ], "boxes" : [ ], "lines" : [ ] } })";

// Times the making of the tree's component for a view. The folder, the patcher and the box are all
// ready before the loop starts.
void BM_JdatatreetestFolder10k(benchmark::State &state)
{
    vorl::bench::views_up();
    jdatatree_initclass();
    short path = 0;
    char file[VORL_PATH_CHARS];
    path_frompathname(big_folder().c_str(), &path, file);
    object *patcher = lowload_jpatcher_frombuffer(kEmptyPatcher, static_cast<long>(std::strlen(kEmptyPatcher)));
    // The box's text names no folder; the box is made while the big folder is the default path.
    // The former default is put back right after, so that nothing later runs with the changed one.
    const short previous = path_getdefault();
    path_setdefault(path, 0);
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                    "@vorlclass jdatatreetest @patching_rect 0 0 300 400");
    path_setdefault(previous, 0);
    object *tree = jbox_get_object(box);
    object *view = make_view();
    for (auto _ : state) {
        object_method(tree, gensym("newpatcherview"), view);
        state.PauseTiming();
        // Deletes the round's component with the clock stopped. Left in place, it would be deleted
        // inside the next timed round, when the view is handed a new one.
        benchview_set(reinterpret_cast<t_benchview *>(view), nullptr, nullptr);
        state.ResumeTiming();
    }
    // The component goes before the patcher, whose box made it.
    drop_view(view);
    object_free(patcher);
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_JdatatreetestFolder10k)->Unit(benchmark::kMillisecond);

class NameItem : public juce::TreeViewItem {
public:
    explicit NameItem(juce::String name) : name_(std::move(name)) {}
    bool mightContainSubItems() override { return false; }
    void paintItem(juce::Graphics &g, int width, int height) override
    {
        g.drawText(name_, 22, 0, width - 22, height, juce::Justification::centredLeft);
    }

private:
    juce::String name_;
};

// Serves as the root that holds the names. The root is hidden, so it needs no painting of its own.
class FolderItem : public juce::TreeViewItem {
public:
    bool mightContainSubItems() override { return true; }
};

void BM_TreeViewFolder10k(benchmark::State &state)
{
    vorl::bench::views_up();
    const juce::File folder(big_folder().string());
    for (auto _ : state) {
        juce::TreeView tree;
        auto *root = new FolderItem;
        // Lists the folder itself without going into subfolders, and leaves out names that begin
        // with a dot.
        for (const auto &entry : juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFilesAndDirectories))
            if (!entry.getFile().getFileName().startsWithChar('.'))
                root->addSubItem(new NameItem(entry.getFile().getFileName()));
        tree.setRootItem(root);
        tree.setRootItemVisible(false);
        state.PauseTiming();
        // A TreeView does not own its root, so the root is detached first and then deleted, which
        // also deletes the 10,000 items added to it. The clock is stopped meanwhile, so that
        // building alone is compared.
        tree.setRootItem(nullptr);
        delete root;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_TreeViewFolder10k)->Unit(benchmark::kMillisecond);

// ---- a drag list of 1,000 items scrolled a page ----------------------------------------------------

constexpr long kItems = 1000;
constexpr int kWidth = 300, kHeight = 400, kRowHeight = 30;

// Begins with a t_jbox so that the owner can be used as a box; painted counts the items it was
// asked to paint.
struct t_benchowner {
    t_jbox box;
    long painted;
};

long benchowner_count(t_benchowner *) { return kItems; }
// Counts and draws nothing, as does the toolkit model's item painting, so both benchmarks measure
// the list's own work and not the drawing of items.
void benchowner_paint(t_benchowner *x, symbol *, long, atom *) { ++x->painted; }

object *make_owner()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("benchlistowner", nullptr, nullptr, sizeof(t_benchowner), nullptr, 0);
        class_addmethod(made, vorl::as_method(benchowner_count), "getnumitems", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(benchowner_paint), "paintitem", AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// Scrolls the viewport down a page (back to the top past the end) and paints the component whole.
void scroll_and_paint(juce::Component &c, juce::Viewport &viewport, juce::Image &image)
{
    // The furthest position that still fills the view. It is negative when the content is shorter
    // than the view, and then each call stays at the top.
    const int limit = viewport.getViewedComponent()->getHeight() - viewport.getViewHeight();
    int next = viewport.getViewPositionY() + viewport.getViewHeight();
    // In the list box, 1,000 rows of 30 are 30,000 high and the view is 400, so the limit is
    // 29,600. Position 29,600 is still shown; the next step, 30,000, lies past the limit and goes
    // back to 0.
    if (next > limit)
        next = 0;
    viewport.setViewPosition(0, next);
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
}

void BM_DraglistScrollPage1000(benchmark::State &state)
{
    vorl::bench::views_up();
    draglist_initclass();
    object *owner = make_owner();
    atom arg;
    atom_setobj(&arg, owner);
    object *list = object_new_typed(_common_symbols->s_nobox, gensym("draglist"), 1, &arg);
    object *view = make_view();
    // Makes the list hand its component to the view, from where it is read on the next line.
    object_method(list, gensym("newpatcherview"), view);
    auto *component = reinterpret_cast<t_benchview *>(view)->component;
    component->setSize(kWidth, kHeight);
    // The cast relies on the draglist handing over a PlaylistComponent, whose tree holds the
    // viewport to scroll.
    auto &tree = static_cast<vorl::views::PlaylistComponent *>(component)->getTreeView();
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    for (auto _ : state)
        scroll_and_paint(*component, *tree.getViewport(), image);
    // Taken down in the reverse order of making: the component, then the list, then the owner the
    // list was given.
    drop_view(view);
    object_free(list);
    object_free(owner);
}
BENCHMARK(BM_DraglistScrollPage1000)->Unit(benchmark::kMicrosecond);

class CountingModel : public juce::ListBoxModel {
public:
    int getNumRows() override { return kItems; }
    void paintListBoxItem(int, juce::Graphics &, int, int, bool) override { ++painted; }
    long painted = 0;
};

void BM_ListBoxScrollPage1000(benchmark::State &state)
{
    vorl::bench::views_up();
    CountingModel model;
    juce::ListBox box({}, &model);
    box.setRowHeight(kRowHeight);
    box.setSize(kWidth, kHeight);
    // Has the box read the row count from the model before the first scroll, which needs the
    // content's full height.
    box.updateContent();
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    for (auto _ : state)
        scroll_and_paint(box, *box.getViewport(), image);
}
BENCHMARK(BM_ListBoxScrollPage1000)->Unit(benchmark::kMicrosecond);

}  // namespace
