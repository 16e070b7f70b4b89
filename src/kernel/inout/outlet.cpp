// outlet.cpp: outlets: the classes of outlets and of their connection nodes (an outlet is itself a
// target that sends on what it gets, so that an inlet can be chained to it); making outlets, where they
// sit in their owner's chain, finding them and freeing them with their connections; connecting outlets to
// objects and inlets, with the check that decides whether a connection makes sense; and telling objects
// that their connections changed, with the monitors a connection can carry.
#include <algorithm>
#include <vector>
#include "kernel/inout/outlet.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet_index.h"
#include "kernel/inout/send_state.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/class/class_internal.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/post/post.h"
#include "kernel/sched/scheduler.h"
#include "kernel/system/pools.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The classes of outlets and of their connection nodes. An outlet is itself a target
// that sends on what it gets, so that an inlet can be chained to it.
namespace {

void c_outlet()
{
    using vorl::as_method;
    c_new(gensym("outlet"), as_method(outlet_free), sizeof(outlet), 1, 0);
    c_addmess(as_method(outlet_bang), ps_bang, 0);
    c_addmess(as_method(outlet_int), ps_int, AT_LONG, 0);
    c_addmess(as_method(outlet_float), ps_float, AT_FLOAT, 0);
    c_addmess(as_method(outlet_list), ps_list, AT_VARARGS, 0);
    c_addmess(as_method(outlet_anything), ps_anything, AT_VARARGS, 0);
    c_addmess(as_method(outlet_setexact), gensym("setexact"), AT_DIRECT, 0);
    c_addmess(as_method(outlet_getexact), gensym("getexact"), AT_DIRECT, 0);
}

}  // namespace

namespace vorl::inout {

vorlclass *outlet_class()
{
    static vorlclass *const c = install_kernel_class(c_outlet);
    return c;
}

vorlclass *dll_class()
{
    static vorlclass *const c =
        class_new("dll", vorl::as_method(dll_new), vorl::as_method(dll_free), sizeof(dll), nullptr, 0);
    return c;
}

constinit rare_word<int32_t> s_outlets_disabled{0};
constinit rare_word<int32_t> s_connections_watched{0};

bool is_outlet(const void *x) { return x && object_class(const_cast<void *>(x)) == outlet_class(); }

}  // namespace vorl::inout

namespace {

void free_monitors(dll_monitor *record)
{
    while (record) {
        dll_monitor *older = record->older;
        delete record;
        record = older;
    }
}

// Counts a connection in or out of the watched ones as its monitor flags change from was to now.
void watch(uint64_t was, uint64_t now)
{
    if ((now & 0x1) && !(was & 0x1))
        vorl::inout::s_connections_watched.fetch_add(1);
    else if ((was & 0x1) && !(now & 0x1))
        vorl::inout::s_connections_watched.fetch_sub(1);
}

}  // namespace

dll *dll_new(dll *next)
{
    const auto walked = vorl::system::pool::ScopedSet::walked();
    auto *x = static_cast<dll *>(object_alloc(vorl::inout::dll_class()));
    if (!x)
        return nullptr;
    x->next = next;
    if (next)
        next->prev = x;
    return x;
}

void dll_free(dll *x)
{
    watch(vorl::inout::monitor_flags(x), 0);
    free_monitors(x->monitor);
    free_monitors(x->retired_monitors);
    if (x->next)
        x->next->prev = x->prev;
    if (x->prev)
        x->prev->next = x->next;
}

// Making outlets, where they sit in their owner's chain, finding them, and freeing
// them with their connections.
namespace {

outlet *&chain_head(void *owner) { return reinterpret_cast<outlet *&>(static_cast<object *>(owner)->outlets); }

outlet *alloc_outlet(void *owner, symbol *type)
{
    const auto walked = vorl::system::pool::ScopedSet::walked();
    auto *x = static_cast<outlet *>(object_alloc(vorl::inout::outlet_class()));
    if (!x)
        return nullptr;
    x->owner = static_cast<object *>(owner);
    x->type = type;
    return x;
}

void link_at_head(outlet *x)
{
    if (!x || !x->owner)
        return;
    x->next = chain_head(x->owner);
    chain_head(x->owner) = x;
}

void link_after(outlet *x, outlet *previous)
{
    if (!x || !x->owner)
        return;
    if (!previous) {
        link_at_head(x);
        return;
    }
    x->next = previous->next;
    previous->next = x;
}

outlet *last_outlet(void *owner)
{
    outlet *last = chain_head(owner);
    while (last && last->next)
        last = last->next;
    return last;
}

}  // namespace

namespace vorl::inout {

void free_lines_connected_to(object *owner, void *io)
{
    if (!owner)
        return;
    object *patcher = vorl::object_patcher(owner);
    object *box = vorl::object_box(owner);
    if (patcher && box) {
        static symbol *const freelines = gensym("freelinesconnectedto");
        vorl::call_method(patcher, freelines, box, nullptr, io);
    }
}

}  // namespace vorl::inout

outlet *c_outlet_new(void *owner, symbol *type)
{
    outlet *x = alloc_outlet(owner, type);
    link_at_head(x);
    return x;
}

outlet *outlet_new(void *owner, const char *type) { return c_outlet_new(owner, type ? gensym(type) : nullptr); }

outlet *intout(void *owner) { return c_outlet_new(owner, ps_int); }

outlet *outlet_append(void *owner, symbol *, symbol *type)
{
    outlet *x = alloc_outlet(owner, type);
    if (x && owner)
        link_after(x, last_outlet(owner));
    return x;
}

outlet *outlet_insert_after(void *owner, symbol *, symbol *type, outlet *previous)
{
    outlet *x = alloc_outlet(owner, type);
    link_after(x, previous);
    return x;
}

void outlet_chain_relink(object *owner, outlet *const *order, size_t count)
{
    if (!owner || count == 0)
        return;
    for (size_t i = count; i-- > 0;)
        std::atomic_ref(order[i]->next).store(i + 1 < count ? order[i + 1] : nullptr, std::memory_order_release);
    std::atomic_ref(owner->outlets).store(static_cast<void *>(order[0]), std::memory_order_release);
}

int64_t outlet_count(void *owner)
{
    int64_t count = 0;
    for (outlet *o = chain_head(owner); o; o = o->next)
        ++count;
    return count;
}

outlet *outlet_nth(void *owner, int64_t n)
{
    outlet *o = chain_head(owner);
    for (; o && n > 0; --n)
        o = o->next;
    return n < 0 ? nullptr : o;
}

void outlet_free(outlet *x)
{
    debugqueue_forget_outlet(x);  // a held call must never replay through a freed outlet
    outlet_enable(x, 1);
    while (dll *head = x->connections)
        outlet_rm(x, head->target);
    if (x->owner) {
        outlet **link = &chain_head(x->owner);
        while (*link && *link != x)
            link = &(*link)->next;
        if (*link)
            *link = x->next;
        else
            bug("outlet: %s: didn't find it", object_classname(x->owner)->name);
    }
    delete x->index;
    x->index = nullptr;
    if (x->last_count && x->last_atoms)
        sysmem_freeptr(x->last_atoms);
    x->last_atoms = nullptr;
    x->last_count = 0;
}

void outlet_delete(outlet *x)
{
    if (!x)
        return;
    vorl::inout::free_lines_connected_to(x->owner, x);
    freeobject(reinterpret_cast<object *>(x));
}

char outlet_enable(outlet *x, short enable)
{
    std::atomic_ref flags(x->flags);
    if (enable) {
        const int8_t was = flags.fetch_and(static_cast<int8_t>(~OUTLET_FLAG_DISABLED));
        if (was & OUTLET_FLAG_DISABLED)
            vorl::inout::s_outlets_disabled.fetch_sub(1);
        return static_cast<char>(was & ~OUTLET_FLAG_DISABLED);
    }
    const int8_t was = flags.fetch_or(OUTLET_FLAG_DISABLED);
    if (!(was & OUTLET_FLAG_DISABLED))
        vorl::inout::s_outlets_disabled.fetch_add(1);
    return static_cast<char>(was | OUTLET_FLAG_DISABLED);
}

char outlet_setexact(outlet *x, long exact)
{
    return exact ? vorl::inout::set_flags(x, OUTLET_FLAG_EXACT) : vorl::inout::clear_flags(x, OUTLET_FLAG_EXACT);
}

long outlet_getexact(outlet *x) { return vorl::inout::flags(x) & OUTLET_FLAG_EXACT ? 1 : 0; }

// Connecting outlets to objects and inlets, the connection check that decides
// whether a connection makes sense, and the questions asked of an outlet's connections.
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
    vorlclass *c = vorl::object_class_checked(inlet_owner_or_self(target));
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
    ConnectionLock lock(x);
    if (x->index)
        return x->index->find(target);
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
        post("(doesn't match \"%s\")", x->type->name);
    }
    return 1;
}

void outlet_settype(outlet *x, symbol *type)
{
    ConnectionLock lock(x);
    x->type = type;
    for (dll *node = x->connections; node; node = node->next)
        node->method_fn = type ? egetfn(node->target, type) : nullptr;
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
    // An outlet with one connection has nothing to index; the second starts the index.
    if (x->index)
        x->index->push_front(node);
    else if (node->next)
        x->index = new vorl::inout::ConnectionIndex(node);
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
    if (x->index)
        x->index->erase(node);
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

void outlet_sortconnections(outlet *x, long (*goes_first)(void *a, void *b, void *context), void *context)
{
    if (!x || !goes_first)
        return;
    ConnectionLock lock(x);
    auto before = [&](dll *a, dll *b) { return goes_first(a->target, b->target, context) && !goes_first(b->target, a->target, context); };
    // Most outlets hold one connection, or hold theirs in order already: the list is checked in place,
    // and gathered for sorting only when some node must move.
    dll *node = x->connections;
    while (node && node->next && !before(node->next, node))
        node = node->next;
    if (!node || !node->next)
        return;
    std::vector<dll *> nodes;
    for (node = x->connections; node; node = node->next)
        nodes.push_back(node);
    std::stable_sort(nodes.begin(), nodes.end(), before);
    // Relinked back to front, so that a send walking the list meets each later node already in place.
    dll *next = nullptr;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        (*it)->prev = it + 1 != nodes.rend() ? *(it + 1) : nullptr;
        std::atomic_ref((*it)->next).store(next, std::memory_order_release);
        next = *it;
    }
    std::atomic_ref(x->connections).store(next, std::memory_order_release);
    if (x->index)
        x->index->rebuild(next);
}

void outlet_placenewestconnection(outlet *x, long (*goes_first)(void *a, void *b, void *context), void *context)
{
    if (!x || !goes_first)
        return;
    ConnectionLock lock(x);
    dll *newest = x->connections;
    if (!newest || !newest->next)
        return;
    // The newest goes after the last of the others that goes strictly first of it, as a stable sort
    // of the whole list would place it.
    dll *previous = x->index->place_front(goes_first, context);
    if (!previous)
        return;
    dll *rest = newest->next;
    dll *next = previous->next;
    // Linked in at its place first, then taken off the head, so that a send walking the list meets
    // every connection.
    newest->prev = previous;
    std::atomic_ref(newest->next).store(next, std::memory_order_release);
    if (next)
        next->prev = newest;
    std::atomic_ref(previous->next).store(newest, std::memory_order_release);
    rest->prev = nullptr;
    std::atomic_ref(x->connections).store(rest, std::memory_order_release);
}

char outlet_hasmultipleconnections(outlet *x) { return x->connections && x->connections->next ? 1 : 0; }

// Telling objects that the connections of their outlets changed, and the monitors
// that a connection can carry (the debugger's patch-cord taps), each resolved once and kept in the
// connection.
namespace {

using UserConnect = void *(*)(object *, outlet *);

void tell_owner(outlet *o)
{
    static symbol *const userconnect = gensym("userconnect");
    if (!o->owner)
        return;
    if (method fn = zgetfn(o->owner, userconnect); fn && fn != nullfn)
        vorl::as_fn<UserConnect>(fn)(o->owner, o);
}

}  // namespace

void outlet_notify(outlet *x)
{
    if (!x)
        return;
    if (x->chained_inlet)
        checkchain(x);
    else
        tell_owner(x);
}

void checkchain(outlet *x)
{
    if (!x || !is_inlet(x->chained_inlet))
        return;
    for (auto *back = static_cast<dll *>(x->chained_inlet->sources); back; back = back->next) {
        auto *feeding = reinterpret_cast<outlet *>(back->method_fn);
        if (!vorl::inout::is_outlet(feeding))
            continue;
        if (feeding->chained_inlet)
            checkchain(feeding);
        else
            tell_owner(feeding);
    }
}

namespace {

// Publishes record as the connection's monitor (null: none), keeping the one it replaces.
void publish_monitor(dll *node, dll_monitor *record)
{
    dll_monitor *replaced = vorl::inout::current_monitor(node);
    std::atomic_ref(node->monitor).store(record, std::memory_order_release);
    if (replaced) {
        replaced->older = node->retired_monitors;
        node->retired_monitors = replaced;
    }
}

}  // namespace

void outlet_addmonitor(outlet *x, object *monitor, void *target, symbol *key, uint64_t flags)
{
    ConnectionLock lock(x);
    dll *node = vorl::inout::find_connection(x, target);
    if (!node)
        return;
    // A monitor without the method is told nothing; the flags still stand (a watchpoint needs no monitor).
    messlist *m = monitor ? object_mess(monitor, key) : nullptr;
    method fn = m && m->sym == key ? m->fn : nullptr;
    dll_monitor *now = vorl::inout::current_monitor(node);
    if (!now || now->ob != monitor || now->fn != fn)
        publish_monitor(node, fn ? new dll_monitor{monitor, fn, nullptr} : nullptr);
    watch(std::atomic_ref(node->monitor_flags).exchange(flags, std::memory_order_acq_rel), flags);
}

void outlet_removemonitor(outlet *x, void *target, symbol *, uint64_t flags)
{
    ConnectionLock lock(x);
    dll *node = vorl::inout::find_connection(x, target);
    if (!node)
        return;
    const uint64_t was = std::atomic_ref(node->monitor_flags).fetch_and(~flags, std::memory_order_relaxed);
    watch(was, was & ~flags);
    publish_monitor(node, nullptr);
}

