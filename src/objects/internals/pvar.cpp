// pvar.cpp: the "pvar" class. Messages are forwarded to whatever box holds the name at the time; the
// outlets are relayed from the box found when connecting, which happens at creation, when the name is
// given to a box later, at load bang while still pending, or when the pvar is renamed.
#include "objects/internals/internals.h"

#include <cstdio>

#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr size_t assist_size = 512;

struct t_pvar {
    object ob;
    symbol *name;
    outlet **connected;  // the target's outlet feeding each own outlet, or null
    object *target;
    int64_t outlet_count;
    outlet **outlets;
    char pending;
    object *patcher;
    object *box;  // the box being built when the pvar was made ("#B"), which holds the pvar itself
};

vorlclass *g_class = nullptr;

bool has_name(t_pvar *x) { return x->name && x->name != _common_symbols->s_empty; }

_jpatcher *patcher_of(t_pvar *x)
{
    return x->patcher && object_classname(x->patcher) == _common_symbols->s_jpatcher
               ? reinterpret_cast<_jpatcher *>(x->patcher)
               : nullptr;
}

// The object of the box holding the name, unless that is this pvar or its own box (whose object may
// not be set yet while the pvar is made); null otherwise.
object *named_object(t_pvar *x)
{
    _jpatcher *p = patcher_of(x);
    t_jbox *box = p && has_name(x) ? jpatcher_getnamedbox(p, x->name) : nullptr;
    if (!box || &box->b_ob == x->box)
        return nullptr;
    object *found = jbox_getobject(box);
    return found == &x->ob ? nullptr : found;
}

void disconnect(t_pvar *x)
{
    if (!x->target)
        return;
    object_detach_byptr(&x->ob, x->target);
    for (int64_t i = 0; i < x->outlet_count; ++i) {
        if (x->connected[i])
            outlet_rm(x->connected[i], x->outlets[i]);
        x->connected[i] = nullptr;
    }
    x->target = nullptr;
}

void connect(t_pvar *x, object *target)
{
    disconnect(x);
    x->target = target;
    object_attach_byptr_register(&x->ob, target, _common_symbols->s_box);
    const int64_t available = outlet_count(target);
    for (int64_t i = 0; i < x->outlet_count && i < available; ++i) {
        x->connected[i] = outlet_nth(target, i);
        if (x->connected[i])
            outlet_add(x->connected[i], x->outlets[i]);
    }
    x->pending = 0;
}

// Connects to the named box's object when there is one; answers whether it did.
bool connect_named(t_pvar *x)
{
    object *found = named_object(x);
    if (found)
        connect(x, found);
    return found != nullptr;
}

void forward(t_pvar *x, symbol *selector, long argc, atom *argv)
{
    if (object *target = named_object(x))
        typedmess(target, selector, argc, argv);
}

void pvar_bang(t_pvar *x) { forward(x, _common_symbols->s_bang, 0, nullptr); }

void pvar_int(t_pvar *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    forward(x, _common_symbols->s_int, 1, &a);
}

void pvar_float(t_pvar *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    forward(x, _common_symbols->s_float, 1, &a);
}

void pvar_anything(t_pvar *x, symbol *s, long argc, atom *argv) { forward(x, s, argc, argv); }

void pvar_loadbang(t_pvar *x)
{
    if (x->pending)
        connect_named(x);
}

void pvar_setname(t_pvar *x, symbol *name)
{
    if (!name)
        name = _common_symbols->s_empty;
    if (name == x->name)
        return;
    if (named_object(x))
        disconnect(x);
    x->name = name;
    if (has_name(x))
        connect_named(x);
}

void pvar_notify(t_pvar *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const varname_set = gensym("varname_set");
    static symbol *const varname_unset = gensym("varname_unset");
    if (message == _common_symbols->s_free) {
        if (sender == x->target)
            disconnect(x);
        else
            object_detach_byptr(&x->ob, static_cast<object *>(sender));
        return;
    }
    if (sender != x->patcher || !has_name(x) || data != x->name)
        return;
    if (message == varname_set)
        connect_named(x);
    else if (message == varname_unset)
        disconnect(x);
}

void pvar_assist(t_pvar *x, void *, long kind, long index, char *text)
{
    const char *state = x->target ? "Connected" : "Disconnected";
    if (kind == 1) {
        std::snprintf(text, assist_size, "Messages for Object %s (%s)", x->name->name, state);
        return;
    }
    const bool in_use = index >= 0 && index < x->outlet_count && x->connected[index];
    std::snprintf(text, assist_size, "Object %s (%s) output %ld (%s)", x->name->name, state, index + 1,
                  in_use ? "In Use" : "Not In Use");
}

// An integer first argument is the outlet count; a symbol first is the name, optionally followed by
// the count.
void take_arguments(t_pvar *x, long argc, atom *argv)
{
    if (argc < 1)
        return;
    if (atom_gettype(argv) == AT_LONG) {
        x->outlet_count = atom_getlong(argv);
        return;
    }
    if (atom_gettype(argv) != AT_SYMBOL)
        return;
    x->name = atom_getsym(argv);
    if (argc > 1 && atom_gettype(argv + 1) == AT_LONG)
        x->outlet_count = atom_getlong(argv + 1);
}

void *pvar_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_pvar *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->name = _common_symbols->s_empty;
    x->outlet_count = 1;
    take_arguments(x, argc, argv);
    if (x->outlet_count < 0) {
        error("pvar: bad outlet count argument");
        x->outlet_count = 0;
    }
    if (x->outlet_count > 0) {
        const auto bytes = sizeof(outlet *) * static_cast<size_t>(x->outlet_count);
        x->outlets = static_cast<outlet **>(sysmem_newptrclear(bytes));
        x->connected = static_cast<outlet **>(sysmem_newptrclear(bytes));
        if (!x->outlets || !x->connected) {
            object_free(x);
            return nullptr;
        }
        for (int64_t i = x->outlet_count - 1; i >= 0; --i)
            x->outlets[i] = outlet_new(x, nullptr);
    }
    x->patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    x->box = static_cast<object *>(_common_symbols->s_pound_B->thing);
    if (x->patcher)
        object_attach_byptr(&x->ob, x->patcher);
    if (has_name(x) && !connect_named(x))
        x->pending = 1;
    return x;
}

void pvar_free(t_pvar *x)
{
    if (x->target && x->target->magic == OBJECT_MAGIC)
        disconnect(x);
    sysmem_freeptr(x->outlets);
    sysmem_freeptr(x->connected);
    if (x->patcher)
        object_detach_byptr(&x->ob, x->patcher);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("pvar", as_method(pvar_new), as_method(pvar_free), sizeof(t_pvar), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(pvar_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(pvar_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(pvar_bang), "bang", 0);
    class_addmethod(c, as_method(pvar_anything), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(pvar_anything), "preset", AT_VARARGS, 0);
    class_addmethod(c, as_method(pvar_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(pvar_loadbang), "loadbang", 0);
    class_addmethod(c, as_method(pvar_setname), "setname", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(pvar_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(pvar_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void pvar_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
