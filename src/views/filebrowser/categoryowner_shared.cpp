// categoryowner_shared.cpp: the category owners' recent drags, filter tabs, details text and selection
// label, and the details text of modules.
#include "views/filebrowser/categoryowner_shared.h"
#include "views/filebrowser/categoryowner_modules.h"
#include "views/filebrowser/categoryowner_operators.h"
#include "views/filebrowser/categoryowner_patcherlist.h"
#include "views/filebrowser/categoryowner_query.h"
#include "views/filebrowser/objects_categoryowner.h"

#include <cstdio>
#include <string>

#include "database/browser/categoryowner.h"
#include "kernel/charset/utf8_cut.h"
#include "views/markup/markup_escape.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/localize.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr long kRecentDrags = 15;

symbol *s_recentdrags() { static symbol *const s = gensym("recentdrags"); return s; }

// The table of every category's recent drags, as the simple preferences hold it (made when missing).
_dictionary *recentdrags_table()
{
    _dictionary *prefs = simpleprefs_dictionary();
    object *table = nullptr;
    if (dictionary_getdictionary(prefs, s_recentdrags(), &table) == VORL_ERR_NONE && table)
        return reinterpret_cast<_dictionary *>(table);
    _dictionary *made = dictionary_new();
    dictionary_appenddictionary(prefs, s_recentdrags(), &made->ob);
    return made;
}

_dictionary *tab(const char *label)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("label"), gensym(label));
    return d;
}

// The rows "All", "Recent" and one per name, each label a typed value, so that any name survives.
_dictionary *filtertabs(long count, symbol *const *names)
{
    _atomarray *tabs = atomarray_new(0, nullptr);
    atomarray_flags(tabs, 1);
    auto add = [tabs](_dictionary *d) {
        atom a;
        atom_setobj(&a, d);
        atomarray_appendatom(tabs, &a);
    };
    add(tab(str_tr("All")));
    add(tab(str_tr("Recent")));
    for (long i = 0; i < count; ++i)
        if (names[i])
            add(tab(names[i]->name));
    _dictionary *d = dictionary_new();
    dictionary_appendatomarray(d, gensym("tabs"), &tabs->ob);
    dictionary_appendlong(d, gensym("defaultvalue"), 0);
    return d;
}

}  // namespace

void categoryowner_addrecentdrag(symbol *command, symbol *classnamespace, symbol *item, symbol *objectname, symbol *)
{
    if (!item || !objectname)
        return;
    _dictionary *table = recentdrags_table();
    symbol *key = categoryowner_hash(command, classnamespace);
    object *found = nullptr;
    _dictionary *drags = nullptr;
    if (dictionary_getdictionary(table, key, &found) == VORL_ERR_NONE && found) {
        drags = reinterpret_cast<_dictionary *>(found);
    } else {
        drags = dictionary_new();
        dictionary_appenddictionary(table, key, &drags->ob);
    }
    // A new item makes room by dropping the oldest; one already there only takes the new value.
    if (!dictionary_hasentry(drags, item) && dictionary_getentrycount(drags) >= kRecentDrags) {
        long count = 0;
        symbol **keys = nullptr;
        dictionary_getkeys_ordered(drags, &count, &keys);
        if (count > 0)
            dictionary_deleteentry(drags, keys[0]);
        dictionary_freekeys(drags, count, keys);
    }
    dictionary_appendsym(drags, item, objectname);
    // A fresh copy in place of the old table is what the preferences notice and save.
    dictionary_appenddictionary(simpleprefs_dictionary(), s_recentdrags(), &dictionary_clone(table)->ob);
}

_dictionary *categoryowner_getrecentdrags(symbol *command, symbol *classnamespace)
{
    object *found = nullptr;
    return dictionary_getdictionary(recentdrags_table(), categoryowner_hash(command, classnamespace), &found) ==
                       VORL_ERR_NONE
               ? reinterpret_cast<_dictionary *>(found)
               : nullptr;
}

_dictionary *categoryowner_filtertab_list(object *, long ac, atom *av)
{
    std::vector<symbol *> names;
    for (long i = 0; i < ac; ++i)
        if (atom_gettype(av + i) == AT_SYMBOL)
            names.push_back(atom_getsym(av + i));
    return filtertabs(static_cast<long>(names.size()), names.data());
}

_dictionary *categoryowner_filtertab_symbolarray(object *, long count, symbol **names)
{
    return filtertabs(names ? count : 0, names);
}

const char *categoryowner_makedetails(const char *name, const char *second, const char *third)
{
    static char s_details[2000];
    char *texts[3] = {};
    const char *given[3] = {name, second, third};
    for (int i = 0; i < 3; ++i)
        markup_escapedtext_util(given[i], &texts[i]);
    std::snprintf(s_details, sizeof s_details, "<b>%s</b><br/>%s<br/>%s", texts[0] ? texts[0] : "",
                  texts[1] ? texts[1] : "", texts[2] ? texts[2] : "");
    for (char *text : texts)
        sysmem_freeptr(text);
    return s_details;
}

const char *categoryowner_makemoduledetails(const char *name, const char *description)
{
    static std::string s_details;
    char *texts[2] = {};
    markup_escapedtext_util(name ? name : "", &texts[0]);
    if (description && *description)
        markup_escapedtext_util(description, &texts[1]);
    s_details = std::string("<b>") + (texts[0] ? texts[0] : "") + "</b>";
    if (texts[1])
        s_details += std::string(" - ") + texts[1];
    for (char *text : texts)
        sysmem_freeptr(text);
    s_details.resize(vorl::text::utf8_cut_length(s_details.c_str(), s_details.size(), 1999));
    return s_details.c_str();
}

void categoryowner_class_setup(vorlclass *c, std::initializer_list<std::pair<method, const char *>> methods,
                               std::initializer_list<categoryowner_attr> attrs)
{
    for (const auto &[fn, name] : methods)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    for (const categoryowner_attr &a : attrs)
        class_addattr(c, static_cast<object *>(attr_offset_new(a.name, a.type, 0, nullptr, nullptr, a.offset)));
}

void categoryowner_nopreview(object *, void **component)
{
    if (component)
        *component = nullptr;
}

void browsercategories_initclass()
{
    // In the order of the categories' registration: later ones of the same command win.
    objects_categoryowner_initclass();
    collections_categoryowner_initclass();
    internal_categoryowner_initclass();
    query_categoryowner_initclass();
    modules_categoryowner_initclass();
    singlemod_categoryowner_initclass();
    patcherlist_categoryowner_initclass();
    for (const char *name : {"displayname", "recentdrags", "#recent#"})
        gensym(name);
}

void browsercategories_startup() { singlemod_categoryowner_startup(); }

symbol *categoryowner_getouclabel(_dictionary *selection)
{
    if (!selection)
        return nullptr;
    symbol *category = nullptr;
    if (dictionary_getsym(selection, gensym("category"), &category) == VORL_ERR_NONE && category)
        return category;
    long label = 0;
    if (dictionary_getlong(selection, gensym("label"), &label) == VORL_ERR_NONE)
        return gensym(str_tr(label == 0 ? "All" : "Recent"));
    return nullptr;
}
