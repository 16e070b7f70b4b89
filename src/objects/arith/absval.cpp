// absval.cpp: the "abs" box class. The integer mode keeps 64 bits (so the most negative value stays
// negative); the float mode passes ints through single precision, as its inputs always were.
#include "objects/arith/arith.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"

namespace {

// Sends out the magnitude of each incoming number. The type of the first creation argument fixes
// both the mode and the outlet's type for the life of the box. The int and float handlers branch
// on that mode, so either kind of input leaves in the one type the outlet was made for.
enum Mode : char { integer_mode = 1, float_mode = 2 };

struct t_absval {
    object ob;
    char mode;
    outlet *out;
};

vorlclass *g_class = nullptr;

void *absval_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_absval *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    const bool real = argc > 0 && atom_gettype(argv) == AT_FLOAT;
    x->mode = real ? float_mode : integer_mode;
    x->out = outlet_new(x, real ? "float" : "int");
    return x;
}

// Subtracts as unsigned because negating the most negative value as signed would overflow, which
// is undefined; here it wraps back to itself.
int64_t magnitude(int64_t n) { return n < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(n)) : n; }

void absval_int(t_absval *x, long n)
{
    // Single precision holds 24 significant bits, so in float mode 16777217 goes out as 16777216.
    if (x->mode == float_mode)
        outlet_float(x->out, std::fabs(static_cast<double>(static_cast<float>(n))));
    else
        outlet_int(x->out, magnitude(n));
}

void absval_float(t_absval *x, double f)
{
    // Integer mode drops the fraction before the sign: -3.7 becomes -3, then 3.
    if (x->mode == float_mode)
        outlet_float(x->out, std::fabs(f));
    else
        outlet_int(x->out, magnitude(vorl::objects::truncated(f)));
}

void absval_assist(t_absval *, void *, long m, long, char *s)
{
    std::snprintf(s, vorl::objects::assist_size, "%s",
                  m == vorl::objects::assist_inlet ? " Input for Absolute Value" : " Absolute Value of Input");
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("abs", as_method(absval_new), nullptr, sizeof(t_absval), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(absval_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(absval_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(absval_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void absval_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
