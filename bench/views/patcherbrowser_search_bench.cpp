// patcherbrowser_search_bench.cpp: a keystroke in the objects browser's search field until its results
// show, over the file database with 10^5 objects (1,000 of them named "foo.N" and 500 "fob.N", so that
// "fo" followed by "o" lists 1,000 names and followed by "b" 500): the key into the field's editor, its text told to the
// browser, the category's statement run on the model's query thread, every record filtered into a result
// dictionary on the main thread, and the results list refreshed and pictured; beside it, in the same
// run, SQLite's C API stepping the same statement on the same file and a juce::ListBox of the names
// updated and pictured at the same size. The model lets a search wait a quiet time of 150 ms before it
// runs, so that a word typed runs one search: the time given is what the keystroke takes beyond that
// wait (the counter "with_quiet_ms" keeps the whole).
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../support/file_database_up.h"
#include "../support/scratch_folder.h"
#include "database/browser/categoryowner.h"
#include "database/vorldb/vorldb.h"
#include "views/filebrowser/objects_categoryowner.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/popover/jpopupholder.h"
#include "views/results/results.h"
#include "views_chain.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int kObjects = 100000;
constexpr int kListed = 1000;
constexpr double kQuietMilliseconds = 150;
constexpr int kListWidth = 150, kListHeight = 160;

const vorl::bench::ScratchFolder &searchbench_scratch()
{
    static const vorl::bench::ScratchFolder folder("vorl_browser_search_bench");
    return folder;
}

// Turns of the message loop and the scheduler's main-thread queue until the condition holds, for at
// most ten seconds: whether it did.
bool searchbench_run_until(const std::function<bool()> &condition)
{
    const auto deadline = clock_type::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (clock_type::now() > deadline)
            return false;
        sched_dequeue();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    return true;
}

// The editor's file database with the 10^5 object rows, answering from its own file; its path.
std::string searchbench_database()
{
    static const std::string file = [] {
        vorl::bench::file_database_up(searchbench_scratch().path(), "{ \"internals\": [] }");
        // The update runs once the start-up says so, and the database answers from its own file after.
        vorldb_update_setready(1);
        searchbench_run_until([] { return vorldb_getready() != 0; });
        char native[VORL_PATH_CHARS] = "";
        path_nameconform(vorldb_getpath()->name, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
        const std::string made = native;
        sqlite3 *db = nullptr;
        sqlite3_open(made.c_str(), &db);
        sqlite3_busy_timeout(db, 10000);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO _things (_name, _filename, _kind, _tags, _package, _desc, _status, _added, "
                           "_created, _modified) VALUES (?1, ?1, 'object', ?2, '', 'an object of the benchmark', '', "
                           "'2026-01-01 00:00:00', '2026-01-01 00:00:00', '2026-01-01 00:00:00')",
                           -1, &insert, nullptr);
        for (int i = 0; i < kObjects; ++i) {
            const std::string name = (i % 100 == 0 ? "foo." : i % 200 == 50 ? "fob." : "item.") + std::to_string(i);
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, i % 7 == 0 ? "Lists" : "Control", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return made;
    }();
    return file;
}

template <class T>
T *searchbench_find(juce::Component &c)
{
    if (auto *found = dynamic_cast<T *>(&c))
        return found;
    for (juce::Component *child : c.getChildren())
        if (T *found = searchbench_find<T>(*child))
            return found;
    return nullptr;
}

int64_t searchbench_count(t_patcherbrowser *b)
{
    int64_t count = -1;
    object_method(b, gensym("results_count"), &count);
    return count;
}

void BM_PatcherBrowserKeystrokeToResults(benchmark::State &state)
{
    searchbench_database();
    if (!vorl::bench::display_or_skip(state))
        return;
    vorl::bench::Chain chain(0);
    results_initclass();
    jpopupholder_initclass();
    patcherbrowser_initclass();
    objects_categoryowner_initclass();
    symbol *const command = gensym("browser_objects");
    patcherbrowser_show(chain.view, command);
    t_patcherbrowser *b = patcherbrowser_of(chain.view);
    object *own = b ? patcherbrowser_getview(b) : nullptr;
    auto *canvas = own ? static_cast<juce::Component *>(object_method(own, gensym("patchercomponent"))) : nullptr;
    juce::TextEditor *field = canvas ? searchbench_find<juce::TextEditor>(*canvas) : nullptr;
    juce::ListBox *list = canvas ? searchbench_find<juce::ListBox>(*canvas) : nullptr;
    if (!field || !list) {
        state.SkipWithError("no objects browser with a search field and a list");
        return;
    }
    // The base pass and the first search (every object) over.
    if (!searchbench_run_until([&] { return searchbench_count(b) > kListed; })) {
        state.SkipWithError("the first search never showed");
        return;
    }
    double whole = 0;
    bool fob = false;
    for (auto _ : state) {
        // Each keystroke follows "fo", its field set quietly: "o" and "b" in turn.
        field->setText("fo", false);
        const juce::juce_wchar letter = fob ? 'b' : 'o';
        const juce::KeyPress key(static_cast<int>(letter), juce::ModifierKeys(), letter);
        const int64_t expected = fob ? kListed / 2 : kListed;
        fob = !fob;
        const auto start = clock_type::now();
        field->keyPressed(key);
        const bool shown = searchbench_run_until([&] { return searchbench_count(b) == expected; });
        benchmark::DoNotOptimize(list->createComponentSnapshot(list->getLocalBounds(), true, 1.0f));
        const double elapsed = std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
        if (!shown) {
            state.SkipWithError("the keystroke's results never showed");
            return;
        }
        whole += elapsed;
        state.SetIterationTime(std::max(0.0, elapsed - kQuietMilliseconds) / 1000.0);
    }
    state.counters["with_quiet_ms"] = whole / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(searchbench_count(b));
    patcherbrowser_show(chain.view, command);
}
BENCHMARK(BM_PatcherBrowserKeystrokeToResults)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The peer: the category's own statements for "foo" and "fob" in turn stepped through SQLite's C API on
// the same file, their names put in a juce::ListBox of the results list's size, updated and pictured.
class NamesModel final : public juce::ListBoxModel {
public:
    std::vector<std::string> names;
    int getNumRows() override { return static_cast<int>(names.size()); }
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool) override
    {
        g.fillAll(row % 2 ? juce::Colours::lightgrey : juce::Colours::white);
        g.setColour(juce::Colours::black);
        g.drawText(juce::String(names[static_cast<size_t>(row)]), 4, 0, width - 8, height,
                   juce::Justification::centredLeft);
    }
};

void BM_PatcherBrowserKeystrokeToResults_CApiAndListBox(benchmark::State &state)
{
    const std::string file = searchbench_database();
    if (!vorl::bench::display_or_skip(state))
        return;
    objects_categoryowner_initclass();
    object *owner = categoryowner_create(gensym("browser_objects"), _common_symbols->s_box);
    std::string statements[2];
    for (int i = 0; i < 2; ++i) {
        const char *made = nullptr;
        _dictionary *selection = dictionary_new();
        object_method(owner, gensym("query"), gensym(i ? "fob" : "foo"), selection, &made);
        statements[i] = made ? made : "";
        object_free(selection);
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    NamesModel model;
    juce::ListBox list("results", &model);
    list.setRowHeight(22);
    list.setSize(kListWidth, kListHeight);
    bool fob = false;
    for (auto _ : state) {
        const std::string &statement = statements[fob ? 1 : 0];
        fob = !fob;
        const auto start = clock_type::now();
        sqlite3_stmt *step = nullptr;
        sqlite3_prepare_v2(db, statement.c_str(), -1, &step, nullptr);
        model.names.clear();
        while (sqlite3_step(step) == SQLITE_ROW)
            model.names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(step, 0)));
        sqlite3_finalize(step);
        list.updateContent();
        benchmark::DoNotOptimize(list.createComponentSnapshot(list.getLocalBounds(), true, 1.0f));
        state.SetIterationTime(std::chrono::duration<double>(clock_type::now() - start).count());
    }
    state.counters["rows"] = static_cast<double>(model.names.size());
    sqlite3_close(db);
    object_free(owner);
}
BENCHMARK(BM_PatcherBrowserKeystrokeToResults_CApiAndListBox)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace
