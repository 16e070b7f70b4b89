// snapshot_list_bench.cpp: the snapshot list view showing 1,000 snapshots, scrolled a page and painted
// at each step into 250 × 600, against the toolkit's list box with the same rows (the same icons, names,
// colours and fonts) scrolled and painted alike, in the same run (at most 2 times as long). The shown
// object is a stand-in answering the list view's questions from memory, as a snapshot list does.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/snapshots/snapshotlistview.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/vorlcache.h"

namespace {

constexpr long kSnapshots = 1000;
constexpr int kSnapshotListWidth = 250, kSnapshotListHeight = 600, kSnapshotListRow = 24;

struct ShownList {
    object ob;
    char snapshotvalid;
};

std::vector<symbol *> &snapshot_names()
{
    static std::vector<symbol *> names = [] {
        std::vector<symbol *> made;
        for (long i = 0; i < kSnapshots; ++i)
            made.push_back(gensym(("Snapshot " + std::to_string(i + 1)).c_str()));
        return made;
    }();
    return names;
}

// Numbers travel in the pointer-sized return value here and in the next and last handlers; the
// caller has to cast the result back to a long, not follow it.
void *shown_count(ShownList *) { return reinterpret_cast<void *>(kSnapshots); }
void *shown_current(ShownList *) { return reinterpret_cast<void *>(3L); }
// The remainder keeps an index at or past the end inside the vector: 1000 gives the first name
// again. A negative index is outside what this accepts.
void *shown_name(ShownList *, long i) { return snapshot_names()[static_cast<size_t>(i % kSnapshots)]; }
// Items 0, 3, 6 and so on answer 1, so both answers occur within every page painted.
void *shown_embed(ShownList *, long i) { return reinterpret_cast<void *>(i % 3 == 0 ? 1L : 0L); }

vorlclass *shown_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("bench_snapshot_shown", nullptr, nullptr, sizeof(ShownList), nullptr, 0);
        class_addmethod(made, as_method(shown_count), "getnumsnapshots", AT_DIRECT, 0);
        class_addmethod(made, as_method(shown_current), "getcurrentsnapshot", AT_DIRECT, 0);
        class_addmethod(made, as_method(shown_name), "getsnapshotname", AT_DIRECT, 0);
        class_addmethod(made, as_method(shown_embed), "getembedsnapshot", AT_DIRECT, 0);
        // Exposes the struct's char by offset, so the attribute reads whatever ListScene stored
        // there.
        class_addattr(made, static_cast<object *>(attr_offset_new("snapshotvalid", _common_symbols->s_char, 0, nullptr,
                                                                  nullptr, offsetof(ShownList, snapshotvalid))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The view's icons where it looks first, as the application's cache holds them.
void icons_up()
{
    char cache[VORL_PATH_CHARS] = "";
    // A nonzero result means that no cache path was made, so nothing is copied.
    if (path_toabsolutesystempath(vorlcache_getpath(), "", cache) != 0)
        return;
    for (const char *icon : {"cp_triangle_fill.svg", "filledcircle.svg", "circle.svg"}) {
        std::error_code ignored;
        // The source is located from this file's compile-time path, so the source tree must still
        // be there at run time. A failed copy only sets the error code instead of throwing, and
        // the benchmark goes on without that icon.
        std::filesystem::copy_file(std::filesystem::path(__FILE__).parent_path() / "../../resources/interfaces" / icon,
                                   std::filesystem::path(cache) / icon,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}

// A failed load or box lookup leaves component null, which is what both benchmarks test before
// they use the scene. The destructor copes with a half-built scene.
struct ListScene {
    object *patcher = nullptr;
    ShownList *shown = nullptr;
    t_snapshotlistview *box = nullptr;
    std::unique_ptr<vorl::views::SnapshotListViewComponent> component;

    ListScene()
    {
        vorl::bench::views_up();
        icons_up();
        snapshotlistview_initclass();
        shown = static_cast<ShownList *>(object_alloc(shown_class()));
        // Set before the box gets the object, so that the attribute already reads 1 at the first
        // refresh.
        shown->snapshotvalid = 1;
        const std::string text =
            R"({"patcher":{"boxes":[{"box":{"id":"l","vorlclass":"snapshotlistview","patching_rect":[0,0,250,600]}}]}})";
        patcher = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
        if (!patcher)
            return;
        box = reinterpret_cast<t_snapshotlistview *>(jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher),
                                                                           gensym("l")));
        if (!box)
            return;
        // Has to come before the component is made and refreshed, because this reference is what
        // links the box to the thousand snapshots.
        box->refobject = &shown->ob;
        component = std::make_unique<vorl::views::SnapshotListViewComponent>(box);
        component->setSize(kSnapshotListWidth, kSnapshotListHeight);
        component->refresh();
    }
    // Teardown runs from user to used: the component was made from the box, the box lives in the
    // patcher, and the box refers to the shown object, which therefore goes last.
    ~ListScene()
    {
        component.reset();
        if (patcher)
            object_free(patcher);
        if (shown)
            object_free(shown);
    }
};

// The peer's rows: the same background, icons and texts through the same painter.
struct SnapshotPlainRows final : juce::ListBoxModel {
    // Borrowed from the scene's component, so the scene must outlive these rows.
    vorl::views::SnapshotListBoxModel *model;
    explicit SnapshotPlainRows(vorl::views::SnapshotListBoxModel *m) : model(m) {}
    // One heading plus 1001 items: rows 1 to 1001 become indexes 0 to 1000 in the model.
    int getNumRows() override { return static_cast<int>(kSnapshots) + 2; }
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected) override
    {
        if (row == 0) {
            g.fillAll(juce::Colours::lightgrey);
            g.setColour(juce::Colours::black);
            g.drawText("Snapshots", 26, 0, width - 26, height, juce::Justification::centredLeft, true);
            return;
        }
        juce::Image icon, second;
        juce::String name, detail;
        model->getSectionItem(nullptr, row - 1, icon, &second, name, detail);
        g.fillAll(row % 2 ? juce::Colours::white : juce::Colours::whitesmoke);
        // An image the model left empty is skipped, but the text still starts at 54, so names line
        // up with or without icons.
        if (icon.isValid())
            g.drawImageAt(icon, 18, 4);
        if (second.isValid())
            g.drawImageAt(second, 36, 4);
        g.setColour(selected ? juce::Colours::white : juce::Colours::black);
        g.setFont(model->getSectionItemFont(nullptr, row - 1));
        g.drawText(name + " " + detail, 54, 0, width - 54, height, juce::Justification::centredLeft, true);
    }
};

// A page further at each step, back to the top at the end.
template <class List>
void snapshots_scroll_and_paint(benchmark::State &state, List &list, juce::Component &painted)
{
    juce::Image image(juce::Image::ARGB, kSnapshotListWidth, kSnapshotListHeight, true);
    // 1000 rows of 24 pixels over 600 make 40 pages; page then runs from 0 to 40, giving 41
    // positions before it wraps.
    const int pages = static_cast<int>(kSnapshots * kSnapshotListRow / kSnapshotListHeight);
    int page = 0;
    for (auto _ : state) {
        // The position is a proportion of the scrollable range, from 0 at the top to 1 at the end.
        // For the peer's 1002 rows that range is 24,048 - 600 = 23,448 pixels, so a step moves
        // about 586 pixels, slightly less than a full page.
        list.setVerticalPosition(static_cast<double>(page) / pages);
        page = (page + 1) % (pages + 1);
        juce::Graphics g(image);
        painted.paintEntireComponent(g, false);
        // Makes the compiler treat the painted pixels as used, since nothing reads the image.
        benchmark::ClobberMemory();
    }
}

void BM_SnapshotListScrollAndPaint1000(benchmark::State &state)
{
    ListScene scene;
    if (!scene.component) {
        state.SkipWithError("the list view was not made");
        return;
    }
    snapshots_scroll_and_paint(state, scene.component->getListBox(), *scene.component);
}
BENCHMARK(BM_SnapshotListScrollAndPaint1000)->Unit(benchmark::kMicrosecond);

void BM_ToolkitListBoxScrollAndPaint1000(benchmark::State &state)
{
    ListScene scene;
    if (!scene.component) {
        state.SkipWithError("the list view was not made");
        return;
    }
    // The scene is declared first and so destroyed last, after the list and the rows that point
    // into its model.
    SnapshotPlainRows rows(&scene.component->getModel());
    juce::ListBox list("plain", &rows);
    list.setRowHeight(kSnapshotListRow);
    list.setSize(kSnapshotListWidth, kSnapshotListHeight);
    list.updateContent();
    snapshots_scroll_and_paint(state, list, list);
}
BENCHMARK(BM_ToolkitListBoxScrollAndPaint1000)->Unit(benchmark::kMicrosecond);

}  // namespace
