// defaults_class.cpp: the class "defaults", the global defaults object bound to "defs", the named
// defaults that classes register, and the messages of a defaults object (its inspector window's
// questions, the factory values, own copies of global defaults, overridden prototypes).
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/dictionary/dictionary_build.h"
#include "prefs/defaults/defaults_state.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::prefs::defaults_of;
using vorl::prefs::t_defaults;

// Gives class attributes user-settable defaults, each kept as an attribute on a defaults object
// and found by class and attribute name. Registration walks a class's attributes, takes the start
// value from the class prototype and records it twice: in an attribute on the global object, and
// in the prototype dictionary of "defaults", from which a reset reads it back. Other defaults
// objects can take their own copies of the global entries on request. Lookups go through the table
// in each object's state, which is keyed by symbol address, while the attributes themselves stay
// in the object's attribute store.
object *s_global = nullptr;

symbol *csym(const char *s) { return gensym(s); }

symbol *default_name(symbol *classname, symbol *attrname)
{
    // Class "toggle" and attribute "size" give "toggle_size". Registration and reset must build
    // the name the same way, because the factory dictionary is keyed by it.
    return gensym((std::string(classname->name) + "_" + attrname->name).c_str());
}

void *defaults_new_imp(symbol *, long, atom *)
{
    auto *x = static_cast<t_defaults *>(object_alloc(vorl::prefs::defaults_class()));
    if (!x)
        return nullptr;
    // The record comes from object_alloc, which runs no C++ constructor, so the maps live in a
    // separate DefaultsState made with new. defaults_free() has to delete it.
    x->state = new vorl::prefs::DefaultsState;
    // Registered under a name of its own, so that clients can attach to it; its own notifications
    // reach its empty "notify".
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    object_attach_byptr(&x->ob, &x->ob);
    return x;
}

void defaults_free(t_defaults *x)
{
    // Frees the tables but not the attributes they point to, since the maps hold plain pointers.
    delete x->state;
    x->state = nullptr;
    // When the global object goes, the pointer is cleared so that the next defaults_getinstance()
    // makes a new object instead of returning freed memory.
    if (&x->ob == s_global)
        s_global = nullptr;
}

// The inspector window's questions.
symbol *defaults_inspector_title(t_defaults *) { return gensym_tr("Object Defaults"); }
void defaults_inspector_color(t_defaults *, t_jrgba *c)
{
    if (c)
        *c = {0.9, 0.9, 0.9, 1.0};
}
// Keeps the caller's position and replaces the size: a rectangle at 20, 30 comes back as 20, 30,
// 500, 400.
void defaults_inspector_rect(t_defaults *, t_rect *r)
{
    if (r)
        *r = {r->x, r->y, 500, 400};
}
symbol *defaults_inspector_clueclass(t_defaults *) { return csym("defaults"); }
long defaults_inspector_tabheight(t_defaults *) { return 30; }
symbol *defaults_inspector_tabextras(t_defaults *) { return csym("@scrollmode 1 @tabcolor 0.9 0.9 0.9 1."); }
symbol *defaults_inspector_toolbarid(t_defaults *) { return csym("defaultswindow"); }
void defaults_inspector_customize(t_defaults *, object *inspector)
{
    if (inspector)
        object_attr_setlong(inspector, csym("name_width"), 240);
}
symbol *defaults_inspector_getcommontabname(t_defaults *) { return gensym_tr("Patcher"); }
long patcher_category_filter(object *, object *attr)
{
    // Symbols are unique per name, so comparing pointers compares names. The category is the
    // untranslated "Patcher" that category_of() returns, not the translated tab title; the literal
    // has to stay the same here, there and in defaults_register().
    return attr && object_attr_getsym(attr, csym("category")) == csym("Patcher") ? 1 : 0;
}
method defaults_inspector_getcommontabfiltermethod(t_defaults *) { return as_method(patcher_category_filter); }
long defaults_command_enable(t_defaults *, symbol *) { return 1; }
void defaults_notify(t_defaults *, symbol *, symbol *, void *, void *) {}

// "defaultdefaults": every default back to its factory value, each change notified.
void defaults_defaultdefaults(t_defaults *x)
{
    // The prototype of the class "defaults" doubles as the factory record: defaults_register()
    // adds each start value to it under the joined name.
    _dictionary *factory = dictionary_prototypefromclass(vorl::prefs::defaults_class());
    if (!factory || !x->state)
        return;
    for (const auto &[classname, attrs] : x->state->table)
        for (const auto &[attrname, attr] : attrs) {
            symbol *name = default_name(classname, attrname);
            long ac = 0;
            atom *av = nullptr;
            // Goes through the attribute's setter rather than writing its "value" directly. A
            // default with no factory entry keeps its present value.
            if (dictionary_getatoms(factory, name, &ac, &av) == 0 && ac > 0)
                object_attr_setvalueof(x, name, ac, av);
        }
}

// "createoverriddenprototype": the class prototype with this object's own defaults of the class
// written over it.
_dictionary *defaults_createoverriddenprototype(t_defaults *x, symbol *classname)
{
    vorlclass *c = class_findbyname(_common_symbols->s_box, classname);
    _dictionary *prototype = c ? dictionary_prototypefromclass(c) : nullptr;
    // A class that is unknown or has no prototype starts from an empty dictionary, so the result
    // then holds just this object's own values.
    _dictionary *copy = prototype ? dictionary_clone(prototype) : dictionary_new();
    if (x && x->state)
        if (auto found = x->state->table.find(classname); found != x->state->table.end())
            for (const auto &[attrname, attr] : found->second) {
                std::vector<atom> value = vorl::prefs::default_value(attr);
                // Keyed by the plain attribute name, as in a class prototype, and not by the
                // joined name used on the defaults object.
                dictionary_appendatoms(copy, attrname, static_cast<long>(value.size()), value.data());
            }
    // Locked last, because the values above still had to be written. The object keeps no reference
    // to the copy, so the caller is left holding it.
    dictionary_readonly(copy, 1);
    return copy;
}

// Declared ahead because make_class() takes its address, while its body needs helpers defined
// further down.
void defaults_initnameddefault(t_defaults *x, symbol *classname, symbol *attrname);

vorlclass *make_class()
{
    vorlclass *c = class_new("defaults", as_method(defaults_new_imp), as_method(defaults_free), sizeof(t_defaults),
                             nullptr, AT_VARARGS, 0);
    const struct {
        const char *name;
        method fn;
        long type;
    } messages[] = {
        {"inspector_title", as_method(defaults_inspector_title), AT_DIRECT},
        {"inspector_color", as_method(defaults_inspector_color), AT_DIRECT},
        {"inspector_rect", as_method(defaults_inspector_rect), AT_DIRECT},
        {"inspector_clueclass", as_method(defaults_inspector_clueclass), AT_DIRECT},
        {"inspector_tabheight", as_method(defaults_inspector_tabheight), AT_DIRECT},
        {"inspector_tabextras", as_method(defaults_inspector_tabextras), AT_DIRECT},
        {"inspector_toolbarid", as_method(defaults_inspector_toolbarid), AT_DIRECT},
        {"inspector_customize", as_method(defaults_inspector_customize), AT_DIRECT},
        {"inspector_getcommontabname", as_method(defaults_inspector_getcommontabname), AT_DIRECT},
        {"inspector_getcommontabfiltermethod", as_method(defaults_inspector_getcommontabfiltermethod), AT_DIRECT},
        {"command_enable", as_method(defaults_command_enable), AT_DIRECT},
        {"notify", as_method(defaults_notify), AT_DIRECT},
        {"createoverriddenprototype", as_method(defaults_createoverriddenprototype), AT_DIRECT},
    };
    for (const auto &m : messages)
        class_addmethod(c, m.fn, m.name, m.type, 0);
    class_addmethod(c, as_method(defaults_defaultdefaults), "defaultdefaults", 0);
    class_addmethod(c, as_method(defaults_initnameddefault), "initnameddefault", AT_SYMBOL, AT_SYMBOL, 0);
    // Runs once this file's messages are in place and before the class is registered.
    run_class_registration(c);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// The category a class's defaults are shown under.
symbol *category_of(vorlclass *c)
{
    if (c->name == csym("jpatcher"))
        return csym("Patcher");
    const std::string icon = std::string(c->name->name) + ".svg";
    // The search takes a character buffer rather than the string. std::string::copy adds no
    // terminator, so the zero fill and the limit of one less than the size keep the name
    // terminated.
    char name[VORL_PATH_CHARS] = {};
    icon.copy(name, sizeof name - 1);
    short path = 0;
    uint32_t type = 0;
    // When a file such as "toggle.svg" is found, that file name is itself the category; otherwise
    // the category is the class name, "toggle". Embedded targets skip the search.
    if (!(vorl_target_flags_get() & VORL_TARGET_EMBEDDED) && locatefile_extended(name, &path, &type, nullptr, 0) == 0)
        return gensym(icon.c_str());
    return c->name;
}

// Copies one property of a default attribute, overwriting it where the target has it and adding it
// where not. A source without the property, or with an empty value, leaves the target as it was.
void copy_property(object *from, object *to, const char *name)
{
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_get(from, csym(name)) && object_attr_getvalueof(from, csym(name), &ac, &av) == 0 && ac > 0) {
        if (object_attr_get(to, csym(name)))
            object_attr_setvalueof(to, csym(name), ac, av);
        else
            object_addattr(to, static_cast<object *>(attribute_new_atoms(name, csym("atom"), 0, ac, av)));
    }
    // The atoms fetched from the source are released here, after the target has been given them.
    sysmem_freeptr(av);
}

void set_symbol_property(object *attr, const char *name, symbol *value)
{
    if (object_attr_get(attr, csym(name)))
        object_attr_setsym(attr, csym(name), value);
    else
        object_addattr(attr, static_cast<object *>(attribute_new_sym(name, _common_symbols->s_symbol, 0, value)));
}

symbol *translated_label(object *attr)
{
    // A missing or empty label gives the empty symbol rather than null, so relabel() can read the
    // name without a check.
    symbol *label = object_attr_get(attr, csym("label")) ? object_attr_getsym(attr, csym("label")) : nullptr;
    return label && *label->name ? gensym_tr(label->name) : _common_symbols->s_empty;
}

// The label a default of a class registered again takes when it had none.
void relabel(object *existing, object *attr, vorlclass *c)
{
    // A label already present is kept. Otherwise the class name is added to tell classes apart:
    // "Size" on the class "toggle" becomes "Size (toggle)". Style and category are refreshed
    // either way.
    symbol *label = object_attr_getsym(existing, csym("label"));
    if (!label || !*label->name)
        set_symbol_property(existing, "label",
                            gensym((std::string(translated_label(attr)->name) + " (" + c->name->name + ")").c_str()));
    copy_property(attr, existing, "style");
    set_symbol_property(existing, "category", category_of(c));
}

// A default attribute holding the value, with the defaults' accessors.
object *new_default_attribute(symbol *name, long ac, atom *av)
{
    // The value sits in an attribute of the attribute, named "value", while reads and writes of
    // the default go through the two accessors.
    auto *made = static_cast<object *>(attribute_new(name->name, csym("atom"), 0, as_method(defaults_attr_get),
                                                     as_method(defaults_attr_set)));
    if (made)
        object_addattr(made, static_cast<object *>(attribute_new_atoms("value", csym("atom"), 0, ac, av)));
    return made;
}

// "initnameddefault": the object's own copy of a global default, no longer sharing its value.
void defaults_initnameddefault(t_defaults *x, symbol *classname, symbol *attrname)
{
    object *global = defaults_getinstance();
    // The global object is left out because its entries are the source, and an entry the object
    // already has is kept, so repeating the message does not undo a changed value.
    if (!x || &x->ob == global || defaults_class_attr_get(&x->ob, classname, attrname))
        return;
    object *attr = defaults_class_attr_get(global, classname, attrname);
    if (!attr)
        return;
    std::vector<atom> value = vorl::prefs::default_value(attr);
    object *copy = new_default_attribute(reinterpret_cast<_attr *>(attr)->name, static_cast<long>(value.size()),
                                         value.data());
    if (!copy)
        return;
    // "attrname" has to be among these, because defaults_class_addattr() files the copy under it.
    // "value" is not listed, since the copy was made with it.
    for (const char *property : {"label", "style", "classname", "attrname", "enumvals", "category", "category_first"})
        copy_property(attr, copy, property);
    defaults_class_addattr(&x->ob, classname, copy);
}


}  // namespace

vorlclass *vorl::prefs::defaults_class()
{
    // The local static makes the class once. Nothing that make_class() runs may call
    // defaults_class(), because re-entering the initialisation of a local static is undefined
    // behaviour.
    static vorlclass *const c = make_class();
    return c;
}

t_defaults *vorl::prefs::defaults_of(object *x)
{
    // The cast relies on the object header being the first member of t_defaults. The class must
    // match exactly.
    return x && object_class(x) == defaults_class() ? reinterpret_cast<t_defaults *>(x) : nullptr;
}

object *defaults_new(void) { return static_cast<object *>(defaults_new_imp(nullptr, 0, nullptr)); }

object *defaults_getinstance(void)
{
    // Made on first need; after a failed allocation the pointer stays null, so the next call tries
    // again. It is set after defaults_new() returns, so nothing run while the object is being made
    // may ask for the instance.
    if (!s_global) {
        s_global = defaults_new();
        if (!s_global)
            return nullptr;
        csym("defs")->thing = s_global;
    }
    return s_global;
}

void defaults_startup(void) { defaults_getinstance(); }

void defaults_shutdown(void) {}

long defaults_class_addattr(object *defaults, symbol *classname, object *attr)
{
    t_defaults *x = defaults_of(defaults);
    if (!x || !classname || !attr)
        return -2;
    object_addattr(defaults, attr);
    // The attribute must already carry "attrname", which becomes the inner key. Assignment
    // replaces the entry of an existing pair, so both callers in this file look the pair up first.
    x->state->table[classname][object_attr_getsym(attr, csym("attrname"))] = attr;
    return 0;
}

object *defaults_class_attr_get(object *defaults, symbol *classname, symbol *attrname)
{
    t_defaults *x = defaults_of(defaults);
    if (!x || !classname || !attrname)
        return nullptr;
    // Uses find rather than the index operator, so that asking about an unknown class adds no
    // empty entry to the table.
    auto c = x->state->table.find(classname);
    if (c == x->state->table.end())
        return nullptr;
    auto a = c->second.find(attrname);
    return a == c->second.end() ? nullptr : a->second;
}

void defaults_register(vorlclass *c, object *attr)
{
    auto *a = reinterpret_cast<_attr *>(attr);
    if (!c || !a || !a->name || !c->name)
        return;
    object *global = defaults_getinstance();
    // A pair registered before keeps its value and attribute, and just its descriptive properties
    // are brought up to date.
    if (object *existing = defaults_class_attr_get(global, c->name, a->name)) {
        relabel(existing, attr, c);
        return;
    }
    // Here the value counts, not just the presence: "nodefaultname" set to 0 still lets the
    // default be made.
    if (object_attr_get(attr, csym("nodefaultname")) && object_attr_getlong(attr, csym("nodefaultname")))
        return;
    _dictionary *prototype = dictionary_prototypefromclass(c);
    long ac = 0;
    atom *av = nullptr;
    // Without at least one atom in the class prototype there is no start value, so no default is
    // made.
    if (!prototype || dictionary_getatoms(prototype, a->name, &ac, &av) != 0 || ac < 1)
        return;
    std::vector<atom> value(av, av + ac);
    symbol *name = default_name(c->name, a->name);
    object *made = new_default_attribute(name, ac, value.data());
    if (!made)
        return;
    set_symbol_property(made, "label", translated_label(attr));
    copy_property(attr, made, "style");
    // Class and attribute are stored separately because the joined name cannot be split back
    // reliably: either part may contain an underscore itself.
    set_symbol_property(made, "classname", c->name);
    set_symbol_property(made, "attrname", a->name);
    copy_property(attr, made, "enumvals");
    symbol *category = category_of(c);
    set_symbol_property(made, "category", category);
    if (category == csym("Patcher"))
        object_addattr(made, static_cast<object *>(attribute_new_long("category_first", _common_symbols->s_long, 0, 1)));
    // This entry is what "defaultdefaults" later restores; without it the reset would pass over
    // this default.
    if (_dictionary *factory = dictionary_prototypefromclass(vorl::prefs::defaults_class()))
        dictionary_appendatoms(factory, name, ac, value.data());
    defaults_class_addattr(global, c->name, made);
}

void defaults_registerclass(vorlclass *c)
{
    if (!c || !c->attributes)
        return;
    long count = 0;
    symbol **names = nullptr;
    if (class_attr_getnames(c, &count, &names) != 0)
        return;
    for (long i = 0; i < count; ++i) {
        auto *attr = static_cast<object *>(class_attr_get(c, names[i]));
        // Takes attributes that carry "defaultname" and have no "default" of their own. Presence
        // alone is tested for both.
        if (attr && object_attr_get(attr, csym("defaultname")) && !object_attr_get(attr, _common_symbols->s_default))
            defaults_register(c, attr);
    }
    // Releases the array of names; the symbols in it are shared and stay.
    sysmem_freeptr(names);
}
