// outlet_connect.cpp: connecting outlets to objects and inlets, the connection check that decides
// whether a connection makes sense, and the questions asked of an outlet's connections.
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/send_state.h"
#include "kernel/object/method_cast.h"
#include "kernel/object/object_internal.h"
#include "kernel/object/post_internal.h"
#include "kernel/sched/scheduler.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using Checkin = long (*)(void *, outlet *, symbol *);

// Connections change under the recursive mutex of the owner's scheduler, so a clock callback that
// holds it may connect and disconnect.
class ConnectionLock {
public:
    explicit ConnectionLock(outlet *x) : mutex_(scheduler_get_timer_critical(scheduler_fromobject(x->owner)))
    {
        if (!mutex_ || mutex_ == reinterpret_cast<systhread_mutex>(-1))
            mutex_ = g_global_scheduler->pollmutex;
        systhread_mutex_lock(mutex_);
    }
    ~ConnectionLock() { systhread_mutex_unlock(mutex_); }
    ConnectionLock(const ConnectionLock &) = delete;
    ConnectionLock &operator=(const ConnectionLock &) = delete;

private:
    systhread_mutex mutex_;
};

// How a refused target is named: an inlet by its owner's class.
const char *target_name(void *target)
{
    void *named = is_inlet(target) ? static_cast<inlet *>(target)->owner : target;
    vorlclass *c = vorl::object_class_checked(named);
    return c ? c->name->name : ps_->name;
}

bool has_method(void *target, symbol *s) { return egetfn(target, s) != nullfn; }

// Without a check of its own, a target takes a typed outlet it has a method for, or (unless the outlet
// is exact) one its "anything" method takes, or a number or list into a number method.
bool target_takes(outlet *x, void *target)
{
    if (has_method(target, x->type))
        return true;
    if (vorl::inout::flags(x) & OUTLET_FLAG_EXACT)
        return false;
    if (has_method(target, ps_anything))
        return true;
    if (x->type != ps_list && x->type != ps_float && x->type != ps_int)
        return false;
    return zgetfn(target, ps_int) || zgetfn(target, ps_float);
}

}  // namespace

namespace vorl::inout {

dll *find_connection(outlet *x, const void *target)
{
    for (dll *node = x->connections; node; node = node->next)
        if (node->target == target)
            return node;
    return nullptr;
}

}  // namespace vorl::inout

using vorl::inout::find_connection;

short outlet_docheck(outlet *x, void *target, char verbose)
{
    if (!target)
        return 1;
    if (find_connection(x, target)) {
        if (verbose)
            object_warn(static_cast<object *>(target), "outlet already connected");
        return 1;
    }
    if (!x->type)
        return 0;
    static symbol *const checkin = gensym("checkin");
    method check = egetfn(target, checkin);
    if (check == nullfn)
        return target_takes(x, target) ? 0 : 1;
    if (!vorl::as_fn<Checkin>(check)(target, x, x->type))
        return 0;
    if (verbose) {
        object_error(x->owner, "can't connect (%s) to (%s)", object_classname(x->owner)->name, target_name(target));
        error("(doesn't match \"%s\")", x->type->name);
    }
    return 1;
}

short outlet_add(outlet *x, void *target)
{
    ConnectionLock lock(x);
    if (outlet_docheck(x, target, 1))
        return 1;
    dll *node = dll_new(x->connections);
    if (!node)
        return 1;
    node->target = target;
    node->method_fn = x->type ? egetfn(target, x->type) : nullptr;
    std::atomic_ref(x->connections).store(node, std::memory_order_release);
    if (is_inlet(target))
        inlet_notify(static_cast<inlet *>(target), x, node);
    return 0;
}

short outlet_canadd(outlet *x, void *target) { return outlet_docheck(x, target, 0) ? 0 : 1; }

void outlet_rm(outlet *x, void *target)
{
    ConnectionLock lock(x);
    dll *node = find_connection(x, target);
    if (!node) {
        bug("outlet_rm: wasn't in table");
        return;
    }
    if (is_inlet(target))
        inlet_notify(static_cast<inlet *>(target), x, nullptr);
    // Unlinked now, freed once no send on this thread can still be walking it.
    dll *next = node->next;
    if (node->prev)
        std::atomic_ref(node->prev->next).store(next, std::memory_order_release);
    else
        std::atomic_ref(x->connections).store(next, std::memory_order_release);
    if (next)
        next->prev = node->prev;
    vorl::inout::retire(node);
}

short outlet_connected(outlet *x, void *target)
{
    for (dll *node = x->connections; node; node = node->next)
        if (node->target == target || (is_inlet(node->target) && static_cast<inlet *>(node->target)->owner == target))
            return 1;
    return 0;
}

void *outlet_get(outlet *x) { return x->connections ? x->connections->target : nullptr; }

int64_t outlet_getorder(outlet *x, void *target)
{
    int64_t order = 0;
    for (dll *node = x->connections; node; node = node->next, ++order)
        if (node->target == target)
            return order;
    return -1;
}

char outlet_hasmultipleconnections(outlet *x) { return x->connections && x->connections->next ? 1 : 0; }
