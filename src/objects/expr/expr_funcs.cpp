// expr_funcs.cpp: the built-in functions of the expression language, in the order of their table.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "kernel/base/method_cast.h"
#include "objects/expr/expr_arith.h"
#include "vorl/message.h"
#include "vorl/random.h"
#include "vorl/table.h"

namespace vorl::expr {

namespace {

using Args = ex_ex *;

// A table's elements as a span, empty when no table answers to the name.
std::span<int64_t> table_elements(symbol *name)
{
    // The span points into the table's own storage, so callers use it at once and do not keep it.
    // A missing table and an empty one look the same to them.
    int64_t **handle = nullptr;
    long size = 0;
    if (table_get(name, &handle, &size) != 0 || !handle || !*handle || size <= 0)
        return {};
    return {*handle, static_cast<size_t>(size)};
}

// The table name argument, or null after reporting "<function>: need a table name".
symbol *table_name(t_expr *x, const ex_ex &arg, const char *function)
{
    if (arg.ex_type == ET_SYM && arg.v_sym)
        return arg.v_sym;
    run_err(x, "%s: need a table name", function);
    return nullptr;
}

int64_t sum_of(std::span<const int64_t> elements)
{
    int64_t total = 0;
    for (int64_t e : elements)
        total = wrap_add(total, e);
    return total;
}

// The elements from lo up to hi for "Sum" and "Avg": lo below 0 counts as 0, hi of -1 or past the end
// as the end.
std::span<const int64_t> bounded(std::span<const int64_t> elements, int64_t lo, int64_t hi)
{
    const auto size = static_cast<int64_t>(elements.size());
    // The element at hi is excluded: of 5 elements, -2 to 3 covers 0 through 2. A start of 7 with
    // hi -1 becomes 7 to 5, which must be caught before the subtraction below turns negative and
    // is cast to a huge unsigned count.
    lo = std::max<int64_t>(lo, 0);
    if (hi == -1 || hi > size)
        hi = size;
    if (lo >= hi)
        return {};
    return elements.subspan(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
}

// Checks the name and integer bounds of "Sum" and "Avg"; null after reporting.
symbol *range_arguments(t_expr *x, Args argv, const char *function)
{
    symbol *name = table_name(x, argv[0], function);
    // A float bound is refused even when it is whole, such as 2.0.
    if (name && (argv[1].ex_type != ET_INT || argv[2].ex_type != ET_INT)) {
        run_err(x, "%s: boundries have to be int values", function);
        return nullptr;
    }
    return name;
}

void f_min(int64_t, Args argv, ex_ex *result, t_expr *)
{
    // Two integers are compared as integers, since double merges neighbours above 2 to the 53rd;
    // mixed kinds are compared as floats. The chosen node keeps its kind, so min(2, 2.5) gives the
    // integer 2. On a tie the second argument wins: min(2, 2.0) gives 2.0.
    const ex_ex &a = argv[0];
    const ex_ex &b = argv[1];
    const bool smaller = a.ex_type == b.ex_type && a.ex_type != ET_FLT ? as_int(a) < as_int(b)
                                                                       : as_float(a) < as_float(b);
    *result = smaller ? a : b;
}

// The mirror of f_min: gives the larger argument, with the same rules for kinds and ties.
void f_zaz(int64_t, Args argv, ex_ex *result, t_expr *)
{
    const ex_ex &a = argv[0];
    const ex_ex &b = argv[1];
    const bool larger = a.ex_type == b.ex_type && a.ex_type != ET_FLT ? as_int(a) > as_int(b)
                                                                      : as_float(a) > as_float(b);
    *result = larger ? a : b;
}

void f_int(int64_t, Args argv, ex_ex *result, t_expr *) { set_int(result, as_int(argv[0])); }
void f_float(int64_t, Args argv, ex_ex *result, t_expr *) { set_float(result, as_float(argv[0])); }

void f_pow(int64_t, Args argv, ex_ex *result, t_expr *)
{
    // Without a float argument the power is truncated and held at the 64-bit bounds: pow(2, -1) is
    // 0.5 and becomes 0, while pow(2.0, -1) stays 0.5.
    const double power = std::pow(as_float(argv[0]), as_float(argv[1]));
    if (argv[0].ex_type != ET_FLT && argv[1].ex_type != ET_FLT)
        set_int(result, truncate(power));
    else
        set_float(result, power);
}

// A float function of one argument.
template <double (*F)(double)>
void f_unary(int64_t, Args argv, ex_ex *result, t_expr *)
{
    set_float(result, F(as_float(argv[0])));
}

// The standard functions are overloaded, so each gets a wrapper with the single double signature
// that f_unary takes as its template argument. An argument outside the domain is not reported: the
// square root of -1 is NaN.
double d_sqrt(double v) { return std::sqrt(v); }
double d_exp(double v) { return std::exp(v); }
double d_log10(double v) { return std::log10(v); }
// The natural logarithm, which the table lists under both "ln" and "log".
double d_log(double v) { return std::log(v); }
double d_sin(double v) { return std::sin(v); }
double d_cos(double v) { return std::cos(v); }
double d_tan(double v) { return std::tan(v); }
double d_asin(double v) { return std::asin(v); }
double d_acos(double v) { return std::acos(v); }
double d_atan(double v) { return std::atan(v); }
double d_sinh(double v) { return std::sinh(v); }
double d_cosh(double v) { return std::cosh(v); }
double d_tanh(double v) { return std::tanh(v); }
// Halves go away from zero: 2.5 gives 3.0 and -2.5 gives -3.0.
double d_round(double v) { return std::round(v); }
double d_ceil(double v) { return std::ceil(v); }
double d_floor(double v) { return std::floor(v); }

void f_atan2(int64_t, Args argv, ex_ex *result, t_expr *)
{
    set_float(result, std::atan2(as_float(argv[0]), as_float(argv[1])));
}

void f_fact(int64_t, Args argv, ex_ex *result, t_expr *)
{
    const int64_t n = as_int(argv[0]);
    // From 66 on the product holds 2 to the 64th, so it wraps to 0 and stays there: no need to go on.
    constexpr int64_t kWrapsToZero = 66;
    // A negative argument gives 0, while 0 and 1 skip the loop and give 1. Results are exact up to
    // 20; the factorial of 21 no longer fits in 64 bits and wraps.
    int64_t product = n < 0 ? 0 : 1;
    for (int64_t i = 2; i <= std::min(n, kWrapsToZero); ++i)
        product = wrap_mul(product, i);
    set_int(result, product);
}

void f_random(int64_t, Args argv, ex_ex *result, t_expr *)
{
    // The bounds are cut to 32 bits and r to 31, so that r * range fits in 64. The shift scales r
    // onto the range: for 10 and 20, an r of 2 to the 30th gives 10 + 5, and the largest r gives
    // 19, so 20 itself is not reached.
    const auto a = static_cast<int32_t>(as_int(argv[0]));
    const auto b = static_cast<int32_t>(as_int(argv[1]));
    const auto range = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
    const int64_t r = rerand() & 0x7fffffff;
    set_int(result, a + ((r * range) >> 31));
}

void f_abs(int64_t, Args argv, ex_ex *result, t_expr *)
{
    if (argv[0].ex_type == ET_FLT) {
        set_float(result, std::fabs(argv[0].v_flt));
        return;
    }
    const int64_t v = as_int(argv[0]);
    // The smallest integer has no positive counterpart and comes back unchanged, still negative.
    set_int(result, v < 0 ? wrap_neg(v) : v);
}

void f_size(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    symbol *name = table_name(x, argv[0], "size");
    set_int(result, name ? static_cast<int64_t>(table_elements(name).size()) : 0);
}

void f_sum(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    symbol *name = table_name(x, argv[0], "sum");
    set_int(result, name ? sum_of(table_elements(name)) : 0);
}

void f_Sum(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    symbol *name = range_arguments(x, argv, "Sum");
    set_int(result, name ? sum_of(bounded(table_elements(name), argv[1].v_int, argv[2].v_int)) : 0);
}

void f_avg(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    symbol *name = table_name(x, argv[0], "avg");
    const auto elements = name ? table_elements(name) : std::span<int64_t>{};
    // The empty case must be caught first, because safe_div takes no zero divisor. The quotient is
    // truncated: elements 1 and 2 give 1.
    set_int(result, elements.empty() ? 0 : safe_div(sum_of(elements), static_cast<int64_t>(elements.size())));
}

void f_Avg(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    symbol *name = range_arguments(x, argv, "Avg");
    const int64_t lo = argv[1].v_int;
    const int64_t hi = argv[2].v_int;
    // The bounds are compared only once range_arguments has found both to be integers. Past this
    // test lo is below hi, so their difference, even if it wraps, is not the 0 that safe_div
    // excludes.
    if (!name || lo >= hi) {
        set_int(result, 0);
        return;
    }
    set_int(result, safe_div(sum_of(bounded(table_elements(name), lo, hi)), wrap_sub(hi, lo)));
}

void f_store(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    set_int(result, 0);
    if (argv[1].ex_type != ET_INT || argv[2].ex_type != ET_INT) {
        run_err(x, "store: arguments have to be integer");
        return;
    }
    symbol *name = table_name(x, argv[0], "store");
    if (!name)
        return;
    // A negative index stores into element 0 and one past the end wraps: with 8 elements, 10
    // stores into element 2. Reading differs, as there negative indices wrap too.
    const int64_t index = argv[1].v_int;
    const int64_t value = argv[2].v_int;
    // From here on the result is the value, even if the table turns out missing or empty; refused
    // arguments leave it at 0.
    set_int(result, value);
    int64_t **handle = nullptr;
    long size = 0;
    if (table_get(name, &handle, &size) != 0)
        return;
    // An empty table has no element to store into: refused rather than written past its end.
    if (size <= 0 || !handle || !*handle) {
        run_err(x, "store: table \"%s\" is empty", name->name);
        return;
    }
    (*handle)[index < 0 ? 0 : index % size] = value;
    table_dirty(name);
}

void f_checksum(int64_t, Args argv, ex_ex *result, t_expr *x)
{
    static symbol *const formatter = gensym("__sxformat__");
    static symbol *const checksum = gensym("checksum");
    set_int(result, 0);
    // The symbols are kept between calls, but the object bound to the first is read afresh each
    // time, as the binding may change or be absent.
    auto *current = static_cast<object *>(formatter->thing);
    if (!current) {
        run_err(x, "checksum: no current object");
        return;
    }
    // The method is handed the address of this one byte, so the result lies between 0 and 255, and
    // is 0 if nothing is written. The three numbers travel as integers cast to pointers, not as
    // addresses of data.
    unsigned char cell = 0;
    const auto word = [&](int i) { return reinterpret_cast<void *>(static_cast<intptr_t>(as_int(argv[i]))); };
    object_method(current, checksum, word(0), word(1), word(2), &cell);
    set_int(result, cell);
}

// Only the lowest bit counts: 3 gives 127 and 4 gives 0.
void f_bitfill(int64_t, Args argv, ex_ex *result, t_expr *) { set_int(result, (as_int(argv[0]) & 1) ? 127 : 0); }

void f_fmod(int64_t, Args argv, ex_ex *result, t_expr *)
{
    double divisor = as_float(argv[1]);
    // A zero divisor counts as 1, without a message: 7.25 and 0 give 0.25. The result has the sign
    // of the dividend, so -7.5 and 2 give -1.5.
    if (divisor == 0)
        divisor = 1;
    set_float(result, std::fmod(as_float(argv[0]), divisor));
}

// argc must cover every argument the function reads, since call evaluates exactly that many. The
// null owner makes call use the ex_function signature.
ex_funcs record(const char *name, ex_function f, int64_t argc)
{
    return {name, reinterpret_cast<void *>(f), argc, nullptr};
}

}  // namespace

// The built-in functions, ended by a record without a name.
const ex_funcs g_ex_funcs[] = {
    record("min", f_min, 2),
    record("zaz", f_zaz, 2),
    record("int", f_int, 1),
    record("float", f_float, 1),
    record("pow", f_pow, 2),
    record("sqrt", f_unary<d_sqrt>, 1),
    record("exp", f_unary<d_exp>, 1),
    record("log10", f_unary<d_log10>, 1),
    record("ln", f_unary<d_log>, 1),
    record("log", f_unary<d_log>, 1),
    record("sin", f_unary<d_sin>, 1),
    record("cos", f_unary<d_cos>, 1),
    record("tan", f_unary<d_tan>, 1),
    record("asin", f_unary<d_asin>, 1),
    record("acos", f_unary<d_acos>, 1),
    record("atan", f_unary<d_atan>, 1),
    record("atan2", f_atan2, 2),
    record("sinh", f_unary<d_sinh>, 1),
    record("cosh", f_unary<d_cosh>, 1),
    record("tanh", f_unary<d_tanh>, 1),
    record("fact", f_fact, 1),
    record("random", f_random, 2),
    record("abs", f_abs, 1),
    record("size", f_size, 1),
    record("sum", f_sum, 1),
    record("Sum", f_Sum, 3),
    record("avg", f_avg, 1),
    record("Avg", f_Avg, 3),
    record("store", f_store, 3),
    record("checksum", f_checksum, 3),
    record("bitfill", f_bitfill, 1),
    record("round", f_unary<d_round>, 1),
    record("ceil", f_unary<d_ceil>, 1),
    record("floor", f_unary<d_floor>, 1),
    record("fmod", f_fmod, 2),
    {nullptr, nullptr, 0, nullptr},
};

// The comparison respects case, which keeps "sum" and "Sum" apart. The loop relies on the nameless
// last record to stop, so new functions must go before it.
const ex_funcs *find_builtin(const char *name)
{
    for (const ex_funcs *f = g_ex_funcs; f->f_name; ++f)
        if (std::strcmp(f->f_name, name) == 0)
            return f;
    return nullptr;
}

}  // namespace vorl::expr
