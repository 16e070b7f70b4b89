// viewcommands_bench.cpp: the patcher view's commands beside their peers, in the same run. A command
// from its name through its enabler, the routing by its flags and the view's handler, against the
// toolkit's ApplicationCommandManager::invokeDirectly of a registered command (goal: at most 2 times as
// long); copy and paste of 1,000 selected boxes through the view's commands against writing the same
// boxes' dictionary as JSON and loading it back as a patcher (goal: at most 1.5 times as long), and, for
// scale, that load shown by a view.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "../support/held_clipboard.h"
#include "patcher/editing/clipboard.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "views/patcherview/patcherview_commands.h"
#include "views_chain.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jsonwriter.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::bench::Chain;


std::vector<atom> boxesOf(object *patcher)
{
    std::vector<atom> boxes;
    for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        atom_setobj(&boxes.emplace_back(), b);
    return boxes;
}

// "dup" with nothing selected: its enabler and dispatch run in full, its operation finds nothing to do.
void BM_ViewCommandByName(benchmark::State &state)
{
    Chain chain(10);
    auto *x = reinterpret_cast<_patcherview *>(chain.view);
    symbol *const dup = gensym("dup");
    atom answer;
    for (auto _ : state) {
        long handled = 0;
        if (vorl::views::patcherview_updatecommand(x, dup, &handled) == 0)
            object_method_typed(chain.view, dup, 0, nullptr, &answer);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_ViewCommandByName);

class OneCommand final : public juce::ApplicationCommandTarget {
public:
    static constexpr juce::CommandID kDuplicate = 0x2001;
    juce::ApplicationCommandTarget *getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID> &commands) override { commands.add(kDuplicate); }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo &info) override
    {
        if (id == kDuplicate)
            info.setInfo("Duplicate", "Duplicates the selection", "Edit", 0);
        info.setActive(selected > 0);
    }
    bool perform(const InvocationInfo &) override
    {
        ++performed;
        return true;
    }
    int selected = 1;
    long performed = 0;
};

void BM_ToolkitInvokeDirectly(benchmark::State &state)
{
    vorl::bench::views_up();
    juce::ApplicationCommandManager manager;
    OneCommand target;
    manager.registerAllCommandsForTarget(&target);
    manager.setFirstCommandTarget(&target);
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.invokeDirectly(OneCommand::kDuplicate, false));
    benchmark::DoNotOptimize(target.performed);
}
BENCHMARK(BM_ToolkitInvokeDirectly);

// Copy of every box and a paste of them, the pasted boxes removed again between the rounds.
void BM_CopyPaste1000Boxes(benchmark::State &state)
{
    Chain chain(1000);
    vorl::bench::HeldText clipboard;
    clipboard_initclass();
    std::vector<atom> boxes = boxesOf(chain.patcher);
    atom answer;
    for (auto _ : state) {
        chain.pc->setSelectedBoxes(static_cast<long>(boxes.size()), boxes.data());
        object_method_typed(chain.view, gensym("copy"), 0, nullptr, &answer);
        object_method_typed(chain.view, gensym("paste"), 0, nullptr, &answer);
        state.PauseTiming();
        chain.pc->deleteSelection();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyPaste1000Boxes)->Unit(benchmark::kMillisecond);

// The boxes' copy dictionary written as JSON and loaded back as a patcher.
object *writeAndLoad(object *controller, std::vector<atom> &boxes)
{
    _dictionary *copied = nullptr;
    jpatchercontroller_copytodictionary(controller, static_cast<long>(boxes.size()), boxes.data(), &copied);
    t_jsonwriter *writer = jsonwriter_new();
    jsonwriter_writedictionary(writer, reinterpret_cast<object *>(copied));
    char **text = nullptr;
    jsonwriter_getoutput(writer, &text);
    const std::string wrapped = std::string("{\"patcher\": ") + *text + "}";
    object *loaded = lowload_jpatcher_frombuffer(wrapped.c_str(), static_cast<long>(wrapped.size()));
    object_free(writer);
    object_free(copied);
    return loaded;
}

void BM_JsonWriteAndLoad1000Boxes(benchmark::State &state)
{
    Chain chain(1000);
    std::vector<atom> boxes = boxesOf(chain.patcher);
    object *controller = jpatcher_get_controller(chain.patcher);
    for (auto _ : state) {
        object *loaded = writeAndLoad(controller, boxes);
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        object_free(loaded);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JsonWriteAndLoad1000Boxes)->Unit(benchmark::kMillisecond);

// For scale: the same, with the loaded patcher shown by a view, whose 1,000 box views a paste makes too.
void BM_JsonWriteAndLoadShown1000Boxes(benchmark::State &state)
{
    Chain chain(1000);
    std::vector<atom> boxes = boxesOf(chain.patcher);
    object *controller = jpatcher_get_controller(chain.patcher);
    for (auto _ : state) {
        object *loaded = writeAndLoad(controller, boxes);
        atom args[2];
        atom_setobj(args, loaded);
        atom_setsym(args + 1, _common_symbols->s_empty);
        object *shown = object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        object_free(shown);
        object_free(loaded);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JsonWriteAndLoadShown1000Boxes)->Unit(benchmark::kMillisecond);

}  // namespace
