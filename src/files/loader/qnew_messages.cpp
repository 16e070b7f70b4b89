// qnew_messages.cpp: the creation messages that the older text and compiled patcher forms send to
// "#N": any other name goes to creation by name; "vpatcher" makes the patcher of the older forms;
// "comlet" keeps the comment of the next subpatcher inlet or outlet; the internal classes under their
// older names make those classes. They are added to "#N" as that class is made.
#include "kernel/base/method_cast.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/symbol.h"

binbuf *g_inout_binlet = nullptr;

namespace {

using vorl::as_method;

// The creation messages are called as constructors: the whole message as (selector, count, atoms), or
// the typed arguments alone.
void *qnew_anything(symbol *s, long argc, atom *argv) { return newload(s, static_cast<short>(argc), argv); }

void *qnew_vpatcher(long left, long top, long right, long bottom) { return vpatcher_new(left, top, right, bottom); }

object *new_box_object(const char *class_name, long argc, atom *argv)
{
    return object_new_typed(_common_symbols->s_box, gensym(class_name), argc, argv);
}

void *qnew_vpreset(long slots)
{
    atom a;
    atom_setlong(&a, slots);
    return new_box_object("vpreset", 1, &a);
}

void *qnew_picture(symbol *s, long argc, atom *argv) { return qpicture_new(s, static_cast<short>(argc), argv); }

void *qnew_comlet(symbol *s, long argc, atom *argv) { return comlet_new(s, static_cast<short>(argc), argv); }

void *qnew_opened(symbol *first, symbol *second)
{
    atom a[2];
    atom_setsym(a, first);
    atom_setsym(a + 1, second);
    return new_box_object("opened", 2, a);
}

void *qnew_vtable(symbol *, long argc, atom *argv) { return newload(gensym("table"), static_cast<short>(argc), argv); }

void *qnew_float(double value)
{
    atom a;
    atom_setfloat(&a, value);
    return new_box_object("float", 1, &a);
}

void *qnew_stripnote(void *) { return new_box_object("stripnote", 0, nullptr); }

// The whole message to the class the selector names ("sel" names "select"; "fswap" names the "swap"
// that keeps its left value as a float, its argument giving the right value's kind as for "swap").
void *qnew_internal(symbol *s, long argc, atom *argv)
{
    return new_box_object(s == gensym("sel") ? "select" : s->name, argc, argv);
}

[[maybe_unused]] const bool registered = [] {
    register_class_registration_hook("#N", qnew_register_vorlpatcher);
    register_class_registration_hook("#N", qnew_register_internals);
    return true;
}();

}  // namespace

void qnew_register_vorlpatcher(vorlclass *c)
{
    class_addmethod(c, as_method(qnew_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_vpatcher), "vpatcher", AT_LONG, AT_LONG, AT_LONG, AT_LONG, 0);
    class_addmethod(c, as_method(qnew_vpreset), "vpreset", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(qnew_picture), "picture", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_comlet), "comlet", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_opened), "opened", AT_SYMBOL_OPT, AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(qnew_vtable), "vtable", AT_VARARGS, 0);
}

void qnew_register_internals(vorlclass *c)
{
    class_addmethod(c, as_method(qnew_internal), "seq", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_float), "f", AT_FLOAT_OPT, 0);
    class_addmethod(c, as_method(qnew_float), "float", AT_FLOAT_OPT, 0);
    class_addmethod(c, as_method(qnew_internal), "select", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_internal), "sel", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_internal), "setclock", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_stripnote), "stripnote", 0);
    class_addmethod(c, as_method(qnew_internal), "fswap", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_internal), "swap", AT_VARARGS, 0);
    class_addmethod(c, as_method(qnew_internal), "unpack", AT_VARARGS, 0);
}

object *vpatcher_new(long left, long top, long right, long bottom)
{
    symbol *outer = gensym("#PO");
    if (outer->thing) {
        auto *bound = static_cast<object *>(outer->thing);
        outer->thing = nullptr;
        return bound;
    }
    atom a[6];
    atom_setfloat(a, static_cast<float>(left));
    atom_setfloat(a + 1, static_cast<float>(top));
    atom_setfloat(a + 2, static_cast<float>(right - left));
    atom_setfloat(a + 3, static_cast<float>(bottom - top));
    atom_setlong(a + 4, 1);
    atom_setlong(a + 5, 0);
    return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 6, a);
}

object *qpicture_new(symbol *, short, atom *) { return object_new_typed(_common_symbols->s_nobox, gensym("picture"), 0, nullptr); }

object *comlet_new(symbol *, short argc, atom *argv)
{
    gensym("##g_inout_binlet##")->thing = &g_inout_binlet;
    if (!g_inout_binlet)
        g_inout_binlet = binbuf_new();
    if (g_inout_binlet)
        binbuf_set(g_inout_binlet, nullptr, argc, argv);
    return nullptr;
}
