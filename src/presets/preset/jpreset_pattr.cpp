// jpreset_pattr.cpp: the link of a preset box to a named "pattrstorage" box of its patcher, which then
// keeps the slots: the preset forwards its operations and mirrors the storage's used slots. While a
// name is set but no storage object is held (its box was deleted), each operation tries to link again.
#include "presets/preset/jpreset.h"

#include "patcher/model/jpatcher_lookup.h"
#include "presets/preset/preset_slot.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

namespace {

symbol *pattr_empty() { return _common_symbols->s_empty; }

}  // namespace

long jpreset_pattrstorage_attach(t_jpreset *x, symbol *name)
{
    static symbol *const usedslotlist = gensym("usedslotlist");
    if (!x->patcher || !name || name == pattr_empty())
        return -1;
    t_jbox *box = jpatcher_resolvebox(reinterpret_cast<_jpatcher *>(x->patcher), name, nullptr);
    object *storage = box ? jbox_get_object(box) : nullptr;
    if (!storage)
        return -1;
    object_attach_byptr_register(&x->box.b_ob, &box->b_ob, _common_symbols->s_box);
    x->pattrstorage = name;
    x->linkedstorage = storage;
    long count = 0;
    atom *used = nullptr;
    object_method(storage, usedslotlist, &count, &used);
    for (long i = 0; i < count && used; ++i) {
        const long n = atom_getlong(used + i);
        if (t_preobj *slot = n > 0 ? jpreset_makeslots(x, n) : nullptr)
            slot->stored = 1;
    }
    sysmem_freeptr(used);
    jpreset_updatelinks(x);
    return 0;
}

void jpreset_pattrstorage_detach(t_jpreset *x)
{
    if (x->pattrstorage == pattr_empty())
        return;
    if (x->linkedstorage)
        if (t_jbox *box = vorl::presets::box_of(x->linkedstorage))
            object_detach_byptr(&x->box.b_ob, &box->b_ob);
    x->pattrstorage = pattr_empty();
    x->linkedstorage = nullptr;
    if (x->busy)
        return;
    for (t_preobj *slot : jpreset_slotlist(x))
        vorl::presets::clear_preobj(slot);
    x->current = 0;
    jpreset_updatelinks(x);
    jpreset_redraw(x);
}

object *jpreset_storage(t_jpreset *x)
{
    if (x->pattrstorage == pattr_empty())
        return nullptr;
    if (!x->linkedstorage)
        jpreset_pattrstorage_attach(x, x->pattrstorage);
    return x->linkedstorage;
}

symbol *jpreset_slotname(t_jpreset *x, long n)
{
    static symbol *const slotname_get = gensym("slotname_get");
    if (object *storage = jpreset_storage(x)) {
        auto *name = reinterpret_cast<symbol *>(object_method(storage, slotname_get, n));
        return name ? name : pattr_empty();
    }
    t_preobj *slot = jpreset_slot(x, n);
    return slot ? slot->slotname : pattr_empty();
}
