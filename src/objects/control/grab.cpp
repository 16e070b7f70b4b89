// grab.cpp: the "grab" box, which sends each message to another object while that object's outlets
// are replaced by the grab's own, so that the object's immediate reply leaves the grab. The object is
// the one connected to the grab's rightmost outlet or, for a grab made with a name, the object bound
// to that name; a name's distribution point lends every receiver of the name on the grab's scheduler.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "objects/common/box_conventions.h"
#include "objects/control/control.h"
#include "objects/messaging/through.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"
#include "vorl/strutil.h"

namespace {

struct t_grab {
    object ob;
    outlet *connecting;  // none for a grab made with a name
    outlet *first;       // the leftmost result outlet, none without result outlets
    long results;
    symbol *name;
    scheduler *sched;
};

vorlclass *g_grab_class = nullptr;

using vorl::objects::count16;

void grab_anything(t_grab *x, symbol *s, long argc, atom *argv)
{
    if (!x->name) {
        outlet_substmess(x->connecting, x->first, s, count16(argc), argv);
        return;
    }
    static symbol *const through = gensym("through");
    object *bound = vorl::symbol_boundobject(x->name);
    if (!bound)
        return;
    if (object_classname(bound) == through)
        through_grab(reinterpret_cast<t_through *>(bound), x->sched, x->first, s, count16(argc), argv);
    else
        substmess(bound, nullptr, x->first, s, count16(argc), argv);
}

void grab_bang(t_grab *x) { grab_anything(x, _common_symbols->s_bang, 0, nullptr); }

void grab_int(t_grab *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    grab_anything(x, _common_symbols->s_int, 1, &a);
}

void grab_float(t_grab *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    grab_anything(x, _common_symbols->s_float, 1, &a);
}

void grab_list(t_grab *x, symbol *, long argc, atom *argv) { grab_anything(x, _common_symbols->s_list, argc, argv); }

void grab_set(t_grab *x, symbol *name)
{
    if (x->name && name && name != _common_symbols->s_empty)
        x->name = name;
}

void grab_assist(t_grab *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io == vorl::objects::assist_inlet)
        strncpy_zero(text, "Message to Send to Object", size);
    else if (n < x->results)
        strncpy_zero(text, "Result of Remote Message", size);
    else
        strncpy_zero(text, "Connect to Object That Will Receive Message", size);
}

void *grab_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_grab *>(object_alloc(g_grab_class));
    if (!x)
        return nullptr;
    int64_t results = 1;
    for (long i = 0; i < argc; ++i) {
        if (argv[i].type == AT_SYMBOL && !x->name)
            x->name = atom_getsym(argv + i);
        else if (i == 0 && argv[i].type != AT_SYMBOL)
            results = atom_getlong(argv) == 0 ? 1 : atom_getlong(argv);
    }
    if (!x->name)
        x->connecting = outlet_new(x, nullptr);
    x->results = results < 0 ? 0 : results > 256 ? 256 : static_cast<long>(results);
    for (long i = 0; i < x->results; ++i)
        x->first = outlet_new(x, nullptr);
    x->sched = scheduler_fromobject(x);
    return x;
}

vorlclass *make_grab_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("grab", as_method(grab_new), nullptr, sizeof(t_grab), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(grab_bang), "bang", 0);
    class_addmethod(c, as_method(grab_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(grab_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(grab_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(grab_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(grab_set), "set", AT_SYMBOL, 0);
    class_addmethod(c, as_method(grab_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void grab_initclass()
{
    static vorlclass *const made = make_grab_class();
    g_grab_class = made;
}
