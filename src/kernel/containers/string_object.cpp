// string_object.cpp: the class "string", made on first use, and the making, reading and freeing of its
// objects. Every string owns its text block and its lock.
#include "kernel/containers/string_object_internal.h"

#include <cstring>

#include "kernel/object/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

vorlclass *make_string_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("string", as_method(string_new), as_method(string_free), sizeof(_string), nullptr,
                             AT_DIRECT, 0);
    if (!c)
        return nullptr;
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(string_getptr), "getptr"},
        {as_method(string_reserve), "reserve"},
        {as_method(string_append), "append"},
        {as_method(string_clear), "clear"},
        {as_method(string_replace), "replace"},
        {as_method(string_substitute), "substitute"},
        {as_method(string_chop), "chop"},
        {as_method(string_getvalueof), "getvalueof"},
        {as_method(string_setvalueof), "setvalueof"},
        {as_method(string_getvaluetext), "getvaluetext"},
        {as_method(string_setvaluetext), "setvaluetext"},
        {as_method(string_clone), "object_clone"},
        {as_method(string_setptr), "setptr"},
        {as_method(string_serializeblob), "serializeblob"},
        {as_method(string_deserializeblob), "deserializeblob"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *string_class()
{
    static vorlclass *const c = make_string_class();
    return c;
}

// A string holding the first n bytes of the text; one whose copy cannot be had stays without text.
_string *new_holding(const char *text, size_t n)
{
    auto *x = static_cast<_string *>(object_alloc(string_class()));
    if (x && text) {
        if (char *block = vorl::strings::copy_block(text, n))
            vorl::strings::adopt(x, block, static_cast<int64_t>(n), static_cast<int64_t>(n) + 1);
    }
    return x;
}

}  // namespace

namespace vorl::strings {

void adopt(_string *x, char *block, int64_t length, int64_t capacity)
{
    sysmem_freeptr(x->text);
    x->text = block;
    x->length = block ? length : 0;
    x->capacity = block ? capacity : 0;
}

char *copy_block(const char *text, size_t n)
{
    auto *block = static_cast<char *>(sysmem_newptr(n + 1));
    if (block) {
        std::memcpy(block, text, n);
        block[n] = '\0';
    }
    return block;
}

}  // namespace vorl::strings

void string_initclass() { string_class(); }

_string *string_new(const char *text) { return new_holding(text, text ? std::strlen(text) : 0); }

_string *string_new_lock(const char *text)
{
    _string *x = string_new(text);
    if (x)
        vorl::strings::give_lock(x);
    return x;
}

_string *string_new_fromcstring(const char *text, long count)
{
    // The length is what was copied, never the count asked for: a count beyond the text would
    // otherwise make a length that runs past the block.
    const size_t n = !text ? 0 : count > 0 ? strnlen(text, static_cast<size_t>(count)) : std::strlen(text);
    return new_holding(text, n);
}

const char *string_getptr(_string *x)
{
    if (!x)
        return nullptr;
    vorl::strings::ReadGuard hold(x);
    return x->text;
}

char *string_copycstr(_string *x)
{
    if (!x)
        return nullptr;
    vorl::strings::ReadGuard hold(x);
    return vorl::strings::copy_block(x->text ? x->text : "", static_cast<size_t>(x->length));
}

void string_free(_string *x)
{
    vorl::strings::adopt(x, nullptr, 0, 0);
    if (x->lock)
        systhread_rwlock_free(static_cast<systhread_rwlock>(x->lock));
    x->lock = nullptr;
    x->flags &= ~STRING_FLAG_LOCKED;
}
