// fontpanel_bench.cpp: opening the application's font panel over the installed fonts (its component made,
// shown in a window and painted whole for the first time), against a list box of the toolkit's family
// names in a window of the same kind, opened and painted the same way, in the same run. Both need a
// display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/fontpanel/fontpanel_component.h"
#include "views_up.h"

namespace {

// The peer: the family names in a plain list box.
class FamilyNames final : public juce::ListBoxModel {
public:
    FamilyNames() : names(juce::Font::findAllTypefaceNames()) {}
    int getNumRows() override { return names.size(); }
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected) override
    {
        if (selected)
            g.fillAll(juce::Colours::lightblue);
        g.setColour(juce::Colours::black);
        g.drawText(names[row], 4, 0, width - 4, height, juce::Justification::centredLeft, true);
    }
    juce::StringArray names;
};

class PlainWindow final : public juce::DocumentWindow {
public:
    PlainWindow() : juce::DocumentWindow("Fonts", juce::Colours::white, juce::DocumentWindow::closeButton, false) {}
    void closeButtonPressed() override {}
};

// Shows the content in a new window and paints it whole once.
void open_and_paint(juce::Component &content)
{
    PlainWindow window;
    window.setContentNonOwned(&content, true);
    window.setTopLeftPosition(100, 100);
    window.addToDesktop();
    window.setVisible(true);
    juce::Image shown = content.createComponentSnapshot(content.getLocalBounds());
    benchmark::DoNotOptimize(shown);
    window.clearContentComponent();
}

void BM_FontPanelOpen(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    int families = 0;
    for (auto _ : state) {
        vorl::views::FontPanelComponent panel;
        families = panel.allNames.size();
        open_and_paint(panel);
    }
    state.counters["families"] = families;
}
BENCHMARK(BM_FontPanelOpen)->Unit(benchmark::kMillisecond);

void BM_ToolkitListBoxOfFamiliesOpen(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    int families = 0;
    for (auto _ : state) {
        FamilyNames model;
        juce::ListBox list({}, &model);
        list.setSize(400, 300);
        families = model.getNumRows();
        open_and_paint(list);
    }
    state.counters["families"] = families;
}
BENCHMARK(BM_ToolkitListBoxOfFamiliesOpen)->Unit(benchmark::kMillisecond);

}  // namespace
