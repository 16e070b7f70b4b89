// table_object.cpp: the class "table" as far as loading older files needs it: an object that owns a
// handle of integers.
#include "objects/table/table_object.h"

#include "kernel/dispatch/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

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

}  // namespace

object *tabfromhandle(char **h, long count)
{
    auto *x = static_cast<t_table *>(object_alloc(table_class()));
    if (!x) {
        sysmem_freehandle(h);
        return nullptr;
    }
    x->values = h;
    x->count = count;
    return &x->ob;
}
