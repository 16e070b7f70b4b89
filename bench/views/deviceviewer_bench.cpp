// deviceviewer_bench.cpp: the MIDI Setup window over 256 ports (128 inputs, 128 outputs of a driver of
// the benchmark's own), its rows made again as when the drivers change their ports and the window's
// table painted, against a toolkit table list box of the same rows and columns in a window of the same
// size, its content updated and painted. Goal: at most 2x the toolkit table. The floor is the table
// widget's own part: the same rows taken out of the sections and put back, and the paint. The paint
// alone is measured both ways too. Needs a display (xvfb-run).
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "audiomidi/sysmidi/sysmidi.h"
#include "views/midisetup/deviceviewer.h"
#include "views/midisetup/midisetup.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

constexpr int kPortsEachWay = 128;

// The manager with a driver of 128 input and 128 output ports.
void ports_up()
{
    static const bool made = [] {
        sysmidi_createinstance();
        vorlclass *c = class_new("bench.mididriver", nullptr, nullptr, sizeof(sysmididriver), nullptr, 0);
        auto *driver = static_cast<sysmididriver *>(object_alloc(c));
        driver->name = gensym("bench");
        driver->available = 1;
        sysmidi_adddriver(driver);
        for (long input : {1L, 0L})
            for (int i = 0; i < kPortsEachWay; ++i)
                sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym(("Port " + std::to_string(i)).c_str()), driver,
                                   input, SYSMIDI_PORT_ENABLE);
        return true;
    }();
    (void)made;
}

void BM_DeviceViewerRebuildsAndPaints256Ports(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    ports_up();
    jdataview_initclass();
    midisetup_initclass();
    midisetup_show();
    for (int i = 0; i < 20; ++i) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        sched_dequeue();
    }
    object *setup = vorl::views::midisetup::current_setup();
    object *patcher = setup ? vorl::views::midisetup::setup_patcher(setup) : nullptr;
    object *view = patcher ? jpatcher_get_firstview(patcher) : nullptr;
    auto *holder = view ? reinterpret_cast<_jwind *>(reinterpret_cast<_patcherview *>(view)->holder) : nullptr;
    vorl::views::VorlTopLevelWindow *window = holder ? holder->component : nullptr;
    if (!window) {
        state.SkipWithError(!setup ? "no setup" : !patcher ? "no patcher" : !view ? "no view" : "no window");
        return;
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    juce::Component *content = window->getContentComponent();
    auto *viewer = reinterpret_cast<t_deviceviewer *>(vorl::views::midisetup::setup_viewer(setup));
    // The floor (argument 1): the table widget's own part of the rebuild, the same rows taken out of their
    // sections and put back, with the paint.
    // Argument 2: the paint alone, as each showing and scroll of the window paints it.
    const bool floor = state.range(0) == 1;
    for (auto _ : state) {
        if (state.range(0) == 2) {
        } else if (floor) {
            for (auto [rows, section] : {std::pair{viewer->inrows, viewer->insection},
                                         std::pair{viewer->outrows, viewer->outsection}}) {
                jdataview_deleterowsfromsection(viewer->dv, section, static_cast<long>(rows->size()),
                                                reinterpret_cast<void **>(rows->data()));
                jdataview_addrowstosection(viewer->dv, section, static_cast<long>(rows->size()),
                                           reinterpret_cast<void **>(rows->data()));
            }
        } else {
            object_notify(sysmidi_getinstance(), gensym("sysmidi_changed"), nullptr);
        }
        juce::Image picture = content->createComponentSnapshot(content->getLocalBounds());
        benchmark::DoNotOptimize(picture);
    }
    state.counters["rows"] = static_cast<double>(viewer->inrows->size() + viewer->outrows->size());
    object_free(patcher);
}
BENCHMARK(BM_DeviceViewerRebuildsAndPaints256Ports)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMillisecond);

class PortsModel final : public juce::TableListBoxModel {
public:
    int getNumRows() override { return 2 * kPortsEachWay + 2; }
    void paintRowBackground(juce::Graphics &g, int row, int, int, bool) override
    {
        g.fillAll(row % 2 ? juce::Colours::white : juce::Colours::lightgrey);
    }
    void paintCell(juce::Graphics &g, int row, int column, int width, int height, bool) override
    {
        g.setColour(juce::Colours::black);
        g.drawText(column == 3 ? "Port " + juce::String(row) : juce::String(column * 16), 5, 0, width - 5, height,
                   juce::Justification::centredLeft);
    }
};

// Argument 1: the paint alone.
void BM_TableListBoxUpdatesAndPaintsTheSameRows(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    PortsModel model;
    juce::TableListBox table("ports", &model);
    const int widths[] = {40, 40, 180, 60, 60};
    for (int column = 1; column <= 5; ++column)
        table.getHeader().addColumn(juce::String(column), column, widths[column - 1]);
    table.setRowHeight(21);
    juce::DocumentWindow window("ports", juce::Colours::white, 0, true);
    window.setContentNonOwned(&table, false);
    window.setBounds(300, 100, 386, 400);
    window.setVisible(true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    for (auto _ : state) {
        if (state.range(0) == 0)
            table.updateContent();
        juce::Image picture = table.createComponentSnapshot(table.getLocalBounds());
        benchmark::DoNotOptimize(picture);
    }
    window.clearContentComponent();
}
BENCHMARK(BM_TableListBoxUpdatesAndPaintsTheSameRows)->Arg(0)->Arg(1)->ArgName("paintonly")->Unit(benchmark::kMillisecond);

}  // namespace
