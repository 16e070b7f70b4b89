// menubar_bench.cpp: opening a 500-item menu of the bar, converted from its native menu at every
// opening (half of the items commands with key presses), against building the same toolkit popup
// menu directly; and reading an interface description of 500 commands against the JSON reader alone
// on that file.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "desktop/menus/jm.h"
#include "desktop/menus/menubar_model.h"
#include "files/filetypes/filetypes.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;
using vorl::desktop::menus::VorlMenuModel;

constexpr int item_count = 500;

struct Bar {
    juce::ScopedJuceInitialiser_GUI gui;
    VorlMenuModel *model = new VorlMenuModel();
    t_jm *menu = nullptr;
    Bar()
    {
        vorl::bench::kernel_up();
        menu = sysmenu_new(0, "Big");
        for (int i = 0; i < item_count; ++i) {
            sysmenu_appendrawitem(menu, ("Item " + std::to_string(i)).c_str());
            sysmenu_cmdid_set(menu, i + 1, 20000 + i);
            if (i % 2 == 0)
                model->defineKeyPress(20000 + i, 1, 'a' + i % 26, i % 8, 0);
        }
        model->insert(menu);
        model->register_commands();
    }
};

Bar &bar()
{
    static Bar *made = new Bar();
    return *made;
}

void BM_OpenBarMenu(benchmark::State &state)
{
    Bar &b = bar();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.model->getMenuForIndex(0, "Big"));
}
BENCHMARK(BM_OpenBarMenu);

void BM_BuildPopupMenuDirectly(benchmark::State &state)
{
    Bar &b = bar();
    for (auto _ : state) {
        juce::PopupMenu menu;
        for (int i = 0; i < item_count; ++i) {
            if (i % 2 == 0)
                menu.addCommandItem(&b.model->command_manager(), 20000 + i, "Item " + juce::String(i));
            else
                menu.addItem(20000 + i, "Item " + juce::String(i), true, false);
        }
        benchmark::DoNotOptimize(menu);
    }
}
BENCHMARK(BM_BuildPopupMenuDirectly);

// Commands are registered by name for the run, so every reading gets a file of fresh names, which
// become symbols for good. The readings are few enough to leave the symbol table the size an
// application's is (3,430 symbols as the kernel comes up, 13,430 after the last reading): with 200
// readings it held 100,000 names more, and every lookup walked buckets four times as long as at a
// start-up, which measured the table's fill rather than the reading.
constexpr int file_count = 20;

struct Description {
    short folder = 0;
    Description()
    {
        vorl::bench::kernel_up();
        fileformat_init();
        fileformat_add(gensym(".json"), gensym("JSON"), 0, gensym("JSON"), nullptr);
        jmenu_init();
        static const vorl::bench::ScratchFolder scratch("vorl_interface_bench");
        const fs::path &dir = scratch.path();
        for (int f = 0; f < file_count; ++f) {
            std::ofstream out(dir / file_name(f));
            out << "{\"interface\": {\"commands\": [";
            for (int i = 0; i < item_count; ++i)
                out << (i ? "," : "") << "{\"message\": \"bench_" << f << "_" << i << "\", \"label\": \"Command " << i
                    << "\", \"target\": \"owner\", \"shortcut\": \"shift k\", \"flags\": 1}";
            out << "]}}";
        }
        char name[VORL_PATH_CHARS];
        path_frompathname((dir.string() + "/" + file_name(0)).c_str(), &folder, name);
    }
    static std::string file_name(int f) { return "big" + std::to_string(f) + ".json"; }
};

Description &description()
{
    static Description *made = new Description();
    return *made;
}

// The reader alone runs first: the description's reading leaves its 100,000 commands registered and
// its heap split among them for the rest of the run, which slowed a reader run after it by a fifth to
// a half and so flattered the ratio.
void BM_JsonReaderAlone(benchmark::State &state)
{
    const short folder = description().folder;
    int f = 0;
    for (auto _ : state) {
        _dictionary *d = nullptr;
        dictionary_read(Description::file_name(f++).c_str(), folder, &d);
        object_free(d);
    }
}
BENCHMARK(BM_JsonReaderAlone)->Iterations(file_count);

void BM_InterfaceFromFile(benchmark::State &state)
{
    const short folder = description().folder;
    int f = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(jmenu_interface_fromfile(Description::file_name(f++).c_str(), folder));
}
BENCHMARK(BM_InterfaceFromFile)->Iterations(file_count);

}  // namespace
