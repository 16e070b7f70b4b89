// method_words.h: the eight pointer-sized values of an untyped method call, read from a variadic call
// and passed on to a method, as the dispatch and the containers' walks that call methods do.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "vorl/object.h"

namespace vorl {

// The eight values, and reading values from a variadic call (its first N, whatever the caller passed:
// the address sanitizer would take the read of the words past the caller's last argument for an
// overflow of its frame).
using Words = void *[8];
template <std::size_t N>
__attribute__((no_sanitize("address"))) void read_words(va_list args, void *(&words)[N])
{
    for (auto &word : words)
        word = va_arg(args, void *);
}

// Calls fn on x with the eight values.
inline void *call_words(method fn, void *x, const Words &p)
{
    using Call8 = void *(*)(void *, void *, void *, void *, void *, void *, void *, void *, void *);
    return reinterpret_cast<Call8>(fn)(x, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

}  // namespace vorl
