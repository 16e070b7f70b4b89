// string_blob.cpp: a string's text as a movable handle and back, the form in which values are kept
// as blobs.
#include "kernel/containers/string_object_internal.h"

#include <cstring>

#include "vorl/sysmem.h"

vorl_err string_serializeblob(_string *x, char ***handle)
{
    if (!x || !handle)
        return VORL_ERR_GENERIC;
    vorl::strings::ReadGuard hold(x);
    char **h = sysmem_newhandle(static_cast<long>(x->length) + 1);
    if (!h)
        return VORL_ERR_GENERIC;
    std::memcpy(*h, x->text ? x->text : "", static_cast<size_t>(x->length));
    (*h)[x->length] = '\0';
    *handle = h;
    return VORL_ERR_NONE;
}

vorl_err string_deserializeblob(_string *x, long size, const char *text)
{
    if (!x || size < 1)
        return VORL_ERR_GENERIC;
    auto *block = static_cast<char *>(sysmem_newptr(static_cast<size_t>(size)));
    if (!block)
        return VORL_ERR_GENERIC;
    const size_t n = text ? strnlen(text, static_cast<size_t>(size) - 1) : 0;
    std::memcpy(block, text ? text : "", n);
    block[n] = '\0';
    vorl::strings::WriteGuard hold(x);
    vorl::strings::adopt(x, block, static_cast<int64_t>(n), size);
    return VORL_ERR_NONE;
}
