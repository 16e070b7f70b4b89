// jpatchline_wiretap.cpp: a patch cord's wiretap: kept as an id and flags on the cord (saved with it),
// made once the cord connects two boxes, listened to by the cord for the messages it records, and freed
// when the cord's "wiretap_info" goes to 0 0.
#include <algorithm>

#include "patcher/editing/wiretap.h"
#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "views/patchline/jpatchline_probe.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

void notify(_jpatchline *x, symbol *message)
{
    if (x->patcher)
        jpatcher_linenotify(x->patcher, &x->ob, message);
}

}  // namespace

void jpatchline_addwiretap(_jpatchline *x, long id, long flags)
{
    x->wiretap_id = static_cast<uint64_t>(id);
    x->wiretap_flags = static_cast<uint64_t>(flags);
    if (x->wiretap) {
        wiretap_set_flags(x->wiretap, flags);
        notify(x, _common_symbols->s_linechanged);
        return;
    }
    // A cord still being connected keeps the request until it is.
    if (!x->outlet || !x->box1 || !x->box2)
        return;
    x->wiretap = wiretap_new(x->outlet, jbox_getobject(x->box1), jbox_getobject(x->box2), x->inlet,
                             reinterpret_cast<object *>(x->patcher), &x->ob, id, flags);
    if (!x->wiretap)
        return;
    x->wiretap_id = static_cast<uint64_t>(wiretap_get_id(x->wiretap));
    object_attach_byptr_register(&x->ob, x->wiretap, _common_symbols->s_nobox);
    notify(x, _common_symbols->s_addwiretap);
}

void jpatchline_removewiretap(_jpatchline *x)
{
    x->wiretap_id = 0;
    x->wiretap_flags = 0;
    if (object *tap = x->wiretap) {
        object_detach_byptr(&x->ob, tap);
        wiretap_remove(tap);
        object_free(tap);
        x->wiretap = nullptr;
    }
    notify(x, _common_symbols->s_removewiretap);
}

void jpatchline_disablewiretap(_jpatchline *x)
{
    if (x->wiretap) {
        wiretap_set_flags(x->wiretap, 0);
        x->wiretap_flags = 0;
    }
    notify(x, _common_symbols->s_linechanged);
}

void jpatchline_appendwiretap(_jpatchline *x, _dictionary *d)
{
    if (!x->wiretap || !d)
        return;
    dictionary_appendlong(d, _common_symbols->s_watchpoint_id, wiretap_get_id(x->wiretap));
    dictionary_appendlong(d, _common_symbols->s_watchpoint_flags, wiretap_get_flags(x->wiretap));
}

long jpatchline_attrget_wiretap_info(_jpatchline *x, void *, long *ac, atom **av)
{
    if (long err = vorl::patcher::out_atoms(2, ac, av))
        return err;
    atom_setlong(*av, static_cast<long>(x->wiretap_id));
    atom_setlong(*av + 1, static_cast<long>(x->wiretap_flags));
    return 0;
}

long jpatchline_attrset_wiretap_info(_jpatchline *x, void *, long ac, atom *av)
{
    if (ac < 2 || !av)
        return -1;
    const long id = atom_getlong(av);
    const long flags = atom_getlong(av + 1);
    if (id || flags)
        jpatchline_addwiretap(x, id, flags);
    else
        jpatchline_removewiretap(x);
    return 0;
}
