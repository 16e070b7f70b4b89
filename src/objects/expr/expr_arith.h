// expr_arith.h: the number rules the evaluator and its functions share: operands as integers or
// floats, float-to-integer truncation that never traps, and integer arithmetic that wraps around.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "objects/expr/expr_node.h"

namespace vorl::expr {

// A float truncated toward zero, saturated at the 64-bit bounds; NaN gives 0.
inline int64_t truncate(double f)
{
    if (std::isnan(f))
        return 0;
    if (f >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (f <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

// The node as an integer: floats truncated, a symbol by its identity.
inline int64_t as_int(const ex_ex &n)
{
    switch (n.ex_type) {
    case ET_FLT: return truncate(n.v_flt);
    case ET_SYM: return static_cast<int64_t>(reinterpret_cast<intptr_t>(n.v_sym));
    default: return n.v_int;
    }
}

// The node as a float.
inline double as_float(const ex_ex &n)
{
    return n.ex_type == ET_FLT ? n.v_flt : static_cast<double>(as_int(n));
}

inline void set_int(ex_ex *n, int64_t v)
{
    n->v_int = v;
    n->ex_type = ET_INT;
}

inline void set_float(ex_ex *n, double v)
{
    n->v_flt = v;
    n->ex_type = ET_FLT;
}

inline int64_t wrap_add(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t wrap_sub(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t wrap_mul(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline int64_t wrap_neg(int64_t a) { return static_cast<int64_t>(0 - static_cast<uint64_t>(a)); }

// Division truncating toward zero; the one quotient that does not fit (the smallest integer by -1)
// wraps around to the dividend instead of trapping. The divisor is not 0.
inline int64_t safe_div(int64_t a, int64_t b) { return b == -1 ? wrap_neg(a) : a / b; }
// The remainder with the sign of the dividend; by -1 always 0. The divisor is not 0.
inline int64_t safe_rem(int64_t a, int64_t b) { return b == -1 ? 0 : a % b; }

}  // namespace vorl::expr
