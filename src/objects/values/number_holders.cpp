// number_holders.cpp: the "int" and "float" boxes, which keep one number set by either inlet and sent
// by the left one, and their "send" to a named object.
#include "objects/values/values.h"

#include <cstdint>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::objects::truncated;

// Holds one number per box and passes it on, in an integer and a floating-point variant built
// alike. Messages that should sound at once store the value and then call the variant's bang
// function, while "set" and the right inlet share a function that only stores. The send functions
// bypass the outlet and deliver straight to a named object. make_classes must have filled both
// class pointers before a box can be allocated, and it also starts the registration of the "swap"
// box.
struct t_integer {
    object ob;
    int64_t value;
    outlet *out;
};

struct t_real {
    object ob;
    double value;
    outlet *out;
};

// Each constructor allocates from its own pointer, so both stay null until make_classes has run.
vorlclass *g_integer = nullptr;
vorlclass *g_real = nullptr;

void *integer_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_integer *>(object_alloc(g_integer));
    if (!x)
        return nullptr;
    // Without an argument the box starts at 0.
    x->value = argc > 0 ? atom_getlong(argv) : 0;
    // The second inlet delivers its numbers as "in1", which make_classes binds to integer_set:
    // they are stored without output.
    intin(x, 1);
    x->out = outlet_new(x, "int");
    return x;
}

void integer_bang(t_integer *x) { outlet_int(x->out, x->value); }
void integer_set(t_integer *x, long n) { x->value = n; }
void integer_int(t_integer *x, long n)
{
    x->value = n;
    integer_bang(x);
}
void integer_float(t_integer *x, double f) { integer_int(x, truncated(f)); }

// "send" name [value]: an integer second atom becomes the value first.
void integer_send(t_integer *x, symbol *, long argc, atom *argv)
{
    // The target is looked up before the value is touched, so a message with a missing or unbound
    // name leaves the box as it was.
    object *target = vorl::objects::named_send_target(&x->ob, argc, argv);
    if (!target)
        return;
    // Only an integer atom replaces the value; after a float or a symbol the number already held
    // is sent.
    if (argc > 1 && atom_gettype(argv + 1) == AT_LONG)
        x->value = atom_getlong(argv + 1);
    atom a;
    atom_setlong(&a, x->value);
    typedmess(target, _common_symbols->s_int, 1, &a);
}

// Receives one number instead of an atom list because the class is declared with AT_FLOAT_OPT,
// where the integer box uses AT_VARARGS.
void *real_new(double value)
{
    auto *x = static_cast<t_real *>(object_alloc(g_real));
    if (!x)
        return nullptr;
    x->value = value;
    // Turns a "float" arriving at the right inlet into "in1", which is bound to real_set and
    // therefore stores silently.
    inlet4(x, x, "float", "in1");
    x->out = outlet_new(x, "float");
    return x;
}

void real_bang(t_real *x) { outlet_float(x->out, x->value); }
void real_set(t_real *x, double f) { x->value = f; }
void real_float(t_real *x, double f)
{
    x->value = f;
    real_bang(x);
}
// The integer goes straight to double, so 16777217 is kept exactly; real_send takes a different
// path for integers.
void real_int(t_real *x, long n) { real_float(x, static_cast<double>(n)); }

// "send" name [value]: an integer second atom becomes the value through single precision, a float as
// it is.
void real_send(t_real *x, symbol *, long argc, atom *argv)
{
    object *target = vorl::objects::named_send_target(&x->ob, argc, argv);
    if (!target)
        return;
    // Single precision has 24 significant bits, so larger integers can be rounded: 16777217
    // becomes 16777216. The rounded number is both stored and sent.
    if (argc > 1 && atom_gettype(argv + 1) == AT_LONG)
        x->value = static_cast<float>(atom_getlong(argv + 1));
    else if (argc > 1 && atom_gettype(argv + 1) == AT_FLOAT)
        x->value = atom_getfloat(argv + 1);
    atom a;
    atom_setfloat(&a, x->value);
    typedmess(target, _common_symbols->s_float, 1, &a);
}

// Both classes register this function, so it takes a plain object and must not read a value from
// the record.
void holder_assist(object *, void *, long m, long a, char *s)
{
    const char *text = m != vorl::objects::assist_inlet ? " Value"
                       : a == 0 ? " bang Outputs Value, int Sets and Outputs Value"
                                : " Set Value Without Output";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

void add_holder_methods(vorlclass *c)
{
    class_addmethod(c, as_method(holder_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
}

void register_with_alias(vorlclass *c, const char *alias)
{
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym(alias));
}

bool make_classes()
{
    // No free function is given, as the record holds no memory of its own to release.
    g_integer = class_new("int", as_method(integer_new), nullptr, sizeof(t_integer), nullptr, AT_VARARGS, 0);
    class_addmethod(g_integer, as_method(integer_bang), "bang", 0);
    class_addmethod(g_integer, as_method(integer_int), "int", AT_LONG, 0);
    class_addmethod(g_integer, as_method(integer_float), "float", AT_FLOAT, 0);
    class_addmethod(g_integer, as_method(integer_set), "in1", AT_LONG, 0);
    class_addmethod(g_integer, as_method(integer_set), "set", AT_LONG, 0);
    class_addmethod(g_integer, as_method(integer_send), "send", AT_VARARGS, 0);
    add_holder_methods(g_integer);
    register_with_alias(g_integer, "i");

    g_real = class_new("float", as_method(real_new), nullptr, sizeof(t_real), nullptr, AT_FLOAT_OPT, 0);
    class_addmethod(g_real, as_method(real_bang), "bang", 0);
    class_addmethod(g_real, as_method(real_int), "int", AT_LONG, 0);
    class_addmethod(g_real, as_method(real_float), "float", AT_FLOAT, 0);
    class_addmethod(g_real, as_method(real_set), "in1", AT_FLOAT, 0);
    class_addmethod(g_real, as_method(real_set), "set", AT_FLOAT, 0);
    class_addmethod(g_real, as_method(real_send), "send", AT_VARARGS, 0);
    add_holder_methods(g_real);
    register_with_alias(g_real, "f");

    // Loading "int" and "float" brings in "swap" too, so a caller of integer_initclass needs no
    // separate call for it.
    swap_initclass();
    return true;
}

}  // namespace

// The flag exists only so that its initialiser runs once; its value is not read.
void integer_initclass() { [[maybe_unused]] static const bool made = make_classes(); }
