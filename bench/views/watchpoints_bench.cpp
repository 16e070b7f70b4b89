// watchpoints_bench.cpp: a second of 10^5 tapped messages (100 each millisecond, recorded on the main
// thread as an outlet there would send them) with the Watchpoints window shown, counting the redraws of
// the tap's row ("rowchanged" of the table) against a toolkit table list box in a window whose row is
// repainted for each message, counting its row's paints. Goal: at most one row redraw per display frame,
// 60 a second. Needs a display (xvfb-run).
#include <atomic>
#include <string>

#include <benchmark/benchmark.h>

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/editing/wiretap.h"
#include "views/watchpoints/tapcontroller.h"
#include "views/watchpoints/tapviewer.h"
#include "views/watchpoints/interface_watchpoints_impl.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sched.h"

namespace {

constexpr int kMilliseconds = 1000;
constexpr int kPerMillisecond = 100;

// Listens to the viewer's table and tallies the row redraws it announces. ob comes first so that
// the struct's address can also serve as that of an object.
struct RowCounter {
    object ob;
    long redraws;
};

// Any other notification is passed over. The name is compared as a pointer, which works because
// gensym hands out one symbol per name.
void counter_notify(RowCounter *x, symbol *, symbol *message, void *, void *)
{
    static symbol *const rowchanged = gensym("rowchanged");
    if (message == rowchanged)
        ++x->redraws;
}

RowCounter *new_counter()
{
    // The class is made and registered at the first call and kept, so a later call allocates
    // another counter without registering the name again.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("bench.rowcounter", nullptr, nullptr, sizeof(RowCounter), nullptr, 0);
        class_addmethod(made, vorl::as_method(counter_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<RowCounter *>(object_alloc(c));
    x->redraws = 0;
    return x;
}

// Runs the main loop for the given milliseconds, calling send once each millisecond before its pass:
// the seconds it took.
template <class Send>
double run_for(int ms, Send send)
{
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < ms; ++i) {
        send();
        sched_dequeue();
        // Each deadline counts from the start, not from the previous pass, so a late pass does not
        // push back the ones after it. For i = 4 the deadline is start + 5; if the work ends at
        // start + 5.3, the wait is cut to 0 and the next pass begins at once.
        const double due = start + i + 1;
        const double now = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(std::max(0, static_cast<int>(due - now)));
    }
    // The time really taken is returned, not ms / 1000, so that the rates stay right when the
    // passes overrun their milliseconds.
    return (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
}

// Two boxes joined by one cord that carries a watchpoint. The cord's watchpoint fields are the
// sole source of a tap here, as the benchmark adds none itself.
const char *const kTappedCord =
    R"({"patcher": {"rect": [50.0, 50.0, 300.0, 200.0], "boxes": [)"
    R"({"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
    R"( "patching_rect": [20.0, 20.0, 60.0, 22.0]}},)"
    R"({"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,)"
    R"( "patching_rect": [20.0, 120.0, 60.0, 22.0]}}], "lines": [)"
    R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0], "watchpoint_id": 1,)"
    R"( "watchpoint_flags": 1}}]}})";

void BM_WatchpointsRowRedrawsInASecondOf100kMessages(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    // The classes and the window's interface are set up before the patcher with the tapped cord is
    // loaded and the window is asked for.
    jdataview_initclass();
    wiretap_initclass();
    tapcontroller_initclass();
    set_watchpoints_interface(&vorl::views::watchpoints_interface());
    const std::string json = kTappedCord;
    object *patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
    tapcontroller_show();
    t_tapviewer *viewer = tapviewer_current();
    object *tap = wiretap_list().empty() ? nullptr : wiretap_list().front();
    // Loading must have given a tap and showing a viewer; all three are checked before the first
    // use of any.
    if (!patcher || !viewer || !tap) {
        state.SkipWithError("no Watchpoints window");
        return;
    }
    RowCounter *counter = new_counter();
    // From here the table's notifications reach counter_notify.
    object_attach_byptr_register(&counter->ob, reinterpret_cast<object *>(viewer->dv), _common_symbols->s_nobox);
    // Gives the window time to open and draw itself before the messages begin.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    g_vorl_trace = 1;
    atom one;
    atom_setlong(&one, 1);
    long messages = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Drops the redraws counted while the window opened.
        counter->redraws = 0;
        // 1,000 calls of 100 messages each make the 100,000 of one iteration.
        seconds += run_for(kMilliseconds, [&] {
            for (int i = 0; i < kPerMillisecond; ++i, ++messages)
                vorl::call_method(tap, gensym("monitor"), _common_symbols->s_int, 1L, &one);
        });
    }
    g_vorl_trace = 0;
    state.counters["row_redraws_per_s"] = static_cast<double>(counter->redraws) / seconds;
    state.counters["messages_per_s"] = static_cast<double>(messages) / seconds;
    // The counter is detached while the viewer's table still exists, and freed after that. The
    // controller's patcher goes next and the tapped patcher last.
    object_detach_byptr(&counter->ob, reinterpret_cast<object *>(viewer->dv));
    object_free(&counter->ob);
    if (vorl::views::tapcontroller_current())
        object_free(vorl::views::tapcontroller_current()->patcher);
    object_free(patcher);
}
// One iteration is required: redraws restarts at 0 in each, while seconds adds up over them all.
// Wall-clock time is used because the run mostly waits in the message loop.
BENCHMARK(BM_WatchpointsRowRedrawsInASecondOf100kMessages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

class CountingModel final : public juce::TableListBoxModel {
public:
    int getNumRows() override { return 1; }
    void paintRowBackground(juce::Graphics &g, int, int, int, bool) override { g.fillAll(juce::Colours::white); }
    void paintCell(juce::Graphics &g, int row, int column, int width, int height, bool) override
    {
        // A painted row calls this once for each of its cells, so counting a single column makes
        // one row paint count as one.
        if (row == 0 && column == 1)
            ++paints;
        g.setColour(juce::Colours::black);
        g.drawText(juce::String(count), 2, 0, width - 4, height, juce::Justification::centredLeft);
    }
    long paints = 0;
    long count = 0;
};

void BM_TableListBoxRowPaintsInASecondOf100kRepaints(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    CountingModel model;
    juce::TableListBox table("taps", &model);
    // Column ids start at 1, since JUCE does not accept 0 as an id.
    for (int column = 1; column <= 7; ++column)
        table.getHeader().addColumn(juce::String(column), column, 50);
    table.setRowHeight(21);
    juce::DocumentWindow window("taps", juce::Colours::white, 0, true);
    window.setContentNonOwned(&table, false);
    window.setBounds(300, 100, 380, 400);
    window.setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    double seconds = 0;
    for (auto _ : state) {
        model.paints = 0;
        seconds += run_for(kMilliseconds, [&] {
            for (int i = 0; i < kPerMillisecond; ++i) {
                ++model.count;
                // This marks the row as dirty and returns; the painting comes later in the message
                // loop, where many requests can merge into one paint. That is why paints and count
                // are kept apart.
                table.repaintRow(0);
            }
        });
    }
    state.counters["row_paints_per_s"] = static_cast<double>(model.paints) / seconds;
    state.counters["repaints_asked_per_s"] = static_cast<double>(model.count) / seconds;
    // The table is a local that the window does not own, so the window lets go of it before both
    // are destroyed.
    window.clearContentComponent();
}
BENCHMARK(BM_TableListBoxRowPaintsInASecondOf100kRepaints)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
