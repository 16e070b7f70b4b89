// menus_bench.cpp: menus against what they stand on. Enumerating a tree of 2,000 files in 50 folders into
// a menu with folder submenus, against walking the same tree with std::filesystem's recursive iterator
// and keeping the names; building a 500-item menu of commands and updating it, against building the
// same toolkit popup menu directly and setting each item's state.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/kernel_up.h"
#include "../support/scratch_folder.h"
#include "files/filetypes/filetypes.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;

// Pairs two menu jobs with a plain counterpart each: filling a menu from a folder tree against
// walking that tree, and building a menu of commands against building a JUCE popup. The shared
// set-up sits in two functions with static results, tree for the files and the kernel,
// command_names for the registered commands, and command_names calls tree first. Each benchmark
// calls the one it needs ahead of its loop, so they can run in any order or alone and the set-up
// is never timed.
constexpr int folder_count = 50;
constexpr int files_per_folder = 40;
constexpr int menu_items = 500;

const fs::path &tree()
{
    static const vorl::bench::ScratchFolder made("vorl_menus_bench");
    // Initialised after made, whose folder it fills. The flag's value means nothing; being static,
    // it makes the lambda run once, so the kernel and the menus are brought up a single time
    // however often tree is called.
    static const bool filled = [] {
        vorl::bench::kernel_up();
        fileformat_init();
        jmenu_init();
        for (int f = 0; f < folder_count; ++f) {
            const fs::path folder = made / ("folder " + std::to_string(f));
            fs::create_directories(folder);
            for (int i = 0; i < files_per_folder; ++i)
                std::ofstream(folder / ("file " + std::to_string(i) + ".txt")) << "x";
        }
        return true;
    }();
    (void)filled;
    return made.path();
}

void BM_enumerate_folder_tree_into_menu(benchmark::State &state)
{
    short path = 0;
    char name[VORL_PATH_CHARS];
    // The enumeration takes the folder as a short path number rather than a name, so the
    // conversion is done once here.
    path_frompathname(tree().c_str(), &path, name);
    t_jcommand *command = jcommand_new(gensym("bench_files"), gensym("Files"), nullptr, gensym("bench_nobody"),
                                       gensym("fill"), nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    // One menu serves all passes and is freed after the loop, so the time holds the enumeration
    // and not the making of a menu.
    t_jmenu *menu = jmenu_new(gensym("bench_files_menu"), gensym("Files"), nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, 0, 0, 0, nullptr);
    for (auto _ : state) {
        jmenu_enumerate_path(menu, command, path, JMENU_ENUM_FOLDERS | JMENU_ENUM_STRIPSUFFIX, nullptr, 1, nullptr,
                             "");
        benchmark::DoNotOptimize(jmenu_itemcount(menu));
    }
    // Counts the 2,000 files of a pass and leaves out the 50 folders, as the iterator's benchmark
    // does, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * folder_count * files_per_folder);
    jmenu_free(menu);
}
BENCHMARK(BM_enumerate_folder_tree_into_menu)->Unit(benchmark::kMillisecond);

void BM_recursive_directory_iterator(benchmark::State &state)
{
    const fs::path &root = tree();
    for (auto _ : state) {
        std::vector<std::string> names;
        // The iterator also yields the folders themselves, so names ends each pass with 2,050
        // entries.
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
            names.push_back(entry.path().filename().string());
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * folder_count * files_per_folder);
}
BENCHMARK(BM_recursive_directory_iterator)->Unit(benchmark::kMillisecond);

std::vector<atom> &command_names()
{
    static std::vector<atom> names = [] {
        // Called for its set-up alone: the kernel and jmenu_init must have run before the commands
        // are made.
        tree();
        std::vector<atom> made(menu_items);
        for (int i = 0; i < menu_items; ++i) {
            const std::string name = "bench_command_" + std::to_string(i);
            jcommand_new(gensym(name.c_str()), gensym(("Command " + std::to_string(i)).c_str()), nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, 0, nullptr, 0, nullptr);
            // The atom holds the symbol the command was registered under, as gensym gives the same
            // symbol for the same text; the menu is later built from these names, not from the
            // commands that jcommand_new returns.
            atom_setsym(&made[static_cast<size_t>(i)], gensym(name.c_str()));
        }
        return made;
    }();
    return names;
}

void BM_build_and_update_menu(benchmark::State &state)
{
    // A reference to the static list, not a copy: jmenu_new is handed its storage directly, and
    // the commands are already registered when timing starts.
    std::vector<atom> &names = command_names();
    for (auto _ : state) {
        t_jmenu *menu = jmenu_new(gensym("bench_commands"), gensym("Commands"), nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, 0, 0, static_cast<long>(names.size()), names.data());
        jmenu_update(menu, nullptr);
        benchmark::DoNotOptimize(jmenu_itemcount(menu));
        jmenu_free(menu);
    }
    state.SetItemsProcessed(state.iterations() * menu_items);
}
BENCHMARK(BM_build_and_update_menu)->Unit(benchmark::kMicrosecond);

void BM_build_and_update_juce_popupmenu(benchmark::State &state)
{
    // The names are not used here; the call puts the same set-up in place as for the menu it is
    // compared with, even when this benchmark runs alone.
    command_names();
    for (auto _ : state) {
        juce::PopupMenu menu;
        for (int i = 0; i < menu_items; ++i)
            menu.addItem(4353 + i, "Command " + juce::String(i), true, false);
        // The state is changed in the menu itself, as getItem returns a reference. All items are
        // added enabled, then those with odd numbers are switched off: item 0 has 4353 and goes
        // off, item 1 has 4354 and stays on, so 250 of the 500 end disabled.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            it.getItem().isEnabled = (it.getItem().itemID & 1) == 0;
        benchmark::DoNotOptimize(&menu);
    }
    state.SetItemsProcessed(state.iterations() * menu_items);
}
BENCHMARK(BM_build_and_update_juce_popupmenu)->Unit(benchmark::kMicrosecond);

}  // namespace
