// fifo.cpp: the bounded list of recent items over a linked list. Its class is made on first use,
// because nothing needs it before the inspector does.
#include "kernel/containers/fifo.h"

#include "kernel/containers/linklist_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

vorlclass *fifo_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("fifo", vorl::as_method(fifo_new), vorl::as_method(fifo_free), sizeof(fifo),
                                    nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Takes the item at the index out of the list, without freeing it, and answers it.
void *drop_at(fifo *x, long index)
{
    void *item = linklist_getindex(x->items, index);
    linklist_chuckindex(x->items, index);
    return item;
}

// Inserts the item as the newest and drops the one before the oldest when over capacity.
void *insert_newest(fifo *x, void *item)
{
    linklist_insertindex(x->items, item, 0);
    return linklist_getsize(x->items) > x->capacity ? drop_at(x, x->capacity - 1) : nullptr;
}

}  // namespace

fifo *fifo_new(long capacity)
{
    auto *x = static_cast<fifo *>(object_alloc(fifo_class()));
    if (!x)
        return nullptr;
    x->items = linklist_new();
    x->capacity = capacity;
    x->chuck = 1;
    return x;
}

void fifo_free(fifo *x) { linklist_chuck(x->items); }

long fifo_getitemcount(fifo *x) { return linklist_getsize(x->items); }

long fifo_contains(fifo *x, void *item) { return linklist_objptr2index(x->items, item) >= 0 ? 1 : 0; }

void *fifo_add_unique(fifo *x, void *item)
{
    const long index = linklist_objptr2index(x->items, item);
    if (index == 0)
        return nullptr;
    if (index > 0)
        drop_at(x, index);
    return insert_newest(x, item);
}

void fifo_clear(fifo *x)
{
    linklist_chuck(x->items);
    x->items = linklist_new();
}

void fifo_symbols_toatoms_newestfirst(fifo *x, long *count, atom **atoms)
{
    const long n = linklist_getsize(x->items);
    if (n <= 0)
        return;
    auto **items = static_cast<void **>(sysmem_newptr(sizeof(void *) * static_cast<size_t>(n)));
    auto *out = static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<size_t>(n)));
    if (!items || !out) {
        sysmem_freeptr(items);
        sysmem_freeptr(out);
        return;
    }
    const long made = linklist_makearray(x->items, items, n);
    for (long i = 0; i < made; ++i)
        atom_setsym(out + i, static_cast<symbol *>(items[i]));
    sysmem_freeptr(items);
    *atoms = out;
    *count = made;
}

long fifo_symbols_fromatoms(fifo *x, long count, atom *atoms, long flags)
{
    void *dropped = nullptr;
    const bool forward = flags & FIFO_FROMATOMS_FIRST_TO_LAST;
    for (long i = 0; i < count; ++i) {
        symbol *s = atom_getsym(atoms + (forward ? i : count - 1 - i));
        dropped = (flags & FIFO_FROMATOMS_UNIQUE) ? fifo_add_unique(x, s) : insert_newest(x, s);
    }
    return reinterpret_cast<long>(dropped);
}
