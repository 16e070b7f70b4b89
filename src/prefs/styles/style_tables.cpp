// style_tables.cpp: the style class with the global style, and the tables that hold styles: each
// patcher's local styles (keyed "<patcher>|||<name>"), the style library and the two factory sets.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "prefs/styles/style_defaults.h"
#include "prefs/styles/style_library.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::prefs;

struct Tables {
    vorlclass *c = nullptr;
    _hashtab *library = nullptr;
    _hashtab *factory = nullptr;
    _hashtab *greenroom = nullptr;
    // Every record the shared sets have held, live or retired (their tables own none, as a patcher's
    // own none): freed at quit, when no box reads them any more.
    _linklist *shared = nullptr;
    t_style *global = nullptr;
    long serial = 1;
};

Tables &tables()
{
    static Tables t;
    return t;
}

symbol *sym(const char *text) { return gensym(text); }
symbol *s_styletab() { static symbol *const s = sym("__styletab__"); return s; }

// "style_attrlookup": the style itself when it defines the attribute.
object *style_attrlookup_method(t_style *s, symbol *attribute)
{
    return style_defines(s, attribute) ? &s->ob : nullptr;
}

// "style_getparent": the parent record (the global style for "global"), or -1.
long style_getparent_method(t_style *s, object *, object **parent)
{
    symbol *name = s->parentstyle;
    t_style *found = !name || !*name->name ? nullptr : name == sym("global") ? style_getglobal() : style_lookup(&s->ob, name);
    if (!found || found == s)
        return -1;
    *parent = &found->ob;
    return 0;
}

void style_setvalueof_method(t_style *s, symbol *attribute, symbol *classname, long ac, atom *av)
{
    style_setvalueof(s, attribute, classname, ac, av);
}

void style_notify_method(t_style *, symbol *, symbol *, void *, void *) {}

void style_free(t_style *s) { object_free(s->values); }

// A parent named for a style is refused when it would make the style its own ancestor.
long set_parent(t_style *s, void *, long ac, atom *av)
{
    symbol *name = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : _common_symbols->s_empty;
    symbol *walk = name;
    for (int steps = 0; steps < 64 && walk && *walk->name && walk != sym("global"); ++steps) {
        if (walk == s->name)
            return -1;
        t_style *next = style_lookup(&s->ob, walk);
        walk = next ? next->parentstyle : nullptr;
    }
    s->parentstyle = name;
    return 0;
}

// The record's values are read through resolution only; they are stored with style_setvalueof.
void add_style_attribute(vorlclass *c, const char *name, symbol *type)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, 0, nullptr, nullptr)));
    class_attr_setstyle(c, name);
}

// The shared sets are emptied and their records freed.
void *free_shared_at_quit(void *)
{
    Tables &t = tables();
    for (_hashtab *table : {t.library, t.factory, t.greenroom})
        hashtab_clear(table);
    object_free(std::exchange(t.shared, nullptr));
    return nullptr;
}

void make_class(Tables &t)
{
    using vorl::as_method;
    const auto *cs = _common_symbols;
    vorlclass *c = class_new("style", nullptr, as_method(style_free), sizeof(t_style), nullptr, 0);
    t.c = c;
    class_addmethod(c, as_method(style_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
    class_addmethod(c, as_method(style_attrlookup_method), "style_attrlookup", AT_DIRECT, 0);
    class_addmethod(c, as_method(style_getparent_method), "style_getparent", AT_DIRECT, 0);
    class_addmethod(c, as_method(style_setvalueof_method), "style_setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(style_notify_method), "notify", AT_DIRECT, 0);
    // A style's own style is its parent: both name the same field, ahead of the attributes made style
    // attributes, so that those do not add the objects' "style" instead.
    for (const char *name : {"parentstyle", "style"})
        class_addattr(c, static_cast<object *>(attr_offset_new(name, cs->s_symbol, 0x200, nullptr, as_method(set_parent),
                                                               offsetof(t_style, parentstyle))));
    add_style_attribute(c, "fontname", cs->s_symbol);
    add_style_attribute(c, "fontsize", cs->s_float64);
    add_style_attribute(c, "fontface", cs->s_char);
    add_style_attribute(c, "textjustification", cs->s_char);
    add_style_attribute(c, "centerjust", cs->s_char);
    for (const char *colour : style_defaultcolor_names()) {
        add_style_attribute(c, colour, cs->s_float64);
        const std::string_view name = colour;
        if (name != "clearcolor" && name != "locked_bgcolor" && name != "editing_bgcolor" && name != "lightcolor" &&
            name != "darkcolor")
            class_attr_addattr_parse(c, colour, "style", cs->s_symbol, 0, "rgba");
    }
    for (const char *colour : {"bgfillcolor", "gradientcolor", "bordercolor"}) {
        add_style_attribute(c, colour, cs->s_float64);
        class_attr_addattr_parse(c, colour, "style", cs->s_symbol, 0, "rgba");
    }
    class_attr_addattr_parse(c, "bgfillcolor", "fill", cs->s_long, 0, "1");
    t.library = hashtab_new(0);
    t.factory = hashtab_new(0);
    t.greenroom = hashtab_new(0);
    for (_hashtab *table : {t.library, t.factory, t.greenroom})
        hashtab_flags(table, HASHTAB_FLAG_NOT_OWNED);
    t.shared = linklist_new();
    quittask_install(free_shared_at_quit, nullptr);
    // Registering runs the class's registration hook, which loads the factory styles and the library.
    class_register(cs->s_nobox, c);
}

std::vector<symbol *> sorted_keys(_hashtab *table)
{
    long count = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(table, &count, &keys);
    std::vector<symbol *> names(keys, keys + count);
    sysmem_freeptr(keys);
    std::ranges::sort(names, [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    return names;
}

long names_block(const std::vector<symbol *> &names, long *count, symbol ***out)
{
    *count = static_cast<long>(names.size());
    *out = nullptr;
    if (names.empty())
        return 0;
    *out = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * names.size()));
    std::copy(names.begin(), names.end(), *out);
    return 0;
}

t_style *find_in(_hashtab *table, symbol *key)
{
    object *found = nullptr;
    return hashtab_lookup(table, key, &found) == 0 ? reinterpret_cast<t_style *>(found) : nullptr;
}

symbol *s_styleowner() { static symbol *const s = sym("__styleowner__"); return s; }

// Every record a patcher's table has held, live or retired, in a list its store owns: they are freed
// with the patcher, after its boxes, which are all that may still hold one. The shared sets' records
// (no patcher) are the run's.
_linklist *styles_owner(object *patcher, bool create)
{
    if (!patcher)
        return tables().shared;
    object *found = nullptr;
    if (object_obex_lookup(patcher, s_styleowner(), &found) == 0 && found)
        return reinterpret_cast<_linklist *>(found);
    if (!create)
        return nullptr;
    _linklist *owner = linklist_new();
    if (object_obex_store(patcher, s_styleowner(), reinterpret_cast<object *>(owner)) != 0) {
        object_free(owner);
        return nullptr;
    }
    return owner;
}

void own_style(_linklist *owner, t_style *s)
{
    if (owner && linklist_objptr2index(owner, s) < 0)
        linklist_append(owner, s);
}

// The name part of a local key.
std::string_view plain_name(symbol *key)
{
    const std::string_view text = key->name;
    const size_t bars = text.find("|||");
    return bars == std::string_view::npos ? text : text.substr(bars + 3);
}

}  // namespace

namespace vorl::prefs {

vorlclass *style_class()
{
    style_initclass();
    return tables().c;
}

bool is_style(object *x) { return x && tables().c && object_class(x) == tables().c; }

_hashtab *style_settable(StyleSet set)
{
    style_initclass();
    Tables &t = tables();
    return set == StyleSet::library ? t.library : set == StyleSet::factory ? t.factory : t.greenroom;
}

void style_setstore(StyleSet set, t_style *s)
{
    hashtab_storeflags(style_settable(set), s->name, &s->ob, HASHTAB_FLAG_NOT_OWNED);
    own_style(tables().shared, s);
}

std::vector<symbol *> local_style_names(object *x)
{
    long count = 0;
    symbol **names = nullptr;
    style_getnames(x, &count, &names);
    std::vector<symbol *> all(names, names + count);
    sysmem_freeptr(names);
    return all;
}

std::vector<object *> patcher_boxes(object *patcher)
{
    std::vector<object *> boxes;
    for (object *box = jpatcher_get_firstobject(patcher); box; box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box)))
        boxes.push_back(box);
    return boxes;
}

}  // namespace vorl::prefs

void style_initclass(void)
{
    Tables &t = tables();
    if (t.c)
        return;
    make_class(t);
    t.global = style_new(sym("global"));
    style_resetdefault();
}

t_style *style_getglobal(void)
{
    style_initclass();
    return tables().global;
}

object *style_context(object *x)
{
    if (!x)
        return nullptr;
    if (is_patcher(x))
        return x;
    if (is_style(x))
        return reinterpret_cast<t_style *>(x)->context;
    return box_patcher(x);
}

symbol *style_hash(object *x, symbol *name)
{
    object *patcher = style_context(x);
    if (!patcher || !name)
        return name;
    char key[1024];
    std::snprintf(key, sizeof key, "%p|||%s", static_cast<void *>(patcher), name->name);
    return gensym(key);
}

_hashtab *style_gethashtab(object *patcher, long create)
{
    style_initclass();
    if (!patcher)
        return tables().library;
    object *found = nullptr;
    if (object_obex_lookup(patcher, s_styletab(), &found) == 0 && found)
        return reinterpret_cast<_hashtab *>(found);
    if (!create)
        return tables().library;
    _hashtab *table = hashtab_new(0);
    // Removed styles are retired, never freed while boxes may still hold them: the table owns none (the
    // patcher's list of its styles frees them when it goes).
    hashtab_flags(table, HASHTAB_FLAG_NOT_OWNED);
    if (object_obex_store(patcher, s_styletab(), &table->ob) != 0) {
        hashtab_chuck(table);
        return tables().library;
    }
    return table;
}

t_style *style_lookup(object *x, symbol *name)
{
    style_initclass();
    Tables &t = tables();
    if (!name || !*name->name)
        return nullptr;
    t_style *found = nullptr;
    if (!x) {
        found = find_in(t.library, name);
    } else {
        object *patcher = style_context(x);
        found = find_in(style_gethashtab(patcher, 0), patcher ? style_hash(patcher, name) : name);
    }
    if (!found)
        found = find_in(t.factory, name);
    if (!found)
        found = find_in(t.greenroom, name);
    return found;
}

long style_store(object *context, symbol *name, t_style *s)
{
    if (!s || !name)
        return -1;
    style_initclass();
    // A store that would close a cycle of parents is refused.
    symbol *walk = s->parentstyle;
    for (int steps = 0; steps < 64 && walk && *walk->name && walk != sym("global"); ++steps) {
        if (walk == name)
            return -1;
        t_style *next = style_lookup(context, walk);
        walk = next && next != s ? next->parentstyle : nullptr;
    }
    object *patcher = style_context(context);
    _hashtab *table = style_gethashtab(patcher, 1);
    hashtab_storeflags(table, patcher ? style_hash(patcher, name) : name, &s->ob, HASHTAB_FLAG_NOT_OWNED);
    own_style(styles_owner(patcher, true), s);
    return 0;
}

void style_remove(object *context, symbol *name, long deletefile)
{
    object *patcher = style_context(context);
    hashtab_chuckkey(style_gethashtab(patcher, 0), patcher ? style_hash(patcher, name) : name);
    if (!patcher && deletefile)
        style_deletelibraryfile(name);
}

namespace vorl::prefs {

void style_discard(object *patcher, symbol *name, t_style *s)
{
    style_remove(patcher, name, 0);
    if (_linklist *owner = styles_owner(patcher, false))
        linklist_chuckobject(owner, s);
    object_free(s);
}

}  // namespace vorl::prefs

long style_getnames(object *x, long *count, symbol ***names)
{
    object *patcher = style_context(x);
    std::vector<symbol *> plain;
    for (symbol *key : sorted_keys(style_gethashtab(patcher, 0)))
        plain.push_back(gensym(std::string(patcher ? plain_name(key) : key->name).c_str()));
    std::ranges::sort(plain, [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
    return names_block(plain, count, names);
}

long style_getfactorynames(long *count, symbol ***names)
{
    return names_block(sorted_keys(style_settable(StyleSet::factory)), count, names);
}

long style_getfactorygreenroomnames(long *count, symbol ***names)
{
    return names_block(sorted_keys(style_settable(StyleSet::greenroom)), count, names);
}

symbol *style_makeuniquename(object *x, long multi)
{
    Tables &t = tables();
    const std::string stem = multi ? "multi" : x ? object_classname(x)->name : "style";
    const std::vector<symbol *> names = local_style_names(x);
    const auto candidate = [&stem](long n) {
        char text[512];
        std::snprintf(text, sizeof text, "%s%03ld", stem.c_str(), n);
        return gensym(text);
    };
    long n = t.serial;
    while (std::ranges::find(names, candidate(n)) != names.end())
        ++n;
    while (t.factory && find_in(t.factory, candidate(n)))
        ++n;
    t.serial = n;
    return candidate(n);
}
