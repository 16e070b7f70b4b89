// registration_refloader.cpp: the class reference loader. Registering a box class in an editor queues
// its name; on the main thread the loader asks the application for the reference information of a
// few names per queue pass, so that start-up is not held up by it.
#include <atomic>
#include <mutex>

#include "kernel/base/editor_target.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/class/class_internal.h"
#include "kernel/registration/registration_internal.h"
#include "kernel/sched/qelem.h"
#include "vorl/core.h"
#include "vorl/qelem.h"

namespace {

struct class_ref_loader {
    object ob;
    qelem *q;
    _linklist *names;  // class-name symbols waiting, not owned
};

std::atomic<object *> s_class_ref_loader_singleton{nullptr};

// List flags: the names are neither owned nor objects.
constexpr long names_not_owned = 2;

class_ref_loader *body(object *x) { return reinterpret_cast<class_ref_loader *>(x); }

vorlclass *loader_class()
{
    static vorlclass *const c = class_new("class_ref_loader", vorl::as_method(class_ref_loader_new),
                                          vorl::as_method(class_ref_loader_free), sizeof(class_ref_loader), nullptr, 0);
    return c;
}

object *the_loader()
{
    if (object *loader = s_class_ref_loader_singleton.load(std::memory_order_acquire))
        return loader;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    object *loader = s_class_ref_loader_singleton.load(std::memory_order_acquire);
    if (!loader) {
        loader = class_ref_loader_new();
        s_class_ref_loader_singleton.store(loader, std::memory_order_release);
    }
    return loader;
}

}  // namespace

object *class_ref_loader_new()
{
    auto *x = static_cast<class_ref_loader *>(object_alloc(loader_class()));
    if (!x)
        return nullptr;
    x->q = qelem_new(x, vorl::as_method(class_ref_loader_qfn));
    x->names = linklist_new_locktype(1);
    if (!x->q || !x->names) {
        freeobject(&x->ob);
        return nullptr;
    }
    linklist_flags(x->names, names_not_owned);
    return &x->ob;
}

void class_ref_loader_free(object *loader)
{
    class_ref_loader *x = body(loader);
    if (x->q)
        qelem_free(x->q);
    if (x->names)
        freeobject(&x->names->ob);
    x->q = nullptr;
    x->names = nullptr;
}

void class_ref_loader_qfn(object *loader)
{
    class_ref_loader *x = body(loader);
    const long throttle = s_sched_qthrottle.load(std::memory_order_relaxed);
    for (long handled = 0; handled < throttle && linklist_getsize(x->names) > 0; ++handled) {
        vorlcore_object_refpage_get_class_info_fromclassname(static_cast<symbol *>(linklist_getindex(x->names, 0)));
        linklist_chuckindex(x->names, 0);
    }
    if (linklist_getsize(x->names) > 0)
        qelem_set(x->q);
}

void class_ref_loader_enqueue(symbol *class_name)
{
    object *loader = the_loader();
    if (!loader || !editor_only_target() || !class_name || class_name == ps_)
        return;
    linklist_append(body(loader)->names, class_name);
    qelem_set(body(loader)->q);
}

void class_ref_loader_release()
{
    if (object *loader = s_class_ref_loader_singleton.exchange(nullptr, std::memory_order_acq_rel))
        freeobject(loader);
}
