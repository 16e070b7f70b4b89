// attr_offset.cpp: offset attributes (class "attr_offset"), whose one value lives at a fixed byte offset
// inside the owner, and the offset accessors that offset array attributes share. The owner guards the
// value; nothing here locks.
#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// These defaults serve twice: attr_offset_new passes them to setup_new for use where the caller
// gives no accessor, and the messages "get_default" and "set_default" answer with them.
method default_getter() { return vorl::as_method(attr_offset_get); }
method default_setter() { return vorl::as_method(attr_offset_set); }
method attr_offset_get_default(_attr_offset *) { return default_getter(); }
method attr_offset_set_default(_attr_offset *) { return default_setter(); }

long attr_offset_getsize(_attr_offset *) { return 1; }

long attr_offset_free(_attr_offset *x)
{
    attr_object_delete(&x->a);
    return 0;
}

_attr_offset *attr_offset_clone(_attr_offset *x)
{
    auto *clone = static_cast<_attr_offset *>(object_clone_generic(&x->a.ob));
    if (clone)
        attr_object_clone(&x->a, &clone->a);
    return clone;
}

// The offset counts bytes, hence the cast to char. It must fall inside the owner, at a place
// aligned for the attribute's type.
char *value_address(void *owner, int64_t offset) { return static_cast<char *>(owner) + offset; }

}  // namespace

namespace vorl::attr {

// Offset arrays answer "offset" with this method too, so x may really be an _attr_offset_array;
// that works while offset is the first field after the header in both structs. A new offset
// redirects later reads and writes and moves no value.
long attr_offset_offset(_attr_offset *x, long offset)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    x->offset = offset;
    return 0;
}

long attr_offset_getoffset(_attr_offset *x) { return x ? x->offset : 0; }

}  // namespace vorl::attr

using vorl::attr::attr_offset_getoffset;
using vorl::attr::attr_offset_offset;

void *attr_offset_new(const char *name, symbol *type, long flags, method getter, method setter, long offset)
{
    auto *x = static_cast<_attr_offset *>(object_alloc(vorl::attr::offset_class()));
    if (!x)
        return nullptr;
    vorl::attr::setup_new(&x->a, name, type, flags, getter, setter, default_getter(), default_setter());
    x->offset = offset;
    return x;
}

long attr_offset_get(void *owner, _attr_offset *x, long *ac, atom **av)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    // A zero count or a null array gets a new one-atom block, which the caller then has to free.
    // With *ac 4 and an array given, the first atom is written and *ac becomes 1.
    if (!*ac || !*av) {
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*av) {
            *ac = 0;
            return VORL_ERR_OUT_OF_MEM;
        }
    }
    *ac = 1;
    **av = vorl::attr::load_value(vorl::attr::type_of(x->a.type), value_address(owner, x->offset));
    return 0;
}

long attr_offset_set(void *owner, _attr_offset *x, long ac, atom *av)
{
    // An empty value is an error here, as there is no count that could be set to 0; the array
    // setter accepts one. Atoms after the first are ignored.
    if (!x || ac == 0 || !av)
        return VORL_ERR_INVALID_PTR;
    vorl::attr::store_value(vorl::attr::type_of(x->a.type), value_address(owner, x->offset), *av);
    return 0;
}

namespace vorl::attr {

vorlclass *offset_class()
{
    // Made on the first call and kept, so attr_init and the constructor get the same class.
    static vorlclass *const c = attr_class_new("attr_offset", as_method(attr_offset_new), as_method(attr_offset_free),
                                               sizeof(_attr_offset), offsetof(_attr_offset, obex),
                                               {{as_method(attr_offset_getsize), "getsize"},
                                                {as_method(attr_offset_offset), "offset"},
                                                {as_method(attr_offset_getoffset), "getoffset"},
                                                {as_method(attr_offset_clone), "object_clone"},
                                                {as_method(attr_offset_get_default), "get_default"},
                                                {as_method(attr_offset_set_default), "set_default"}});
    return c;
}

}  // namespace vorl::attr
