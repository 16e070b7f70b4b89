// string_object.cpp: the class "string": an object that owns one zero-terminated text. It is made
// on first use; the readers and writers of dictionaries keep their texts in it.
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
    class_addmethod(c, as_method(string_getptr), "getptr", AT_DIRECT, 0);
    class_addmethod(c, as_method(string_clone), "object_clone", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *string_class()
{
    static vorlclass *const c = make_string_class();
    return c;
}

// Takes a copy of the text; a string whose copy cannot be had stays without text.
void set_text(_string *x, const char *text)
{
    const auto length = static_cast<int64_t>(std::strlen(text));
    auto *block = static_cast<char *>(sysmem_newptr(static_cast<size_t>(length) + 1));
    if (!block)
        return;
    std::memcpy(block, text, static_cast<size_t>(length) + 1);
    x->text = block;
    x->capacity = length + 1;
    x->length = length;
}

class ReadLock {
public:
    explicit ReadLock(_string *x) : lock_(static_cast<systhread_rwlock>(x->lock))
    {
        if (lock_)
            systhread_rwlock_rdlock(lock_);
    }
    ~ReadLock()
    {
        if (lock_)
            systhread_rwlock_rdunlock(lock_);
    }
    ReadLock(const ReadLock &) = delete;
    ReadLock &operator=(const ReadLock &) = delete;

private:
    systhread_rwlock lock_;
};

}  // namespace

void string_initclass() { string_class(); }

_string *string_new(const char *text)
{
    auto *x = static_cast<_string *>(object_alloc(string_class()));
    if (!x)
        return nullptr;
    if (text)
        set_text(x, text);
    return x;
}

const char *string_getptr(_string *x)
{
    if (!x)
        return nullptr;
    ReadLock hold(x);
    return x->text;
}

_string *string_clone(_string *x)
{
    if (!x)
        return nullptr;
    ReadLock hold(x);
    _string *copy = string_new(x->text);
    if (copy && (x->flags & STRING_FLAG_LOCKED)) {
        copy->flags = x->flags;
        systhread_rwlock lock = nullptr;
        systhread_rwlock_new(&lock, SYSTHREAD_RWLOCK_SYSTEM);
        copy->lock = lock;
    }
    return copy;
}

void string_free(_string *x)
{
    sysmem_freeptr(x->text);
    x->text = nullptr;
    if (x->lock)
        systhread_rwlock_free(static_cast<systhread_rwlock>(x->lock));
    x->lock = nullptr;
}
