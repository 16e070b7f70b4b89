// menu_bench.cpp: a popup menu of 1,000 items made through the menu calls beside the toolkit's menu
// filled with PopupMenu::addItem (the goal: at most 1.3 times as long), and its natural size on a screen
// beside one pass of the look's getIdealPopupMenuItemSize over the same items (at most 1.5 times), in
// the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/menus/popup_natural_size.h"

namespace {

constexpr int item_count = 1000;

const std::vector<std::string> &texts()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> t;
        for (int i = 0; i < item_count; ++i)
            t.push_back("Open recent patcher " + std::to_string(i));
        return t;
    }();
    return all;
}

void BM_MenuOf1000Items(benchmark::State &state)
{
    vorl::bench::kernel_up();
    for (auto _ : state) {
        t_jpopupmenu *menu = jpopupmenu_create();
        for (int i = 0; i < item_count; ++i)
            jpopupmenu_additem(menu, i + 1, texts()[i].c_str(), nullptr, 0, 0, nullptr);
        benchmark::DoNotOptimize(menu);
        jpopupmenu_destroy(menu);
    }
}
BENCHMARK(BM_MenuOf1000Items);

void BM_ToolkitMenuOf1000Items(benchmark::State &state)
{
    for (auto _ : state) {
        juce::PopupMenu menu;
        for (int i = 0; i < item_count; ++i)
            menu.addItem(i + 1, juce::String::fromUTF8(texts()[i].c_str()));
        benchmark::DoNotOptimize(menu);
    }
}
BENCHMARK(BM_ToolkitMenuOf1000Items);

void BM_NaturalSizeOf1000Items(benchmark::State &state)
{
    vorl::bench::kernel_up();
    t_jpopupmenu *menu = jpopupmenu_create();
    for (int i = 0; i < item_count; ++i)
        jpopupmenu_additem(menu, i + 1, texts()[i].c_str(), nullptr, 0, 0, nullptr);
    // A screen of 1280 by 800, on which the toolkit spreads the items over columns.
    const juce::Rectangle<int> room(0, 0, 1280, 800);
    for (auto _ : state)
        benchmark::DoNotOptimize(vorl::views::popup_natural_size(*menu, menu->look, room));
    jpopupmenu_destroy(menu);
}
BENCHMARK(BM_NaturalSizeOf1000Items);

void BM_IdealSizesOf1000Items(benchmark::State &state)
{
    vorl::bench::kernel_up();
    JPopupMenuLookAndFeel look;
    std::vector<juce::String> strings;
    for (const std::string &t : texts())
        strings.push_back(juce::String::fromUTF8(t.c_str()));
    for (auto _ : state) {
        int w = 0, h = 0;
        for (const juce::String &s : strings)
            look.getIdealPopupMenuItemSize(s, false, 0, w, h);
        benchmark::DoNotOptimize(w + h);
    }
}
BENCHMARK(BM_IdealSizesOf1000Items);

}  // namespace
