// binop.cpp: the binary operator box classes. One object layout serves every operator in both of its
// variants; the integer variant computes in 64-bit two's complement (wrapping on overflow, and never
// trapping: the integer "/" and "%" keep a right operand of 0 out and give the most negative value
// divided by -1 its wrapped quotient), the float variant in doubles.
#include "objects/arith/arith.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
#include "objects/common/box_conventions.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fuzzy_floatcmp.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::objects::assist_size;

// What the float variant of an operator is: none, a computation with a float result, or a comparison
// (exact, or honouring the "fuzzy" epsilon for floats in the left inlet).
enum class FloatKind { none, arithmetic, modulo, exact, fuzzy };

// Comparisons of the float variant, told apart for the fuzzy rule.
enum class Relation { other, greater_equal, less_equal, equal, not_equal };

struct Operator {
    const char *name;
    const char *word;
    int64_t (*integer)(int64_t, int64_t);
    double (*real)(double, double);  // arithmetic results and exact comparisons (1.0 true, 0.0 false)
    FloatKind kind;
    Relation relation;
};

using u64 = uint64_t;

int64_t wrap(u64 v) { return static_cast<int64_t>(v); }
double truth(bool b) { return b ? 1.0 : 0.0; }

// The quotient and remainder of a truncating division whose divisor is never 0 (the inlets keep it
// out); the one quotient that does not fit, the most negative value by -1, wraps to itself.
int64_t quotient(int64_t l, int64_t r) { return r == -1 ? wrap(0 - static_cast<u64>(l)) : l / r; }
int64_t remainder_of(int64_t l, int64_t r) { return r == -1 ? 0 : l % r; }

constexpr Operator operators[] = {
    {"+", "plus", [](int64_t l, int64_t r) { return wrap(static_cast<u64>(l) + static_cast<u64>(r)); },
     [](double l, double r) { return l + r; }, FloatKind::arithmetic, Relation::other},
    {"-", "minus", [](int64_t l, int64_t r) { return wrap(static_cast<u64>(l) - static_cast<u64>(r)); },
     [](double l, double r) { return l - r; }, FloatKind::arithmetic, Relation::other},
    {"*", "times", [](int64_t l, int64_t r) { return wrap(static_cast<u64>(l) * static_cast<u64>(r)); },
     [](double l, double r) { return l * r; }, FloatKind::arithmetic, Relation::other},
    // The float "/" keeps the reciprocal of its right operand and multiplies by it.
    {"/", "div", quotient, [](double l, double r) { return l * r; }, FloatKind::arithmetic, Relation::other},
    {"%", "modulo", remainder_of, [](double l, double r) { return std::fmod(l, r); }, FloatKind::modulo,
     Relation::other},
    {">", "greaterthan", [](int64_t l, int64_t r) -> int64_t { return l > r; },
     [](double l, double r) { return truth(l > r); }, FloatKind::exact, Relation::other},
    {">=", "greaterthaneq", [](int64_t l, int64_t r) -> int64_t { return l >= r; },
     [](double l, double r) { return truth(l >= r); }, FloatKind::fuzzy, Relation::greater_equal},
    {"<", "lessthan", [](int64_t l, int64_t r) -> int64_t { return l < r; },
     [](double l, double r) { return truth(l < r); }, FloatKind::exact, Relation::other},
    {"<=", "lessthaneq", [](int64_t l, int64_t r) -> int64_t { return l <= r; },
     [](double l, double r) { return truth(l <= r); }, FloatKind::fuzzy, Relation::less_equal},
    {"==", "equals", [](int64_t l, int64_t r) -> int64_t { return l == r; },
     [](double l, double r) { return truth(l == r); }, FloatKind::fuzzy, Relation::equal},
    {"!=", "notequals", [](int64_t l, int64_t r) -> int64_t { return l != r; },
     [](double l, double r) { return truth(l != r); }, FloatKind::fuzzy, Relation::not_equal},
    {"&&", "logand", [](int64_t l, int64_t r) -> int64_t { return l != 0 && r != 0; }, nullptr, FloatKind::none,
     Relation::other},
    {"&", "bitand", [](int64_t l, int64_t r) { return l & r; }, nullptr, FloatKind::none, Relation::other},
    {"||", "logor", [](int64_t l, int64_t r) -> int64_t { return l != 0 || r != 0; }, nullptr, FloatKind::none,
     Relation::other},
    {"|", "bitor", [](int64_t l, int64_t r) { return l | r; }, nullptr, FloatKind::none, Relation::other},
    {">>", "shiftright", [](int64_t l, int64_t r) { return l >> (r & 63); }, nullptr, FloatKind::none,
     Relation::other},
    {"<<", "shiftleft", [](int64_t l, int64_t r) { return wrap(static_cast<u64>(l) << (r & 63)); }, nullptr,
     FloatKind::none, Relation::other},
};

constexpr size_t operator_count = std::size(operators);

// The operands: integers in the integer variant, doubles in the float variant; an instance is of one
// variant for its life, so the two share their bytes.
union Operands {
    struct {
        int64_t left, right;
    } i;
    struct {
        double left, right;
    } f;
};

// What a delivery reads and writes (the operands and the outlet) comes first after the header, and the
// record takes a 112-byte block: a long chain's sends ran faster through these smaller records than
// through 128-byte ones whose delivery fields never crossed a line.
struct t_binop {
    object ob;
    Operands v;
    outlet *out;
    const Operator *op;
    atom fuzzy;
    double epsilon;
};

struct Classes {
    vorlclass *integer = nullptr;
    vorlclass *real = nullptr;
};

std::array<Classes, operator_count> g_classes;

bool is_division(const Operator *op) { return op == &operators[3] || op == &operators[4]; }
bool is_float(const t_binop *x) { return object_class(const_cast<t_binop *>(x)) == g_classes[x->op - operators].real; }

object *box_being_made() { return static_cast<object *>(_common_symbols->s_pound_B->thing); }

void *binop_new(size_t index, long argc, atom *argv)
{
    const Operator &op = operators[index];
    atom first;
    if (argc > 0)
        first = argv[0];
    else
        atom_setlong(&first, 0);
    t_binop *x = nullptr;
    if (atom_gettype(&first) == AT_FLOAT) {
        if (op.kind == FloatKind::none) {
            object_error(box_being_made(), "int only");
            return nullptr;
        }
        x = static_cast<t_binop *>(object_alloc(g_classes[index].real));
        if (!x)
            return nullptr;
        x->v.f.right = atom_getfloat(&first);
        const bool numeric = op.kind == FloatKind::arithmetic || op.kind == FloatKind::modulo;
        x->out = outlet_new(x, numeric ? "float" : "int");
        floatin(x, 1);
    } else {
        x = static_cast<t_binop *>(object_alloc(g_classes[index].integer));
        if (!x)
            return nullptr;
        x->v.i.right = atom_gettype(&first) == AT_LONG ? atom_getlong(&first) : 0;
        x->out = outlet_new(x, "int");
        intin(x, 1);
    }
    x->op = &op;
    if (is_float(x)) {
        if (&op == &operators[3])
            x->v.f.right = 1.0 / x->v.f.right;
        if (op.kind == FloatKind::fuzzy) {
            atom_setfloat(&x->fuzzy, 0.0);
            x->epsilon = 0.0;
            attr_args_process(x, static_cast<short>(argc), argv);
        }
    } else if (is_division(&op) && x->v.i.right == 0) {
        x->v.i.right = 1;
    }
    return x;
}

// Each operator gets a constructor of its own, and an "int" method of its own into which its
// computation is inlined: that method is what a chain of boxes runs for every delivery.
template <size_t I>
void int_int_of(t_binop *x, long n)
{
    x->v.i.left = n;
    outlet_int(x->out, operators[I].integer(n, x->v.i.right));
}

struct OperatorMethods {
    method constructor;
    method integer_int;
};

template <size_t... I>
std::array<OperatorMethods, operator_count> make_methods(std::index_sequence<I...>)
{
    return {OperatorMethods{as_method(+[](symbol *, long argc, atom *argv) { return binop_new(I, argc, argv); }),
                            as_method(int_int_of<I>)}...};
}

// The integer variant.
void int_output(t_binop *x) { outlet_int(x->out, x->op->integer(x->v.i.left, x->v.i.right)); }
void int_float(t_binop *x, double f)
{
    x->v.i.left = vorl::objects::truncated(f);
    int_output(x);
}
void int_set(t_binop *x, long n) { x->v.i.left = n; }
void int_in1(t_binop *x, long n) { x->v.i.right = n == 0 && is_division(x->op) ? 1 : n; }

// The float variant. The epsilon counts only for a float in the left inlet.
bool fuzzy_equal(const t_binop *x) { return fuzzy_floatcmp(x->v.f.left, x->v.f.right, x->epsilon) != 0; }
bool fuzzy_on(const t_binop *x) { return !(x->epsilon == 0.0); }

bool compared(const t_binop *x, bool fuzzy)
{
    const bool exact = x->op->real(x->v.f.left, x->v.f.right) != 0.0;
    if (!fuzzy || !fuzzy_on(x))
        return exact;
    switch (x->op->relation) {
    case Relation::equal: return fuzzy_equal(x);
    case Relation::not_equal: return !fuzzy_equal(x);
    case Relation::greater_equal:
    case Relation::less_equal: return exact || fuzzy_equal(x);
    case Relation::other: break;
    }
    return exact;
}

void float_output(t_binop *x, bool fuzzy)
{
    const FloatKind kind = x->op->kind;
    if (kind == FloatKind::arithmetic || kind == FloatKind::modulo)
        outlet_float(x->out, x->op->real(x->v.f.left, x->v.f.right));
    else
        outlet_int(x->out, compared(x, fuzzy) ? 1 : 0);
}

void float_int(t_binop *x, long n) { x->v.f.left = static_cast<double>(n); float_output(x, false); }
void float_float(t_binop *x, double f) { x->v.f.left = f; float_output(x, true); }
void float_bang(t_binop *x) { float_output(x, false); }
void float_set(t_binop *x, double f) { x->v.f.left = f; }
void float_ft1(t_binop *x, double f) { x->v.f.right = x->op == &operators[3] ? 1.0 / f : f; }

void binop_bang(t_binop *x)
{
    if (is_float(x))
        float_bang(x);
    else
        int_output(x);
}

long binop_fuzzy_set(t_binop *x, void *, long ac, atom *av)
{
    if (!vorl::objects::fuzzy_epsilon(ac, av, &x->epsilon))
        return -1;
    x->fuzzy = av[0];
    return 0;
}

void binop_assist(t_binop *x, void *, long m, long a, char *s)
{
    if (m == vorl::objects::assist_inlet)
        std::snprintf(s, assist_size, "%s",
                      a == 0 ? "Set Left Operand, Trigger the Calculation" : a == 1 ? "Set Right Operand" : "");
    else
        std::snprintf(s, assist_size, "Result = Left %s Right", x->op->name);
}

long binop_opname(t_binop *x, char *text)
{
    std::strcpy(text, x->op->name);
    return 0;
}

void add_common(vorlclass *c)
{
    class_addmethod(c, as_method(binop_bang), "bang", 0);
    class_addmethod(c, as_method(binop_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(binop_opname), "opname", AT_DIRECT, 0);
}

// The class record carries the word as its file name, and the name table records the operator under
// that word, which is its help name too.
vorlclass *new_class(const Operator &op, method ctor)
{
    vorlclass *c = class_new(op.name, ctor, nullptr, sizeof(t_binop), nullptr, AT_VARARGS, 0);
    c->file_name = gensym(op.word);
    return c;
}

vorlclass *make_integer_class(const Operator &op, const OperatorMethods &methods)
{
    vorlclass *c = new_class(op, methods.constructor);
    class_addmethod(c, methods.integer_int, "int", AT_LONG, 0);
    class_addmethod(c, as_method(int_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(int_set), "set", AT_LONG, 0);
    class_addmethod(c, as_method(int_in1), "in1", AT_LONG, 0);
    add_common(c);
    class_register(_common_symbols->s_box, c);
    nametab_add(gensym(op.name), gensym(op.word), ps_, nullptr);
    return c;
}

vorlclass *make_float_class(const Operator &op, method ctor)
{
    vorlclass *c = new_class(op, ctor);
    class_addmethod(c, as_method(float_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(float_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(float_set), "set", AT_FLOAT, 0);
    class_addmethod(c, as_method(float_ft1), "ft1", AT_FLOAT, 0);
    add_common(c);
    if (op.kind == FloatKind::fuzzy) {
        class_addattr(c, static_cast<object *>(attr_offset_new("fuzzy", _common_symbols->s_atom, 0, nullptr,
                                                               as_method(binop_fuzzy_set), offsetof(t_binop, fuzzy))));
        class_attr_addattr_parse(c, "fuzzy", "default", _common_symbols->s_atom, 0, "0.");
        atom label;
        atom_setsym(&label, gensym("Fuzzy floating-point comparison epsilon"));
        class_attr_addattr_atoms(c, "fuzzy", "label", _common_symbols->s_symbol, 0, 1, &label);
    }
    // Refused as a duplicate: the name keeps finding the integer class, whose constructor makes both.
    class_register(_common_symbols->s_box, c);
    return c;
}

bool make_classes()
{
    const auto methods = make_methods(std::make_index_sequence<operator_count>{});
    for (size_t i = 0; i < operator_count; ++i)
        g_classes[i].integer = make_integer_class(operators[i], methods[i]);
    for (size_t i = 0; i < operator_count; ++i)
        if (operators[i].kind != FloatKind::none)
            g_classes[i].real = make_float_class(operators[i], methods[i].constructor);
    return true;
}

}  // namespace

namespace vorl::objects {

bool fuzzy_epsilon(long ac, const atom *av, double *epsilon)
{
    if (ac < 1 || !av)
        return false;
    switch (atom_gettype(av)) {
    case AT_LONG:
    case AT_FLOAT: *epsilon = atom_getfloat(av); return true;
    case AT_SYMBOL:
        if (atom_getsym(av) != gensym("epsilon"))
            return false;
        *epsilon = 1e-06;
        return true;
    default: return false;
    }
}

}  // namespace vorl::objects

void obj2_init()
{
    [[maybe_unused]] static const bool made = make_classes();
}
