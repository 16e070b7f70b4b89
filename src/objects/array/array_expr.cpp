// array_expr.cpp: "array.expr", which evaluates an expression once for every element of its first
// input array, argument k taking element by element from input k (stretched by the fill mode where it
// is shorter), and outputs the results as an array. The expression may ask for "arrayidx()", the
// index of the element being computed. The object has an inlet for each argument the expression uses,
// up to nine, and locks them through spans sized to it.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_fillmode.h"
#include "objects/array/array_ops.h"
#include "objects/expr/expr_node.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/expr.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;
namespace ex = vorl::expr;

struct Evaluation {
    object *evaluator = nullptr;           // null for a bad expression
    std::vector<short> kinds;              // the atom type each argument takes
    std::vector<atom> args;                // the arguments of one evaluation
    ex::ex_funcs arrayidx{};               // the one function the object adds
};

struct Expr {
    object ob;
    long fillmode;
    long position;  // the index being computed
    Evaluation *eval;
};

vorlclass *s_expr = nullptr;

void arrayidx(object *owner, int64_t, ex::ex_ex *, ex::ex_ex *result, ex::t_expr *)
{
    result->ex_type = ex::ET_INT;
    result->v_int = reinterpret_cast<Expr *>(owner)->position;
}

const ex::ex_funcs *expr_find_func(Expr *x, const char *name)
{
    const ex::ex_funcs &f = x->eval->arrayidx;
    return std::string_view(name) == f.f_name ? &f : nullptr;
}

void *arrayexpr_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Expr *>(object_alloc(s_expr));
    if (!x)
        return nullptr;
    x->eval = new Evaluation();
    Evaluation &e = *x->eval;
    e.arrayidx = {"arrayidx", reinterpret_cast<void *>(arrayidx), 0, &x->ob};
    const long args = attr_args_offset(static_cast<short>(argc), argv);
    atom types[ex::kSlots] = {};
    long inputs = 1;
    if (ex::t_expr *made = ex::expr_new_owner(args, argv, types, &x->ob)) {
        e.evaluator = &made->ob;
        for (long k = 0; k < ex::kSlots; ++k)
            if (types[k].type != AT_NONE)
                inputs = k + 1;
    }
    for (long k = 0; k < inputs; ++k)
        e.kinds.push_back(types[k].type);
    e.args.resize(static_cast<size_t>(inputs));
    attr_args_process(x, static_cast<short>(argc), argv);
    arrayobj_setupobject_direct(&x->ob, inputs, 1);
    return x;
}

void arrayexpr_free(Expr *x)
{
    if (x->eval->evaluator)
        object_free(x->eval->evaluator);
    delete x->eval;
}

// An element as the argument of the kind asked: a long or a double (non-numbers 0), or itself.
atom as_argument(const atom &element, short kind)
{
    if (element.type == kind || (kind != AT_LONG && kind != AT_FLOAT))
        return element;
    atom a;
    const bool number = element.type == AT_LONG || element.type == AT_FLOAT;
    if (kind == AT_LONG)
        atom_setlong(&a, number ? atom_getlong(&element) : 0);
    else
        atom_setfloat(&a, number ? atom_getfloat(&element) : 0.0);
    return a;
}

// Argument k's element for index b of the first input, of length n.
atom argument(const _atomarray *in, long b, long n, short kind, long mode)
{
    const long h = static_cast<long>(in->count);
    if (mode == arr::fill_interpolate && h != n)
        return as_argument(arr::interpolated_element(in->atoms, h, n, b, kind == AT_LONG), kind);
    if (b < h)
        return as_argument(in->atoms[b], kind);
    return as_argument(arr::repeated_element(in->atoms, h, b, mode), kind);
}

void arrayexpr_bang(Expr *x)
{
    Evaluation &e = *x->eval;
    if (!e.evaluator)
        return;
    // The arrays locked are the caller's own: another thread may lock the object once it is unlocked.
    std::array<_atomarray *, ex::kSlots> locked{};
    const std::span<_atomarray *> ins(locked.data(), e.kinds.size());
    _atomarray *out = nullptr;
    long made = 0;
    arrayobj_lock_ports(&x->ob, ins, {&out, 1});
    const _atomarray *first = ins[0];
    const long n = first ? static_cast<long>(first->count) : 0;
    // The results are written in place: numbers and symbols, which hold nothing to retain.
    if (out && atomarray_realloc_nolock(out, n, 1, 0) == VORL_ERR_NONE) {
        const long mode = x->fillmode;
        const size_t inputs = ins.size();
        for (; made < n; ++made) {
            for (size_t k = 0; k < inputs; ++k)
                e.args[k] = ins[k] ? argument(ins[k], made, n, e.kinds[k], mode) : atom{};
            x->position = made;
            if (!expr_eval(e.evaluator, static_cast<long>(inputs), e.args.data(), &out->atoms[made]))
                break;
        }
        atomarray_realloc_nolock(out, made, 1, 1);
    }
    arrayobj_unlock_ports(&x->ob, ins, {&out, 1});
    if (made > 0)
        arrayobj_send_outlet(&x->ob, 0);
}

void arrayexpr_assist(Expr *, void *, long m, long, char *s)
{
    arr::assist_from(m, 0, {"array in"}, {"array result out"}, s);
}

}  // namespace

void array_expr_initclass()
{
    s_expr = arr::op_class({"array.expr", as_method(arrayexpr_new), as_method(arrayexpr_free), sizeof(Expr), 0, 0,
                            as_method(arrayexpr_bang), as_method(arrayexpr_assist), AT_VARARGS},
                           [](vorlclass *c) {
                               class_addmethod(c, as_method(expr_find_func), "expr_find_func", AT_DIRECT, 0);
                               object *mode = arr::add_fillmode_attr(c, "fillmode", offsetof(Expr, fillmode));
                               // Clipped, so that a shorter input always has a rule for its missing values.
                               attr_addfilter_clip(mode, 0, 3, 1, 1);
                           });
}
