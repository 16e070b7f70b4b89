// jpatcher_toolbarmods.cpp: the tool-bar items a patcher takes away from or adds to its tool bars, changed
// by the tool bars' edit menu, saved with the patcher and taken over from patcher dictionaries.
#include "patcher/editing/jpatcher_toolbarmods.h"

#include <initializer_list>
#include <string>

#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

symbol *additions_key() { return gensym("toolbaradditions"); }
symbol *exclusions_key() { return gensym("toolbarexclusions"); }

// The patcher's list under the key; with make, a new empty one is stored when it has none.
_atomarray *list_of(_jpatcher *p, symbol *key, bool make)
{
    object *list = nullptr;
    if (object_obex_lookup(p, key, &list) == 0 && list)
        return reinterpret_cast<_atomarray *>(list);
    if (!make)
        return nullptr;
    _atomarray *made = atomarray_new(0, nullptr);
    if (made)
        object_obex_store(p, key, reinterpret_cast<object *>(made));
    return made;
}

long index_of(_atomarray *list, symbol *id)
{
    long count = 0;
    atom *ids = nullptr;
    if (!list || atomarray_getatoms(list, &count, &ids) != 0)
        return -1;
    for (long i = 0; i < count; ++i)
        if (atom_getsym(ids + i) == id)
            return i;
    return -1;
}

void append_unless_held(_atomarray *list, symbol *id)
{
    if (!list || index_of(list, id) >= 0)
        return;
    atom a;
    atom_setsym(&a, id);
    atomarray_appendatom(list, &a);
}

// Takes the id out of the other list when it is there, else puts it into this one.
void move_id(_jpatcher *p, symbol *id, symbol *into, symbol *other)
{
    if (!p || !id)
        return;
    _atomarray *own = list_of(p, into, true);
    _atomarray *opposite = list_of(p, other, false);
    if (const long at = index_of(opposite, id); at >= 0) {
        atomarray_chuckindex(opposite, at);
        return;
    }
    append_unless_held(own, id);
}

}  // namespace

void jpatcher_excludetoolbaritem(_jpatcher *p, symbol *id) { move_id(p, id, exclusions_key(), additions_key()); }

void jpatcher_includetoolbaritem(_jpatcher *p, symbol *id) { move_id(p, id, additions_key(), exclusions_key()); }

void jpatcher_toolbarmods_appendtodictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return;
    for (symbol *key : {additions_key(), exclusions_key()}) {
        long count = 0;
        atom *ids = nullptr;
        // Always an array, a single id too, as the file form keeps it.
        if (_atomarray *list = list_of(p, key, false); list && atomarray_getatoms(list, &count, &ids) == 0 && count > 0)
            dictionary_appendatomarray(d, key, reinterpret_cast<object *>(atomarray_new(count, ids)));
    }
}

void jpatcher_toolbarmods_fromdictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return;
    for (symbol *key : {additions_key(), exclusions_key()}) {
        long count = 0;
        atom *ids = nullptr;
        if (dictionary_getatoms(d, key, &count, &ids) != 0 || count <= 0)
            continue;
        _atomarray *list = list_of(p, key, true);
        for (long i = 0; i < count; ++i)
            if (atom_gettype(ids + i) == AT_SYMBOL)
                append_unless_held(list, atom_getsym(ids + i));
    }
}

void jpatcher_toolbarmods_remove(_jpatcher *p, symbol *list, symbol *name)
{
    _atomarray *held = p && list ? list_of(p, list, false) : nullptr;
    for (long at = index_of(held, name); at >= 0; at = index_of(held, name))
        atomarray_chuckindex(held, at);
}

long jpatcher_toolbarmods_contains(_jpatcher *p, symbol *list, symbol *name)
{
    _atomarray *held = p && list ? list_of(p, list, false) : nullptr;
    if (!held)
        return 0;
    if (name)
        return index_of(held, name) >= 0;
    long count = 0;
    atom *ids = nullptr;
    return atomarray_getatoms(held, &count, &ids) == 0 && count > 0;
}

symbol *jpatcher_toolbarmods_defaultkey(symbol *classnamespace)
{
    if (!classnamespace || classnamespace == _common_symbols->s_box)
        return gensym("default_toolbarmods");
    return gensym(("default_toolbarmods_" + std::string(classnamespace->name)).c_str());
}
