// table_object.cpp: the class "table" as far as loading older files needs it: an object that owns a
// handle of integers.
#include "objects/table/table_object.h"

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Wraps a handle of integers in a minimal object and reaches named tables through messages. The
// two halves are separate: tabfromhandle makes t_table records whose handle table_free releases,
// while table_get and table_dirty look a name up with tabledata_bound and talk to the "tabledata"
// object found there, not to a t_table.
void table_free(t_table *x) { sysmem_freehandle(x->values); }

vorlclass *table_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("table", nullptr, vorl::as_method(table_free), sizeof(t_table), nullptr, 0);
        if (made)
            class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The "tabledata" object bound to the name, or null.
object *tabledata_bound(symbol *name)
{
    object *bound = vorl::symbol_boundobject(name);
    // Objects of other classes can be bound to a name too, so the class is checked as well.
    // Symbols are unique per text, which makes comparing pointers enough.
    if (!bound || object_classname(bound) != _common_symbols->s_tabledata)
        return nullptr;
    return bound;
}

}  // namespace

vorl_err table_get(symbol *name, int64_t ***handle, long *size)
{
    object *table = tabledata_bound(name);
    if (!table)
        return -1;
    // On the -1 path above, handle and size are left unwritten, so the caller must test the result
    // first.
    static symbol *const gettabhandle = gensym("gettabhandle");
    static symbol *const getsize = gensym("getsize");
    object_method(table, gettabhandle, handle);
    object_method(table, getsize, size);
    return 0;
}

vorl_err table_dirty(symbol *name)
{
    object *table = tabledata_bound(name);
    if (!table)
        return -1;
    static symbol *const modified = gensym("modified");
    object_notify(table, modified, nullptr);
    return 0;
}

object *tabfromhandle(char **h, long count)
{
    auto *x = static_cast<t_table *>(object_alloc(table_class()));
    if (!x) {
        // The handle is taken over in either case: freed here on failure, by table_free on
        // success. The caller must not free it afterwards.
        sysmem_freehandle(h);
        return nullptr;
    }
    x->values = h;
    x->count = count;
    return &x->ob;
}
