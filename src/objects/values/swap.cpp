// swap.cpp: the "swap" box. Made as "fswap" it keeps its left value as a float; made with a float
// argument it keeps its right value as a float and both outlets send floats.
#include "objects/values/values.h"

#include <cstdint>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// One kept number: an integer or a double, as its flag says.
struct number {
    // Both forms sit side by side instead of sharing storage, because the right inlet handlers
    // fill the two at once.
    int64_t i;
    double f;
};

// The two numbers of one box and how to read them. left_float and right_float are settled in
// swap_new and not changed afterwards; each says which form of its number is the valid one to
// send.
struct t_swap {
    object ob;
    number left;
    number right;
    outlet *right_out;
    outlet *left_out;
    short left_float;
    short right_float;
};

vorlclass *g_class = nullptr;

// The object bound to this symbol is used only as the source named in the constructor's warning.
object *box_being_made() { return static_cast<object *>(_common_symbols->s_pound_B->thing); }

void *swap_new(symbol *s, long argc, atom *argv)
{
    auto *x = static_cast<t_swap *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Extra arguments only cause a warning; the box is still made from the first one.
    if (argc > 1)
        object_warn(box_being_made(), "swap: too many arguments");
    // Both names share this constructor, and s is the name the box was made under.
    x->left_float = s == gensym("fswap");
    if (argc > 0 && atom_gettype(argv) == AT_FLOAT) {
        x->right_float = 1;
        x->right.f = atom_getfloat(argv);
    } else if (argc > 0 && atom_gettype(argv) == AT_LONG) {
        x->right.i = atom_getlong(argv);
    }
    // Both outlets take their type from the right number's flag, while send_number picks the call
    // from the flag of the number being sent.
    const char *type = x->right_float ? "float" : "int";
    x->right_out = outlet_new(x, type);
    // The choice decides whether the right inlet delivers "ft1" or "in1"; both handlers are
    // registered on the class.
    if (x->right_float)
        floatin(x, 1);
    else
        intin(x, 1);
    x->left_out = outlet_new(x, type);
    return x;
}

void send_number(outlet *out, const number &n, bool real)
{
    if (real)
        outlet_float(out, n.f);
    else
        outlet_int(out, n.i);
}

void swap_bang(t_swap *x)
{
    // The right outlet goes first: after 7 in the right inlet, 3 in the left one sends 3 from the
    // right outlet, then 7 from the left. The right number is read after the first send, so a
    // change made during that send is already included.
    send_number(x->right_out, x->left, x->left_float);
    send_number(x->left_out, x->right, x->right_float);
}

void swap_float(t_swap *x, double f)
{
    // Only the form that left_float selects is written, since swap_bang reads no other.
    if (x->left_float)
        x->left.f = f;
    else
        x->left.i = vorl::objects::truncated(f);
    swap_bang(x);
}

void swap_int(t_swap *x, long n)
{
    if (x->left_float)
        x->left.f = static_cast<double>(n);
    else
        x->left.i = n;
    swap_bang(x);
}

void swap_in1(t_swap *x, long n)
{
    // The right number is stored in both forms, so either value of right_float finds a current
    // one. Nothing is sent.
    x->right.i = n;
    x->right.f = static_cast<double>(n);
}

void swap_ft1(t_swap *x, double f)
{
    x->right.f = f;
    x->right.i = vorl::objects::truncated(f);
}

void swap_assist(t_swap *, void *, long m, long a, char *s)
{
    // Outlet 0 is left_out, the one created last, and it carries the number from the right inlet.
    const char *text = m == vorl::objects::assist_inlet
                           ? (a == 0 ? " Sets Value for Right Outlet, Causes Output" : " Sets Value for Left Outlet")
                           : (a == 0 ? " Value From Right Inlet" : " Value From Left Inlet");
    std::snprintf(s, vorl::objects::assist_size, "%s", text);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("swap", as_method(swap_new), nullptr, sizeof(t_swap), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(swap_bang), "bang", 0);
    class_addmethod(c, as_method(swap_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(swap_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(swap_in1), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(swap_ft1), "ft1", AT_FLOAT, 0);
    class_addmethod(c, as_method(swap_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("fswap"));
    return c;
}

}  // namespace

void swap_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
