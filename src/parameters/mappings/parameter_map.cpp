// parameter_map.cpp: the mapping table, its records and their dictionary forms, and the direct
// changes the patcher controller performs, undoes and redoes.
#include "parameters/mappings/parameter_map.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

struct Keys {
    symbol *table = gensym("##parameter_maps##");
    symbol *parameter_map = gensym("parameter_map");
    symbol *srctype = gensym("srctype");
    symbol *srcname = gensym("srcname");
    symbol *dstname = gensym("dstname");
    symbol *min = gensym("min");
    symbol *zaz = gensym("zaz");
    symbol *scale = gensym("scale");
    symbol *steps = gensym("steps");
    symbol *flags = gensym("flags");
    symbol *active = gensym("active");
    symbol *relative = gensym("relative");
    symbol *trigger = gensym("trigger");
    symbol *toggle = gensym("toggle");
    symbol *pickup = gensym("pickup");
    symbol *toppatcher = gensym("toppatcher");
};

const Keys &keys()
{
    static const Keys k;
    return k;
}

vorlclass *g_class = nullptr;

// The sources a mapping may come from; others are refused.
bool known_srctype(symbol *type) { return type && (type == gensym("midi") || type == gensym("key")); }

object *top_of(object *patcher)
{
    if (!patcher)
        return nullptr;
    object *top = object_attr_getobj(patcher, keys().toppatcher);
    return top ? top : patcher;
}

_parameter_map *table_of(object *patcher)
{
    object *table = nullptr;
    object *top = top_of(patcher);
    return top && object_obex_lookup(top, keys().table, &table) == 0 ? reinterpret_cast<_parameter_map *>(table)
                                                                     : nullptr;
}

_dictionary *dict_at(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return d && dictionary_getdictionary(d, key, &found) == 0 ? reinterpret_cast<_dictionary *>(found) : nullptr;
}

_parameter_mapinfo *record_at(_dictionary *type, symbol *dstname)
{
    object *found = nullptr;
    return type && dictionary_getobject(type, dstname, &found) == 0 ? reinterpret_cast<_parameter_mapinfo *>(found)
                                                                    : nullptr;
}

symbol *sym_at(_dictionary *d, symbol *key)
{
    symbol *value = nullptr;
    return dictionary_getsym(d, key, &value) == 0 && value && value != _common_symbols->s_empty ? value : nullptr;
}

// A new record read from a mapping's dictionary, the source type and parameter name given or read
// from it; null when a key it needs is missing.
_parameter_mapinfo *parameter_mapinfo_fromdictionary(object *patcher, symbol *srctype, symbol *dstname,
                                                     _dictionary *d)
{
    const Keys &k = keys();
    symbol *srcname = d ? sym_at(d, k.srcname) : nullptr;
    srctype = srctype ? srctype : d ? sym_at(d, k.srctype) : nullptr;
    dstname = dstname ? dstname : d ? sym_at(d, k.dstname) : nullptr;
    if (!srcname || !srctype || !dstname)
        return nullptr;
    auto *r = static_cast<_parameter_mapinfo *>(sysmem_newptrclear(sizeof(_parameter_mapinfo)));
    if (!r)
        return nullptr;
    *r = _parameter_mapinfo{patcher, srctype, srcname, dstname, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1};
    long n = 0;
    if (dictionary_getlong(d, k.flags, &n) == 0)
        r->flags = static_cast<int32_t>(n);
    dictionary_getfloat(d, k.min, &r->min);
    dictionary_getfloat(d, k.zaz, &r->zaz);
    dictionary_getfloat(d, k.scale, &r->scale);
    if (dictionary_getlong(d, k.steps, &n) == 0)
        r->steps = n;
    if (dictionary_getlong(d, k.active, &n) == 0)
        r->active = static_cast<char>(n & 0xff);
    if (dictionary_getlong(d, k.relative, &n) == 0)
        r->relative = static_cast<int32_t>(n);
    if (dictionary_getlong(d, k.trigger, &n) == 0 || dictionary_getlong(d, k.toggle, &n) == 0)
        r->trigger = static_cast<int32_t>(n);
    if (dictionary_getlong(d, k.pickup, &n) == 0)
        r->pickup = static_cast<int32_t>(n);
    return r;
}

// The record as a dictionary: the full form names its source type and parameter, the patcher form
// leaves them to the keys it is filed under. Values at their defaults are left out.
_dictionary *parameter_mapinfo_todictionary(const _parameter_mapinfo *r, bool full)
{
    const Keys &k = keys();
    _dictionary *d = dictionary_new();
    if (full)
        dictionary_appendsym(d, k.srctype, r->srctype);
    dictionary_appendsym(d, k.srcname, r->srcname);
    if (full)
        dictionary_appendsym(d, k.dstname, r->dstname);
    dictionary_appendfloat(d, k.min, r->min);
    dictionary_appendfloat(d, k.zaz, r->zaz);
    if (std::fabs(r->scale - 1) > kEpsilon)
        dictionary_appendfloat(d, k.scale, r->scale);
    if (r->steps)
        dictionary_appendfloat(d, k.steps, static_cast<double>(r->steps));
    using Entry = std::pair<symbol *, int32_t>;
    for (const auto &[key, value] : std::initializer_list<Entry>{
             {k.flags, r->flags}, {k.relative, r->relative}, {k.trigger, r->trigger}, {k.pickup, r->pickup}})
        if (value)
            dictionary_appendlong(d, key, value);
    if (!r->active)
        dictionary_appendlong(d, k.active, 0);
    return d;
}

// Deletes the mapping of that parameter from that source type; a source type left without mappings
// goes with it.
long delete_direct(_parameter_map *x, symbol *srctype, symbol *dstname)
{
    _dictionary *type = dict_at(x->mappings, srctype);
    if (!type || !record_at(type, dstname) || dictionary_deleteentry(type, dstname) != 0)
        return -1;
    if (dictionary_getentrycount(type) == 0)
        dictionary_deleteentry(x->mappings, srctype);
    return 0;
}

// Files the record, which becomes the table's, replacing the parameter's mapping from the same source
// type.
long create_direct(_parameter_map *x, _parameter_mapinfo *r)
{
    if (!known_srctype(r->srctype)) {
        sysmem_freeptr(r);
        return -1;
    }
    _dictionary *type = dict_at(x->mappings, r->srctype);
    if (!type) {
        type = dictionary_new();
        dictionary_appenddictionary(x->mappings, r->srctype, &type->ob);
    }
    // A replaced mapping leaves its source type where it stands among the others.
    if (record_at(type, r->dstname))
        dictionary_deleteentry(type, r->dstname);
    r->patcher = x->patcher;
    if (dictionary_appendobject_flags(type, r->dstname, reinterpret_cast<object *>(r), DICTIONARY_ENTRY_MEMORY)) {
        sysmem_freeptr(r);
        return -1;
    }
    return 0;
}

void *table_new(object *patcher)
{
    auto *x = static_cast<_parameter_map *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    x->mappings = dictionary_new();
    return x;
}

void table_free(_parameter_map *x) { object_free(x->mappings); }

_parameter_map *made_table(object *patcher)
{
    if (_parameter_map *x = table_of(patcher))
        return x;
    static vorlclass *const c = [] {
        vorlclass *made = class_new("_parameter_map", vorl::as_method(table_new), vorl::as_method(table_free),
                                    sizeof(_parameter_map), nullptr, AT_OBJECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    g_class = c;
    object *top = top_of(patcher);
    auto *x = static_cast<_parameter_map *>(table_new(top));
    if (x)
        object_obex_store(top, keys().table, &x->ob);
    return x;
}

bool is_top(object *patcher) { return patcher && top_of(patcher) == patcher; }

}  // namespace

long parameter_map_initpatcher(object *patcher) { return patcher && made_table(patcher) ? 0 : -1; }

long parameter_map_appendtodictionary(object *patcher, _dictionary *d)
{
    _parameter_map *x = is_top(patcher) && d ? table_of(patcher) : nullptr;
    if (!x)
        return -1;
    long typecount = 0;
    symbol **types = nullptr;
    if (dictionary_getkeys_ordered(x->mappings, &typecount, &types) != 0 || typecount == 0)
        return 0;
    _dictionary *saved = dictionary_new();
    for (long i = 0; i < typecount; ++i) {
        _dictionary *type = dict_at(x->mappings, types[i]);
        long count = 0;
        symbol **names = nullptr;
        dictionary_getkeys_ordered(type, &count, &names);
        _dictionary *entries = dictionary_new();
        for (long j = 0; j < count; ++j)
            if (const _parameter_mapinfo *r = record_at(type, names[j]))
                dictionary_appenddictionary(entries, names[j], &parameter_mapinfo_todictionary(r, false)->ob);
        dictionary_freekeys(type, count, names);
        dictionary_appenddictionary(saved, types[i], &entries->ob);
    }
    dictionary_freekeys(x->mappings, typecount, types);
    dictionary_appenddictionary(d, keys().parameter_map, &saved->ob);
    return 0;
}

long parameter_map_fromdictionary_direct(object *patcher, _dictionary *d)
{
    _parameter_map *x = is_top(patcher) ? made_table(patcher) : nullptr;
    if (!x)
        return -1;
    _dictionary *saved = dict_at(d, keys().parameter_map);
    if (!saved)
        return 0;
    dictionary_clear(x->mappings);
    long typecount = 0;
    symbol **types = nullptr;
    dictionary_getkeys_ordered(saved, &typecount, &types);
    for (long i = 0; i < typecount; ++i) {
        _dictionary *type = dict_at(saved, types[i]);
        long count = 0;
        symbol **names = nullptr;
        if (!type || dictionary_getkeys_ordered(type, &count, &names) != 0)
            continue;
        for (long j = 0; j < count; ++j)
            if (_parameter_mapinfo *r = parameter_mapinfo_fromdictionary(x->patcher, types[i], names[j],
                                                                         dict_at(type, names[j])))
                create_direct(x, r);
        dictionary_freekeys(type, count, names);
    }
    dictionary_freekeys(saved, typecount, types);
    return 0;
}

long parameter_map_docreate_direct(object *patcher, _dictionary *mapping)
{
    _parameter_map *x = table_of(patcher);
    _parameter_mapinfo *r = x ? parameter_mapinfo_fromdictionary(x->patcher, nullptr, nullptr, mapping) : nullptr;
    return r ? create_direct(x, r) : -1;
}

long parameter_map_dodelete_direct(object *patcher, _dictionary *mapping)
{
    _parameter_map *x = table_of(patcher);
    symbol *srctype = mapping ? sym_at(mapping, keys().srctype) : nullptr;
    symbol *dstname = mapping ? sym_at(mapping, keys().dstname) : nullptr;
    return x && known_srctype(srctype) && dstname ? delete_direct(x, srctype, dstname) : -1;
}

long parameter_map_doupdate_direct(object *patcher, _dictionary *oldmap, _dictionary *newmap)
{
    _parameter_map *x = table_of(patcher);
    symbol *srctype = x && oldmap ? sym_at(oldmap, keys().srctype) : nullptr;
    symbol *dstname = x && oldmap ? sym_at(oldmap, keys().dstname) : nullptr;
    _parameter_mapinfo *stored = srctype && dstname ? record_at(dict_at(x->mappings, srctype), dstname) : nullptr;
    _parameter_mapinfo *fresh = stored ? parameter_mapinfo_fromdictionary(x->patcher, srctype, dstname, newmap)
                                       : nullptr;
    if (!fresh)
        return -1;
    *stored = *fresh;
    sysmem_freeptr(fresh);
    return 0;
}
