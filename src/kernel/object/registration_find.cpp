// registration_find.cpp: finding registered classes by name, exactly or ignoring case, with or
// without the suffix of external bundles, and loading a missing class from an external.
#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/post/post.h"
#include "kernel/object/qnew.h"
#include "kernel/object/registration_internal.h"
#include "vorl/commonsyms.h"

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

long class_load(symbol *)
{
    // Externals are located on the search path of the file layer, which the kernel cannot reach yet.
    return -1;
}
