// bpatcher_bench.cpp: boxes that show patchers beside plain patchers and the toolkit, in the same run:
// a patcher of 100 bpatchers, each showing a 50-box file, loaded and shown in one view (one contained
// view per bpatcher) against one patcher holding the same 5,000 boxes loaded and shown; and a contained
// view hidden and shown again against setVisible on a toolkit child of the same size.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch_folder.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "views/box/jbox_quickref.h"
#include "views/boxview/jboxview.h"
#include "views/bpatcher/jbpatcher.h"
#include "views/patcherview/interface_jboxview_impl.h"
#include "views_chain.h"
#include "vorl/class.h"
#include "vorl/path.h"

namespace {

using vorl::bench::chain_json;
using vorl::bench::views_up;

constexpr int kInner = 50, kCount = 100;

// The bpatcher class up with its views inside boxes, and a folder searched first holding "chain50",
// once.
void bpatchers_up()
{
    static const bool done = [] {
        views_up();
        set_jboxview_interface(&vorl::views::jboxview_interface());
        register_class_registration_hook("jbox", jbox_register_gui);
        vorl::views::jbpatcher_initclass();
        static const vorl::bench::ScratchFolder folder("vorl-bpatcher-bench");
        std::ofstream(folder / "chain50.vorlpat") << chain_json(kInner);
        char name[VORL_PATH_CHARS];
        short path = 0;
        path_frompathname((folder / "chain50.vorlpat").c_str(), &path, name);
        path_setdefault(path, 0);
        return true;
    }();
    (void)done;
}

std::string bpatchers_json()
{
    std::string json = R"({"patcher": {"boxes": [)";
    for (int i = 0; i < kCount; ++i)
        json += (i ? ", " : "") + std::string(R"({"box": {"id": "obj-)") + std::to_string(i + 1) +
                R"(", "vorlclass": "bpatcher", "name": "chain50", "patching_rect": [)" +
                std::to_string(10 + (i % 10) * 140) + ", " + std::to_string(10 + (i / 10) * 140) +
                R"(, 128, 128]}})";
    return json + R"(], "lines": []}})";
}

// Loads the patcher, shows it in a view of 1280 × 800 and frees both.
void open_and_show(const std::string &json)
{
    object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    object *view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    reinterpret_cast<_patcherview *>(view)->patchercomponent->setSize(vorl::bench::kWidth, vorl::bench::kHeight);
    object_free(view);
    object_free(patcher);
}

void BM_BpatchersOpen(benchmark::State &state)
{
    bpatchers_up();
    const std::string json = bpatchers_json();
    for (auto _ : state)
        open_and_show(json);
}
BENCHMARK(BM_BpatchersOpen)->Unit(benchmark::kMillisecond);

void BM_PlainPatcherOpen(benchmark::State &state)
{
    bpatchers_up();
    const std::string json = chain_json(kInner * kCount);
    for (auto _ : state)
        open_and_show(json);
}
BENCHMARK(BM_PlainPatcherOpen)->Unit(benchmark::kMillisecond);

// One bpatcher in a view: its contained view hidden, then shown again.
void BM_ContainedViewHideShow(benchmark::State &state)
{
    bpatchers_up();
    const std::string json = R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "bpatcher",
 "name": "chain50", "patching_rect": [10, 10, 300, 200]}}], "lines": []}})";
    object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    object *view = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
    object *box = jpatcher_get_firstobject(patcher);
    if (!vorl::views::jboxview_find_containedview(reinterpret_cast<t_jbox *>(box), view))
        state.SkipWithError("the bpatcher shows no contained view");
    // A bpatcher keeps "viewvisibility" to itself; a box class that shows the change tells its patcher.
    auto *parent = reinterpret_cast<_jpatcher *>(patcher);
    auto *jb = reinterpret_cast<t_jbox *>(box);
    static symbol *const changed = gensym("viewvisibilitychanged");
    for (auto _ : state) {
        object_attr_setlong(box, gensym("viewvisibility"), 0);
        jpatcher_boxnotify(parent, jb, changed);
        object_attr_setlong(box, gensym("viewvisibility"), 1);
        jpatcher_boxnotify(parent, jb, changed);
    }
    if (!vorl::views::jboxview_find_containedview(reinterpret_cast<t_jbox *>(box), view))
        state.SkipWithError("the contained view did not come back");
    object_free(view);
    object_free(patcher);
}
BENCHMARK(BM_ContainedViewHideShow)->Unit(benchmark::kMicrosecond);

void BM_JuceChildHideShow(benchmark::State &state)
{
    views_up();
    juce::Component parent, child;
    parent.setSize(vorl::bench::kWidth, vorl::bench::kHeight);
    parent.addAndMakeVisible(child);
    child.setBounds(10, 10, 300, 200);
    for (auto _ : state) {
        child.setVisible(false);
        child.setVisible(true);
    }
}
BENCHMARK(BM_JuceChildHideShow)->Unit(benchmark::kMicrosecond);

}  // namespace
