// browsermodel.cpp: the browser model's class, its base pass, its query thread and the filtering of
// each search's records into result dictionaries on the main thread.
#include "database/browser/browsermodel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "database/sqlite/sqlite.h"
#include "kernel/base/method_cast.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using clock_type = std::chrono::steady_clock;

vorlclass *s_browsermodel_class = nullptr;

// A search's SQL handed to the query thread, and what came back.
struct QueryJob {
    uint64_t generation = 0;
    std::string sql;
    clock_type::time_point due;
};
struct QueryAnswer {
    uint64_t generation = 0;
    t_db_result *result = nullptr;
};

// What the main thread keeps of the newest search while its SQL runs.
struct Pending {
    object *view = nullptr;
    object *owner = nullptr;
    _dictionary *extra = nullptr;
};

// The owner's "filter", called directly for every record.
using filter_fn = void (*)(object *owner, long row, long fieldcount, char **fields, _dictionary *extra,
                           const char **displayname, char *skip, _dictionary **metadata, symbol **kind);
using nthresult_fn = void (*)(object *owner, long row, char **fields);


}  // namespace

struct t_browsermodel {
    object ob;
    _dictionary *query;
    _dictionary *results;
    // Main thread: the newest search and its number.
    uint64_t generation;
    Pending pending;
    qelem *deliver;
    // Shared with the query thread under the mutex.
    std::mutex *mutex;
    std::condition_variable *wake;
    std::deque<QueryAnswer> *answers;
    QueryJob *job;  // the search waiting to run (generation 0: none)
    uint64_t running;
    long debounce;
    bool stopping;
    std::thread *worker;
};

namespace {

// A record's fields as the owner receives them: at most the fixed count, NULL as the empty text.
long fill_fields(char **record, long count, char **fields)
{
    static char empty[] = "";
    const long kept = std::min(count, kBrowserModelMaxFields);
    for (long i = 0; i < kept; ++i)
        fields[i] = record && record[i] ? record[i] : empty;
    return kept;
}

void drop_dictionary(_dictionary *&d)
{
    if (d)
        object_free(d);
    d = nullptr;
}

// One kept record as a result dictionary, built value by value, so that no file name or kind can
// change the dictionary's shape.
_dictionary *result_dictionary(const char *filename, symbol *kind, const char *displayname, _dictionary *metadata)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("filename"), gensym(filename ? filename : ""));
    dictionary_appendsym(d, gensym("kind"), kind ? kind : _common_symbols->s_empty);
    dictionary_appendsym(d, gensym("displayname"), gensym(displayname ? displayname : (filename ? filename : "")));
    if (metadata)
        dictionary_appenddictionary(d, gensym("metadata"), &metadata->ob);
    return d;
}

// The records (of the result, else of the owner's own results) through the owner's filter, into a new
// results dictionary that replaces the model's; then the view is told.
void make_results(t_browsermodel *x, object *view, object *owner, _dictionary *extra, t_db_result *result)
{
    static symbol *const s_filter = gensym("filter");
    static symbol *const s_nthresult = gensym("nthresult");
    static symbol *const s_results = gensym("results");
    long count = 0;
    long fieldcount = 0;
    auto nthresult = reinterpret_cast<nthresult_fn>(owner ? zgetfn(owner, s_nthresult) : nullptr);
    if (result) {
        count = db_result_numrecords(result);
        fieldcount = db_result_numfields(result);
        db_result_reset(result);
    } else if (owner) {
        object_method(owner, s_results, &count, &fieldcount);
    }
    fieldcount = std::clamp(fieldcount, 0L, kBrowserModelMaxFields);
    auto filter = reinterpret_cast<filter_fn>(owner ? zgetfn(owner, s_filter) : nullptr);
    _atomarray *list = atomarray_new(0, nullptr);
    atomarray_flags(list, 1);
    char *fields[kBrowserModelMaxFields];
    for (long i = 0; i < count; ++i) {
        long kept = fieldcount;
        if (result) {
            kept = fill_fields(db_result_nextrecord(result), fieldcount, fields);
        } else {
            fill_fields(nullptr, fieldcount, fields);
            if (nthresult)
                nthresult(owner, i, fields);
        }
        const char *displayname = nullptr;
        char skip = 0;
        _dictionary *metadata = nullptr;
        symbol *kind = nullptr;
        if (filter)
            filter(owner, i, kept, fields, extra, &displayname, &skip, &metadata, &kind);
        if (skip) {
            drop_dictionary(metadata);
            continue;
        }
        atom a;
        atom_setobj(&a, result_dictionary(kept > 0 ? fields[0] : "", kind, displayname, metadata));
        atomarray_appendatom(list, &a);
    }
    _dictionary *made = dictionary_new();
    dictionary_appendatomarray(made, s_results, &list->ob);
    drop_dictionary(x->results);
    x->results = made;
    if (view)
        object_method(view, gensym("displayresults"), x->results);
}

// The query thread: waits for a search, lets it wait its quiet time (a newer one replaces it), runs it
// and hands the result to the main thread. A statement that ends interrupted while it is still the
// newest is run again (the interrupt was meant for the one before it).
void worker_loop(t_browsermodel *x)
{
    std::unique_lock lock(*x->mutex);
    for (;;) {
        x->wake->wait(lock, [x] { return x->stopping || x->job->generation != 0; });
        if (x->stopping)
            return;
        if (clock_type::now() < x->job->due) {
            x->wake->wait_until(lock, x->job->due);
            continue;
        }
        QueryJob job = std::move(*x->job);
        *x->job = QueryJob{};
        x->running = job.generation;
        lock.unlock();
        t_db_result *result = nullptr;
        long rc = vorldb_query_direct(&result, job.sql.c_str());
        lock.lock();
        while (rc != 0 && !x->stopping && x->job->generation == 0 && x->running == job.generation) {
            lock.unlock();
            rc = vorldb_query_direct(&result, job.sql.c_str());
            lock.lock();
            if (rc != 0)
                break;
        }
        x->running = 0;
        x->answers->push_back({job.generation, result});
        qelem_set(x->deliver);
    }
}

// Main thread: the newest search's answer is shown; older ones are dropped.
void deliver(t_browsermodel *x)
{
    std::deque<QueryAnswer> answers;
    {
        std::lock_guard lock(*x->mutex);
        answers.swap(*x->answers);
    }
    for (QueryAnswer &answer : answers) {
        if (answer.generation == x->generation && x->pending.owner) {
            make_results(x, x->pending.view, x->pending.owner, x->pending.extra, answer.result);
            x->pending = Pending{};
        }
        if (answer.result)
            object_free(answer.result);
    }
}

void browsermodel_free(t_browsermodel *x)
{
    {
        std::lock_guard lock(*x->mutex);
        x->stopping = true;
    }
    x->wake->notify_all();
    vorl::database::sqlite_interrupt_thread(x->worker->get_id());
    x->worker->join();
    qelem_free(x->deliver);
    for (QueryAnswer &answer : *x->answers)
        if (answer.result)
            object_free(answer.result);
    delete x->worker;
    delete x->job;
    delete x->answers;
    delete x->wake;
    delete x->mutex;
    drop_dictionary(x->query);
    drop_dictionary(x->results);
}

}  // namespace

void browsermodel_initclass()
{
    if (s_browsermodel_class)
        return;
    s_browsermodel_class = class_new("browsermodel", nullptr, vorl::as_method(browsermodel_free),
                                     sizeof(t_browsermodel), nullptr, 0);
    class_addmethod(s_browsermodel_class, vorl::as_method(browsermodel_basequery), "basequery", AT_DIRECT, 0);
    class_addmethod(s_browsermodel_class, vorl::as_method(browsermodel_query), "query", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_browsermodel_class);
}

t_browsermodel *browsermodel_new()
{
    browsermodel_initclass();
    auto *x = static_cast<t_browsermodel *>(object_alloc(s_browsermodel_class));
    if (!x)
        return nullptr;
    x->query = nullptr;
    x->results = nullptr;
    x->generation = 0;
    x->pending = Pending{};
    x->deliver = qelem_new(x, vorl::as_method(deliver));
    x->mutex = new std::mutex;
    x->wake = new std::condition_variable;
    x->answers = new std::deque<QueryAnswer>;
    x->job = new QueryJob;
    x->running = 0;
    x->debounce = 150;
    x->stopping = false;
    x->worker = new std::thread(worker_loop, x);
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    return x;
}

void browsermodel_basequery(t_browsermodel *x, object *owner)
{
    static symbol *const s_finalize = gensym("finalize");
    static symbol *const s_basequery = gensym("basequery");
    static symbol *const s_baseresult = gensym("baseresult");
    if (!x || !owner)
        return;
    object_method(owner, s_finalize, reinterpret_cast<void *>(0L));
    char *fields[kBrowserModelMaxFields];
    for (long step = 0;; ++step) {
        const char *statement = nullptr;
        object_method(owner, s_basequery, reinterpret_cast<void *>(step), &statement);
        if (!statement || !*statement)
            break;
        t_db_result *result = nullptr;
        vorldb_query_direct(&result, statement);
        const long records = db_result_numrecords(result);
        const long fieldcount = db_result_numfields(result);
        db_result_reset(result);
        for (long row = 0; row < records; ++row) {
            const long kept = fill_fields(db_result_nextrecord(result), fieldcount, fields);
            object_method(owner, s_baseresult, reinterpret_cast<void *>(step), reinterpret_cast<void *>(row),
                          reinterpret_cast<void *>(kept), fields);
        }
        if (result)
            object_free(result);
    }
    object_method(owner, s_finalize, reinterpret_cast<void *>(1L));
}

void browsermodel_query(t_browsermodel *x, object *view, object *owner, _dictionary *request)
{
    static symbol *const s_query = gensym("query");
    if (!x || !owner || !request)
        return;
    drop_dictionary(x->query);
    x->query = dictionary_clone(request);
    symbol *text = _common_symbols->s_empty;
    dictionary_getsym(x->query, gensym("text"), &text);
    object *extra_object = nullptr;
    dictionary_getdictionary(x->query, gensym("extra"), &extra_object);
    auto *extra = reinterpret_cast<_dictionary *>(extra_object);
    const char *statement = nullptr;
    object_method(owner, s_query, text ? text : _common_symbols->s_empty, extra, &statement);
    ++x->generation;
    if (!statement || !*statement) {
        x->pending = Pending{};
        make_results(x, view, owner, extra, nullptr);
        return;
    }
    x->pending = Pending{view, owner, extra};
    bool stale_running = false;
    {
        std::lock_guard lock(*x->mutex);
        *x->job = QueryJob{x->generation, statement, clock_type::now() + std::chrono::milliseconds(x->debounce)};
        stale_running = x->running != 0;
    }
    if (stale_running)
        vorl::database::sqlite_interrupt_thread(x->worker->get_id());
    x->wake->notify_all();
}

void browsermodel_setdebounce(t_browsermodel *x, long milliseconds)
{
    if (!x)
        return;
    std::lock_guard lock(*x->mutex);
    x->debounce = std::max(0L, milliseconds);
}

_dictionary *browsermodel_getquery(t_browsermodel *x) { return x ? x->query : nullptr; }
_dictionary *browsermodel_getresults(t_browsermodel *x) { return x ? x->results : nullptr; }
