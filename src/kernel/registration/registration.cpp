// registration.cpp: registering classes in their namespaces: the registration itself, functions
// other modules attach to a class name from their static initialisers, the name rules of class lookup,
// and the "get<name>" messages that send an attribute's value out of the object's "dumpout".
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/class/class_internal.h"
#include "kernel/registration/registration_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/settings/kernel_settings.h"
#include "kernel/utils/strutil.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// Registering classes by name in namespaces. Registration finishes a class (its
// tables become read-only, its method table takes over the lookup of long lists, box classes get
// "sendbox" and parameter support) and stores it in its namespace's class table, where it stays for
// the life of the process.
namespace {

// The class tables of the namespaces, by namespace symbol; they own their class tables, whose values
// are class records, not objects.
std::atomic<_hashtab *> s_class_namespaces{nullptr};
// The class tables of "box" and "nobox", once found.
std::atomic<_hashtab *> s_box_classes{nullptr};
std::atomic<_hashtab *> s_nobox_classes{nullptr};

// Serialises the making of class tables and the test-and-store of a name.
std::mutex &registration_mutex()
{
    static std::mutex mutex;
    return mutex;
}

symbol *namespace_key()
{
    static symbol *const key = gensym("namespace");
    return key;
}

symbol *or_nobox(symbol *name_space) { return name_space ? name_space : _common_symbols->s_nobox; }

// Whether the class has the method with a function other than method_false.
bool has_method(const vorlclass *c, symbol *selector)
{
    const messlist *m = class_lookup_entry(c, selector);
    return m && m->fn != vorl::as_method(method_false);
}

// A box class that reports and takes a value is a parameter, unless it declares its own switch.
void attach_parameter_support(vorlclass *c)
{
    object *enable = nullptr;
    if (!has_method(c, _common_symbols->s_getvalueof) || !has_method(c, _common_symbols->s_setvalueof) ||
        hashtab_lookup(c->attributes, _common_symbols->s_parameter_enable, &enable) == 0)
        return;
    c->flags |= CLASS_FLAG_PARAMETER;
    vorlcore_class_parameter_init(c);
}

// A box class made before by an old-style constructor of the same name keeps that constructor's
// argument types.
void take_old_constructor_types(vorlclass *c)
{
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    if (!qnew)
        return;
    const messlist *m = class_lookup_entry(object_class(qnew), c->name);
    if (!m)
        return;
    for (int i = 0; i < 6; ++i) {
        c->ctor_entry->type[i] = m->type[i];
        if (!m->type[i])
            break;
    }
}

// The class's tables become read-only; from now on long method lists are looked up in the table. A
// box class's style attributes are collected first.
void freeze_tables(vorlclass *c, bool box)
{
    if (c->attributes) {
        hashtab_readonly(c->attributes, 1);
        vorlcore_class_buildprototype(c);
        if (box)
            class_collect_styles(c);
    }
    _hashtab *methods = class_methods_table(c);
    if (!c->extra)
        return;
    hashtab_readonly(c->extra, 1);
    if (methods) {
        c->method_table = methods;
        hashtab_readonly(methods, 1);
    }
}

bool name_taken(_hashtab *classes, symbol *name)
{
    object *value = nullptr;
    return hashtab_lookup(classes, name, &value) == 0;
}

}  // namespace

bool class_namespace_init()
{
    if (s_class_namespaces.load(std::memory_order_acquire))
        return true;
    _hashtab *spaces = hashtab_new(0);
    if (!spaces)
        return false;
    _hashtab *expected = nullptr;
    if (!s_class_namespaces.compare_exchange_strong(expected, spaces, std::memory_order_acq_rel))
        freeobject(&spaces->ob);
    return true;
}

_hashtab *class_namespace_fromsym(symbol *name_space)
{
    _hashtab *spaces = s_class_namespaces.load(std::memory_order_acquire);
    if (!spaces)
        return nullptr;
    name_space = or_nobox(name_space);
    // A namespace's class table stays for the life of the process, so the two every object is made in
    // are kept once found: each new object asked the namespaces' table for them under a slot list's
    // lock, a box three times and more.
    std::atomic<_hashtab *> *kept = name_space == _common_symbols->s_box     ? &s_box_classes
                                    : name_space == _common_symbols->s_nobox ? &s_nobox_classes
                                                                             : nullptr;
    if (kept)
        if (_hashtab *classes = kept->load(std::memory_order_acquire))
            return classes;
    _hashtab *found = nullptr;
    object *classes = nullptr;
    if (hashtab_lookup(spaces, name_space, &classes) == 0) {
        found = reinterpret_cast<_hashtab *>(classes);
    } else {
        std::lock_guard lock(registration_mutex());
        if (hashtab_lookup(spaces, name_space, &classes) == 0) {
            found = reinterpret_cast<_hashtab *>(classes);
        } else if ((found = vorl::hashtab::store_new_table(spaces, name_space, 0))) {
            hashtab_flags(found, HASHTAB_FLAG_NOT_OBJECT);
        }
    }
    if (kept && found)
        kept->store(found, std::memory_order_release);
    return found;
}

symbol *class_namespace(vorlclass *c)
{
    auto *name_space = static_cast<symbol *>(class_extra_lookup(c, namespace_key()));
    return name_space ? name_space : ps_;
}

vorl_err class_namespace_getclassnames(symbol *name_space, long *count, symbol ***names)
{
    if (!count || !names)
        return VORL_ERR_NONE;
    *count = 0;
    *names = nullptr;
    hashtab_getkeys(class_namespace_fromsym(name_space), count, names);
    return VORL_ERR_NONE;
}

vorl_err class_register(symbol *name_space, vorlclass *c)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    name_space = or_nobox(name_space);
    _hashtab *classes = class_namespace_fromsym(name_space);
    if (!classes)
        return VORL_ERR_GENERIC;
    // A name already taken is refused before the class is touched.
    if (name_taken(classes, c->name))
        return VORL_ERR_DUPLICATE;
    const bool box = name_space == _common_symbols->s_box;
    if (box && c->method_list) {
        attach_parameter_support(c);
        take_old_constructor_types(c);
    }
    freeze_tables(c, box);
    if (!box)
        return class_doregister(name_space, c);
    c->flags |= CLASS_FLAG_BOX;
    class_addmethod(c, vorl::as_method(object_sendbox), "sendbox", AT_VARARGS, 0);
    return box_class_register(c);
}

vorl_err class_doregister(symbol *name_space, vorlclass *c)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    name_space = or_nobox(name_space);
    if (vorl::kernel::kernel_settings().debug) {
        post("registering class %s in %s", c->name->name, name_space->name);
        hashtab_print(c->attributes);
    }
    _hashtab *classes = class_namespace_fromsym(name_space);
    if (!classes)
        return VORL_ERR_GENERIC;
    {
        std::lock_guard lock(registration_mutex());
        if (name_taken(classes, c->name))
            return VORL_ERR_DUPLICATE;
        if (hashtab_storeflags(classes, c->name, reinterpret_cast<object *>(c), HASHTAB_FLAG_NOT_OBJECT) != 0)
            return VORL_ERR_GENERIC;
    }
    if (!(c->flags & CLASS_FLAG_ALIAS)) {
        if (auto *was = static_cast<symbol *>(class_extra_lookup(c, namespace_key()))) {
            post("warning duplicate class registration for %s (was %s, registering %s)", c->name->name, was->name,
                 name_space->name);
            hashtab_delete(c->extra, namespace_key());
        }
        class_extra_storeflags(c, namespace_key(), reinterpret_cast<object *>(name_space), HASHTAB_FLAG_NOT_OBJECT);
        // A class registered while an external of a folder is being loaded came from that folder.
        if (installer_record *r = installer_current(); r && r->path)
            class_setpath(c, r->path);
    }
    if (name_space == _common_symbols->s_box)
        class_ref_loader_enqueue(c->name);
    return VORL_ERR_NONE;
}

vorl_err box_class_register(vorlclass *c)
{
    // A box class registered by an external's entry point takes its file name, without the external
    // suffix, and its folder from the load under way.
    if (installer_record *r = installer_current(); r && c) {
        if (r->file_name) {
            char stem[vorl::class_name_capacity];
            vorl::strip_external_suffix(r->file_name->name, stem);
            c->file_name = gensym(stem);
        }
        class_setpath(c, r->path);
    }
    return class_doregister(_common_symbols->s_box, c);
}

// Functions that other modules attach to a class name from their static
// initialisers, so that a class of that name gets their methods when it is made, before it is
// registered. The map is filled before main runs and only read afterwards.
namespace {

// Made on first use, so that static initialisers of any translation unit may fill it.
std::map<std::string, std::vector<class_registration_hook>, std::less<>> &hooks()
{
    static auto *map = new std::map<std::string, std::vector<class_registration_hook>, std::less<>>;
    return *map;
}

}  // namespace

void register_class_registration_hook(const char *class_name, class_registration_hook hook)
{
    if (class_name && hook)
        hooks()[class_name].push_back(hook);
}

void run_class_registration_with_name(vorlclass *c, const char *class_name)
{
    if (!c || !class_name)
        return;
    const auto found = hooks().find(std::string_view(class_name));
    if (found == hooks().end())
        return;
    for (class_registration_hook hook : found->second)
        hook(c);
}

void run_class_registration(vorlclass *c)
{
    if (c)
        run_class_registration_with_name(c, c->name->name);
}

// Giving a class a "get<name>" message for each attribute the user may
// read, which sends the attribute's value out of the object's "dumpout".
namespace {

long add_dump_method(_hashtab_entry *entry, vorlclass *c)
{
    object *attr = entry->value;
    auto *name = static_cast<symbol *>(object_method(attr, _common_symbols->s_getname));
    if (name && object_method(attr, _common_symbols->s_usercanget)) {
        char selector[256];
        std::snprintf(selector, sizeof selector, "get%s", name->name);
        class_addmethod(c, vorl::as_method(object_attr_dumpout), selector, AT_VARARGS, 0);
    }
    return 0;
}

}  // namespace

long class_dumpout_wrap(vorlclass *c)
{
    if (!c || !c->attributes)
        return VORL_ERR_GENERIC;
    hashtab_funall(c->attributes, reinterpret_cast<linklist_item_fn>(add_dump_method), c);
    return 0;
}
