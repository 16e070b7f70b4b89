// patcherbrowser_bench.cpp: the file browser opened by its browse command over a patcher view until its
// first picture (juce::Component::createComponentSnapshot of its canvas: title, search field, tab list,
// results, separator and details, 300 × 230, with a category of three tabs and no rows) and closed again,
// beside the toolkit's juce::TextEditor, juce::TreeView and juce::ListBox made in the same layout and
// pictured, in the same run; and, as the floor the Parts set, the browser's patcher with its boxes shown
// in a popover holder without the browser; and the toolkit's parts again in a window of their own, as
// the holder shows the browser. Between one open and the next, outside the time, the toolkit handles
// the X events waiting in its queue, as the application's message loop does between a user's clicks.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "database/browser/categoryowner.h"
#include "desktop/queued_events.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/frame/browserbarholder.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views_chain.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

using vorl::bench::Chain;

constexpr int kBrowserWidth = 300, kBrowserHeight = 230;

// The display tells the toolkit of every top-level window made, shown, moved and destroyed (it listens to
// the root window's), and each window destroyed searches the events still queued for its own: left
// unhandled, as they are where no message loop runs, they pile up and each open costs more than the one
// before. Called while a window of the toolkit is shown, for the wake to reach the toolkit.
void browserbench_handle_queued_events(benchmark::State &state)
{
    state.PauseTiming();
    for (int round = 0; round < 100 && vorl::desktop::hand_queued_events(); ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    state.ResumeTiming();
}

// The category: its title, three tabs and a details area, nothing to list.
struct BrowserBenchOwner {
    object ob;
    long detailsheight;
    symbol *label;
};

void browserbenchowner_filtertab(BrowserBenchOwner *, _dictionary **tabs)
{
    *tabs = dictionary_sprintf("@defaultvalue 0");
    atom rows[3];
    const char *const labels[] = {"All", "Recent", "Vorl"};
    for (int i = 0; i < 3; ++i) {
        _dictionary *tab = dictionary_new();
        dictionary_appendsym(tab, gensym("label"), gensym(labels[i]));
        atom_setobj(rows + i, tab);
    }
    dictionary_appendatoms_flags(*tabs, gensym("tabs"), 3, rows, 0);
}

void browserbenchowner_ouc_dictionary(BrowserBenchOwner *, long row, long, _dictionary **selection)
{
    *selection = dictionary_new();
    dictionary_appendlong(*selection, gensym("label"), row);
}

object *browserbenchowner_create(symbol *, symbol *)
{
    static vorlclass *c = [] {
        vorlclass *k = class_new("patcherbrowserbench_owner", nullptr, nullptr, sizeof(BrowserBenchOwner), nullptr, 0);
        class_addmethod(k, vorl::as_method(browserbenchowner_filtertab), "filtertab", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(browserbenchowner_ouc_dictionary), "ouc_dictionary", AT_DIRECT, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("detailsheight", _common_symbols->s_long, 0, nullptr,
                                                               nullptr, offsetof(BrowserBenchOwner, detailsheight))));
        class_addattr(k, static_cast<object *>(attr_offset_new("label", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                               offsetof(BrowserBenchOwner, label))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<BrowserBenchOwner *>(object_alloc(c));
    x->detailsheight = 60;
    x->label = gensym("Objects");
    return &x->ob;
}

void BM_PatcherBrowserOpenToFirstPicture(benchmark::State &state)
{
    Chain chain(0);
    results_initclass();
    jpopupholder_initclass();
    browserbarholder_initclass();
    patcherbrowser_initclass();
    symbol *const command = gensym("browser_bench");
    categoryowner_registercreator(command, browserbenchowner_create);
    static symbol *const patchercomponent = gensym("patchercomponent");
    for (auto _ : state) {
        patcherbrowser_show(chain.view, command);
        t_patcherbrowser *b = patcherbrowser_of(chain.view);
        object *own = b ? patcherbrowser_getview(b) : nullptr;
        auto *canvas = own ? static_cast<juce::Component *>(object_method(own, patchercomponent)) : nullptr;
        if (!canvas) {
            state.SkipWithError("no browser opened");
            return;
        }
        // Pictured at its resting size: the holder grows it from a strip as it slides out.
        canvas->setSize(kBrowserWidth, kBrowserHeight);
        benchmark::DoNotOptimize(canvas->createComponentSnapshot(canvas->getLocalBounds(), true, 1.0f));
        browserbench_handle_queued_events(state);
        patcherbrowser_show(chain.view, command);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PatcherBrowserOpenToFirstPicture)->Unit(benchmark::kMillisecond);

// The floor the browser's window sets: a locked patcher made from the same text with the same six boxes
// (no controller behind them), shown by a view in a popover holder with the same attributes, pictured
// and freed; no browser, no model, no query.
void BM_PatcherBrowserWindowFloor(benchmark::State &state)
{
    Chain chain(0);
    results_initclass();
    jpopupholder_initclass();
    patcherbrowser_initclass();
    static symbol *const patchercomponent = gensym("patchercomponent");
    for (auto _ : state) {
        _jpatcher *p = jpatcher_new_sprintf(
            "@defrect 200 200 240 500 @title Palette @bgcolor 0.9 0.9 0.9 1 @presentation 0 @toolbarvisible 0 "
            "@noedit 1");
        object_attr_setchar(&p->p_ob, _common_symbols->s_locked, 1);
        for (const char *box :
             {"@vorlclass searchentry @patching_rect 97 3 200 22 @fontsize 12 @emptytext Filter",
              "@vorlclass comment @patching_rect 5 3 150 20 @fontsize 14 @fontface bold @text Objects",
              "@vorlclass markup @fontsize 11 @border 8 @noviewport 1 @patching_rect 5 170 290 60 @bgcolor 0 0 0 0",
              "@vorlclass results @controllername none @kind object @fontsize 11 @patching_rect 150 31 150 129",
              "@vorlclass results @controllername none @fontsize 11 @patching_rect 5 31 149 129 @prefix filtertab",
              "@vorlclass zarn.line @patching_rect 5 169 290 1"})
            newobject_sprintf(p, "%s", box);
        _dictionary *d = dictionary_sprintf(
            "@followownerview 1 @bordercolor 0.85 0.85 0.85 1.0 @borderthickness 0 @bordercornersize 0 "
            "@candragbackground 0 @toolbaroffset 0 @animationtime 350 @animationgrowpos 0 @positioninsidetoolbar 1 "
            "@toolbarcmd browser_bench");
        dictionary_appendobject_flags(d, gensym("ownerview"), chain.view, DICTIONARY_ENTRY_BORROWED);
        atom args[3];
        atom_setobj(args, &p->p_ob);
        atom_setsym(args + 1, gensym("jpopupholder"));
        atom_setobj(args + 2, d);
        auto *view = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, 3, args));
        object_free(d);
        auto *canvas = view ? static_cast<juce::Component *>(object_method(view, patchercomponent)) : nullptr;
        if (!canvas) {
            state.SkipWithError("no view");
            return;
        }
        canvas->setSize(kBrowserWidth, kBrowserHeight);
        object_method(view, _common_symbols->s_vis);
        benchmark::DoNotOptimize(canvas->createComponentSnapshot(canvas->getLocalBounds(), true, 1.0f));
        browserbench_handle_queued_events(state);
        object_free(&p->p_ob);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PatcherBrowserWindowFloor)->Unit(benchmark::kMillisecond);

// The same parts laid out as the browser lays them out, from the toolkit's own components.
class PlainBrowser : public juce::Component, private juce::ListBoxModel {
public:
    PlainBrowser()
    {
        title.setText("Objects", juce::dontSendNotification);
        search.setTextToShowWhenEmpty("Filter", juce::Colours::grey);
        tabs.setRootItem(&root);
        tabs.setRootItemVisible(false);
        for (const char *label : {"All", "Recent", "Vorl"})
            root.addSubItem(new Tab(label));
        results.setModel(this);
        for (juce::Component *c : std::initializer_list<juce::Component *>{&title, &search, &tabs, &results, &details})
            addAndMakeVisible(c);
        setSize(kBrowserWidth, kBrowserHeight);
    }
    ~PlainBrowser() override { tabs.setRootItem(nullptr); }
    void resized() override
    {
        title.setBounds(5, 3, 150, 20);
        search.setBounds(97, 3, getWidth() - 100, 22);
        const int row = 31, details = 60, list = getHeight() - details - 10 - row;
        tabs.setBounds(5, row, getWidth() / 2 - 1, list);
        results.setBounds(getWidth() / 2, row, getWidth() - getWidth() / 2, list);
        this->details.setBounds(5, getHeight() - details, getWidth() - 10, details);
    }
    void paint(juce::Graphics &g) override
    {
        g.fillAll(juce::Colours::lightgrey);
        g.setColour(juce::Colours::grey);
        g.fillRect(5, getHeight() - 61, getWidth() - 10, 1);
    }

private:
    struct Tab : juce::TreeViewItem {
        explicit Tab(const char *text) : label(text) {}
        bool mightContainSubItems() override { return false; }
        void paintItem(juce::Graphics &g, int width, int height) override
        {
            g.drawText(label, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
        }
        juce::String label;
    };
    int getNumRows() override { return 0; }
    void paintListBoxItem(int, juce::Graphics &, int, int, bool) override {}

    juce::Label title;
    juce::TextEditor search;
    struct Root : juce::TreeViewItem {
        bool mightContainSubItems() override { return true; }
    } root;
    juce::TreeView tabs;
    juce::ListBox results;
    juce::Label details;
};

void BM_JuceEditorTreeListFirstPicture(benchmark::State &state)
{
    Chain chain(0);
    for (auto _ : state) {
        auto shown = std::make_unique<PlainBrowser>();
        benchmark::DoNotOptimize(shown->createComponentSnapshot(shown->getLocalBounds(), true, 1.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JuceEditorTreeListFirstPicture)->Unit(benchmark::kMillisecond);

// The same parts in a window of their own, as the popover holder shows the browser (a window without a
// title bar, made, shown, pictured and destroyed each time): what the native window alone adds.
void BM_JuceEditorTreeListInAWindowFirstPicture(benchmark::State &state)
{
    Chain chain(0);
    for (auto _ : state) {
        auto shown = std::make_unique<PlainBrowser>();
        shown->addToDesktop(0);
        shown->setVisible(true);
        benchmark::DoNotOptimize(shown->createComponentSnapshot(shown->getLocalBounds(), true, 1.0f));
        browserbench_handle_queued_events(state);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JuceEditorTreeListInAWindowFirstPicture)->Unit(benchmark::kMillisecond);

}  // namespace
