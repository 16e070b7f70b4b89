// string_clone.cpp: copies of a string, as a new object or into one that exists. A copy never shares
// the source's text block or lock.
#include "kernel/containers/string_object_internal.h"

_string *string_clone(_string *x)
{
    if (!x)
        return nullptr;
    vorl::strings::ReadGuard hold(x);
    auto *copy = static_cast<_string *>(object_clone_generic(&x->ob));
    if (!copy)
        return nullptr;
    // The generic clone copied the source's block and lock pointers along with its flags.
    copy->text = nullptr;
    copy->capacity = 0;
    copy->length = 0;
    copy->lock = nullptr;
    if (copy->flags & STRING_FLAG_LOCKED)
        vorl::strings::give_lock(copy);
    if (x->text) {
        if (char *block = vorl::strings::copy_block(x->text, static_cast<size_t>(x->length)))
            vorl::strings::adopt(copy, block, x->length, x->length + 1);
    }
    return copy;
}

vorl_err string_clone_to_existing(_string *source, _string *destination)
{
    if (!source || !destination || source == destination)
        return VORL_ERR_GENERIC;
    vorl::strings::ReadGuard hold(source);
    if (!source->text)
        return VORL_ERR_GENERIC;
    string_replace_len(destination, source->text, static_cast<long>(source->length));
    return VORL_ERR_NONE;
}
