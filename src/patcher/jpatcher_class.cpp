// jpatcher_class.cpp: the class "jpatcher": its registration (attributes, then the messages, marked
// undocumented), the global patcher-name table that "globalpatchername" keeps, and the quit task that
// frees it.
#include <atomic>
#include <cstddef>
#include <string>

#include "kernel/dispatch/method_cast.h"
#include "patcher/jbox_messages.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_bangs.h"
#include "patcher/jpatcher_boxgroups.h"
#include "patcher/jpatcher_collect.h"
#include "patcher/jpatcher_errors.h"
#include "patcher/jpatcher_inspector.h"
#include "patcher/jpatcher_lookup.h"
#include "patcher/jpatcher_newinstance.h"
#include "patcher/jpatcher_notified.h"
#include "patcher/jpatcher_save.h"
#include "patcher/jpatcher_script.h"
#include "patcher/jpatcher_views.h"
#include "patcher/jpatcher_services.h"
#include "patcher/jpatchline.h"
#include "patcher/jpatchline_messages.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_patcher_class = nullptr;
std::atomic<_hashtab *> g_global_names{nullptr};

// The global scripting-name notifier: an object that listeners attach to; it has no state of its own.
object *make_varname_notifier()
{
    vorlclass *c = class_new("varname_notifier", nullptr, nullptr, sizeof(object), nullptr, 0);
    class_register(_common_symbols->s_nobox, c);
    auto *notifier = static_cast<object *>(object_alloc(c));
    if (notifier)
        object_register(_common_symbols->s_nobox, symbol_unique(), notifier);
    gensym("##varname_notifier##")->thing = notifier;
    return notifier;
}

object *g_varname_notifier = nullptr;

vorlclass *make_class()
{
    vorlclass *c = class_new("jpatcher", vorl::as_method(jpatcher_new), vorl::as_method(jpatcher_free),
                             sizeof(_jpatcher), nullptr, AT_VARARGS, 0);
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_BY_REFERENCE;
    class_obexoffset_set(c, offsetof(_jpatcher, obex));
    jpatcher_addattributes(c);
    quittask_install(
        [](void *) -> void * {
            jpatcher_quittask();
            return nullptr;
        },
        nullptr);
    // Every message from here on, and those the registration hooks add, is marked undocumented.
    class_sticky(c, _common_symbols->s_sticky_method, gensym("undocumented"),
                 static_cast<object *>(attribute_new_long("undocumented", _common_symbols->s_long, 0, 1)));
    jpatcher_embedding_addmethods(c);
    jpatcher_messages_addmethods(c);
    jpatcher_script_addmethods(c);
    jpatcher_bangs_addmethods(c);
    jpatcher_save_addmethods(c);
    jpatcher_walks_addmethods(c);
    jpatchline_messages_addmethods(c);
    jbox_messages_addmethods(c);
    jpatcher_boxgroups_addmethods(c);
    jpatcher_errors_addmethods(c);
    jpatcher_views_addmethods(c);
    jpatcher_notify_addmethods(c);
    jpatcher_inspector_addmethods(c);
    jpatcher_services_addmethods(c);
    jpatcher_registerinternals(c);
    run_class_registration(c);
    class_sticky_clear(c, _common_symbols->s_sticky_method, nullptr);
    class_register(_common_symbols->s_nobox, c);
    jpatcher_classfactory_initclass();
    collector_initclass();
    jpatchline_initclass();
    jboxgroup_initclass();
    patcherutils_init();
    g_varname_notifier = make_varname_notifier();
    return c;
}

}  // namespace

namespace vorl::patcher {

vorlclass *patcher_class() { return g_patcher_class; }

object *varname_notifier() { return g_varname_notifier; }

_hashtab *global_names() { return g_global_names.load(std::memory_order_acquire); }

void make_global_names()
{
    _hashtab *names = hashtab_new(497);
    hashtab_flags(names, HASHTAB_FLAG_NOT_OWNED);
    object_register(_common_symbols->s_nobox, gensym("__pattr_marker_tab"), reinterpret_cast<object *>(names));
    g_global_names.store(names, std::memory_order_release);
}

void forget_globalpatchername(_jpatcher *p)
{
    _hashtab *table = g_global_names.load(std::memory_order_acquire);
    object *holder = nullptr;
    if (table && p->globalpatchername && p->globalpatchername != _common_symbols->s_empty &&
        hashtab_lookup(table, p->globalpatchername, &holder) == 0 && holder == &p->p_ob)
        hashtab_chuckkey(table, p->globalpatchername);
}

}  // namespace vorl::patcher

symbol *jpatcher_uniqueglobalpatchername(_jpatcher *p, symbol *name)
{
    _hashtab *table = vorl::patcher::global_names();
    const auto held_by_other = [&](symbol *candidate) {
        object *holder = nullptr;
        return table && hashtab_lookup(table, candidate, &holder) == 0 && holder && holder != &p->p_ob;
    };
    if (!name || !held_by_other(name))
        return name;
    for (long n = 1;; ++n) {
        const std::string candidate = std::string(name->name) + "[" + std::to_string(n) + "]";
        symbol *s = gensym(candidate.c_str());
        if (!held_by_other(s))
            return s;
    }
}

void jpatcher_initclass()
{
    static vorlclass *const made = make_class();
    g_patcher_class = made;
}

void jpatcher_quittask()
{
    _hashtab *table = g_global_names.exchange(nullptr, std::memory_order_acq_rel);
    if (table)
        object_free(table);
}
