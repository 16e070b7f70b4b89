// attribute_value.cpp: value attributes (class "attribute"), which hold their values themselves: count
// values of the type's width in one block, guarded by the attribute's mutex wherever the block or the
// count is read or replaced.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::attr::load_value;
using vorl::attr::store_value;
using vorl::attr::type_of;
using vorl::attr::width_of;

// Holds the attribute's mutex for a scope.
class value_lock {
public:
    // The attribute must stay alive for the whole scope, since the destructor reaches the mutex
    // through it again.
    explicit value_lock(_attribute *x) : x_(x) { systhread_mutex_lock(x_->mutex); }
    ~value_lock() { systhread_mutex_unlock(x_->mutex); }
    // A copy would unlock the same mutex a second time.
    value_lock(const value_lock &) = delete;
    value_lock &operator=(const value_lock &) = delete;

private:
    _attribute *x_;
};

method default_getter() { return vorl::as_method(attribute_method_get); }
method default_setter() { return vorl::as_method(attribute_method_set); }
method attribute_get_default(_attribute *) { return default_getter(); }
method attribute_set_default(_attribute *) { return default_setter(); }

// The mutex goes last and is not taken here, so no get, set or resize may still be running on the
// attribute.
long attribute_free(_attribute *x)
{
    attr_object_delete(&x->a);
    sysmem_freeptr(x->data);
    x->data = nullptr;
    systhread_mutex_free(x->mutex);
    return 0;
}

// A copy with its own block and mutex. The source's block is read under its mutex, so that a set
// running meanwhile cannot free it under the copy.
_attribute *attribute_clone(_attribute *x)
{
    auto *clone = static_cast<_attribute *>(object_clone_generic(&x->a.ob));
    if (!clone)
        return nullptr;
    attr_object_clone(&x->a, &clone->a);
    // Whatever the generic clone left in these two fields must be dropped before anything can
    // fail: two attributes that held the same block or mutex would both free it.
    clone->data = nullptr;
    clone->mutex = nullptr;
    systhread_mutex_new(&clone->mutex, 0);
    value_lock lock(x);
    clone->count = x->count;
    if (x->data) {
        // The clone has the source's type, so the byte count fits both: three float64 values make
        // 24 bytes.
        const size_t bytes = static_cast<size_t>(x->count * width_of(x->a.type));
        clone->data = static_cast<char *>(sysmem_newptr(bytes));
        // If the copy cannot be allocated, the clone is still returned, but as an empty attribute;
        // a count without its block would claim values that were never copied.
        if (clone->data)
            std::memcpy(clone->data, x->data, bytes);
        else
            clone->count = 0;
    }
    return clone;
}

}  // namespace

// The attribute starts with one value of zero bytes, so a new int64 reads as 0 and a new float64
// as 0.0. A type without a width gets no block but still has the count 1, and the getter answers
// it with a long 0.
void *attribute_new(const char *name, symbol *type, long flags, method getter, method setter)
{
    auto *x = static_cast<_attribute *>(object_alloc(vorl::attr::value_class()));
    if (!x)
        return nullptr;
    type = vorl::attr::stored_value_type(type);
    vorl::attr::setup_new(&x->a, name, type, flags, getter, setter, default_getter(), default_setter());
    if (const long width = width_of(type))
        x->data = static_cast<char *>(sysmem_newptrclear(static_cast<size_t>(width)));
    x->count = 1;
    systhread_mutex_new(&x->mutex, 0);
    return x;
}

long attribute_method_get(void *, _attribute *x, long *ac, atom **av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    // Held until the return, because a set or resize in another thread could otherwise free the
    // block while it is being converted.
    value_lock lock(x);
    long n = x->count;
    // A supplied array is never overrun, and surplus values are dropped: with five values and room
    // for three, three atoms are written and *ac is 3; with room for eight, *ac becomes 5.
    if (*ac && *av) {
        n = std::min(*ac, n);
        *ac = n;
    } else {
        *ac = n;
        if (n == 0) {
            *av = nullptr;
            return 0;
        }
        if (!vorl::attr::prepare_atoms(n, ac, av))
            return VORL_ERR_OUT_OF_MEM;
    }
    const auto type = type_of(x->a.type);
    // Without a block the width is 0 and the type none is passed below, so load_value returns
    // zeros and never reads through the null pointer.
    const long width = x->data ? width_of(x->a.type) : 0;
    for (long i = 0; i < n; ++i)
        (*av)[i] = load_value(width ? type : vorl::attr::value_type::none, x->data + i * width);
    return 0;
}

long attribute_method_set(void *, _attribute *x, long ac, atom *av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    value_lock lock(x);
    // Setting an empty list is how a value is cleared: the block is freed and the count becomes 0,
    // so that a later get reports no atoms.
    if (ac <= 0 || !av) {
        sysmem_freeptr(x->data);
        x->data = nullptr;
        x->count = 0;
        return 0;
    }
    const long width = width_of(x->a.type);
    // The block is replaced only when the count changes or there is none yet; otherwise the values
    // are overwritten in place. Going from three int32 values to five frees 12 bytes and allocates
    // 20. The old contents need not be kept, since every value is written below.
    if (ac != x->count || !x->data) {
        sysmem_freeptr(x->data);
        x->data = width ? static_cast<char *>(sysmem_newptr(static_cast<size_t>(ac * width))) : nullptr;
        // The old block is already gone at this point, so the count must drop to 0 as well; the
        // previous value is lost.
        if (width && !x->data) {
            x->count = 0;
            return VORL_ERR_OUT_OF_MEM;
        }
        x->count = ac;
    }
    const auto type = type_of(x->a.type);
    // With an unknown type the width is 0 and the loop does not run: the count is recorded, but no
    // value is stored.
    for (long i = 0; width && i < ac; ++i)
        store_value(type, x->data + i * width, av[i]);
    return 0;
}

long attribute_getsize(_attribute *x) { return x ? x->count : 0; }

// Resizing replaces the block that the getter and setter read and write, so it holds their mutex.
long attribute_setsize(_attribute *x, long n)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    value_lock lock(x);
    if (n == x->count)
        return 0;
    // A negative size counts as 0. The count is set before the block is changed, so the allocation
    // failure below has to reset it.
    x->count = std::max(n, 0L);
    const long width = width_of(x->a.type);
    // A type without a width keeps the requested count and has no block; a get then returns that
    // many zeros.
    if (n <= 0 || !width) {
        sysmem_freeptr(x->data);
        x->data = nullptr;
        return 0;
    }
    const auto bytes = static_cast<size_t>(n * width);
    // Growing keeps the values already there, unlike a set, which starts with a fresh block.
    // Resizing float64 from two values to four asks for 32 bytes.
    x->data = static_cast<char *>(x->data ? sysmem_resizeptrclear(x->data, bytes) : sysmem_newptrclear(bytes));
    if (!x->data)
        x->count = 0;
    return 0;
}

namespace vorl::attr {

vorlclass *value_class()
{
    // The class is made on first use and then shared. The two size entries take the lock or the
    // count from the _attribute itself, so they must be registered only for objects with this
    // layout.
    static vorlclass *const c = attr_class_new("attribute", as_method(attribute_new), as_method(attribute_free),
                                               sizeof(_attribute), offsetof(_attribute, obex),
                                               {{as_method(attribute_getsize), "getsize"},
                                                {as_method(attribute_setsize), "size"},
                                                {as_method(attribute_clone), "object_clone"},
                                                {as_method(attribute_get_default), "get_default"},
                                                {as_method(attribute_set_default), "set_default"}});
    return c;
}

}  // namespace vorl::attr
