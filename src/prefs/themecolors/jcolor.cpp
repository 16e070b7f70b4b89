// jcolor.cpp: the theme-colour registry: one "jcolor" object per colour id, owned by the id table (bound
// to "jcolor_id2color", the object through which every change is notified), found by id or by label,
// filled with the interface's own colours when the class is made.
#include "vorl/jcolor.h"

#include <algorithm>
#include <string_view>

#include "graphics/interface/interface_themes.h"
#include "prefs/themecolors/jcolor_defaults.h"
#include "prefs/themecolors/jcolor_registry.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace {

struct Tables {
    vorlclass *c = nullptr;
    _hashtab *by_id = nullptr;     // owns the records
    _hashtab *by_label = nullptr;  // references only
    symbol *registered = nullptr;  // the id table's name in "nobox", once a client needed one
};

Tables &tables()
{
    static Tables t;
    return t;
}

symbol *optional_symbol(const char *text) { return text ? gensym(text) : nullptr; }

// Two categories are stored under the names the lists show them by.
symbol *stored_category(const char *category)
{
    const std::string_view name = category ? category : "";
    if (name == "Vorl Window")
        return gensym("Vorl Console");
    if (name == "Zarn")
        return gensym("Zarn Theme Colors");
    return optional_symbol(category);
}

void fill_defaults()
{
    for (const vorl::prefs::DefaultThemeColour &c : vorl::prefs::default_theme_colours()) {
        const t_jrgba off = c.off;
        jcolor_new(gensym(c.id), &c.on, c.has_off ? &off : nullptr, c.has_off ? 0 : JCOLOR_FLAG_NO_OFFCOLOR, nullptr,
                   c.category, nullptr);
    }
}

}  // namespace

namespace vorl::prefs {

t_jrgba clamped_colour(const t_jrgba &c)
{
    const auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)};
}

_hashtab *jcolor_idtable()
{
    jcolor_initclass();
    return tables().by_id;
}

symbol *jcolor_idtable_name()
{
    Tables &t = tables();
    jcolor_initclass();
    if (!t.registered) {
        symbol *name = symbol_unique();
        if (object_register(_common_symbols->s_nobox, name, &t.by_id->ob) == &t.by_id->ob)
            t.registered = name;
    }
    return t.registered;
}

void jcolor_notify_modified(symbol *id)
{
    static symbol *const color_modified = gensym("color_modified");
    object_notify(jcolor_idtable(), color_modified, id);
}

}  // namespace vorl::prefs

void jcolor_initclass(void)
{
    Tables &t = tables();
    if (t.c)
        return;
    t.c = class_new("jcolor", nullptr, nullptr, sizeof(t_jcolor), nullptr, 0);
    class_register(_common_symbols->s_nobox, t.c);
    t.by_id = hashtab_new(0);
    // Its own change notices would only be noise to the listeners, which hear "color_modified".
    hashtab_flags(t.by_id, HASHTAB_FLAG_SILENT);
    t.by_label = hashtab_new(0);
    hashtab_flags(t.by_label, HASHTAB_FLAG_NOT_OWNED);
    gensym("jcolor_id2color")->thing = t.by_id;
    // The compiled colours are the fallback for every id an interface-colour file leaves out.
    fill_defaults();
}

t_jcolor *jcolor_new(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags, const char *label,
                     const char *category, const char *visibility)
{
    if (!id)
        return nullptr;
    jcolor_initclass();
    Tables &t = tables();
    t_jcolor *record = jcolor_lookup(id);
    if (record) {
        // Updated in place: whatever holds the record (the label table among them) stays good.
        symbol *held = nullptr;
        if (record->label && hashtab_lookup(t.by_label, record->label, reinterpret_cast<object **>(&held)) == 0 &&
            reinterpret_cast<t_jcolor *>(held) == record)
            hashtab_chuckkey(t.by_label, record->label);
    } else {
        record = static_cast<t_jcolor *>(object_alloc(t.c));
        if (!record)
            return nullptr;
        record->id = id;
        hashtab_store(t.by_id, id, &record->ob);
    }
    record->oncolor = vorl::prefs::clamped_colour(oncolor ? *oncolor : t_jrgba{0.0, 0.0, 0.0, 1.0});
    record->offcolor = vorl::prefs::clamped_colour(offcolor ? *offcolor : t_jrgba{});
    record->flags = flags;
    record->label = optional_symbol(label);
    record->category = stored_category(category);
    record->visibility = optional_symbol(visibility);
    if (record->label)
        hashtab_storeflags(t.by_label, record->label, &record->ob, HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT);
    return record;
}

t_jcolor *jcolor_newnotify(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags, const char *label,
                           const char *category, const char *visibility)
{
    t_jcolor *made = jcolor_new(id, oncolor, offcolor, flags, label, category, visibility);
    if (made)
        vorl::prefs::jcolor_notify_modified(id);
    return made;
}

t_jcolor *jcolor_lookup(symbol *id)
{
    object *found = nullptr;
    if (!id || hashtab_lookup(vorl::prefs::jcolor_idtable(), id, &found) != 0)
        return nullptr;
    return reinterpret_cast<t_jcolor *>(found);
}

t_jcolor *jcolor_lookup_label(symbol *label)
{
    jcolor_initclass();
    object *found = nullptr;
    if (!label || hashtab_lookup(tables().by_label, label, &found) != 0)
        return nullptr;
    return reinterpret_cast<t_jcolor *>(found);
}

long jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off)
{
    return jcolor_copycolors(jcolor_lookup(id), rgba, off);
}

long jcolor_setcolor(symbol *id, const t_jrgba *rgba, const t_jrgba *off)
{
    t_jcolor *known = jcolor_lookup(id);
    if (!known)
        return -1;
    if (rgba)
        known->oncolor = vorl::prefs::clamped_colour(*rgba);
    if (off && !(known->flags & JCOLOR_FLAG_NO_OFFCOLOR))
        known->offcolor = vorl::prefs::clamped_colour(*off);
    vorl::prefs::jcolor_notify_modified(id);
    return 0;
}

long jcolor_getnames(long *count, symbol ***ids)
{
    *count = 0;
    *ids = nullptr;
    return hashtab_getkeys(vorl::prefs::jcolor_idtable(), count, ids) == 0 ? 0 : -1;
}
