// categoryowner_bench.cpp: the modules category's base pass over 10^4 clippings in 200 packages on the
// file database (its statement run by the browser model, every record through "baseresult", then the
// tabs built by "finalize") against SQLite's C API stepping the same statement on the same file and
// reading its three columns; and the single-module start-up for 200 packages with modules (their
// commands and left-toolbar buttons, after the package table's copies and folder tests) against
// jcommand_fromdictionary and jtoolbar_insertcommand making the same commands and buttons, and against
// the floor of the steps the start-up takes before them (the package table's copies, the folder tests and
// the icons' search), in the same run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/file_database_up.h"
#include "../support/scratch_folder.h"
#include "database/browser/browsermodel.h"
#include "database/browser/categoryowner.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "desktop/menus/toolbar.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr int kModulesBenchClippings = 10000;
constexpr int kModulesBenchPackages = 200;

constexpr const char *kModulesBenchStatement =
    "SELECT DISTINCT _filename, _path, _package FROM _things WHERE _status = '' AND (_kind = 'clipping' OR _kind = "
    "'snippetfile')";

std::string modulesbench_package(int i) { return "Package " + std::to_string(1000 + i).substr(1); }

// The editor's file database, its update over and answering from its own file; its file's native path.
std::string modulesbench_database()
{
    static const std::string file = [] {
        static const vorl::bench::ScratchFolder scratch("vorl_modules_bench");
        vorl::bench::file_database_up(scratch.path(), "{ \"internals\": [] }");
        vorldb_update_setready(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (vorldb_getready() == 0 && std::chrono::steady_clock::now() < deadline)
            sched_dequeue();
        char native[VORL_PATH_CHARS] = "";
        path_nameconform(vorldb_getpath()->name, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE);
        return std::string(native);
    }();
    return file;
}

// While it lives the database holds the clippings: 50 per package, in five folders each.
struct ModulesBenchClippings {
    explicit ModulesBenchClippings(const std::string &file) : file_(file)
    {
        sqlite3_open(file_.c_str(), &db_);
        sqlite3_busy_timeout(db_, 10000);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db_,
                           "INSERT INTO _things (_name, _filename, _path, _kind, _package, _status, _added, _created, "
                           "_modified) VALUES (?1, ?2, ?3, 'clipping', ?4, '', '2026-01-01 00:00:00', "
                           "'2026-01-01 00:00:00', '2026-01-01 00:00:00')",
                           -1, &insert, nullptr);
        for (int i = 0; i < kModulesBenchClippings; ++i) {
            const std::string package = modulesbench_package(i % kModulesBenchPackages);
            const std::string name = "module" + std::to_string(i);
            const std::string path = "Q38:/packages/" + package + "/clippings/Folder " + std::to_string(i % 5);
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, (name + ".vorlpat").c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, package.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~ModulesBenchClippings()
    {
        sqlite3_exec(db_, "DELETE FROM _things WHERE _kind = 'clipping'", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    sqlite3 *db() const { return db_; }

private:
    std::string file_;
    sqlite3 *db_ = nullptr;
};

void BM_modules_base_pass_10000_clippings_200_packages(benchmark::State &state)
{
    const ModulesBenchClippings clippings(modulesbench_database());
    modules_categoryowner_initclass();
    t_browsermodel *model = browsermodel_new();
    for (auto _ : state) {
        state.PauseTiming();
        object *owner = categoryowner_create(gensym("browser_module"), gensym("box"));
        state.ResumeTiming();
        browsermodel_basequery(model, owner);
        state.PauseTiming();
        _dictionary *tabs = nullptr;
        object_method(owner, gensym("filtertab"), &tabs);
        object *array = nullptr;
        if (!tabs || dictionary_getatomarray(tabs, gensym("tabs"), &array) != VORL_ERR_NONE ||
            atomarray_getsize(reinterpret_cast<_atomarray *>(array)) != kModulesBenchPackages + 2)
            state.SkipWithError("the pass did not make a tab per package");
        if (tabs)
            object_free(tabs);
        object_free(owner);
        state.ResumeTiming();
    }
    object_free(model);
    state.SetItemsProcessed(state.iterations() * kModulesBenchClippings);
}
BENCHMARK(BM_modules_base_pass_10000_clippings_200_packages)->Unit(benchmark::kMillisecond);

void BM_modules_base_statement_10000_clippings_c_api(benchmark::State &state)
{
    const ModulesBenchClippings clippings(modulesbench_database());
    size_t length = 0;
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(clippings.db(), kModulesBenchStatement, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 0; column < 3; ++column)
                if (const unsigned char *text = sqlite3_column_text(statement, column))
                    length += text[0] != 0;
        sqlite3_finalize(statement);
    }
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(state.iterations() * kModulesBenchClippings);
}
BENCHMARK(BM_modules_base_statement_10000_clippings_c_api)->Unit(benchmark::kMillisecond);

// The 200 packages with a "clippings" folder each, in the application's packages folder, scanned once.
void modulesbench_packages()
{
    static const bool made = [] {
        modulesbench_database();
        char app[VORL_PATH_CHARS] = "";
        path_toabsolutesystempath(path_getapppath(), "", app);
        const std::filesystem::path packages = std::filesystem::path(app) / "resources" / "packages";
        for (int i = 0; i < kModulesBenchPackages; ++i) {
            const std::filesystem::path folder = packages / modulesbench_package(i);
            std::filesystem::create_directories(folder / "clippings");
            std::ofstream(folder / "package-info.json")
                << "{ \"name\": \"" << modulesbench_package(i) << "\", \"version\": \"1.0\" }\n";
        }
        packages_path_build();
        return true;
    }();
    (void)made;
}

// A fresh left toolbar, as the interface description makes it.
void modulesbench_lefttoolbar()
{
    atom items[2];
    atom_setsym(items, gensym("browser_objects"));
    atom_setsym(items + 1, gensym("*"));
    jtoolbar_new(jtoolbar_patcherlefttoolbar(), 2, items);
}

void BM_singlemod_startup_200_packages(benchmark::State &state)
{
    modulesbench_packages();
    for (auto _ : state) {
        state.PauseTiming();
        modulesbench_lefttoolbar();
        state.ResumeTiming();
        singlemod_categoryowner_startup();
    }
    if (jtoolbar_itemcount(jtoolbar_lookup(jtoolbar_patcherlefttoolbar())) != kModulesBenchPackages + 2)
        state.SkipWithError("the start-up did not make a button per package");
    state.SetItemsProcessed(state.iterations() * kModulesBenchPackages);
}
BENCHMARK(BM_singlemod_startup_200_packages)->Unit(benchmark::kMillisecond);

// The peer's commands and buttons; with the floor, also what the start-up's steps ask of the packages
// first: the two copies of the package table, each package's folder of modules, its icon on the search
// path.
void modulesbench_commands(benchmark::State &state, bool floor)
{
    modulesbench_packages();
    std::vector<symbol *> names;
    for (int i = 0; i < kModulesBenchPackages; ++i)
        names.push_back(gensym(modulesbench_package(i).c_str()));
    for (auto _ : state) {
        state.PauseTiming();
        modulesbench_lefttoolbar();
        state.ResumeTiming();
        _dictionary *reduced = floor ? packages_cloneinfo(1) : nullptr;
        _dictionary *full = floor ? packages_cloneinfo(0) : nullptr;
        t_jtoolbar *toolbar = jtoolbar_lookup(jtoolbar_patcherlefttoolbar());
        for (symbol *name : names) {
            if (floor) {
                short folder = 0;
                _dictionary *info = packages_getpackageinfo(name);
                long vol = 0;
                dictionary_getlong(info, gensym("vol"), &vol);
                path_getpath(static_cast<short>(vol), "clippings", &folder);
                char icon[VORL_PATH_CHARS];
                std::string wanted = name->name;
                std::replace(wanted.begin(), wanted.end(), ' ', '_');
                strncpy_zero(icon, (wanted + "_toolbar.svg").c_str(), VORL_PATH_CHARS);
                short found = 0;
                uint32_t type = 0;
                locatefile_extended(icon, &found, &type, nullptr, 0);
            }
            _dictionary *d = dictionary_new();
            dictionary_appendsym(d, gensym("message"), name);
            dictionary_appendsym(d, gensym("label"), name);
            dictionary_appendsym(d, gensym("target"), gensym("owner"));
            dictionary_appendsym(d, gensym("icon"), gensym(""));
            dictionary_appendsym(d, gensym("caption"), name);
            dictionary_appendlong(d, gensym("flags"), 4160);
            dictionary_appendsym(d, gensym("color"), gensym("parchment"));
            jcommand_fromdictionary(d);
            object_free(d);
            jtoolbar_insertcommand(toolbar, name, jtoolbar_indexof(toolbar, gensym("*")));
        }
        for (_dictionary *copy : {reduced, full})
            if (copy)
                object_free(copy);
    }
    state.SetItemsProcessed(state.iterations() * kModulesBenchPackages);
}

void BM_commands_and_buttons_200_packages_jcommand(benchmark::State &state) { modulesbench_commands(state, false); }
BENCHMARK(BM_commands_and_buttons_200_packages_jcommand)->Unit(benchmark::kMillisecond);

void BM_singlemod_startup_floor_200_packages(benchmark::State &state) { modulesbench_commands(state, true); }
BENCHMARK(BM_singlemod_startup_floor_200_packages)->Unit(benchmark::kMillisecond);

}  // namespace
