// preferences.cpp: the preferences are attributes of the class of the global object "vorl": the
// class's registration hook takes the class and declares the built-in ones, every part declares its own
// on it, and they are read and written by name through the global object, so that their accessors,
// filters and "attr_modified" notifications apply.
#include "prefs/preferences/preferences.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "prefs/preferences/builtin_preferences.h"
#include "prefs/translation/translation.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

std::atomic<vorlclass *> s_class{nullptr};
std::atomic<object *> s_object{nullptr};

using option_notifier = void (*)(object *attr, long value);

symbol *sym(const char *name) { return gensym(name); }

void set_symbol_attr(vorlclass *c, const char *name, const char *key, const char *text)
{
    atom a;
    atom_setsym(&a, gensym(text));
    class_attr_addattr_atoms(c, name, key, _common_symbols->s_symbol, 0, 1, &a);
}

void set_long_attr(vorlclass *c, const char *name, const char *key, long value)
{
    atom a;
    atom_setlong(&a, value);
    class_attr_addattr_atoms(c, name, key, _common_symbols->s_long, 0, 1, &a);
}

void set_pointer_attr(vorlclass *c, const char *name, const char *key, void *pointer)
{
    atom a;
    atom_setobj(&a, pointer);
    class_attr_addattr_atoms(c, name, key, _common_symbols->s_pointer, 0, 1, &a);
}

// The attribute-attributes of a declaration, in the order the inspector expects to meet them.
void add_attr_attrs(vorlclass *c, const char *name, const char *label, const char *category, const char *style,
                    char *flag, method notifier, long flags)
{
    if (category)
        set_symbol_attr(c, name, "category", str_tr(category));
    if (label)
        set_symbol_attr(c, name, "label", str_tr(label));
    if (style)
        set_symbol_attr(c, name, "style", style);
    if (flag)
        set_pointer_attr(c, name, "optionpointer", flag);
    if (notifier)
        set_pointer_attr(c, name, "notifier", reinterpret_cast<void *>(notifier));
    // A placeholder the file restore made is hidden; declaring the preference shows it, unless asked not to.
    if (flags & PREFERENCES_INVISIBLE)
        set_long_attr(c, name, "invisible", 1);
    else if (class_attr_attr_get(c, sym(name), sym("invisible")))
        set_long_attr(c, name, "invisible", 0);
    if (!(flags & PREFERENCES_NOSAVE))
        set_long_attr(c, name, "save", 1);
}

_attr *new_attribute(vorlclass *c, const char *name, const char *type, long attrflags, method get, method set)
{
    auto *attribute = static_cast<_attr *>(attribute_new(name, gensym(type), attrflags, get, set));
    if (attribute)
        class_addattr(c, &attribute->ob);
    return attribute;
}

using attr_setter_fn = long (*)(void *owner, void *attr, long ac, atom *av);

// The value a declared attribute holds (a value the file restore put there) reaches the setter that
// now takes it over, once, then the setter becomes the attribute's own.
void hand_over_value(_attr *attribute, method set)
{
    if (object *x = vorl::prefs::preferences_object()) {
        long ac = 0;
        atom *av = nullptr;
        if (object_attr_getvalueof(x, attribute->name, &ac, &av) == 0 && ac > 0 && av)
            vorl::as_fn<attr_setter_fn>(set)(x, attribute, ac, av);
        sysmem_freeptr(av);
    }
    attr_setmethod(attribute, _common_symbols->s_set, set);
}

char *option_byte(object *attr) { return reinterpret_cast<char *>(object_attr_getobj(attr, sym("optionpointer"))); }

// Sets made off the main thread are stored at once; the global object's clients hear of them on the
// main thread, each attribute once however often it was set before the main thread came to it.
std::mutex s_pending_mutex;
std::vector<_attr *> s_pending;

void notify_pending(void *, symbol *, long, atom *)
{
    std::vector<_attr *> pending;
    {
        std::lock_guard lock(s_pending_mutex);
        pending.swap(s_pending);
    }
    if (object *x = vorl::prefs::preferences_object())
        for (_attr *attribute : pending)
            object_notify(x, _common_symbols->s_attr_modified, attribute);
}

long set_preference(const char *name, long ac, atom *av)
{
    object *x = vorl::prefs::preferences_object();
    if (!x || !name)
        return VORL_ERR_GENERIC;
    if (systhread_ismainthread())
        return object_attr_setvalueof(x, gensym(name), ac, av);
    auto *attribute = static_cast<_attr *>(object_attr_get(x, gensym(name)));
    if (!attribute || !attr_usercanset(attribute))
        return VORL_ERR_GENERIC;
    attr_setter(attribute, x, ac, av);
    bool first = false;
    {
        std::lock_guard lock(s_pending_mutex);
        bool known = false;
        for (_attr *pending : s_pending)
            known = known || pending == attribute;
        if (!known) {
            first = s_pending.empty();
            s_pending.push_back(attribute);
        }
    }
    if (first)
        defer_low(nullptr, vorl::as_method(notify_pending), nullptr, 0, nullptr);
    return VORL_ERR_NONE;
}

}  // namespace

void preferences_vorlclass(vorlclass *c)
{
    s_object.store(nullptr, std::memory_order_release);
    s_class.store(c, std::memory_order_release);
    vorl::prefs::define_builtin_preferences();
}

vorlclass *preferences_class(void) { return s_class.load(std::memory_order_acquire); }

void *preferences_define(const char *name, const char *type, const char *label, const char *style,
                         const char *category, long attrflags, method get, method set, long flags)
{
    vorlclass *c = preferences_class();
    if (!c || !name || !type)
        return nullptr;
    auto *attribute = static_cast<_attr *>(class_attr_get(c, gensym(name)));
    if (!attribute) {
        attribute = new_attribute(c, name, type, attrflags, get, set);
        if (attribute)
            add_attr_attrs(c, name, label, category, style, nullptr, nullptr, flags);
        return attribute;
    }
    add_attr_attrs(c, name, label, category, style, nullptr, nullptr, flags);
    if (set)
        hand_over_value(attribute, set);
    if (get)
        attr_setmethod(attribute, _common_symbols->s_get, get);
    return attribute;
}

void *preferences_defineoption(const char *name, const char *label, const char *category, char *flag,
                               method notifier, long flags)
{
    vorlclass *c = preferences_class();
    if (!c || !name)
        return nullptr;
    const method get = flag ? vorl::as_method(preferences_attr_getoption) : nullptr;
    const method set = flag ? vorl::as_method(preferences_attr_setoption) : nullptr;
    auto *attribute = static_cast<_attr *>(class_attr_get(c, gensym(name)));
    const bool existed = attribute != nullptr;
    if (!attribute)
        attribute = new_attribute(c, name, "char", 0, get, set);
    if (!attribute)
        return nullptr;
    add_attr_attrs(c, name, label, category, "onoff", flag, notifier, flags);
    // A value the file restore kept for the option belongs in its byte, which holds it from now on.
    if (existed && flag) {
        hand_over_value(attribute, set);
        attr_setmethod(attribute, _common_symbols->s_get, get);
    }
    return attribute;
}

void *preferences_class_define(vorlclass *c, const char *name, const char *type, const char *label,
                               const char *style, const char *category, long attrflags, method get, method set,
                               long flags)
{
    if (!c || !name || !type)
        return nullptr;
    _attr *attribute = new_attribute(c, name, type, attrflags, get, set);
    if (attribute)
        add_attr_attrs(c, name, label, category, style, nullptr, nullptr, flags);
    return attribute;
}

void *preferences_class_defineoption(vorlclass *c, const char *name, const char *label, const char *category,
                                     char *flag, method notifier, long flags)
{
    if (!c || !name)
        return nullptr;
    _attr *attribute = new_attribute(c, name, "char", 0, flag ? vorl::as_method(preferences_attr_getoption) : nullptr,
                                     flag ? vorl::as_method(preferences_attr_setoption) : nullptr);
    if (attribute)
        add_attr_attrs(c, name, label, category, "onoff", flag, notifier, flags);
    return attribute;
}

// The byte belongs to the subsystem that reads it, on whatever thread; it is reached atomically.
long preferences_attr_getoption(object *, object *attr, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    char *byte = option_byte(attr);
    atom_setlong(*av, byte ? std::atomic_ref<char>(*byte).load(std::memory_order_relaxed) : 0);
    return VORL_ERR_NONE;
}

long preferences_attr_setoption(object *, object *attr, long ac, atom *av)
{
    char *byte = option_byte(attr);
    if (!byte || ac < 1 || !av)
        return VORL_ERR_NONE;
    const auto value = static_cast<char>(atom_getlong(av));
    std::atomic_ref<char>(*byte).store(value, std::memory_order_relaxed);
    if (auto *notifier = reinterpret_cast<option_notifier>(object_attr_getobj(attr, sym("notifier"))))
        notifier(attr, value);
    return VORL_ERR_NONE;
}

long preferences_getlong(const char *name)
{
    object *x = vorl::prefs::preferences_object();
    return x && name ? object_attr_getlong(x, gensym(name)) : 0;
}

long preferences_setlong(const char *name, long value)
{
    atom a;
    atom_setlong(&a, value);
    return set_preference(name, 1, &a);
}

char preferences_getchar(const char *name) { return static_cast<char>(preferences_getlong(name)); }

long preferences_setchar(const char *name, char value) { return preferences_setlong(name, value); }

symbol *preferences_getsym(const char *name)
{
    object *x = vorl::prefs::preferences_object();
    return x && name ? object_attr_getsym(x, gensym(name)) : nullptr;
}

long preferences_setsym(const char *name, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    return set_preference(name, 1, &a);
}

long preferences_getatoms(const char *name, long *ac, atom **av)
{
    object *x = vorl::prefs::preferences_object();
    if (!x || !name || !ac || !av)
        return VORL_ERR_GENERIC;
    return object_attr_getvalueof(x, gensym(name), ac, av);
}

long preferences_setatoms(const char *name, long ac, atom *av) { return set_preference(name, ac, av); }

namespace vorl::prefs {

// The instance of the class bound to "vorl": kept once found, so that a test or a caller that binds
// something else to the name for a while does not take the preferences away.
object *preferences_object()
{
    if (object *x = s_object.load(std::memory_order_acquire))
        return x;
    vorlclass *c = preferences_class();
    object *bound = symbol_boundobject(_common_symbols->s_vorl);
    if (!c || !bound || object_class(bound) != c)
        return nullptr;
    s_object.store(bound, std::memory_order_release);
    return bound;
}

}  // namespace vorl::prefs
