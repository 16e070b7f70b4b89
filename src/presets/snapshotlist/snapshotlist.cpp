// snapshotlist.cpp: the stand-in snapshot list: it keeps its owner, name, owner class, types and flags,
// and holds no snapshots.
#include "presets/snapshotlist/snapshotlist.h"

#include <algorithm>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

vorlclass *g_class = nullptr;

void *snapshotlist_new(object *owner, symbol *name, symbol *ownerclass, long typecount, symbol **types,
                       _dictionary *, long flags)
{
    if (!g_class || !owner || typecount < 0 || (typecount > 0 && !types))
        return nullptr;
    auto *x = static_cast<_snapshotlist *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    if (typecount > 0) {
        x->types = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * static_cast<size_t>(typecount)));
        if (!x->types) {
            object_free(x);
            return nullptr;
        }
        std::copy(types, types + typecount, x->types);
    }
    x->owner = owner;
    x->name = name ? name : _common_symbols->s_empty;
    x->ownerclass = ownerclass ? ownerclass : _common_symbols->s_empty;
    x->typecount = typecount;
    x->flags = flags;
    return x;
}

void snapshotlist_free(_snapshotlist *x) { sysmem_freeptr(x->types); }

vorlclass *make_class()
{
    vorlclass *c = class_new("snapshotlist", vorl::as_method(snapshotlist_new), vorl::as_method(snapshotlist_free),
                             sizeof(_snapshotlist), nullptr, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void snapshotlist_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
