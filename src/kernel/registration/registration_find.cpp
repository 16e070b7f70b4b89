// registration_find.cpp: finding registered classes by name, second names and copies of classes
// (which share the original's method list and tables), and where a class came from.
#include <algorithm>
#include <cstring>

#include "kernel/utils/strutil.h"
#include "kernel/class/class_internal.h"
#include "kernel/registration/registration_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/dispatch/message_internal.h"
#include "kernel/nametab/nametab.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/post/post.h"
#include "kernel/base/fourcc.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Finding registered classes by name, exactly or ignoring case, with or
// without the suffix of external bundles, and loading a missing class from an external.
namespace {

vorlclass *lookup(_hashtab *classes, symbol *name)
{
    object *value = nullptr;
    hashtab_lookup(classes, name, &value);
    return reinterpret_cast<vorlclass *>(value);
}

// The first class whose name equals name's text ignoring case.
vorlclass *scan_casefree(_hashtab *classes, symbol *name)
{
    auto test = [](void *entry, void *key) -> long {
        return class_symcompare_casefree(static_cast<_hashtab_entry *>(entry), static_cast<symbol *>(key));
    };
    vorlclass *found = nullptr;
    vorl::hashtab::for_each_slot_list(classes, [&](int64_t, _linklist *list) {
        void *entry = nullptr;
        if (!found && linklist_findfirst(list, &entry, test, name) >= 0)
            found = reinterpret_cast<vorlclass *>(static_cast<_hashtab_entry *>(entry)->value);
    });
    return found;
}

// The name without the external suffix, or null when it has none.
symbol *stripped_name(symbol *name)
{
    char text[vorl::class_name_capacity];
    return vorl::strip_external_suffix(name->name, text) ? gensym(text) : nullptr;
}

// Looks the name up with find, then without its external suffix.
template <typename Find>
vorlclass *find_with_stripped(_hashtab *classes, symbol *name, Find find)
{
    if (vorlclass *c = find(classes, name))
        return c;
    symbol *stripped = stripped_name(name);
    return stripped ? find(classes, stripped) : nullptr;
}

// Finds with getifloaded, loading the external and trying again when the class is missing and may be
// looked for on disk.
vorlclass *find_or_load(symbol *name_space, symbol *name, vorlclass *(*getifloaded)(symbol *, symbol *))
{
    if (vorlclass *c = getifloaded(name_space, name))
        return c;
    if (class_should_check_externals(name_space, name) == 1 && class_load(name) == 0)
        return getifloaded(name_space, name);
    return nullptr;
}

}  // namespace

long class_symcompare_casefree(_hashtab_entry *entry, symbol *name)
{
    return entry && entry->key && name && vorl::casefree_compare(entry->key->name, name->name) == 0 ? 1 : 0;
}

vorlclass *class_getifloaded(symbol *name_space, symbol *name)
{
    if (!name)
        return nullptr;
    _hashtab *classes = class_namespace_fromsym(name_space);
    return classes ? find_with_stripped(classes, name, lookup) : nullptr;
}

vorlclass *class_getifloaded_casefree(symbol *name_space, symbol *name)
{
    if (vorlclass *c = class_getifloaded(name_space, name))
        return c;
    if (!name)
        return nullptr;
    _hashtab *classes = class_namespace_fromsym(name_space);
    return classes ? find_with_stripped(classes, name, scan_casefree) : nullptr;
}

vorlclass *class_findbyname(symbol *name_space, symbol *name)
{
    return find_or_load(name_space, name, class_getifloaded);
}

vorlclass *class_findbyname_casefree(symbol *name_space, symbol *name)
{
    return find_or_load(name_space, name, class_getifloaded_casefree);
}

long class_should_check_externals(symbol *name_space, symbol *name)
{
    if (name_space && name_space != _common_symbols->s_box)
        return 1;
    if (name == _common_symbols->s_patcher || name == _common_symbols->s_p)
        return 0;
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    if (!qnew)
        return 1;
    if (qnew->magic != OBJECT_MAGIC) {
        bug("zgetfn (%s): corrupt object", vorl::dispatch::name_of(name));
        return 0;
    }
    // A name made by an old-style constructor is no external.
    const messlist *m = vorl::dispatch::own_entry(qnew, object_class(qnew), name);
    return m && m->fn ? 0 : 1;
}


long class_load(symbol *name)
{
    if (!name)
        return -1;
    // Externals only, or with externals not first, externals and then the documents that can stand
    // for an object. This platform's externals are ELF shared objects: their type takes the place of
    // the bundles' wherever the list holds it.
    const bool externals_first = vorl::kernel::kernel_settings().externalpriority != 0;
    uint32_t types[16];
    short count = 0;
    typelist_make(types, externals_first ? 0x2 : 0x3, &count);
    std::replace(types, types + count, vorl::fourcc("iLaX"), vorl::external_filetype);
    char file[vorl::class_name_capacity];
    nametab_filename(file, name);
    short path = 0;
    uint32_t type = 0;
    if (vorlcore_locatefile_extended(file, &path, &type, types, count) != 0)
        return -1;
    // The class the file should define: the first object the name table lists for it, else its stem.
    symbol *expected = nullptr;
    nametab_objectname(file, &expected);
    if (!externals_first && type != vorl::external_filetype)
        return -1;  // a document was found before any external
    return vorlcore_external_load(file, path, expected);
}

// Second names and copies of classes, which share the original's method list
// and tables, and where a class came from.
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
    class_method_list_forget_room(c->method_list);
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
