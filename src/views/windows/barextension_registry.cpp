// barextension_registry.cpp: a patcher's registry of its bar extensions, a small table in the patcher's
// object extension under "__browserextensions__". The table holds the extensions by reference: each
// extension takes itself out when it goes.
#include "views/windows/barextension_registry.h"

#include "vorl/hashtab.h"
#include "vorl/obex.h"

namespace {

constexpr long kRegistrySlots = 5;

_hashtab *registry(object *patcher, bool make)
{
    static symbol *const key = gensym("__browserextensions__");
    object *table = nullptr;
    if (!patcher)
        return nullptr;
    if (object_obex_lookup(patcher, key, &table) == 0 && table)
        return reinterpret_cast<_hashtab *>(table);
    if (!make)
        return nullptr;
    _hashtab *made = hashtab_new(kRegistrySlots);
    if (made && object_obex_store(patcher, key, reinterpret_cast<object *>(made)) != 0) {
        object_free(made);
        return nullptr;
    }
    return made;
}

}  // namespace

long barextension_store(object *patcher, symbol *key, object *extension)
{
    _hashtab *table = key && extension ? registry(patcher, true) : nullptr;
    object *held = nullptr;
    if (!table || (hashtab_lookup(table, key, &held) == 0 && held))
        return 0;
    return hashtab_storeflags(table, key, extension, HASHTAB_FLAG_NOT_OWNED) == 0 ? 1 : 0;
}

object *barextension_lookup(object *patcher, symbol *key)
{
    _hashtab *table = registry(patcher, false);
    object *held = nullptr;
    if (!table || !key || hashtab_lookup(table, key, &held) != 0)
        return nullptr;
    return held;
}

void barextension_delete(object *patcher, symbol *key, object *extension, object *tofree)
{
    if (extension && barextension_lookup(patcher, key) == extension)
        hashtab_chuckkey(registry(patcher, false), key);
    if (tofree)
        object_free(tofree);
}
