// expr_box.cpp: the class "expr": its box, whose inlets feed the expression's slots, and the object
// behind the exported expression calls.
#include "objects/expr/expr.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "kernel/base/method_cast.h"
#include "objects/expr/expr_arith.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"

using namespace vorl::expr;

namespace {

// A number for slot k: an integer slot takes it (a float truncated toward zero), a float slot converts
// it; another kind is refused except in the left slot, which ignores it, as an unused slot does. The
// reporter names the kind of number in the messages ("expr_integer", "expr_flt").
template <class Number>
void store_number(t_expr *x, int k, Number n, const char *reporter)
{
    if (k >= kSlots) {
        object_error(&x->ob, "%s: inlet out of range %d", reporter, k + 1);
        return;
    }
    ex_ex &slot = x->slots[k];
    if (slot.ex_type == ET_II) {
        // Chosen at compile time, so that a 64-bit integer never passes through double, which
        // holds every whole number exactly only up to 2 to the 53rd.
        if constexpr (std::is_floating_point_v<Number>)
            slot.v_int = truncate(n);
        else
            slot.v_int = n;
    } else if (slot.ex_type == ET_FI) {
        slot.v_flt = static_cast<double>(n);
    } else if (slot.ex_type != ET_END && k != 0) {
        object_error(&x->ob, "%s: bad type for inlet %d", reporter, k + 1);
    }
}

void store_int(t_expr *x, int k, int64_t n) { store_number(x, k, n, "expr_integer"); }
void store_float(t_expr *x, int k, double f) { store_number(x, k, f, "expr_flt"); }

// Atoms for slot k: a symbol slot takes the first atom's symbol; the left slot takes a number as its
// kind wants it.
void store_list(t_expr *x, int k, long argc, const atom *argv)
{
    if (k >= kSlots) {
        object_error(&x->ob, "list: inlet out of range %d", k + 1);
        return;
    }
    ex_ex &slot = x->slots[k];
    const bool symbol_first = argc > 0 && argv[0].type == AT_SYMBOL;
    if (slot.ex_type == ET_SI) {
        if (argc > 0 && !symbol_first)
            object_error(&x->ob, "list: inlet %d expects a symbol", k + 1);
        else if (symbol_first)
            slot.v_sym = argv[0].value.sym;
        return;
    }
    // Only the left slot goes on from here. Elsewhere a list can serve nothing but a symbol slot,
    // so a number slot reports it and an unused one ignores it.
    if (k != 0) {
        if (slot.ex_type != ET_END)
            object_error(&x->ob, "list: bad type for inlet %d", k + 1);
        return;
    }
    if (slot.ex_type != ET_II && slot.ex_type != ET_FI)
        return;
    // The empty list must be caught before the conversions below, which read the first atom.
    if (argc == 0 || symbol_first) {
        object_error(&x->ob, "set: bad type for inlet %d", 1);
        return;
    }
    if (slot.ex_type == ET_II)
        slot.v_int = atom_getlong(argv);
    else
        slot.v_flt = atom_getfloat(argv);
}

// The left inlet's int, float, bang and symbol messages end here, while "set" and the other inlets
// only store. A failed evaluation sends nothing. The result's kind picks the outlet call: 1 < 2
// goes out as the integer 1, 1 < 2.0 as the float 1.0, and a symbol is reported instead of sent.
void evaluate_and_send(t_expr *x)
{
    if (!ex_eval(x, x->exp_list, &x->result))
        return;
    if (x->result.ex_type == ET_FLT)
        outlet_float(x->out, x->result.v_flt);
    else if (x->result.ex_type == ET_INT)
        outlet_int(x->out, x->result.v_int);
    else
        object_error(&x->ob, "bang: unrecognized result %ld", static_cast<long>(x->result.ex_type));
}

void expr_int(t_expr *x, int64_t n)
{
    store_int(x, 0, n);
    evaluate_and_send(x);
}

void expr_float(t_expr *x, double f)
{
    store_float(x, 0, f);
    evaluate_and_send(x);
}

void expr_bang(t_expr *x) { evaluate_and_send(x); }

void expr_symbol(t_expr *x, symbol *, long argc, atom *argv)
{
    store_list(x, 0, argc, argv);
    evaluate_and_send(x);
}

// The slot number is part of the message name, not of its arguments, so each name needs its own
// instance with K fixed. The value waits in its slot until the left inlet evaluates.
template <int K>
void expr_in(t_expr *x, int64_t n)
{
    store_int(x, K, n);
}

template <int K>
void expr_ft(t_expr *x, double f)
{
    store_float(x, K, f);
}

template <int K>
void expr_sm(t_expr *x, symbol *, long argc, atom *argv)
{
    store_list(x, K, argc, argv);
}

// Stores each atom into the slot of its position, from the last to the first, without evaluating.
void expr_set(t_expr *x, symbol *, long argc, atom *argv)
{
    // For "set 5 foo 2.5" this stores 2.5 in slot 2, foo in slot 1 and 5 in slot 0. Atoms of other
    // types leave their slot as it was.
    for (long i = argc - 1; i >= 0; --i) {
        const int k = static_cast<int>(std::min<long>(i, 1L << 20));  // past the slots: reported as out of range
        switch (argv[i].type) {
        case AT_SYMBOL: store_list(x, k, 1, argv + i); break;
        case AT_FLOAT: store_float(x, k, argv[i].value.floatval); break;
        case AT_LONG: store_int(x, k, argv[i].value.longval); break;
        default: break;
        }
    }
}

void expr_assist(t_expr *, void *, long io, long index, char *text)
{
    if (io != 1) {
        strncpy_zero(text, " Expression Result", 512);
        return;
    }
    // Inlets count from 0 but $ numbers from 1, so the inlet of index 1 is described by $i2.
    if (index == 0)
        strncpy_zero(text, " Evaluate Expression, int $i1, float $f1, table $s1", 512);
    else
        std::snprintf(text, 512, "int $i%ld, float $f%ld, table $s%ld", index + 1, index + 1, index + 1);
}

// The forwarding inlet of slot k (1 to 8) for its kind: false for a kind no inlet serves.
bool make_inlet(t_expr *x, int k)
{
    // The name must match one registered by add_slot_methods: slot 2 holding a float uses "ft2",
    // which reaches expr_ft<2>. An unused slot gets an integer inlet whose numbers store_number
    // ignores.
    char name[16];
    const int64_t kind = x->slots[k].ex_type;
    switch (kind) {
    case ET_END:
    case ET_II: std::snprintf(name, sizeof name, "in%d", k); inlet4(x, x, "int", name); return true;
    case ET_FI: std::snprintf(name, sizeof name, "ft%d", k); inlet4(x, x, "float", name); return true;
    case ET_SI: std::snprintf(name, sizeof name, "sm%d", k); inlet4(x, x, "symbol", name); return true;
    default: object_error(&x->ob, "bad type (%lx) inlet = %d\n", static_cast<unsigned long>(kind), k); return false;
    }
}

void *c_expr_new(symbol *, long argc, atom *argv)
{
    if (argc <= 0) {
        object_error(static_cast<object *>(gensym("#B")->thing), "missing an expression");
        return nullptr;
    }
    // Both ways out after the conversion free this text; the object keeps only the compiled list.
    char *text = nullptr;
    long size = 0;
    atom_gettext(argc, argv, &size, &text, ATOMTEXT_NO_QUOTE | ATOMTEXT_NO_ESCAPE);
    auto *x = static_cast<t_expr *>(object_alloc(expr_class()));
    if (!x || ex_new_owner(x, nullptr, text)) {
        sysmem_freeptr(text);
        if (x)
            object_free(x);
        return nullptr;
    }
    // Inlets run without gaps up to the highest slot used, so that an inlet's place agrees with
    // its $ number. With $i1 and $f3, slots 0 and 2 are used: highest is 2, and the loop makes
    // "ft2" and then "in1", though slot 1 is unused. Slot 0 is fed by the left inlet's own
    // methods.
    int highest = 0;
    for (int k = 1; k < kSlots; ++k)
        if (x->slots[k].ex_type != ET_END)
            highest = k;
    for (int k = highest; k >= 1; --k)
        make_inlet(x, k);
    x->out = outlet_new(x, nullptr);
    sysmem_freeptr(text);
    return x;
}

void expr_free(t_expr *x) { ex_free(x); }

template <int... K>
void add_slot_methods(vorlclass *c, std::integer_sequence<int, K...>)
{
    using vorl::as_method;
    // All the names are built in this one buffer. The comma operator runs its operands from left
    // to right, so each name is written just before the class_addmethod call that uses it.
    char name[16];
    ((std::snprintf(name, sizeof name, "in%d", K), class_addmethod(c, as_method(expr_in<K>), name, AT_LONG, 0)), ...);
    ((std::snprintf(name, sizeof name, "ft%d", K), class_addmethod(c, as_method(expr_ft<K>), name, AT_FLOAT, 0)),
     ...);
    ((std::snprintf(name, sizeof name, "sm%d", K),
      class_addmethod(c, as_method(expr_sm<K>), name, AT_VARARGS, 0)),
     ...);
}

vorlclass *make_expr_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("expr", as_method(c_expr_new), as_method(expr_free), sizeof(t_expr), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(expr_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(expr_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(expr_bang), "bang", 0);
    class_addmethod(c, as_method(expr_symbol), "symbol", AT_VARARGS, 0);
    add_slot_methods(c, std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8, 9>{});
    class_addmethod(c, as_method(expr_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(expr_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(stdinletinfo), "inletinfo", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

// The first call builds and registers the class and later ones return the same pointer, which
// expr_eval compares with an object's class to recognise its own objects.
vorlclass *vorl::expr::expr_class()
{
    static vorlclass *const c = make_expr_class();
    return c;
}

void expr_initclass() { (void)expr_class(); }
