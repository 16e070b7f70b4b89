// keys_bench.cpp: keys on a patcher canvas beside the direct calls they come down to, in the same run:
// an arrow over 1,000 selected boxes (one undoable move) against the same move through
// jbox_set_patching_rect in one bulk update (on the same selected boxes, and on bare ones), and a key
// pressed and released on the canvas against the key feed's vorl_unicodekeydown and vorl_unicodekeyup
// called directly.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undomanager.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "views_chain.h"
#include "vorl/jpatcher_api.h"
#include "vorl/keyfeed.h"
#include "vorl/sysmem.h"

namespace {

using vorl::bench::Chain;

void select_all(Chain &chain)
{
    std::vector<atom> boxes;
    for (object *b = jpatcher_get_firstobject(chain.patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b))) {
        atom a;
        atom_setobj(&a, b);
        boxes.push_back(a);
    }
    chain.pc->setSelectedBoxes(static_cast<long>(boxes.size()), boxes.data());
}

// Right and left in turn, so that the boxes stay where they began. Each move's undo step is dropped
// untimed, so that the history does not grow over the run's thousands of moves and the heap stays as
// one move finds it.
void BM_ArrowOver1000Boxes(benchmark::State &state)
{
    Chain chain(1000);
    select_all(chain);
    _undomanager *history = reinterpret_cast<_jpatchercontroller *>(jpatcher_get_controller(chain.patcher))->undomanager;
    const juce::KeyPress right(juce::KeyPress::rightKey), left(juce::KeyPress::leftKey);
    bool toRight = true;
    for (auto _ : state) {
        chain.pc->keyPressedFromContentComponent(toRight ? right : left);
        toRight = !toRight;
        state.PauseTiming();
        while (_undoable_command *step = undomanager_popundo(history))
            object_free(step);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArrowOver1000Boxes)->Unit(benchmark::kMillisecond);

// The peer: the same move set straight on the boxes. With selected:1 it runs on the arrow's own scene,
// where each selected box's sizing frame follows its box as well; selected:0 moves bare boxes.
void BM_SetPatchingRectOf1000Boxes(benchmark::State &state)
{
    Chain chain(1000);
    if (state.range(0))
        select_all(chain);
    auto *p = reinterpret_cast<_jpatcher *>(chain.patcher);
    double dx = 1.0;
    for (auto _ : state) {
        jpatcher_beginbulkupdate(p);
        for (object *b = jpatcher_get_firstobject(chain.patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b))) {
            t_rect r{};
            jbox_get_patching_rect(reinterpret_cast<t_jbox *>(b), &r);
            r.x += dx;
            jbox_set_patching_rect(reinterpret_cast<t_jbox *>(b), &r);
        }
        jpatcher_finishbulkupdate(p);
        dx = -dx;
    }
}
BENCHMARK(BM_SetPatchingRectOf1000Boxes)->ArgName("selected")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A "key" box and a "keyup" box for the feed to output to.
struct KeyBoxes {
    KeyBoxes()
    {
        static const char json[] = R"({"patcher": {"boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "key", "numoutlets": 4, "patching_rect": [20, 20, 40, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "keyup", "numoutlets": 4, "patching_rect": [20, 60, 40, 22]}}]}})";
        patcher = lowload_jpatcher_frombuffer(json, static_cast<long>(sizeof json - 1));
    }
    ~KeyBoxes() { object_free(patcher); }
    KeyBoxes(const KeyBoxes &) = delete;
    KeyBoxes &operator=(const KeyBoxes &) = delete;
    object *patcher;
};

// Nothing selected: the key passes the canvas commands and is reported; the state change after it
// reports its release (no key is down on the benchmark's display).
void BM_KeyOnTheCanvas(benchmark::State &state)
{
    Chain chain(1);
    KeyBoxes keys;
    const juce::KeyPress a('a', juce::ModifierKeys(), 'a');
    for (auto _ : state) {
        chain.pc->keyPressedFromContentComponent(a);
        chain.pc->keyStateChangedFromContentComponent(false);
    }
}
BENCHMARK(BM_KeyOnTheCanvas);

void BM_KeyFeedDirect(benchmark::State &state)
{
    Chain chain(1);
    KeyBoxes keys;
    for (auto _ : state) {
        vorl_unicodekeydown('a', -1, 0, 'a');
        vorl_unicodekeyup('a', -1, 0, 'a');
    }
}
BENCHMARK(BM_KeyFeedDirect);

}  // namespace
