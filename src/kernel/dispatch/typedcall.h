// typedcall.h: where the typed-call conveniences send the atoms they build: by name through dispatch,
// or straight to a method function.
#pragma once

#include <algorithm>
#include <array>
#include <cstdarg>

#include "vorl/atomformat.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::typedcall {

// Lists of up to this many values are sent from a local array.
inline constexpr long kLocalValues = 2048;

struct Target {
    bool direct;
    method fn;  // the function of a direct call
    void *x;
    symbol *s;
    atom *rv;

    vorl_err send(long ac, atom *av) const
    {
        if (!direct)
            return object_method_typed(x, s, ac, av, rv);
        if (!fn)
            return VORL_ERR_INVALID_PTR;
        return static_cast<vorl_err>(reinterpret_cast<intptr_t>(fn(x, s, ac, av, rv)));
    }
};

inline Target dispatched(void *x, symbol *s, atom *rv) { return {false, nullptr, x, s, rv}; }
inline Target direct(method fn, void *x, symbol *s, atom *rv) { return {true, fn, x, s, rv}; }

inline vorl_err send_atom(const Target &t, atom a) { return t.send(1, &a); }

// Sends the list a builder of the in-out convention makes in a new block, then frees it.
template <typename Build>
vorl_err send_built(const Target &t, Build &&build)
{
    long ac = 0;
    atom *av = nullptr;
    build(&ac, &av);
    const vorl_err result = t.send(ac, av);
    sysmem_freeptr(av);
    return result;
}

// Sends the atoms of a format, built in a local list.
inline vorl_err send_format(const Target &t, const char *format, va_list args)
{
    std::array<atom, kLocalValues> local;
    long ac = kLocalValues;
    atom *av = local.data();
    atom_setformat_va(&ac, &av, format, args);
    return t.send(ac, av);
}

// Sends an array converted by set (one of the atom_set..._array converters); a list longer than the
// local one gets a block, and is not sent when none can be had.
template <typename T, typename Set>
vorl_err send_array(const Target &t, long ac, const T *values, Set &&set)
{
    const long n = values ? std::max(ac, 0L) : 0;
    std::array<atom, kLocalValues> local;
    atom *av = atom_dynamic_start(local.data(), kLocalValues, n);
    if (!av)
        return VORL_ERR_OUT_OF_MEM;
    set(n, av, n, values);
    const vorl_err result = t.send(n, av);
    atom_dynamic_end(local.data(), av);
    return result;
}

}  // namespace vorl::typedcall
