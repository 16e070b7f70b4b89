// chooser_bench.cpp: the chooser's folder population of a tree of 10^4 files (100 folders two levels
// down, 100 files each; the chooser's depth 2 lists what "find -maxdepth 3" lists) until its items have
// landed, beside find run over the same tree and the bare folder listing the walk stands on, in the same
// run; and the patcher list's reload of a 5,000-box patcher into its shown chooser, beside a
// juce::ListBox filled with the same summaries.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/quiet_program.h"
#include "../support/scratch_folder.h"
#include "database/browser/categoryowner.h"
#include "objects/outside/outside_boxes.h"
#include "patcher/boxes/jbox_queries.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/chooser/chooser.h"
#include "views/filebrowser/categoryowner_patcherlist.h"
#include "views_chain.h"
#include "vorl/atom.h"
#include "vorl/fileformat.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace {

using vorl::bench::Chain;

constexpr int kChooserFolders = 10, kChooserFiles = 100;

const vorl::bench::ScratchFolder &chooser_tree()
{
    static const vorl::bench::ScratchFolder tree("chooser-bench");
    static const bool filled = [] {
        for (int a = 0; a < kChooserFolders; ++a)
            for (int b = 0; b < kChooserFolders; ++b) {
                const auto folder = tree / ("d" + std::to_string(a)) / ("e" + std::to_string(b));
                std::filesystem::create_directories(folder);
                for (int f = 0; f < kChooserFiles; ++f)
                    std::ofstream(folder / ("file" + std::to_string(f) + ".txt")) << "x";
            }
        return true;
    }();
    (void)filled;
    return tree;
}

long chooser_count(t_chooser *x)
{
    std::lock_guard<std::mutex> hold(x->items->lock);
    return static_cast<long>(x->items->list.size());
}

void BM_ChooserPopulate10000Files(benchmark::State &state)
{
    Chain chain(0);
    chooser_initclass();
    const std::string root = chooser_tree().path().string();
    auto *x = reinterpret_cast<t_chooser *>(newobject_sprintf(
        reinterpret_cast<_jpatcher *>(chain.patcher), "@vorlclass chooser @depth 2 @patching_rect 0 0 200 400"));
    atom prefix;
    atom_setsym(&prefix, gensym(root.c_str()));
    object_method_typed(x, gensym("prefix"), 1, &prefix, nullptr);
    const long expected = kChooserFolders + kChooserFolders * kChooserFolders +
                          kChooserFolders * kChooserFolders * kChooserFiles;
    for (auto _ : state) {
        vorl::views::chooser::dopopulate(x, false);
        // The walk goes on in the background; its items land through the main queue.
        while (chooser_count(x) < expected) {
            sched_dequeue();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        sched_dequeue();
    }
    if (chooser_count(x) != expected)
        state.SkipWithError("the walk did not list the tree");
    state.SetItemsProcessed(state.iterations() * expected);
}
BENCHMARK(BM_ChooserPopulate10000Files)->Unit(benchmark::kMillisecond);

void BM_FindMaxdepth3Of10000Files(benchmark::State &state)
{
    const std::string root = chooser_tree().path().string();
    for (auto _ : state) {
        const vorl::bench::QuietRun run = vorl::bench::run_quietly({"find", root, "-maxdepth", "3"});
        if (!run.succeeded()) {
            state.SkipWithError("find failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kChooserFolders * kChooserFolders * kChooserFiles);
}
BENCHMARK(BM_FindMaxdepth3Of10000Files)->Unit(benchmark::kMillisecond);

// The floor under the walk: the same tree listed through the folder listing that the walk stands on
// (sorted entries, their types, the subfolders' identifiers), names kept, nothing else.
long chooser_list_folder(short folder, long level, std::vector<std::string> &names)
{
    folderstate *state = path_openfolder(folder);
    if (!state)
        return 0;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    long count = 0;
    while (path_foldernextfile(state, &type, name, 0)) {
        names.emplace_back(name);
        ++count;
        short sub = 0;
        if (type == FILETYPE_FOLDER && level < 2 && path_getpath(folder, name, &sub) == 0 && sub)
            count += chooser_list_folder(sub, level + 1, names);
    }
    path_closefolder(state);
    return count;
}

void BM_FolderListingOf10000Files(benchmark::State &state)
{
    Chain chain(0);
    const std::string root = chooser_tree().path().string() + "/";
    short folder = 0;
    char file[VORL_PATH_CHARS];
    if (path_frompathname(root.c_str(), &folder, file) != 0) {
        state.SkipWithError("no folder");
        return;
    }
    std::vector<std::string> names;
    for (auto _ : state) {
        names.clear();
        benchmark::DoNotOptimize(chooser_list_folder(folder, 0, names));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(names.size()));
}
BENCHMARK(BM_FolderListingOf10000Files)->Unit(benchmark::kMillisecond);

constexpr int kListedBoxes = 5000;

// The patcher list of a chain of 5,000 boxes, its chooser shown in the browser's view.
struct ListedChain {
    ListedChain() : chain(kListedBoxes)
    {
        outside_boxes_initclass();
        chooser_initclass();
        patcherlist_categoryowner_initclass();
        browser.reset(new Chain(0));
        owner = categoryowner_create(gensym("browser_patcherlist"), gensym("box"));
        object_method(owner, gensym("createobjects"), browser->patcher, chain.view, gensym("box"));
        t_rect room{0, 40, 300, 600};
        object_method(owner, gensym("layout"), browser->view, &room);
        sched_dequeue();
    }
    ~ListedChain() { object_free(owner); }
    Chain chain;
    std::unique_ptr<Chain> browser;
    object *owner = nullptr;
};

void BM_PatcherListReload5000Boxes(benchmark::State &state)
{
    ListedChain listed;
    auto *x = reinterpret_cast<t_patcherlist_categoryowner *>(listed.owner);
    auto *c = reinterpret_cast<t_chooser *>(x->chooser);
    for (auto _ : state) {
        patcherlist_categoryowner_getpatcherdata(x);
        vorl::views::chooser::doupdateviews(c);
    }
    if (jdataview_getnumrows(c->dataview) != kListedBoxes)
        state.SkipWithError("the list does not hold every box");
    state.SetItemsProcessed(state.iterations() * kListedBoxes);
}
BENCHMARK(BM_PatcherListReload5000Boxes)->Unit(benchmark::kMillisecond);

// The peer: the boxes' summaries (asked of the boxes as the list asks them) filling a list box's model.
class SummaryRows : public juce::ListBoxModel {
public:
    int getNumRows() override { return static_cast<int>(rows.size()); }
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool) override
    {
        g.drawText(juce::String(rows[static_cast<size_t>(row)]), 5, 0, width - 5, height,
                   juce::Justification::centredLeft, true);
    }
    std::vector<std::string> rows;
};

void BM_JuceListBoxFill5000Summaries(benchmark::State &state)
{
    Chain chain(kListedBoxes);
    SummaryRows model;
    juce::ListBox list({}, &model);
    list.setSize(300, 600);
    for (auto _ : state) {
        model.rows.clear();
        long count = 0;
        atom *boxes = nullptr;
        jpatcher_getboxes(reinterpret_cast<_jpatcher *>(chain.patcher), &count, &boxes);
        for (long i = 0; i < count; ++i) {
            _string *s = nullptr;
            jbox_summary(reinterpret_cast<t_jbox *>(atom_getobj(boxes + i)), &s);
            model.rows.emplace_back(s && string_getptr(s) ? string_getptr(s) : "");
            if (s)
                object_free(s);
        }
        sysmem_freeptr(boxes);
        list.updateContent();
    }
    state.SetItemsProcessed(state.iterations() * kListedBoxes);
}
BENCHMARK(BM_JuceListBoxFill5000Summaries)->Unit(benchmark::kMillisecond);

}  // namespace
