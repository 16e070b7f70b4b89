// bangbang.cpp: the "bangbang" box (alias "b"), which answers any message with a bang through each of
// its outlets, the rightmost first.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/control/control.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/strutil.h"

namespace {

// Turns each incoming message into a row of bangs. The int, float and anything handlers drop their
// arguments and call bangbang_bang, which walks the outlet array from index 0. The outlet count is
// settled once, in bangbang_new, and the sending loop and the help texts rely on it.
// bangbang_initclass must run before a box is made, because bangbang_new allocates from the class
// stored there.
constexpr long kDefaultOutlets = 2;
constexpr long kMaxOutlets = 40;

struct t_bangbang {
    object ob;
    outlet *outs[kMaxOutlets];  // index 0 is the rightmost
    long count;
};

vorlclass *g_bangbang_class = nullptr;

void bangbang_bang(t_bangbang *x)
{
    for (long i = 0; i < x->count; ++i)
        outlet_bang(x->outs[i]);
}

void bangbang_int(t_bangbang *x, int64_t) { bangbang_bang(x); }
void bangbang_float(t_bangbang *x, double) { bangbang_bang(x); }
void bangbang_anything(t_bangbang *x, symbol *, long, atom *) { bangbang_bang(x); }

void bangbang_assist(t_bangbang *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    // Help numbers the outlets from the left, the reverse of outs. With 3 outlets, 2 is the first
    // to fire, 1 the middle and 0 the last; a single outlet matches the first test and is
    // described as the first.
    if (io == vorl::objects::assist_inlet)
        strncpy_zero(text, "Any Message, Repeated as One or More bangs", size);
    else if (n == x->count - 1)
        strncpy_zero(text, "First bang Output", size);
    else if (n == 0)
        strncpy_zero(text, "Last bang Output", size);
    else
        strncpy_zero(text, "bang Output After Right Outlet", size);
}

void *bangbang_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_bangbang *>(object_alloc(g_bangbang_class));
    if (!x)
        return nullptr;
    const int64_t asked = argc > 0 ? atom_getlong(argv) : 0;
    // The count stays within the fixed array: 0 or -3 gives 2, 5 gives 5, and 100 gives 40.
    x->count = asked <= 0 ? kDefaultOutlets : asked > kMaxOutlets ? kMaxOutlets : static_cast<long>(asked);
    for (long i = 0; i < x->count; ++i)
        x->outs[i] = outlet_new(x, "bang");
    return x;
}

vorlclass *make_bangbang_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("bangbang", as_method(bangbang_new), nullptr, sizeof(t_bangbang), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(bangbang_bang), "bang", 0);
    class_addmethod(c, as_method(bangbang_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(bangbang_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(bangbang_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(bangbang_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("b"));
    return c;
}

}  // namespace

void bangbang_initclass()
{
    // The static is built at the first call, so calling again does not register the class twice.
    static vorlclass *const made = make_bangbang_class();
    g_bangbang_class = made;
}
