// jpatcher_dirty.cpp: a patcher's dirty state is never stored; it is the distance between each
// controller's current serial number and the serial the patcher recorded when it was last saved, so
// undoing back to the saved state makes the patcher clean again.
#include "patcher/controller/jpatcher_dirty.h"

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"

namespace {

long holds_changes(_jpatcher *x, void *) { return x->controller && jpatchercontroller_isdirty(x->controller) ? 1 : 0; }

long take_saved_position(_jpatcher *x, void *)
{
    if (x->controller)
        jpatchercontroller_saved(x->controller);
    return 0;
}

long tell_views(_jpatcher *x, void *)
{
    jpatcher_updatedirty(x);
    return 0;
}

long jpatcher_attrgetdirty(_jpatcher *p, void *, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return VORL_ERR_OUT_OF_MEM;
    atom_setlong(*av, jpatcher_isdirty(p) ? 1 : 0);
    *ac = 1;
    return VORL_ERR_NONE;
}

// Only the history makes a patcher dirty or clean: a value given from outside is taken and dropped.
long jpatcher_attrsetdirty(_jpatcher *, void *, long, atom *) { return VORL_ERR_NONE; }

}  // namespace

bool jpatcher_isdirty(_jpatcher *p)
{
    if (!p || !p->cansave || p->collective)
        return false;
    return jpatcher_traverse_flags(p, holds_changes, nullptr, JPATCHER_TRAVERSE_NOFILES) != 0;
}

void jpatcher_marksaved(_jpatcher *p)
{
    if (!p)
        return;
    jpatcher_traverse_flags(p, take_saved_position, nullptr, JPATCHER_TRAVERSE_NOFILES);
    jpatcher_traverse_flags(p, tell_views, nullptr, JPATCHER_TRAVERSE_NOFILES);
}

void jpatcher_dirty_addattr(vorlclass *c)
{
    using vorl::as_method;
    const long flags = (vorl_target_flags_get() & VORL_TARGET_RUNTIME) ? ATTR_NOSET_USER | ATTR_NOSET_CODE : 0;
    void *dirty = attribute_new("dirty", _common_symbols->s_char, flags, as_method(jpatcher_attrgetdirty),
                                as_method(jpatcher_attrsetdirty));
    class_addattr(c, static_cast<object *>(dirty));
    class_attr_addattr_parse(c, "dirty", "invisible", _common_symbols->s_long, 0, "1");
}
