// preferences.cpp: the preferences object and its class, to which each subsystem adds its preferences
// as attributes, and reading and writing them by name through those attributes.
#include "prefs/preferences/preferences.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "prefs/preferences/builtin_preferences.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

struct _preferences {
    object ob;
    void *obex;
};

void *preferences_new()
{
    return object_alloc(preferences_class());
}

void set_text_attr(vorlclass *c, const char *name, const char *key, const char *text)
{
    if (!text)
        return;
    atom a;
    atom_setsym(&a, gensym(text));
    class_attr_addattr_atoms(c, name, key, _common_symbols->s_symbol, 0, 1, &a);
}

}  // namespace

vorlclass *preferences_class(void)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("preferences", vorl::as_method(preferences_new), nullptr,
                                    sizeof(_preferences), nullptr, 0);
        class_obexoffset_set(made, offsetof(_preferences, obex));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void *preferences_define(const char *name, const char *type, const char *label, const char *style,
                         const char *category, long attrflags, method get, method set, long)
{
    if (!name || !type)
        return nullptr;
    vorlclass *c = preferences_class();
    auto *attribute = static_cast<_attr *>(class_attr_get(c, gensym(name)));
    if (!attribute) {
        attribute = static_cast<_attr *>(attribute_new(name, gensym(type), attrflags, get, set));
        class_addattr(c, reinterpret_cast<object *>(attribute));
    } else {
        if (set)
            attr_setmethod(attribute, gensym("set"), set);
        if (get)
            attr_setmethod(attribute, gensym("get"), get);
    }
    set_text_attr(c, name, "label", label ? str_tr(label) : nullptr);
    set_text_attr(c, name, "category", category ? str_tr(category) : nullptr);
    set_text_attr(c, name, "style", style);
    return attribute;
}

long preferences_getlong(const char *name)
{
    object *x = vorl::prefs::preferences_object();
    return x && name ? object_attr_getlong(x, gensym(name)) : 0;
}

long preferences_setlong(const char *name, long value)
{
    object *x = vorl::prefs::preferences_object();
    return x && name ? object_attr_setlong(x, gensym(name), value) : -1;
}

namespace vorl::prefs {

object *preferences_object()
{
    static object *const x = [] {
        preferences_vorlclass(preferences_class());
        return static_cast<object *>(preferences_new());
    }();
    return x;
}

}  // namespace vorl::prefs
