// object_attr_value.cpp: reading and writing an object's attribute values as atoms: the attribute is
// found for the object (or for the object inside a box that lacks it), its getter or setter is called
// on the attribute's target, and every set through the plain setter is notified as "attr_modified".
#include "kernel/attr/attr_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

struct found_attribute {
    void *attr = nullptr;
    void *owner = nullptr;
    void *box = nullptr;  // the box whose inner object holds the attribute, or null
};

// The attribute of that name, on the object or else on the object held by a box.
found_attribute find(void *x, symbol *name)
{
    if (void *attr = object_attr_get(x, name))
        return {attr, x, nullptr};
    if (vorlcore_isnewex(static_cast<object *>(x)) & 0xFFFF)
        if (object *inner = vorlcore_jbox_get_object(static_cast<object *>(x)); inner && inner != x)
            if (void *attr = object_attr_get(inner, name))
                return {attr, inner, x};
    return {};
}

method ext_method(void *attr, const char *selector)
{
    return reinterpret_cast<method>(vorl::call_method(attr, _common_symbols->s_getmethod, gensym(selector)));
}

// Few attributes carry a "frozen" attribute: without one there is nothing to read.
long frozen_flag(void *attr)
{
    symbol *frozen_name = _common_symbols->s_frozen;
    if (!object_attr_get(attr, frozen_name))
        return 0;
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(attr, frozen_name, &ac, &av) != 0 || !ac || !av)
        return 0;
    const long frozen = atom_getlong(av);
    sysmem_freeptr(av);
    return frozen;
}

// The value of an attribute found for the object.
long read_found(const found_attribute &found, symbol *name, long *ac, atom **av, long extended)
{
    void *target = object_attr_gettarget(found.owner, name);
    if (extended)
        if (method get_ext = ext_method(found.attr, "get_ext"))
            return vorl::attr::call_getter(get_ext, target, found.attr, ac, av);
    method getter = vorl::attr::accessor_of(found.attr, true);
    return getter ? vorl::attr::call_getter(getter, target, found.attr, ac, av) : long{VORL_ERR_GENERIC};
}

}  // namespace

long object_attr_getvalueof_imp(void *x, symbol *name, long *ac, atom **av, long extended)
{
    if (!x)
        return VORL_ERR_GENERIC;
    const found_attribute found = find(x, name);
    return found.attr ? read_found(found, name, ac, av, extended) : long{VORL_ERR_GENERIC};
}

long object_attr_setvalueof_imp(void *x, symbol *name, long ac, atom *av, long extended)
{
    if (!x)
        return VORL_ERR_GENERIC;
    const found_attribute found = find(x, name);
    if (!found.attr)
        return VORL_ERR_GENERIC;
    auto *attr = static_cast<_attr *>(found.attr);
    void *target = object_attr_gettarget(found.owner, name);
    if (extended)
        if (method set_ext = ext_method(attr, "set_ext")) {
            const long err = vorl::attr::call_setter(set_ext, target, attr, ac, av);
            vorl::attr::add_flags(attr, ATTR_CHANGED);
            return err;
        }
    method setter = vorl::attr::accessor_of(attr, false);
    if (!setter)
        return VORL_ERR_GENERIC;
    const long err = vorl::attr::call_setter(setter, target, attr, ac, av);
    vorl::attr::add_flags(attr, ATTR_CHANGED);
    symbol *modified = _common_symbols->s_attr_modified;
    object_notify(found.box ? found.box : x, modified, attr);
    if (!found.box && target != x)
        object_notify(target, modified, attr);
    return err;
}

long object_attr_getvalueof(void *x, symbol *name, long *ac, atom **av)
{
    return object_attr_getvalueof_imp(x, name, ac, av, 0);
}

long object_attr_getvalueof_ext(void *x, symbol *name, long *ac, atom **av)
{
    return object_attr_getvalueof_imp(x, name, ac, av, 1);
}

long object_attr_setvalueof(void *x, symbol *name, long ac, atom *av)
{
    return object_attr_setvalueof_imp(x, name, ac, av, 0);
}

long object_attr_setvalueof_ext(void *x, symbol *name, long ac, atom *av)
{
    return object_attr_setvalueof_imp(x, name, ac, av, 1);
}

long object_attr_getvalueof_frozen(void *x, symbol *name, long frozen_only, long *ac, atom **av)
{
    void *attr = object_attr_get(x, name);
    if (attr && frozen_flag(attr)) {
        static symbol *const freezevalue = gensym("freezevalue");
        return object_attr_getvalueof(attr, freezevalue, ac, av);
    }
    if (frozen_only)
        return VORL_ERR_GENERIC;
    // The object's own find answers the attribute found here; only a box without it looks further.
    return attr ? read_found({attr, x, nullptr}, name, ac, av, 0) : object_attr_getvalueof_imp(x, name, ac, av, 0);
}
