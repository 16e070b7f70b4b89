// db_ops.cpp: binding the operation table. The functions are taken from a template database, one of its
// views and one result, and then called on every other object of those classes, which answer every
// instance with the same functions; an operation the class does not have does nothing and answers 0.
#include "database/db/db_ops.h"

#include <mutex>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::database {
namespace {

db_ops s_ops;
std::once_flag s_bound;

template <class Fn>
void find(Fn &slot, object *x, const char *name)
{
    method found = zgetfn(x, gensym(name));
    slot = vorl::as_fn<Fn>(found ? found : reinterpret_cast<method>(nullfn));
}

void bind()
{
    sqlite_initclass();
    symbol *nobox = _common_symbols->s_nobox;
    atom arguments[2];
    atom_setsym(arguments, gensym("@db"));
    atom_setsym(arguments + 1, gensym("template"));
    object *db = object_new_typed(nobox, gensym("sqlite"), 2, arguments);
    find(s_ops.execute, db, "execstring");
    find(s_ops.getlastinsertid, db, "getlastinsertid");
    find(s_ops.starttransaction, db, "starttransaction");
    find(s_ops.endtransaction, db, "endtransaction");
    find(s_ops.flush, db, "flush");
    find(s_ops.createview, db, "createview");
    find(s_ops.removeview, db, "removeview");
    find(s_ops.execbound, db, sqlite_execbound_name);
    object *view = s_ops.createview(db, _common_symbols->s_empty);
    find(s_ops.getresult, view, "getresult");
    object *result = object_new_typed(nobox, gensym("sqlite_result"), 0, nullptr);
    find(s_ops.nextrecord, result, "nextrecord");
    find(s_ops.reset, result, "reset");
    find(s_ops.clear, result, "clear");
    find(s_ops.numrecords, result, "numrecords");
    find(s_ops.numfields, result, "numfields");
    find(s_ops.fieldnamebyindex, result, "fieldnamebyindex");
    find(s_ops.valuebyindex, result, "valuebyindex");
    s_ops.removeview(db, view);
    object_free(result);
    object_free(db);
}

}  // namespace

const db_ops &ops()
{
    std::call_once(s_bound, bind);
    return s_ops;
}

}  // namespace vorl::database

void db_init(void) { vorl::database::ops(); }
