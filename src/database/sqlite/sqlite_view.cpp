// sqlite_view.cpp: the view class "sqlite_view": a query on a database and its current result. When a
// statement of the database changes its data, each view makes its result again the next time it is
// asked for it, and its clients hear "dbview_update" while the database announces changes.
#include <atomic>

#include "database/sqlite/sqlite_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"

namespace vorl::database {
namespace {

vorlclass *s_view_class = nullptr;

std::atomic_ref<long> stale_of(t_sqlite_view *x) { return std::atomic_ref<long>(x->stale); }

void sqlite_view_free(t_sqlite_view *x)
{
    if (x->result)
        object_free(x->result);
}

// The current result: made again when the query or the data changed since it was made. A view whose
// query is empty has an empty result.
object *sqlite_view_getresult(t_sqlite_view *x, symbol *)
{
    const bool stale = stale_of(x).exchange(0) != 0;
    if (x->result && !stale)
        return x->result;
    if (x->result)
        object_free(x->result);
    x->result = nullptr;
    const bool has_query = x->query && x->query->name[0];
    if (has_query)
        sqlite_execstring(x->db, x->query->name, &x->result);
    if (!x->result)
        x->result = reinterpret_cast<object *>(sqlite_result_make());
    return x->result;
}

long sqlite_view_query_set(t_sqlite_view *x, void *, long argc, atom *argv)
{
    x->query = argc > 0 ? atom_getsym(argv) : _common_symbols->s_empty;
    stale_of(x).store(1);
    return 0;
}

}  // namespace

object *sqlite_view_make(t_sqlite *db, symbol *query)
{
    auto *x = static_cast<t_sqlite_view *>(object_alloc(s_view_class));
    if (!x)
        return nullptr;
    x->db = db;
    x->query = query ? query : _common_symbols->s_empty;
    x->stale = 1;
    (*db->file)->add_view(&x->ob);
    return &x->ob;
}

void sqlite_views_changed(t_sqlite *db)
{
    for (object *view : (*db->file)->views()) {
        stale_of(reinterpret_cast<t_sqlite_view *>(view)).store(1);
        if (sqlite_switch(db->changenotification))
            object_notify(view, gensym("dbview_update"), nullptr);
    }
}

void sqlite_view_initclass()
{
    if (s_view_class)
        return;
    vorlclass *c = class_new("sqlite_view", nullptr, as_method(sqlite_view_free), sizeof(t_sqlite_view), nullptr, 0);
    class_addmethod(c, as_method(sqlite_view_getresult), "getresult", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("query", _common_symbols->s_symbol, 0, nullptr,
                                                           as_method(sqlite_view_query_set),
                                                           offsetof(t_sqlite_view, query))));
    class_register(_common_symbols->s_nobox, c);
    s_view_class = c;
}

}  // namespace vorl::database
