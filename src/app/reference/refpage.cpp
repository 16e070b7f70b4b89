// refpage.cpp: the class-information provider ("classinfo_provider" in "nobox"), its cache and the
// lookups through it. The provider listens to the file database: after the database changed, what it
// kept may describe files that are gone, so the cache is emptied on the main thread.
#include "app/reference/refpage.h"

#include "database/vorldb/vorldb.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

struct t_classinfo_provider {
    object ob;
    _hashtab *cache;   // class name to class information, owned
    object *listener;  // the file database's listener attached to, or null
};

vorlclass *s_provider_class = nullptr;
t_classinfo_provider *s_provider = nullptr;

void provider_invalidate_deferred(t_classinfo_provider *x, symbol *, long, atom *)
{
    classinfo_provider_invalidate(&x->ob);
}

void provider_notify(t_classinfo_provider *x, symbol *, symbol *msg, object *sender, void *data)
{
    static symbol *const update = gensym("update");
    if (msg == _common_symbols->s_free) {
        object_detach_byptr(&x->ob, sender);
        if (sender == x->listener)
            x->listener = nullptr;
    } else if (msg == update && !data) {
        // The database tells from whatever thread changed it; the cache belongs to the main thread.
        defer(x, vorl::as_method(provider_invalidate_deferred), nullptr, 0, nullptr);
    }
}

void provider_free(t_classinfo_provider *x)
{
    if (x->listener)
        object_detach_byptr(&x->ob, x->listener);
    x->listener = nullptr;
    classinfo_provider_invalidate(&x->ob);
    if (x->cache)
        object_free(x->cache);
    x->cache = nullptr;
}

t_classinfo_provider *provider_new()
{
    if (!s_provider_class) {
        s_provider_class = class_new("classinfo_provider", nullptr, vorl::as_method(provider_free),
                                     sizeof(t_classinfo_provider), nullptr, 0);
        class_addmethod(s_provider_class, vorl::as_method(provider_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, s_provider_class);
    }
    auto *x = static_cast<t_classinfo_provider *>(object_alloc(s_provider_class));
    if (x)
        x->cache = hashtab_new(0);
    return x;
}

_dictionary *cached(symbol *classname)
{
    object *found = nullptr;
    if (!s_provider || !s_provider->cache || !classname || hashtab_lookup(s_provider->cache, classname, &found) != 0)
        return nullptr;
    return reinterpret_cast<_dictionary *>(found);
}

}  // namespace

void object_refpage_init(void)
{
    if (s_provider)
        return;
    s_provider = provider_new();
    if (!s_provider)
        return;
    // Only the editor targets keep a file database; the listener is made later in the start-up, when
    // the database starts, and the provider attaches to it then.
    if (vorl_target_flags_get() & kEditorTargets)
        classinfo_provider_attach_listener();
}

void classinfo_provider_attach_listener(void)
{
    object *listener = vorldb_getlistener();
    if (!s_provider || !listener || s_provider->listener == listener)
        return;
    if (object_attach_byptr_register(&s_provider->ob, listener, _common_symbols->s_nobox) == 0)
        s_provider->listener = listener;
}

void object_refpage_free(void)
{
    if (s_provider)
        object_free(&s_provider->ob);
    s_provider = nullptr;
    if (object *vorl = vorl::symbol_boundobject(gensym("vorl")))
        object_method(vorl, gensym("killjargon"));
}

object *classinfo_provider_get(void) { return s_provider ? &s_provider->ob : nullptr; }

void classinfo_provider_invalidate(object *provider)
{
    auto *x = reinterpret_cast<t_classinfo_provider *>(provider);
    if (x && x->cache)
        hashtab_clear(x->cache);
}

void classinfo_provider_store(symbol *classname, _dictionary *info)
{
    if (!s_provider || !s_provider->cache || !classname) {
        if (info)
            object_free(info);
        return;
    }
    if (info)
        hashtab_store(s_provider->cache, classname, reinterpret_cast<object *>(info));
    else
        hashtab_delete(s_provider->cache, classname);
}

_dictionary *object_refpage_get_class_info_fromclassname(symbol *classname) { return cached(classname); }

_dictionary *object_refpage_get_class_info_fromclassname_ex(symbol *, symbol *classname) { return cached(classname); }

_dictionary *object_refpage_get_class_info(object *x) { return x ? cached(object_classname(x)) : nullptr; }

_dictionary *object_refpage_get_fallback_dictionary_item(object *, symbol *) { return nullptr; }
