// style_choose.cpp: a library style chosen for a box made available in its patcher (whose boxes find
// only local and factory styles), and a patcher's style renamed with the styles that inherit from it.
#include <string>

#include "patcher/editing/jpatcher_style_conflicts.h"
#include "prefs/styles/style_library.h"
#include "prefs/styles/style_values.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::prefs::StyleSet;

// The first "<name>-<n>" from 1 that the context's table does not hold.
symbol *first_free_local(object *context, symbol *name)
{
    object *patcher = style_context(context);
    // A patcher's styles are keyed by style_hash of patcher and name, so a lookup by the bare name
    // is right only when the context has no patcher.
    _hashtab *table = style_gethashtab(patcher, 0);
    return vorl::prefs::style_firstfreename(name, [&](symbol *candidate) {
        object *found = nullptr;
        return hashtab_lookup(table, patcher ? style_hash(patcher, candidate) : candidate, &found) == 0;
    });
}

// These sets are keyed by the plain name, unlike the local table.
t_style *in_set(StyleSet set, symbol *name)
{
    object *found = nullptr;
    return hashtab_lookup(vorl::prefs::style_settable(set), name, &found) == 0 ? reinterpret_cast<t_style *>(found)
                                                                                : nullptr;
}

// Would naming the style's parent `parent` lead back to `name`?
bool closes_cycle(object *context, symbol *name, symbol *parent)
{
    // Climbs from the proposed parent until the name turns up or the chain ends. For name "B" and
    // parent "A", whose own parent is "B", the second step returns true. The limit of 64 stops the
    // walk if the stored styles already form a loop.
    for (int steps = 0; steps < 64 && parent && *parent->name && parent != gensym("global"); ++steps) {
        if (parent == name)
            return true;
        t_style *next = style_lookup(context, parent);
        parent = next ? next->parentstyle : nullptr;
    }
    return false;
}

}  // namespace

// The name is both input and output: it changes only after a copy has been stored under another
// name, and each early return leaves it as given. The library is searched before the factory set.
void style_merge(object *context, symbol **name)
{
    if (!name || !*name || !*(*name)->name)
        return;
    object *patcher = style_context(context);
    t_style *local = style_lookup(context, *name);
    t_style *library = in_set(StyleSet::library, *name);
    if (!library)
        library = in_set(StyleSet::factory, *name);
    if (!library || !patcher)
        return;
    // A style of the same name and the same content already serves, so no copy is made.
    if (local && style_equal(local, library))
        return;
    // A different style already answers to the name, so the copy takes a numbered one: "warm"
    // becomes "warm-1", or "warm-2" if that is taken too.
    symbol *chosen = local ? first_free_local(context, *name) : *name;
    t_style *copy = style_new(chosen);
    if (!copy)
        return;
    copy->multi = library->multi;
    style_copy(nullptr, library, copy);
    copy->parentstyle = library->parentstyle;
    copy->context = patcher;
    // Until the store succeeds the copy belongs to this function, which must free it on failure.
    if (style_store(patcher, chosen, copy) != 0) {
        object_free(copy);
        return;
    }
    *name = chosen;
}

long style_rename(object *context, symbol *oldname, symbol *newname, long setobject)
{
    object *patcher = style_context(context);
    t_style *s = oldname ? style_lookup(context, oldname) : nullptr;
    if (!s || !newname || !*newname->name || !patcher)
        return -1;
    // A taken name is replaced by a numbered one without telling the caller, who still gets 0.
    if (style_lookup(context, newname))
        newname = first_free_local(context, newname);
    // An ancestor may name a parent that does not exist yet; giving s that name would close a
    // loop. Checked before anything is removed, so a refusal changes nothing.
    if (closes_cycle(context, newname, s->parentstyle))
        return -1;
    // Removed while the record still has its old name, and stored again under the new one below.
    // The record is used after this call, so the removal must not free it.
    style_remove(patcher, oldname, 0);
    s->name = newname;
    _hashtab *table = style_gethashtab(patcher, 0);
    long count = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(table, &count, &keys);
    for (long i = 0; i < count; ++i) {
        object *found = nullptr;
        if (hashtab_lookup(table, keys[i], &found) != 0)
            continue;
        auto *other = reinterpret_cast<t_style *>(found);
        // Only direct children in this patcher name the old style; deeper descendants name their
        // own parents and need no change.
        if (other != s && other->context == patcher && other->parentstyle == oldname)
            other->parentstyle = newname;
    }
    sysmem_freeptr(keys);
    style_store(patcher, newname, s);
    if (setobject && context) {
        object_obex_storesym(context, _common_symbols->s_style, newname);
        if (vorl::prefs::is_patcher(context))
            for (object *box : vorl::prefs::patcher_boxes(context))
                jpatcher_checkstylename(reinterpret_cast<_jpatcher *>(context), reinterpret_cast<t_jbox *>(box));
    }
    return 0;
}
