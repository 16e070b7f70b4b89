// attr_offset_array.cpp: offset array attributes (class "attr_offset_array"): up to `size` elements
// from a byte offset inside the owner, with the number in use kept by the owner at `count_offset`, or,
// when the owner keeps no count, always `size` with unused elements cleared on set.
#include <algorithm>
#include <cstring>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::attr::attr_offset_getoffset;
using vorl::attr::attr_offset_offset;
using vorl::attr::value_type;

method default_getter() { return vorl::as_method(attr_offset_array_get); }
method default_setter() { return vorl::as_method(attr_offset_array_set); }
method attr_offset_array_get_default(_attr_offset_array *) { return default_getter(); }
method attr_offset_array_set_default(_attr_offset_array *) { return default_setter(); }

long attr_offset_array_getsize(_attr_offset_array *x) { return x ? x->size : 0; }

long attr_offset_array_size(_attr_offset_array *x, long size)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    x->size = size;
    return 0;
}

// A count offset of 0 means that the owner keeps no count, so a count cannot live at the owner's
// first byte. Getter and setter both branch on this.
long attr_offset_array_offsetcount(_attr_offset_array *x, long count_offset)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    x->count_offset = count_offset;
    return 0;
}

long attr_offset_array_getoffsetcount(_attr_offset_array *x) { return x ? x->count_offset : 0; }

long attr_offset_array_free(_attr_offset_array *x)
{
    attr_object_delete(&x->a);
    return 0;
}

_attr_offset_array *attr_offset_array_clone(_attr_offset_array *x)
{
    auto *clone = static_cast<_attr_offset_array *>(object_clone_generic(&x->a.ob));
    if (clone)
        attr_object_clone(&x->a, &clone->a);
    return clone;
}

// The count is read and written as 64 bits, so the owner's field must be that wide; a 32-bit field
// would drag in the four bytes beside it.
int64_t *owner_count(void *owner, const _attr_offset_array *x)
{
    return reinterpret_cast<int64_t *>(static_cast<char *>(owner) + x->count_offset);
}

// With offset 40 and stride 8, element 3 is at byte 40 + 3 * 8 = 64. A type without an element
// rule has stride 0, and its elements are neither read nor written.
char *element_address(void *owner, const _attr_offset_array *x, long stride, long i)
{
    return static_cast<char *>(owner) + x->offset + i * stride;
}

// "filepath" has no element rule in arrays: its elements read as 0 and are never written.
value_type element_type(const _attr_offset_array *x)
{
    const value_type t = vorl::attr::type_of(x->a.type);
    return t == value_type::filepath ? value_type::none : t;
}

// Bytes cleared per unused element; whole atoms are left as they are.
long clear_width(value_type t) { return t == value_type::whole_atom ? 0 : vorl::attr::element_stride(t); }

}  // namespace

void *attr_offset_array_new(const char *name, symbol *type, long size, long flags, method getter, method setter,
                            long count_offset, long offset)
{
    auto *x = static_cast<_attr_offset_array *>(object_alloc(vorl::attr::offset_array_class()));
    if (!x)
        return nullptr;
    vorl::attr::setup_new(&x->a, name, type, flags, getter, setter, default_getter(), default_setter());
    x->size = size;
    x->count_offset = count_offset;
    x->offset = offset;
    return x;
}

long attr_offset_array_get(void *owner, _attr_offset_array *x, long *ac, atom **av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    // The owner's count is taken as it stands, without comparing it to size, so the owner must
    // keep it from 0 to size.
    const long available = x->count_offset ? static_cast<long>(*owner_count(owner, x)) : x->size;
    long n = available;
    if (*ac && *av) {
        // The caller's *ac is the room in its array: with room for 4 and 6 available, the first 4
        // are read; with room for 8, 6 are read and *ac becomes 6.
        n = std::min(*ac, available);
        *ac = n;
        if (n <= 0)
            return 0;
    } else {
        *ac = available;
        if (available <= 0) {
            *av = nullptr;
            return 0;
        }
        if (!vorl::attr::prepare_atoms(available, ac, av))
            return VORL_ERR_OUT_OF_MEM;
    }
    const value_type t = element_type(x);
    const long stride = vorl::attr::element_stride(t);
    for (long i = 0; i < n; ++i)
        (*av)[i] = vorl::attr::load_value(t, element_address(owner, x, stride, i));
    return 0;
}

long attr_offset_array_set(void *owner, _attr_offset_array *x, long ac, atom *av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    // The number stored is held between 0 and size: with size 8, 10 atoms store 8 and a negative
    // ac stores none. A null av counts as no atoms, where attr_offset_set returns an error.
    const long n = std::max(0L, std::min(x->size, av ? ac : 0));
    const value_type t = element_type(x);
    const long stride = vorl::attr::element_stride(t);
    for (long i = 0; i < n; ++i)
        vorl::attr::store_value(t, element_address(owner, x, stride, i), av[i]);
    // Elements past n keep their old bytes here; the stored count hides them from the getter.
    if (x->count_offset) {
        *owner_count(owner, x) = n;
    } else if (const long width = clear_width(t); width && n < x->size) {
        // Without a count the getter returns all size elements, so old ones past n must be wiped.
        // With size 8, n 3 and a stride of 4, (8 - 3) * 4 = 20 bytes from element 3 on are
        // cleared. Whole atoms have clear width 0 and skip this, so unused ones keep their old
        // value.
        std::memset(element_address(owner, x, stride, n), 0, static_cast<size_t>((x->size - n) * width));
    }
    return 0;
}

namespace vorl::attr {

vorlclass *offset_array_class()
{
    // "offset" and "getoffset" are bound to the methods of the single-value kind, which reach the
    // field through an _attr_offset pointer.
    static vorlclass *const c =
        attr_class_new("attr_offset_array", as_method(attr_offset_array_new), as_method(attr_offset_array_free),
                       sizeof(_attr_offset_array), offsetof(_attr_offset_array, obex),
                       {{as_method(attr_offset_offset), "offset"},
                        {as_method(attr_offset_getoffset), "getoffset"},
                        {as_method(attr_offset_array_offsetcount), "offsetcount"},
                        {as_method(attr_offset_array_getoffsetcount), "getoffsetcount"},
                        {as_method(attr_offset_array_size), "size"},
                        {as_method(attr_offset_array_getsize), "getsize"},
                        {as_method(attr_offset_array_clone), "object_clone"},
                        {as_method(attr_offset_array_get_default), "get_default"},
                        {as_method(attr_offset_array_set_default), "set_default"}});
    return c;
}

}  // namespace vorl::attr
