// string_value.cpp: a string's text as atoms and as a plain copy, both ways; what atom text and the
// value messages of other objects see of a string.
#include "kernel/containers/string_object_internal.h"

#include <algorithm>
#include <cstring>

#include "vorl/atomformat.h"
#include "vorl/atomprint.h"

using vorl::strings::ReadGuard;
using vorl::strings::WriteGuard;

vorl_err string_getvalueof(_string *x, long *count, atom **atoms)
{
    if (!x)
        return VORL_ERR_GENERIC;
    ReadGuard hold(x);
    atom_setparse_flags(count, atoms, x->text ? x->text : "", 0);
    return VORL_ERR_NONE;
}

vorl_err string_setvalueof(_string *x, long count, atom *atoms)
{
    if (!x)
        return VORL_ERR_GENERIC;
    // The text is made before the lock is taken: the atoms may hold this very string.
    long size = 0;
    char *text = nullptr;
    const vorl_err err = atom_gettext_imp(count, atoms, &size, &text, 0, -1);
    WriteGuard hold(x);
    // A failure leaves the string without text rather than with a length its block does not have.
    vorl::strings::adopt(x, text, size - 1, size);
    return err;
}

vorl_err string_getvaluetext(_string *x, long *size, char **text)
{
    if (!x || !text)
        return VORL_ERR_INVALID_PTR;
    ReadGuard hold(x);
    const char *source = x->text ? x->text : "";
    if (size && *size > 0 && *text) {
        const auto n = std::min<int64_t>(x->length, *size - 1);
        std::memcpy(*text, source, static_cast<size_t>(n));
        (*text)[n] = '\0';
        return VORL_ERR_NONE;
    }
    *text = vorl::strings::copy_block(source, static_cast<size_t>(x->length));
    if (size)
        *size = *text ? static_cast<long>(x->length) + 1 : 0;
    return VORL_ERR_NONE;
}

vorl_err string_setvaluetext(_string *x, const char *text)
{
    if (!x || !text)
        return VORL_ERR_GENERIC;
    const size_t length = std::strlen(text);
    char *block = vorl::strings::copy_block(text, length);
    if (!block)
        return VORL_ERR_OUT_OF_MEM;
    WriteGuard hold(x);
    vorl::strings::adopt(x, block, static_cast<int64_t>(length), static_cast<int64_t>(length) + 1);
    return VORL_ERR_NONE;
}
