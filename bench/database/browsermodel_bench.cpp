// browsermodel_bench.cpp: a search of about 10^6 rows through the browser model on the file database
// (its SQL on the model's query thread, every record through an owner's filter and into a result
// dictionary on the main thread, until the view is told) against SQLite's C API stepping the same
// statement on the same file, in the same run; and, as the floor the results' form sets, the C API
// with the same filter and the same result dictionaries.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "configured_database.h"
#include "database/browser/browsermodel.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *kStatement =
    "SELECT _filename, _name, _kind FROM _things WHERE _kind IN ('object', 'audiofile', 'patcher', 'moviefile') "
    "AND _status IS ''";

// The owner: the statement, and a filter that shows the name and keeps the kind, as a category does.
struct BenchOwner {
    object ob;
};

void benchowner_query(BenchOwner *, symbol *, _dictionary *, const char **statement) { *statement = kStatement; }

void benchowner_filter(BenchOwner *, long, long count, char **fields, _dictionary *, const char **displayname,
                       char *, _dictionary **, symbol **kind)
{
    *displayname = count > 1 ? fields[1] : fields[0];
    *kind = gensym(count > 2 ? fields[2] : "");
}

struct BenchView {
    object ob;
    long shown;
};

void benchview_displayresults(BenchView *x, _dictionary *results)
{
    object *list = nullptr;
    dictionary_getatomarray(results, gensym("results"), &list);
    x->shown = list ? atomarray_getsize(reinterpret_cast<_atomarray *>(list)) : 0;
}

template <class T>
T *bench_object(const char *name, std::initializer_list<std::pair<method, const char *>> methods)
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(name));
    if (!c) {
        c = class_new(name, nullptr, nullptr, sizeof(T), nullptr, 0);
        for (const auto &[fn, selector] : methods)
            class_addmethod(c, fn, selector, AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
    }
    return static_cast<T *>(object_alloc(c));
}

// The result dictionary the model makes of one kept record, made the same way here.
_dictionary *floor_result(const char *filename, const char *displayname, symbol *kind)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("filename"), gensym(filename));
    dictionary_appendsym(d, gensym("kind"), kind);
    dictionary_appendsym(d, gensym("displayname"), gensym(displayname));
    return d;
}

void BM_browsermodel_search_1000000_rows(benchmark::State &state)
{
    vorl::bench::searched_database_file();
    const vorl::bench::OwnFileAnswers own;
    t_browsermodel *model = browsermodel_new();
    browsermodel_setdebounce(model, 0);
    auto *owner = bench_object<BenchOwner>("browsermodelbench_owner", {{vorl::as_method(benchowner_query), "query"},
                                                                       {vorl::as_method(benchowner_filter), "filter"}});
    auto *view = bench_object<BenchView>("browsermodelbench_view",
                                         {{vorl::as_method(benchview_displayresults), "displayresults"}});
    _dictionary *request = dictionary_new();
    dictionary_appendsym(request, gensym("text"), gensym(""));
    dictionary_appenddictionary(request, gensym("extra"), &dictionary_new()->ob);
    for (auto _ : state) {
        view->shown = -1;
        browsermodel_query(model, &view->ob, &owner->ob, request);
        while (view->shown < 0) {
            sched_dequeue();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    state.counters["rows"] = static_cast<double>(view->shown);
    object_free(request);
    object_free(model);
    object_free(owner);
    object_free(view);
}
BENCHMARK(BM_browsermodel_search_1000000_rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The C API on the same statement: prepared, every row stepped and its three columns read.
void c_api_search(benchmark::State &state, bool with_results)
{
    const std::string file = vorl::bench::searched_database_file();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, kStatement, -1, &statement, nullptr);
        _atomarray *list = with_results ? atomarray_new(0, nullptr) : nullptr;
        if (list)
            atomarray_flags(list, 1);
        rows = 0;
        size_t length = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto *filename = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(statement, 1));
            const auto *kind = reinterpret_cast<const char *>(sqlite3_column_text(statement, 2));
            if (list) {
                atom a;
                atom_setobj(&a, floor_result(filename, name, gensym(kind)));
                atomarray_appendatom(list, &a);
            } else {
                length += (filename ? 1 : 0) + (name ? 1 : 0) + (kind ? 1 : 0);
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        if (list)
            object_free(list);
        benchmark::DoNotOptimize(length);
    }
    sqlite3_close(db);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_browsermodel_search_c_api(benchmark::State &state) { c_api_search(state, false); }
BENCHMARK(BM_browsermodel_search_c_api)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_browsermodel_search_c_api_with_results(benchmark::State &state) { c_api_search(state, true); }
BENCHMARK(BM_browsermodel_search_c_api_with_results)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
