// magnifier.cpp: the program's magnifier object: its class, the two view attributes whose setters move
// the magnifier's attachment from one view to the next, what it hears from those views, and its making
// and freeing.
#include "views/magnifier/magnifier.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "views/magnifier/patcher_magnifier_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::views::PatcherMagnifierComponent;

vorlclass *g_class = nullptr;
t_magnifier *g_magnifier = nullptr;

void *magnifier_new()
{
    magnifier_initclass();
    auto *x = static_cast<t_magnifier *>(object_alloc(g_class));
    if (x)
        x->component = new PatcherMagnifierComponent(&x->ob);
    return x;
}

void magnifier_free(t_magnifier *x)
{
    delete x->component;
    x->component = nullptr;
}

// Moves the attachment from the view held to the new one.
long attach_to(t_magnifier *x, object *t_magnifier::*field, long ac, atom *av)
{
    object *view = ac > 0 && av ? static_cast<object *>(atom_getobj(av)) : nullptr;
    if (x->*field)
        object_detach_byptr(&x->ob, x->*field);
    x->*field = view;
    if (view)
        object_attach_byptr(&x->ob, view);
    return 0;
}

long set_patcherview(t_magnifier *x, void *, long ac, atom *av)
{
    return attach_to(x, &t_magnifier::patcherview, ac, av);
}

long set_floatingpatcherview(t_magnifier *x, void *, long ac, atom *av)
{
    return attach_to(x, &t_magnifier::floatingpatcherview, ac, av);
}

// A source view hidden or freed lets the floating view go; any other attribute change is copied to the
// other view.
vorl_err magnifier_notify(t_magnifier *x, symbol *, symbol *message, void *sender, void *data)
{
    if (!x->component || (sender != x->patcherview && sender != x->floatingpatcherview))
        return VORL_ERR_NONE;
    if (message == _common_symbols->s_free) {
        // The view going is forgotten, not detached from, while it frees itself.
        (sender == x->patcherview ? x->patcherview : x->floatingpatcherview) = nullptr;
        x->component->viewFreed(static_cast<object *>(sender));
    } else if (message == _common_symbols->s_attr_modified) {
        symbol *name = attr_getname(static_cast<_attr *>(data));
        if (name == gensym("visible") && sender == x->patcherview)
            x->component->releaseFloatingView();
        else
            x->component->synchronizeAttr(name, sender == x->patcherview);
    }
    return VORL_ERR_NONE;
}

void *quit_task(void *)
{
    magnifier_shutdown();
    return nullptr;
}

}  // namespace

void magnifier_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("magnifier", as_method(magnifier_new), as_method(magnifier_free), sizeof(t_magnifier),
                             nullptr, 0);
    class_obexoffset_set(c, offsetof(t_magnifier, obex));
    class_addmethod(c, as_method(magnifier_notify), "notify", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("patcherview", _common_symbols->s_object, 0, nullptr,
                                                           as_method(set_patcherview),
                                                           offsetof(t_magnifier, patcherview))));
    class_addattr(c, static_cast<object *>(attr_offset_new("floatingpatcherview", _common_symbols->s_object, 0,
                                                           nullptr, as_method(set_floatingpatcherview),
                                                           offsetof(t_magnifier, floatingpatcherview))));
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
    quittask_install(quit_task, nullptr);
}

void magnifier_toggle()
{
    if (!g_magnifier) {
        magnifier_initclass();
        g_magnifier = static_cast<t_magnifier *>(object_new(_common_symbols->s_nobox, gensym("magnifier")));
    }
    if (g_magnifier && g_magnifier->component)
        g_magnifier->component->toggle();
}

t_magnifier *magnifier_get() { return g_magnifier; }

void magnifier_shutdown()
{
    if (g_magnifier)
        object_free(g_magnifier);
    g_magnifier = nullptr;
}
