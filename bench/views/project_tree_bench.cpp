// project_tree_bench.cpp: rebuilding the project view's tree for a project of 10,000 items (spread over
// the six categories, none implicit) against a toolkit tree view of plain items holding the same rows
// (a header per category, an item per name), both ending with the tree told it changed and its rows
// counted. The project view asks the project for every category, name and, in view mode 0, each row's
// implicit items, as it is specified to; view mode 1 asks no implicit items. Goal: at most 2x the plain
// tree. The floor of view mode 0 is the plain tree with the implicit-item questions the rebuild must ask
// (one per patcher row, each answered by a walk of every item, as the project's model is specified):
// quadratic in the items. Headless: the trees are not shown.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"
#include "views/project/project_tree.h"
#include "views/project/projectview_component.h"
#include "views_up.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr int kItems = 10000;
constexpr const char *kKinds[] = {"patcher", "audiofile", "javascript", "textfile", "object", "file"};

t_project *project_of_items()
{
    static t_project *const made = [] {
        vorl::bench::views_up();
        project_init();
        project_categories();
        t_project *x = project_new(gensym("Bench"), kProjectNoFolder, 3);
        for (int i = 0; i < kItems; ++i) {
            const std::string name = "item" + std::to_string(i);
            project_item_add(x, project_item_new(gensym(name.c_str()), gensym(kKinds[i % 6]), 1, 1, 0, 0));
        }
        return x;
    }();
    return made;
}

void BM_ProjectViewRebuildsTheTreeOf10000Items(benchmark::State &state)
{
    t_project *x = project_of_items();
    object_attr_setlong(&x->ob, gensym("viewmode"), state.range(0));
    vorl::views::project::ProjectViewComponent component(nullptr, nullptr, &x->ob);
    component.setSize(300, 500);
    auto *tree = static_cast<juce::TreeView *>(component.getTree());
    int rows = 0;
    for (auto _ : state) {
        component.regenerateTree();
        rows = tree->getNumRowsInTree();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    object_attr_setlong(&x->ob, gensym("viewmode"), 0);
}
BENCHMARK(BM_ProjectViewRebuildsTheTreeOf10000Items)->Arg(0)->Arg(1)->ArgName("viewmode")->Unit(benchmark::kMillisecond);

class PlainItem final : public juce::TreeViewItem {
public:
    explicit PlainItem(juce::String name, bool header) : text(std::move(name)), isHeader(header) {}
    bool mightContainSubItems() override { return isHeader; }
    void paintItem(juce::Graphics &g, int width, int height) override
    {
        g.drawText(text, 0, 0, width, height, juce::Justification::centredLeft);
    }

private:
    juce::String text;
    bool isHeader;
};

void BM_PlainTreeViewRebuildsTheSameRows(benchmark::State &state)
{
    // With 1: the floor, also asking the project each patcher row's implicit items.
    t_project *x = state.range(0) ? project_of_items() : nullptr;
    static symbol *const implicit = gensym("getimplicititemsforcategoryitem");
    const void *patchers = &project_categories()[0];
    vorl::bench::views_up();
    std::vector<juce::StringArray> categories(6);
    for (int i = 0; i < kItems; ++i)
        categories[static_cast<size_t>(i % 6)].add("item" + juce::String(i));
    juce::TreeView tree;
    tree.setSize(300, 500);
    tree.setRootItemVisible(false);
    tree.setDefaultOpenness(true);
    PlainItem root("", true);
    tree.setRootItem(&root);
    int rows = 0;
    for (auto _ : state) {
        root.clearSubItems();
        for (size_t c = 0; c < categories.size(); ++c) {
            auto *header = new PlainItem("Category " + juce::String(static_cast<int>(c)), true);
            for (const juce::String &name : categories[c]) {
                header->addSubItem(new PlainItem(name, false));
                if (x && c == 0) {
                    long count = 0;
                    atom *entries = nullptr;
                    object_method(&x->ob, implicit, const_cast<void *>(patchers), gensym(name.toRawUTF8()), &count,
                                  &entries);
                    sysmem_freeptr(entries);
                }
            }
            root.addSubItem(header);
        }
        root.treeHasChanged();
        rows = tree.getNumRowsInTree();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    tree.setRootItem(nullptr);
}
BENCHMARK(BM_PlainTreeViewRebuildsTheSameRows)->Arg(0)->Arg(1)->ArgName("floor")->Unit(benchmark::kMillisecond);

}  // namespace
