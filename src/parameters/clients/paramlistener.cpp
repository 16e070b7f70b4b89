// paramlistener.cpp: the class "paramlistener": a client that follows one parameter by long name. Its
// own clients hear "modified" once on the main thread however many changes of the value arrived
// meanwhile, and it reads and writes the value through the parameter's owner.
#include "kernel/base/method_cast.h"
#include "parameters/clients/param_clients.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// As long as registry and hub are set, the listener is attached to them. The patcher field is the
// top patcher until a hub is found, then the hub holder.
struct t_paramlistener {
    object ob;
    object *patcher;
    qelem *q;
    // Serves both as the key into the registry and as the mark by which notifications are matched.
    // Symbols are unique, so comparing pointers is enough.
    symbol *name;
    object *registry;
    object *hub;
};

vorlclass *g_listener_class = nullptr;

void listener_tell_modified(t_paramlistener *x) { object_notify(x, _common_symbols->s_modified, nullptr); }

// Looks again whenever either pointer is missing, and reports on the registry because
// listener_owner needs it to find the record.
bool listener_has_hub(t_paramlistener *x)
{
    if (!x->hub || !x->registry)
        param_verifyhub_forpatcher(&x->ob, &x->patcher, &x->hub, &x->registry);
    return x->registry != nullptr;
}

// The owner of the parameter listened to, or null.
object *listener_owner(t_paramlistener *x, _param_object **record)
{
    object *found = nullptr;
    if (!listener_has_hub(x) || hashtab_lookup(reinterpret_cast<_hashtab *>(x->registry), x->name, &found) != 0 || !found)
        return nullptr;
    auto *r = reinterpret_cast<_param_object *>(found);
    // The record is handed out before the owner is known, so it may be set even though the result
    // is null. Callers must go by the returned owner.
    if (record)
        *record = r;
    return r->owner;
}

void *paramlistener_new(object *patcher, symbol *name)
{
    // An empty name is refused along with a null one, since it could not identify a parameter.
    if (!patcher || !name || !name->name[0])
        return nullptr;
    auto *x = static_cast<t_paramlistener *>(object_alloc(g_listener_class));
    if (!x)
        return nullptr;
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    x->patcher = &jpatcher_gettoppatcher(reinterpret_cast<_jpatcher *>(patcher))->p_ob;
    x->q = qelem_new(x, vorl::as_method(listener_tell_modified));
    x->name = name;
    // The parameter, or even the hub, need not exist yet: the name is looked up afresh at each
    // access.
    param_verifyhub_forpatcher(&x->ob, &x->patcher, &x->hub, &x->registry);
    return x;
}

void paramlistener_free(t_paramlistener *x)
{
    if (x->registry)
        object_detach_byptr(&x->ob, x->registry);
    if (x->hub)
        object_detach_byptr(&x->ob, x->hub);
    qelem_free(x->q);
}

long paramlistener_notify(t_paramlistener *x, symbol *, symbol *message, void *sender, void *data)
{
    // Losing the hub or registry clears the pointer and queues no "modified". The next read or
    // write finds the replacement through listener_has_hub.
    if (message == _common_symbols->s_free) {
        if (sender == x->registry) {
            object_detach_byptr(&x->ob, x->registry);
            x->registry = nullptr;
        } else if (sender == x->hub) {
            object_detach_byptr(&x->ob, x->hub);
            x->hub = nullptr;
        }
    } else if (message == g_parameter_symbols.parameter_valuemodified && sender == x->hub && data == x->name) {
        // The hub reports value changes of all its parameters, so the name sent as data picks out
        // the one followed here.
        qelem_set(x->q);
    }
    return 0;
}

long paramlistener_getvalue(t_paramlistener *x, long *ac, atom **av)
{
    _param_object *r = nullptr;
    object *owner = listener_owner(x, &r);
    if (!owner)
        return -1;
    // The owner's "valueof" attribute is tried first. The extended call is the fallback and also
    // gets the record, which tells the owner which parameter is meant.
    if (object_attr_getvalueof(owner, g_parameter_symbols.valueof, ac, av) == 0)
        return 0;
    return object_getvalueof_ext(owner, ac, av, r);
}

long listener_set_value(t_paramlistener *x, long ac, atom *av, bool tell)
{
    _param_object *r = nullptr;
    object *owner = listener_owner(x, &r);
    if (!owner)
        return -1;
    // The fallback's error is returned before anything is queued, so a failed write does not
    // itself announce a change.
    if (object_attr_setvalueof(owner, g_parameter_symbols.valueof, ac, av) != 0)
        if (const long result = object_setvalueof_ext(owner, ac, av, r))
            return result;
    // Queued directly, so clients hear of the write even if the hub reports nothing. If the hub
    // reports it as well, both requests fall together in the same qelem.
    if (tell)
        qelem_set(x->q);
    return 0;
}

long paramlistener_setvalue(t_paramlistener *x, long ac, atom *av) { return listener_set_value(x, ac, av, true); }
// Silent means just that this call queues nothing. A value change the hub reports for the same
// name still reaches paramlistener_notify and is told from there.
long paramlistener_setvalue_silent(t_paramlistener *x, long ac, atom *av) { return listener_set_value(x, ac, av, false); }

// Null when the parameter is not found, has no owner, or its owner has no box.
object *paramlistener_getbox(t_paramlistener *x)
{
    object *owner = listener_owner(x, nullptr);
    object *box = nullptr;
    return owner && object_obex_lookup(owner, _common_symbols->s_pound_B, &box) == 0 ? box : nullptr;
}

}  // namespace

void paramlistener_initclass()
{
    // Made on the first call and kept for the life of the program; paramlistener_new allocates
    // from it, so this must run before a listener is created.
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("paramlistener", as_method(paramlistener_new), as_method(paramlistener_free),
                                 sizeof(t_paramlistener), nullptr, AT_OBJECT, AT_SYMBOL, 0);
        class_addmethod(c, as_method(paramlistener_notify), "notify", AT_DIRECT, 0);
        class_addmethod(c, as_method(paramlistener_getvalue), "getvalue", AT_DIRECT, 0);
        class_addmethod(c, as_method(paramlistener_setvalue), "setvalue", AT_DIRECT, 0);
        class_addmethod(c, as_method(paramlistener_setvalue_silent), "setvalue_silent", AT_DIRECT, 0);
        class_addmethod(c, as_method(paramlistener_getbox), "getbox", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_listener_class = made;
}
