// dictview_bench.cpp: a "dict.view" of a dictionary of 10,000 entries rebuilt beside a toolkit tree view
// filled directly with 10,000 plain items of the same texts, in the same run (the viewer may take at
// most 1.5 times as long).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <string>

#include "views/dictview/dictview.h"
#include "views/dictview/dictview_component.h"
#include "views_up.h"
#include "vorl/dictobj.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// The dictionary, the plain tree and both item counts use this number, so a change to it keeps the
// two rates comparable.
constexpr long kEntries = 10000;

const char *const kPatcher = R"({ "patcher" : { "fileversion" : 1, "rect" : [ 0, 0, 400, 400 ], "boxes" : [ { "box" : {
    "id" : "obj-1", "vorlclass" : "dict.view", "varname" : "viewer", "patching_rect" : [ 0, 0, 300, 400 ] } } ],
    "lines" : [ ] } })";

std::string key(long i) { return "key" + std::to_string(i); }

// The dictionary "bench-view" of kEntries longs, registered for the run.
void shown_dictionary()
{
    // The library may call a benchmark function several times, and the static's initialiser fills
    // and registers the dictionary on the first call only.
    static const bool made = [] {
        _dictionary *d = dictionary_new();
        for (long i = 0; i < kEntries; ++i)
            dictionary_appendlong(d, gensym(key(i).c_str()), i);
        symbol *name = gensym("bench-view");
        dictobj_register(d, &name);
        return true;
    }();
    (void)made;
}

void BM_DictViewRebuild10k(benchmark::State &state)
{
    vorl::bench::views_up();
    dictionaryview_initclass();
    shown_dictionary();
    object *patcher = lowload_jpatcher_frombuffer(kPatcher, static_cast<long>(std::strlen(kPatcher)));
    auto *viewer = reinterpret_cast<t_dictview *>(jpatcher_get_firstobject(patcher));
    // The first object of the patcher is a box, so the pointer from the line before is only a
    // stepping stone. The viewer is the object inside that box.
    viewer = reinterpret_cast<t_dictview *>(jbox_get_object(reinterpret_cast<t_jbox *>(viewer)));
    atom name;
    atom_setsym(&name, gensym("bench-view"));
    // The dictionary is chosen by name before the loop, which leaves only the rebuilding of the
    // tree in the measured time.
    object_method_typed(viewer, gensym("dictionary"), 1, &name, nullptr);
    auto *component = vorl::views::dictview_component(viewer, patcher);
    component->setSize(300, 400);
    for (auto _ : state)
        component->regenerateTree();
    state.SetItemsProcessed(state.iterations() * kEntries);
    object_free(patcher);
}
BENCHMARK(BM_DictViewRebuild10k)->Unit(benchmark::kMillisecond);

// A plain item with a text, as a hand-written tree would hold.
class TextItem : public juce::TreeViewItem {
public:
    explicit TextItem(juce::String text) : text_(std::move(text)) {}
    bool mightContainSubItems() override { return false; }
    void paintItem(juce::Graphics &g, int width, int height) override { g.drawText(text_, 0, 0, width, height, juce::Justification::centredLeft); }

private:
    juce::String text_;
};

class RootItem : public juce::TreeViewItem {
public:
    bool mightContainSubItems() override { return true; }
};

void BM_TreeViewFilled10k(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::TreeView tree;
    RootItem root;
    tree.setRootItem(&root);
    tree.setRootItemVisible(false);
    tree.setSize(300, 400);
    // With the root row hidden, its sub-items are listed only while the root is open.
    root.setOpen(true);
    for (auto _ : state) {
        // This deletes the items of the pass before, so from the second pass on the time includes
        // freeing 10,000 items as well as making them.
        root.clearSubItems();
        // The root owns each new item. The texts run from "key0: 0" to "key9999: 9999".
        for (long i = 0; i < kEntries; ++i)
            root.addSubItem(new TextItem(juce::String(key(i)) + ": " + juce::String(i)));
        root.treeHasChanged();
    }
    // The root is declared after the tree and so is destroyed first. Detaching it here keeps the
    // tree from holding a pointer to a dead item.
    tree.setRootItem(nullptr);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_TreeViewFilled10k)->Unit(benchmark::kMillisecond);

}  // namespace
