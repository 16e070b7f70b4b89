// accum.cpp: the "accum" box class. The value is always kept as a double; the integer mode rounds it
// half away from zero only when it goes out.
#include "objects/arith/arith.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"

namespace {

// Keeps a running double that the left inlet replaces, the middle one adds to and the right one
// multiplies. Only bang, int and float send it out, the last two by storing first and then running
// the bang code; the other inputs and "set" change it silently. The first argument's type fixes
// the outlet's type and whether the value is rounded on its way out.
struct t_accum {
    object ob;
    outlet *out;
    inlet *middle;
    inlet *right;
    double value;
    char real;
};

vorlclass *g_class = nullptr;

void *accum_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_accum *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->real = argc > 0 && atom_gettype(argv) == AT_FLOAT;
    // Takes floats in both modes, so an integer box can still be scaled by 0.5.
    x->right = inlet4(x, x, "float", "in2");
    if (x->real) {
        x->middle = floatin(x, 1);
        x->out = outlet_new(x, "float");
        x->value = atom_getfloat(argv);
    } else {
        x->middle = intin(x, 1);
        x->out = outlet_new(x, "int");
        x->value = argc > 0 && atom_gettype(argv) == AT_LONG ? static_cast<double>(atom_getlong(argv)) : 0.0;
    }
    return x;
}

void accum_bang(t_accum *x)
{
    if (x->real) {
        outlet_float(x->out, x->value);
        return;
    }
    // With the fraction then cut, 2.5 becomes 3.0 and gives 3, and -2.5 gives -3. The stored value
    // stays unrounded, so adding 0.4 to 0 three times reads as 0, 1, 1.
    const double rounded = x->value >= 0 ? x->value + 0.5 : x->value - 0.5;
    outlet_int(x->out, vorl::objects::truncated(rounded));
}

void accum_float(t_accum *x, double f)
{
    x->value = f;
    accum_bang(x);
}

void accum_int(t_accum *x, long n) { accum_float(x, static_cast<double>(n)); }
void accum_add(t_accum *x, double f) { x->value += f; }
void accum_add_int(t_accum *x, long n) { x->value += static_cast<double>(n); }
void accum_multiply(t_accum *x, double f) { x->value *= f; }

// "set" without atoms leaves the value as it is.
void accum_set(t_accum *x, symbol *, long argc, atom *argv)
{
    if (argc < 1)
        return;
    // Integer mode reads the atom as a long, so "set" loses a fraction that float input would
    // keep.
    x->value = x->real ? atom_getfloat(argv) : static_cast<double>(atom_getlong(argv));
}

void accum_assist(t_accum *, void *, long m, long a, char *s)
{
    static const char *const inlets[] = {" int Sets and Outputs Value, bang Outputs Value",
                                         " Add Input to Current Value", " Multiplies Current Value by Input"};
    // An inlet number outside 0 to 2 gets an empty text instead of a read beyond the table.
    const char *text = m != vorl::objects::assist_inlet ? " Accumulator Output" : a >= 0 && a < 3 ? inlets[a] : "";
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("accum", as_method(accum_new), nullptr, sizeof(t_accum), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(accum_bang), "bang", 0);
    class_addmethod(c, as_method(accum_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(accum_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(accum_float), "float", AT_FLOAT, 0);
    // The middle inlet's kind depends on the mode, so both an int and a float form of the addition
    // are bound.
    class_addmethod(c, as_method(accum_add_int), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(accum_add), "ft1", AT_FLOAT, 0);
    class_addmethod(c, as_method(accum_multiply), "in2", AT_FLOAT, 0);
    class_addmethod(c, as_method(accum_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void accum_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
