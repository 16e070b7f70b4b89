// expr_eval.cpp: evaluation of a compiled expression. The prefix list is walked recursively, each call
// keeping its operands on the stack, so that evaluating allocates nothing.
#include <cstdarg>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/expr/expr_arith.h"
#include "vorl/table.h"

namespace vorl::expr {

namespace {

// The slot's value as a plain node (integer, float or symbol).
ex_ex slot_value(const ex_ex &slot)
{
    // as_int and as_float know only the plain kinds ET_FLT and ET_SYM and read v_int for any
    // other, so a float slot still marked ET_FI would be misread.
    ex_ex n = slot;
    switch (slot.ex_type) {
    case ET_FI: n.ex_type = ET_FLT; break;
    case ET_SI: n.ex_type = ET_SYM; break;
    case ET_VI: set_int(&n, 0); break;
    default: n.ex_type = ET_INT; break;
    }
    return n;
}

// The symbol in a "$s" slot, or null after reporting that there is none.
symbol *slot_symbol(t_expr *x, int64_t index)
{
    const ex_ex &slot = x->slots[index];
    if (slot.ex_type != ET_SI || !slot.v_sym) {
        run_err(x, "no string for inlet %ld", static_cast<long>(index));
        return nullptr;
    }
    return slot.v_sym;
}

// The node's kind is what the expression asks for, the slot's kind what it holds. They can differ,
// so the value is converted: an integer reference to a slot holding 2.7 gives 2.
const ex_ex *inlet_value(t_expr *x, const ex_ex *node, ex_ex *result)
{
    const ex_ex &slot = x->slots[node->v_int];
    if (slot.ex_type == ET_END) {
        run_err(x, "ex_eval: inlet number not set\n");
        return nullptr;
    }
    const ex_ex value = slot_value(slot);
    switch (node->ex_type) {
    case ET_II: set_int(result, as_int(value)); break;
    case ET_FI: set_float(result, as_float(value)); break;
    default: {
        symbol *s = slot_symbol(x, node->v_int);
        if (!s)
            return nullptr;
        result->v_sym = s;
        result->ex_type = ET_SYM;
    }
    }
    return node + 1;
}

bool is_number(const ex_ex &n) { return n.ex_type == ET_INT || n.ex_type == ET_FLT || n.ex_type == ET_SYM; }

// Evaluates an operand, reporting a missing one with its place (1 left, 2 right).
const ex_ex *operand(t_expr *x, const ex_ex *node, ex_ex *value, int place)
{
    if (node->ex_type == ET_END) {
        run_err(x, "ex_eval: not enough nodes %d\n", place);
        return nullptr;
    }
    return ex_eval(x, node, value);
}

void unary(int64_t op, const ex_ex &a, ex_ex *result)
{
    // Logical not tests a float before any truncation, so !0.5 is 0. The bitwise complement
    // truncates first: ~2.9 is ~2, which is -3.
    switch (op) {
    case OP_UMINUS:
        if (a.ex_type == ET_FLT)
            set_float(result, -a.v_flt);
        else
            set_int(result, wrap_neg(as_int(a)));
        break;
    case OP_NEG: set_int(result, ~as_int(a)); break;
    default: set_int(result, a.ex_type == ET_FLT ? a.v_flt == 0.0 : as_int(a) == 0); break;
    }
}

// A zero divisor is replaced by 1 and the evaluation goes on: 7 / 0 reports and gives 7. If either
// operand is a float the division is done in floats, and only a dividend that is not a float
// brings the message: 7.5 / 0 gives 7.5 without one.
void divide(t_expr *x, const ex_ex &a, const ex_ex &b, ex_ex *result)
{
    if (a.ex_type != ET_FLT && b.ex_type != ET_FLT) {
        int64_t divisor = as_int(b);
        if (divisor == 0) {
            run_err(x, "divide by zero detected");
            divisor = 1;
        }
        set_int(result, safe_div(as_int(a), divisor));
        return;
    }
    double divisor = as_float(b);
    if (divisor == 0) {
        if (a.ex_type != ET_FLT)
            run_err(x, "divide by zero detected");
        divisor = 1;
    }
    set_float(result, as_float(a) / divisor);
}

// Works on integers whatever the operands: 7.9 % 3.5 becomes 7 % 3, which is 1. A divisor between
// -1 and 1 truncates to 0 and counts as zero; the 1 that replaces it makes the result 0.
void remainder(t_expr *x, const ex_ex &a, const ex_ex &b, ex_ex *result)
{
    const bool fractional_divisor = b.ex_type == ET_FLT && b.v_flt > -1 && b.v_flt < 1;
    int64_t divisor = as_int(b);
    if (divisor == 0 || fractional_divisor) {
        run_err(x, "divide by zero detected");
        divisor = 1;
    }
    set_int(result, safe_rem(as_int(a), divisor));
}

// One float operand makes both the comparison and its result a float: 2 < 2.5 gives 1.0. Two
// symbols are compared by identity, not by spelling.
template <class Compare>
void compare(const ex_ex &a, const ex_ex &b, ex_ex *result, Compare holds)
{
    if (a.ex_type == ET_FLT || b.ex_type == ET_FLT)
        set_float(result, holds(as_float(a), as_float(b)) ? 1.0 : 0.0);
    else
        set_int(result, holds(as_int(a), as_int(b)));
}

template <class IntOp, class FloatOp>
void arithmetic(const ex_ex &a, const ex_ex &b, ex_ex *result, IntOp on_ints, FloatOp on_floats)
{
    if (a.ex_type == ET_FLT || b.ex_type == ET_FLT)
        set_float(result, on_floats(as_float(a), as_float(b)));
    else
        set_int(result, on_ints(as_int(a), as_int(b)));
}

// Both operands are already evaluated here, so && and || do not skip their right side: a "store"
// call there runs in any case. They work on truncated values, so 0.5 && 1 gives 0.
void binary(t_expr *x, int64_t op, const ex_ex &a, const ex_ex &b, ex_ex *result)
{
    const int64_t i = as_int(a);
    const int64_t j = as_int(b);
    switch (op) {
    case OP_ADD: arithmetic(a, b, result, wrap_add, [](double p, double q) { return p + q; }); break;
    case OP_SUB: arithmetic(a, b, result, wrap_sub, [](double p, double q) { return p - q; }); break;
    case OP_MUL: arithmetic(a, b, result, wrap_mul, [](double p, double q) { return p * q; }); break;
    case OP_DIV: divide(x, a, b, result); break;
    case OP_MOD: remainder(x, a, b, result); break;
    case OP_EQ: compare(a, b, result, [](auto p, auto q) { return p == q; }); break;
    case OP_NE: compare(a, b, result, [](auto p, auto q) { return p != q; }); break;
    case OP_LT: compare(a, b, result, [](auto p, auto q) { return p < q; }); break;
    case OP_LE: compare(a, b, result, [](auto p, auto q) { return p <= q; }); break;
    case OP_GT: compare(a, b, result, [](auto p, auto q) { return p > q; }); break;
    case OP_GE: compare(a, b, result, [](auto p, auto q) { return p >= q; }); break;
    case OP_AND: set_int(result, i & j); break;
    case OP_XOR: set_int(result, i ^ j); break;
    case OP_OR: set_int(result, i | j); break;
    // The count is masked to 0 through 63, because shifting by a negative count or by 64 and more
    // is undefined: 1 << 65 shifts by 1 and gives 2.
    case OP_SL: set_int(result, static_cast<int64_t>(static_cast<uint64_t>(i) << (j & 63))); break;
    case OP_SR: set_int(result, i >> (j & 63)); break;
    case OP_LAND: set_int(result, i != 0 && j != 0); break;
    default: set_int(result, i != 0 || j != 0); break;  // OP_LOR
    }
}

const ex_ex *operation(t_expr *x, const ex_ex *node, ex_ex *result)
{
    const int64_t op = node->op;
    const int ordinal = static_cast<int>(op % 65536);
    if (op == OP_COMMA || op_precedence(op) >= 14) {
        run_err(x, "ex_print: bad op 0x%p", reinterpret_cast<void *>(static_cast<intptr_t>(op)));
        return nullptr;
    }
    // No operand's length is stored: evaluating the left one returns the node where the right one
    // starts. For 1 + 2 * 3 the list is + 1 * 2 3, so the left operand takes 1, the right takes *
    // 2 3, and the result is 1 + 6.
    ex_ex left{};
    const ex_ex *next = operand(x, node + 1, &left, 1);
    if (!next)
        return nullptr;
    // Functions set the kind of their result themselves, so it is checked before the value is
    // used.
    if (!is_number(left)) {
        run_err(x, "ex_eval(%d): bad left type %ld", ordinal, static_cast<long>(left.ex_type));
        return nullptr;
    }
    if (op == OP_UMINUS || op == OP_NEG || op == OP_NOT) {
        unary(op, left, result);
        return next;
    }
    ex_ex right{};
    next = operand(x, next, &right, 2);
    if (!next)
        return nullptr;
    if (!is_number(right)) {
        run_err(x, "ex_eval(%d): bad right type %ld", ordinal, static_cast<long>(right.ex_type));
        return nullptr;
    }
    binary(x, op, left, right, result);
    return next;
}

const ex_ex *table_read(t_expr *x, const ex_ex *node, ex_ex *result)
{
    ex_ex index{};
    const ex_ex *next = operand(x, node + 1, &index, 1);
    if (!next)
        return nullptr;
    // A named table is fixed in the node, while a $s reference is looked up in its slot at each
    // evaluation, so a new symbol in that inlet switches tables.
    symbol *name = node->ex_type == ET_TBL ? node->v_sym : slot_symbol(x, node->v_int);
    if (!name || !vorl_ex_tab(x, name, &index, result))
        return nullptr;
    return next;
}

const ex_ex *call(t_expr *x, const ex_ex *node, ex_ex *result)
{
    const ex_funcs *f = node->v_func;
    // The arguments go into a fixed array on the stack, so the count must be checked before the
    // first is stored.
    if (f->f_argc > kMaxArguments) {
        run_err(x, "eval_func: asking too many arguments");
        return nullptr;
    }
    ex_ex arguments[kMaxArguments]{};
    const ex_ex *next = node + 1;
    for (int64_t i = 0; i < f->f_argc; ++i) {
        next = operand(x, next, &arguments[i], 1);
        if (!next)
            return nullptr;
    }
    // f_func is untyped, and f_owner alone decides the signature it is called with, so the two
    // must agree in every record. The functions return nothing: an error they report does not stop
    // the evaluation.
    if (f->f_owner)
        as_fn<ex_owned_function>(reinterpret_cast<method>(f->f_func))(f->f_owner, f->f_argc, arguments, result, x);
    else
        as_fn<ex_function>(reinterpret_cast<method>(f->f_func))(f->f_argc, arguments, result, x);
    return next;
}

}  // namespace

void vrun_err(t_expr *x, const char *format, va_list args)
{
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    // Passed through "%s" so that a percent sign in the finished text, from a table name for
    // example, is not read as a format.
    object_error(&x->ob, "%s", text);
}

void run_err(t_expr *x, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vrun_err(x, format, args);
    va_end(args);
}

// Evaluates one whole subexpression from node on and returns the node after it, or null once an
// error is reported. A caller must test for null before walking on.
const ex_ex *ex_eval(t_expr *x, const ex_ex *node, ex_ex *result)
{
    switch (node->ex_type) {
    case ET_INT:
    case ET_FLT:
    case ET_SYM: *result = *node; return node + 1;
    case ET_II:
    case ET_FI:
    case ET_VSYM: return inlet_value(x, node, result);
    case ET_OP: return operation(x, node, result);
    case ET_TBL:
    case ET_SI: return table_read(x, node, result);
    case ET_FUNC: return call(x, node, result);
    default:
        run_err(x, "ex_eval: unexpected type %d", static_cast<int>(node->ex_type));
        return nullptr;
    }
}

bool vorl_ex_tab(t_expr *x, symbol *name, const ex_ex *index, ex_ex *result)
{
    int64_t **handle = nullptr;
    long size = 0;
    if (table_get(name, &handle, &size) != 0) {
        run_err(x, "no such table \"%s\"", name->name);
        set_int(result, 0);
        return false;
    }
    // An empty table reads as 0 and counts as success, whatever the index.
    if (size <= 0 || !handle || !*handle) {
        set_int(result, 0);
        return true;
    }
    if (index->ex_type == ET_SYM) {
        run_err(x, "bad argument for table \"%s\"", name->name);
        return false;
    }
    const int64_t *elements = *handle;
    // Indices wrap into the table both ways, so that no index reads outside it.
    const auto wrapped = [size](int64_t i) { return ((i % size) + size) % size; };
    if (index->ex_type != ET_FLT) {
        // The integer index -1 gives the table's name as a symbol, the form table_name accepts
        // from a function's argument. Others wrap: with 4 elements, 5 reads element 1 and -2 reads
        // element 2.
        if (index->v_int == -1) {
            result->v_sym = name;
            result->ex_type = ET_SYM;
        } else {
            set_int(result, elements[wrapped(index->v_int)]);
        }
        return true;
    }
    // A float index interpolates: between elements 10 and 20 at places 1 and 2, index 1.5 gives 10
    // + truncate(0.5 * 10), which is 15. The last element has no right neighbour and is returned
    // unchanged.
    const int64_t whole = truncate(index->v_flt);
    const int64_t i = wrapped(whole);
    int64_t value = elements[i];
    if (i != size - 1) {
        const auto step = static_cast<float>(wrap_sub(elements[i + 1], elements[i]));
        value = wrap_add(value, truncate((index->v_flt - static_cast<double>(whole)) * step));
    }
    set_int(result, value);
    return true;
}

}  // namespace vorl::expr
