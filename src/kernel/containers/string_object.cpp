// string_object.cpp: the class "string", made on first use; making, reading, locking, copying and
// freeing its objects, taking whole text blocks, and the text as a movable handle. Every string owns its
// text block and its lock, and a copy never shares either.
#include <cstring>

#include "kernel/containers/string_build.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

// The class "string", made on first use, and the making, reading and freeing of its
// objects. Every string owns its text block and its lock.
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

_string *new_of_length(const char *text, size_t n) { return new_holding(text, n); }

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

// The read-write lock of a thread-safe string, taken and released; a string without
// one takes nothing.
namespace {

systhread_rwlock lock_of(_string *x)
{
    return x && (x->flags & STRING_FLAG_LOCKED) ? static_cast<systhread_rwlock>(x->lock) : nullptr;
}

}  // namespace

namespace vorl::strings {

void give_lock(_string *x)
{
    systhread_rwlock lock = nullptr;
    systhread_rwlock_new(&lock, SYSTHREAD_RWLOCK_SYSTEM);
    x->lock = lock;
    if (lock)
        x->flags |= STRING_FLAG_LOCKED;
    else
        x->flags &= ~STRING_FLAG_LOCKED;
}

}  // namespace vorl::strings

void *string_rdlock(_string *x) { return vorl::containers::read_lock(lock_of(x)); }

void *string_wrlock(_string *x) { return vorl::containers::write_lock(lock_of(x)); }

void string_rdunlock(_string *x) { vorl::containers::read_unlock(lock_of(x)); }

void string_wrunlock(_string *x) { vorl::containers::write_unlock(lock_of(x)); }

// The two ways a string takes a whole new text block without copying it: one given
// by the caller, and the result of a substitution over its own text.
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

// Copies of a string, as a new object or into one that exists. A copy never shares
// the source's text block or lock.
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

// A string's text as a movable handle and back, the form in which values are kept
// as blobs.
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
