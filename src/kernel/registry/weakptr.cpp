// weakptr.cpp: weak pointers and deletion watchers. Both attach to the registration of the object
// they refer to (registering it under a unique name when it has none) and learn of its end from the
// "free" notification.
#include "kernel/base/method_cast.h"
#include "kernel/registry/registry_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/globalsymbol.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

struct weakptr {
    object ob;
    object *target;  // null once the target was freed
    symbol *name;    // the target's registered name
};

struct objectdeletionwatcher {
    object ob;
    object *watched;
    int8_t deleted;
};

namespace {

vorlclass *s_weakptr_class = nullptr;

vorlclass *watcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("objectdeletionwatcher", vorl::as_method(objectdeletionwatcher_new),
                                    vorl::as_method(objectdeletionwatcher_free), sizeof(objectdeletionwatcher),
                                    nullptr, AT_OBJECT, 0);
        if (made) {
            class_addmethod(made, vorl::as_method(objectdeletionwatcher_notify), "notify", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
        }
        return made;
    }();
    return c;
}

}  // namespace

long weakptr_notify(weakptr *x, symbol *, symbol *message, object *sender, void *)
{
    if (sender == x->target && message == _common_symbols->s_free) {
        object_detach_byptr(&x->ob, sender);
        x->target = nullptr;
    }
    return 0;
}

void weakptr_free(weakptr *x)
{
    object *target = object_findregistered_retain(_common_symbols->s_nobox, x->name);
    if (!target)
        return;
    object_detach_byptr(&x->ob, target);
    object_release(target);
}

long objectdeletionwatcher_notify(objectdeletionwatcher *x, symbol *, symbol *message, object *, void *)
{
    if (message == _common_symbols->s_free)
        x->deleted = 1;
    return 0;
}

void objectdeletionwatcher_free(objectdeletionwatcher *x)
{
    if (!x->deleted)
        object_detach_byptr(&x->ob, x->watched);
}

void weakptr_initclass()
{
    if (s_weakptr_class)
        return;
    s_weakptr_class = class_new("weakptr", vorl::as_method(weakptr_new), vorl::as_method(weakptr_free),
                                sizeof(weakptr), nullptr, AT_OBJECT, 0);
    class_addmethod(s_weakptr_class, vorl::as_method(weakptr_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_weakptr_class);
}

// The class is made on first use too, so that weak pointers work wherever objects do.
weakptr *weakptr_new(object *target)
{
    weakptr_initclass();
    auto *x = static_cast<weakptr *>(object_alloc(s_weakptr_class));
    if (!x)
        return nullptr;
    x->target = target;
    x->name = nullptr;
    object_attach_byptr_register(&x->ob, target, _common_symbols->s_nobox);
    symbol *name_space = nullptr;
    object_findregisteredbyptr(&name_space, &x->name, target);
    return x;
}

object *weakptr_lock(weakptr *x) { return object_findregistered_retain(_common_symbols->s_nobox, x->name); }

void weakptr_unlock(weakptr *x) { object_release(x->target); }

object *weakptr_get(weakptr *x) { return x->target; }

objectdeletionwatcher *objectdeletionwatcher_new(object *watched)
{
    auto *x = static_cast<objectdeletionwatcher *>(object_alloc(watcher_class()));
    if (!x)
        return nullptr;
    x->watched = watched;
    x->deleted = watched ? 0 : 1;
    if (watched) {
        // An object of a class registered in no namespace is registered in "nobox".
        vorlclass *c = object_class(watched);
        symbol *name_space = c ? class_namespace(c) : ps_;
        object_attach_byptr_register(&x->ob, watched, name_space != ps_ ? name_space : _common_symbols->s_nobox);
    }
    return x;
}

long objectdeletionwatcher_wasobjectdeleted(objectdeletionwatcher *x) { return x->deleted; }
