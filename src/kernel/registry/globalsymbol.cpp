// globalsymbol.cpp: global symbols. Each (name, kind) pair has a record, registered under a unique
// name so that referrers can attach to it, kept in a table under the key "name_kind" while it has
// references or a bound object.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/registry/registry_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/globalsymbol.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

// Lets code refer to an object by name and kind before that object exists, and hear when it comes
// or goes. Referrers are counted on a shared record and attached to it as clients, while binding
// sets the record's thing and notifies those clients. A record is made by whichever comes first, a
// reference or a bind, and is freed once it has neither. globalsymbol_initclass has to run first,
// since the other functions use the class, table and lock it makes.
struct globalsymbol {
    object ob;
    symbol *name;
    symbol *kind;
    int64_t references;
    object *thing;
};

namespace {

vorlclass *s_globalsymbol_class = nullptr;
_hashtab *s_globalsymbol_table = nullptr;
critical s_globalsymbol_critical = nullptr;
symbol *s_binding = nullptr;
symbol *s_unbinding = nullptr;

// Holds the global symbols' lock (the global critical region before it is made).
class Lock {
public:
    Lock() { critical_enter(s_globalsymbol_critical); }
    ~Lock() { critical_exit(s_globalsymbol_critical); }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
};

// The table key of a pair; a pair too long for the key's 1024 bytes is cut.
symbol *key_of(symbol *name, symbol *kind)
{
    char text[1024];
    std::snprintf(text, sizeof text, "%s_%s", name->name, kind->name);
    return gensym(text);
}

globalsymbol *find(symbol *key)
{
    object *value = nullptr;
    hashtab_lookup(s_globalsymbol_table, key, &value);
    return reinterpret_cast<globalsymbol *>(value);
}

symbol *kind_of(object *x) { return x ? object_classname(x) : ps_; }

}  // namespace

globalsymbol *globalsymbol_new(symbol *name, symbol *kind, object *thing)
{
    auto *x = static_cast<globalsymbol *>(object_alloc(s_globalsymbol_class));
    if (!x)
        return nullptr;
    x->name = name;
    x->kind = kind;
    x->references = 0;
    x->thing = thing;
    // object_attach_byptr refuses a server that is not registered, so without this no referrer
    // could attach.
    object_register(_common_symbols->s_nobox, nullptr, &x->ob);
    Lock lock;
    // The table does not own the record, so chucking its key in globalsymbol_free does not free it
    // a second time.
    hashtab_storeflags(s_globalsymbol_table, key_of(name, kind), &x->ob, HASHTAB_FLAG_NOT_OWNED);
    return x;
}

// Notifications carry the record's registered name, so a client asks the sender for "getname" to
// learn the name it stands for.
symbol *globalsymbol_getname(globalsymbol *x) { return x->name; }

void globalsymbol_free(globalsymbol *x)
{
    symbol *key = key_of(x->name, x->kind);
    // The key is removed only while it still leads to this record, so another record stored under
    // it stays findable.
    if (find(key) == x)
        hashtab_chuckkey(s_globalsymbol_table, key);
}

void globalsymbol_initclass()
{
    if (s_globalsymbol_class)
        return;
    s_globalsymbol_class = class_new("globalsymbol", nullptr, vorl::as_method(globalsymbol_free), sizeof(globalsymbol),
                                     nullptr, 0);
    class_addmethod(s_globalsymbol_class, vorl::as_method(globalsymbol_getname), "getname", AT_DIRECT, 0);
    s_globalsymbol_table = hashtab_new(0);
    critical_new(&s_globalsymbol_critical);
    s_binding = gensym("globalsymbol_binding");
    s_unbinding = gensym("globalsymbol_unbinding");
}

void *globalsymbol_reference(object *referrer, const char *name, const char *kind)
{
    symbol *name_sym = gensym(name);
    symbol *kind_sym = gensym(kind);
    if (name_sym == ps_)
        return nullptr;
    globalsymbol *x = nullptr;
    object *thing = nullptr;
    {
        Lock lock;
        x = find(key_of(name_sym, kind_sym));
        if (!x)
            x = globalsymbol_new(name_sym, kind_sym, nullptr);
        if (!x)
            return nullptr;
        // Counted before the lock is released, so that another referrer's dereference cannot take
        // the count to zero before the attach below.
        ++x->references;
        thing = x->thing;
    }
    object_attach_byptr(referrer, &x->ob);
    return thing;
}

void globalsymbol_dereference(object *referrer, const char *name, const char *kind)
{
    symbol *kind_sym = gensym(kind);
    globalsymbol *x = nullptr;
    {
        Lock lock;
        x = find(key_of(gensym(name), kind_sym));
        // Different pairs can share a key: "a_b" with "c" and "a" with "b_c" both give "a_b_c", so
        // the kind is compared as well.
        if (!x || x->kind != kind_sym)
            return;
        // With a count of 2 the test fails, 1 remains and only this referrer is detached. With a
        // count of 1 it drops to 0, and the record goes unless a thing is bound; then
        // globalsymbol_unbind frees it later.
        if (x->references-- <= 1 && !x->thing) {
            // The last reference to nothing: the record goes, and its referrers hear "free".
            object_free(&x->ob);
            return;
        }
    }
    object_detach_byptr(referrer, &x->ob);
}

vorl_err globalsymbol_bind(object *x, const char *name)
{
    symbol *kind = kind_of(x);
    symbol *name_sym = gensym(name);
    if (name_sym == ps_)
        return VORL_ERR_GENERIC;
    Lock lock;
    globalsymbol *g = find(key_of(name_sym, kind));
    if (!g)
        return globalsymbol_new(name_sym, kind, x) ? vorl_err{VORL_ERR_NONE} : vorl_err{VORL_ERR_GENERIC};
    if (g->kind != kind) {
        object_error(x, "%s: already bound to a %s", name, g->kind->name);
        return VORL_ERR_GENERIC;
    }
    // Set before the notification, so a client that looks the name up from its notify method gets
    // the new object.
    g->thing = x;
    object_notify(&g->ob, s_binding, x);
    return VORL_ERR_NONE;
}

void globalsymbol_unbind(object *x, const char *name)
{
    symbol *name_sym = gensym(name);
    if (name_sym == ps_)
        return;
    symbol *kind = kind_of(x);
    Lock lock;
    globalsymbol *g = find(key_of(name_sym, kind));
    if (!g || g->kind != kind)
        return;
    // Sent while the thing is still set, and before the record may be freed below.
    object_notify(&g->ob, s_unbinding, x);
    g->thing = nullptr;
    if (g->references == 0)
        object_free(&g->ob);
}

void globalsymbol_notify(object *x, const char *name, symbol *message, void *data)
{
    // The record is the sender here, not x, so the message reaches the clients attached through
    // globalsymbol_reference.
    if (globalsymbol *g = find(key_of(gensym(name), kind_of(x))))
        object_notify(&g->ob, message, data);
}
