// style_merge.cpp: local styles arriving with a loaded or pasted patcher: merged by name, a conflicting
// version resolved box by box so that each box keeps the look it came with, and styles that nothing
// uses pruned after a paste.
#include <set>
#include <utility>
#include <vector>

#include "prefs/styles/style_values.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::prefs;

symbol *s_pasting() { static symbol *const s = gensym("__pastingstyles__"); return s; }

t_style *local_style(object *patcher, symbol *name)
{
    object *found = nullptr;
    _hashtab *table = style_gethashtab(patcher, 0);
    if (hashtab_lookup(table, style_hash(patcher, name), &found) != 0)
        return nullptr;
    return reinterpret_cast<t_style *>(found);
}

// The style an object names and its ancestors that are local styles of the patcher.
void collect(object *patcher, symbol *name, std::set<symbol *> &used)
{
    for (int steps = 0; steps < 64 && name && *name->name && !used.contains(name); ++steps) {
        t_style *s = local_style(patcher, name);
        if (!s)
            return;
        used.insert(name);
        name = s->parentstyle;
    }
}

}  // namespace

void style_mergetopatcher(object *patcher, _dictionary *d, long *conflict)
{
    t_style *incoming = style_fromdictionary(d);
    if (!incoming)
        return;
    if (t_style *existing = style_lookup(patcher, incoming->name)) {
        if (conflict && !style_equal(existing, incoming))
            *conflict = 1;
        object_free(incoming);
        return;
    }
    incoming->context = patcher;
    if (style_store(patcher, incoming->name, incoming) != 0)
        object_free(incoming);
}

void style_applydifferences(object *patcher, object *box, symbol *name, _dictionary *d)
{
    t_style *incoming = style_fromdictionary(d);
    if (!incoming || !box)
        return;
    symbol *temporary = symbol_unique();
    incoming->context = patcher;
    style_store(patcher, temporary, incoming);
    // Naming a style that is found makes every style attribute inherited again, so the values are read
    // under both names first and set afterwards; what the box held as its own stays its own.
    std::vector<symbol *> inherited;
    std::vector<std::pair<symbol *, std::vector<atom>>> own;
    for (symbol *attribute : style_attribute_names(box)) {
        if (object_attr_getinherited(box, attribute))
            inherited.push_back(attribute);
        else
            own.emplace_back(attribute, attribute_value(box, attribute));
    }
    object_attr_setsym(box, _common_symbols->s_style, temporary);
    std::vector<std::vector<atom>> as_loaded;
    for (symbol *attribute : inherited)
        as_loaded.push_back(attribute_value(box, attribute));
    object_attr_setsym(box, _common_symbols->s_style, name);
    for (size_t i = 0; i < inherited.size(); ++i)
        if (!as_loaded[i].empty() && !values_equal(as_loaded[i], attribute_value(box, inherited[i])))
            own.emplace_back(inherited[i], std::move(as_loaded[i]));
    for (auto &[attribute, value] : own) {
        object_attr_setvalueof(box, attribute, static_cast<long>(value.size()), value.data());
        object_attr_setinherited(box, attribute, 0, 0);
    }
    style_discard(patcher, temporary, incoming);
}

void style_removeunused(object *patcher, long keepmarked)
{
    if (!patcher)
        return;
    std::set<symbol *> used;
    collect(patcher, object_attr_getsym(patcher, _common_symbols->s_style), used);
    for (object *box : patcher_boxes(patcher))
        collect(patcher, object_attr_getsym(box, _common_symbols->s_style), used);
    bool removed = false;
    for (symbol *name : local_style_names(patcher)) {
        t_style *s = local_style(patcher, name);
        if (!s || used.contains(name) || (keepmarked && s->pastemark))
            continue;
        // Retired, not freed: a box being read elsewhere may still hold the record.
        style_remove(patcher, name, 0);
        removed = true;
    }
    if (removed)
        jpatcher_set_dirty(patcher, 1);
}

void jpatcher_prepastestyles(object *patcher)
{
    if (!patcher)
        return;
    object_obex_storelong(patcher, s_pasting(), 1);
    for (symbol *name : local_style_names(patcher))
        if (t_style *s = local_style(patcher, name))
            s->pastemark = 1;
}

void jpatcher_postpastestyles(object *patcher)
{
    if (!patcher)
        return;
    style_removeunused(patcher, 1);
    for (symbol *name : local_style_names(patcher))
        if (t_style *s = local_style(patcher, name))
            s->pastemark = 0;
    object_obex_storelong(patcher, s_pasting(), 0);
}

namespace vorl::prefs {

void jpatcher_styles_appendtodictionary(object *patcher, _dictionary *d)
{
    const std::vector<symbol *> names = patcher && d ? local_style_names(patcher) : std::vector<symbol *>{};
    std::vector<atom> entries;
    for (symbol *name : names)
        if (t_style *s = local_style(patcher, name)) {
            _dictionary *entry = dictionary_new();
            style_appendtodictionary(s, entry);
            entries.emplace_back();
            atom_setobj(&entries.back(), entry);
        }
    if (entries.empty())
        return;
    _atomarray *styles = atomarray_new(static_cast<long>(entries.size()), entries.data());
    atomarray_flags(styles, ATOMARRAY_FLAG_FREECHILDREN);
    dictionary_appendatomarray(d, gensym("styles"), reinterpret_cast<object *>(styles));
}

}  // namespace vorl::prefs
