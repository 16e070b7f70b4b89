// unpack.cpp: the "unpack" box. Each element keeps the kind it was made with (integer, float or
// symbol) and the last atom it was given; it sends that atom converted to its kind, except that a
// symbol element given a number keeps it without sending.
#include "objects/values/values.h"

#include <algorithm>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Splits an incoming message over a row of elements, each with an outlet of its own. unpack_new
// fixes the kind of each element from the box arguments, and every handler then passes its atoms
// to give, which stores and sends. Handlers that touch several elements work from the last to the
// first, so the leftmost outlet fires last, when the others have already sent. The elements array
// belongs to the box, from unpack_new until unpack_free.
enum Kind : long { integer_kind = 1, float_kind = 2, symbol_kind = 3 };

struct element {
    atom value;
    long kind;
    outlet *out;
};

// count is the length of elements. The single-number handlers use elements[0] without a test, so a
// finished box needs at least one element.
struct t_unpack {
    object ob;
    long count;
    element *elements;
};

vorlclass *g_class = nullptr;

// The element an atom of the box text makes.
element element_of(const atom &a)
{
    element e{};
    e.value = a;
    switch (atom_gettype(&a)) {
    case AT_LONG: e.kind = integer_kind; break;
    case AT_FLOAT: e.kind = float_kind; break;
    default:
        // The symbols "i" and "f" choose a number kind starting at zero; another symbol makes a
        // symbol element that starts out holding that symbol.
        if (atom_getsym(&a) == gensym("i")) {
            e.kind = integer_kind;
            atom_setlong(&e.value, 0);
        } else if (atom_getsym(&a) == gensym("f")) {
            e.kind = float_kind;
            atom_setfloat(&e.value, 0.0);
        } else {
            e.kind = symbol_kind;
            atom_setsym(&e.value, atom_getsym(&a));
        }
    }
    return e;
}

void *unpack_new(symbol *, long argc, atom *argv)
{
    atom zeros[2];
    // argv may refer to the local zeros from here on; element_of copies each atom, so nothing
    // points at them after the return.
    vorl::objects::atoms_or_two_zeros(&argc, &argv, zeros);
    auto *x = static_cast<t_unpack *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->elements = static_cast<element *>(sysmem_newptrclear(argc * sizeof(element)));
    if (!x->elements) {
        object_free(x);
        return nullptr;
    }
    x->count = argc;
    // Outlets are created from the last element to the first, which makes the outlet created last
    // number 0, matching the numbering in unpack_assist.
    for (long i = argc - 1; i >= 0; --i) {
        element &e = x->elements[i];
        // This assignment overwrites the whole element, with a null outlet, so out has to be set
        // after it.
        e = element_of(argv[i]);
        e.out = outlet_new(x, e.kind == integer_kind ? "int" : e.kind == float_kind ? "float" : nullptr);
    }
    return x;
}

void unpack_free(t_unpack *x) { sysmem_freeptr(x->elements); }

void give(element &e, const atom &a)
{
    // The atom is stored as it came, before conversion: an integer element given 2.5 keeps 2.5 and
    // converts it again on each "bang". A symbol reaching a number element is kept too, and 0 is
    // sent.
    e.value = a;
    const long type = atom_gettype(&a);
    const bool number = type == AT_LONG || type == AT_FLOAT;
    switch (e.kind) {
    case integer_kind:
        outlet_int(e.out, type == AT_LONG ? atom_getlong(&a) : type == AT_FLOAT ? vorl::objects::truncated(atom_getfloat(&a)) : 0);
        break;
    case float_kind: outlet_float(e.out, number ? atom_getfloat(&a) : 0.0); break;
    default:
        if (type == AT_SYMBOL)
            outlet_anything(e.out, atom_getsym(&a), 0, nullptr);
        break;
    }
}

void unpack_list(t_unpack *x, symbol *, long argc, atom *argv)
{
    // The shorter side sets the limit. With 3 elements, 5 atoms use only the first three, while 2
    // atoms reach elements 1 and 0 and leave element 2 silent with its old value. An empty list
    // does nothing.
    for (long i = std::min(argc, x->count) - 1; i >= 0; --i)
        give(x->elements[i], argv[i]);
}

void unpack_int(t_unpack *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    give(x->elements[0], a);
}

void unpack_float(t_unpack *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    give(x->elements[0], a);
}

// Any other message: its atoms go to the elements after the first, the selector to the first.
void unpack_anything(t_unpack *x, symbol *s, long argc, atom *argv)
{
    // Atoms are shifted by one to leave room for the selector. With 3 elements, "foo 1 2 3" gives
    // 2 to element 2, 1 to element 1 and finally foo to element 0; the 3 is dropped.
    for (long i = std::min(argc, x->count - 1); i >= 1; --i)
        give(x->elements[i], argv[i - 1]);
    atom selector;
    atom_setsym(&selector, s);
    give(x->elements[0], selector);
}

void unpack_bang(t_unpack *x)
{
    // Sends what each element last received. A symbol element holding a number stays silent here
    // as well.
    for (long i = x->count - 1; i >= 0; --i) {
        const atom kept = x->elements[i].value;
        give(x->elements[i], kept);
    }
}

void unpack_assist(t_unpack *, void *, long m, long a, char *s)
{
    if (m == vorl::objects::assist_inlet)
        std::snprintf(s, vorl::objects::assist_size, "List to be Unpacked");
    else
        std::snprintf(s, vorl::objects::assist_size, "Element %ld of List", a + 1);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c =
        class_new("unpack", as_method(unpack_new), as_method(unpack_free), sizeof(t_unpack), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(unpack_bang), "bang", 0);
    class_addmethod(c, as_method(unpack_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(unpack_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(unpack_float), "float", AT_FLOAT, 0);
    // Messages without a handler of their own arrive here with their name as the selector.
    class_addmethod(c, as_method(unpack_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(unpack_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void unpack_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
