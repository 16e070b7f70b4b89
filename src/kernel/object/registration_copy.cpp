// registration_copy.cpp: second names and copies of classes, which share the original's method list
// and tables, and where a class came from.
#include <cstring>

#include "kernel/object/class_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

symbol *filevolume_key()
{
    static symbol *const key = gensym("filevolume");
    return key;
}

// A new record holding the class's fields under another name, marked as sharing its tables.
vorlclass *copy_record(const vorlclass *c, symbol *name)
{
    auto *copy = static_cast<vorlclass *>(sysmem_newptr(sizeof(vorlclass)));
    if (!copy)
        return nullptr;
    std::memcpy(copy, c, sizeof(vorlclass));
    copy->name = name;
    copy->flags |= CLASS_FLAG_ALIAS;
    return copy;
}

}  // namespace

vorl_err class_alias(vorlclass *c, symbol *new_name)
{
    if (!c || !new_name)
        return VORL_ERR_INVALID_PTR;
    vorlclass *alias = copy_record(c, new_name);
    if (!alias)
        return VORL_ERR_GENERIC;
    symbol *name_space = (c->flags & CLASS_FLAG_BOX) ? _common_symbols->s_box : _common_symbols->s_nobox;
    const vorl_err err = class_doregister(name_space, alias);
    if (err != VORL_ERR_NONE)
        sysmem_freeptr(alias);
    return err;
}

vorl_err class_copy(symbol *src, symbol *name, symbol *dst, symbol *new_name)
{
    if (!name)
        return VORL_ERR_GENERIC;
    vorlclass *c = class_findbyname(src, name);
    if (!c)
        return VORL_ERR_GENERIC;
    vorlclass *copy = copy_record(c, new_name ? new_name : name);
    if (!copy)
        return VORL_ERR_GENERIC;
    // Registered as a class of its own namespace: the box steps run only when that is "box".
    copy->flags &= ~static_cast<uint64_t>(CLASS_FLAG_BOX);
    const vorl_err err = class_register(dst ? dst : src, copy);
    if (err != VORL_ERR_NONE) {
        sysmem_freeptr(copy);
        return err;
    }
    if (c->flags & CLASS_FLAG_BOX)
        copy->flags |= CLASS_FLAG_BOX;
    return err;
}

vorl_err class_setpath(vorlclass *c, short path)
{
    if (!c)
        return VORL_ERR_GENERIC;
    return class_extra_storeflags(c, filevolume_key(), reinterpret_cast<object *>(static_cast<intptr_t>(path)),
                                  HASHTAB_FLAG_NOT_OBJECT);
}

short class_getpath(vorlclass *c)
{
    return static_cast<short>(reinterpret_cast<intptr_t>(class_extra_lookup(c, filevolume_key())));
}

long classname_isexternal(symbol *name)
{
    vorlclass *c = class_getifloaded(_common_symbols->s_box, name);
    return c && class_getpath(c) ? 1 : 0;
}

long ispatcher(object *x) { return object_classname(x) == _common_symbols->s_jpatcher ? 1 : 0; }
