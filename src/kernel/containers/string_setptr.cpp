// string_setptr.cpp: the two ways a string takes a whole new text block without copying it: one given
// by the caller, and the result of a substitution over its own text.
#include "kernel/containers/string_object_internal.h"

#include <cstring>

#include "vorl/strutil.h"

using vorl::strings::WriteGuard;

long string_setptr(_string *x, char *block)
{
    if (!x)
        return 0;
    WriteGuard hold(x);
    const auto length = static_cast<int64_t>(block ? std::strlen(block) : 0);
    vorl::strings::adopt(x, block, length, length + 1);
    return static_cast<long>(x->length);
}

void string_substitute(_string *x, const char *find, const char *replace, long ignore_case)
{
    if (!x)
        return;
    WriteGuard hold(x);
    if (char *result = stringutils_substitute(x->text, find, replace, ignore_case)) {
        const auto length = static_cast<int64_t>(std::strlen(result));
        vorl::strings::adopt(x, result, length, length + 1);
    }
}
