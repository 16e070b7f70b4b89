// object_free.cpp: the one freeing routine every object goes through, whatever its class: the free
// functions of its class and superclasses, then what the kernel attached to it (clocks, queued calls,
// its own scheduler, inlets and outlets), then the block itself.
#include <atomic>
#include <cstdint>

#include "kernel/class/class_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/scheduler.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/commonsyms.h"
#include "logging/vorllog.h"
#include "vorl/eventcontext.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

symbol *ps_willfree = nullptr;

namespace {

std::atomic<long> s_frees_in_progress{0};

// Whether a class between the object's own class and c (c excluded) has c's free function. A class
// made without a free function takes its superclass's, which must still run only once.
bool runs_below(const vorlclass *first, const vorlclass *c)
{
    for (const vorlclass *below = first; below != c; below = below->superclass)
        if (below->free_fn == c->free_fn)
            return true;
    return false;
}

// The free functions of the class and its superclasses, nearest first, each once.
void call_free_functions(object *x, vorlclass *first)
{
    for (vorlclass *c = first; c; c = c->superclass)
        if (c->free_fn && !runs_below(first, c))
            c->free_fn(x);
}

// Frees the items of an inlet or outlet chain from its head; each free unlinks its item. A head that
// a free leaves in place ends the loop instead of being freed again.
void free_chain(void *&head)
{
    while (void *item = head) {
        freeobject(static_cast<object *>(item));
        if (head == item)
            return;
    }
}

// The scheduler's list mutex of a box object, held while its registration, clocks and extension
// store go, so that the timer thread cannot fire a clock of the object meanwhile; other objects, and
// any before the kernel's start has made the global scheduler, are freed without it.
class BoxLock {
public:
    BoxLock(scheduler *s, const vorlclass *c)
        : mutex_(s && (vorl::class_flags(c) & CLASS_FLAG_BOX) ? vorl::sched::list_mutex(s) : nullptr)
    {
        lock();
    }
    ~BoxLock() { unlock(); }
    BoxLock(const BoxLock &) = delete;
    BoxLock &operator=(const BoxLock &) = delete;

    void lock()
    {
        if (mutex_ && !held_)
            systhread_mutex_lock(mutex_);
        held_ = mutex_ != nullptr;
    }
    void unlock()
    {
        if (held_)
            systhread_mutex_unlock(mutex_);
        held_ = false;
    }

private:
    systhread_mutex mutex_;
    bool held_ = false;
};

// Clocks the object owns, on its scheduler and on the global one (none before the kernel's start).
void purge_clocks(object *x, scheduler *s)
{
    scheduler_purgeclocks(s, x);
    if (s != g_global_scheduler)
        scheduler_purgeclocks(g_global_scheduler, x);
}

// Event contexts of the freeing thread that name the object stop naming it.
void forget_in_event_contexts(object *x)
{
    for (eventcontext *context = eventcontext_get(); context; context = context->previous)
        if (context->object == x)
            context->object = nullptr;
}

// Drops one reference under the registry's mutex, so that it cannot cross a registration: false
// while the object stays (its count is still above 0; one registration reference goes too).
bool drop_reference(object *x)
{
    mobex *m = vorl::obex::find_record(x);
    if (!m)
        return true;
    vorl::registry::Lock lock;
    if (vorl::obex::retain_count(m).fetch_sub(1, std::memory_order_acq_rel) - 1 > 0) {
        object_decrement_registered(x);
        return false;
    }
    return true;
}

// The last steps: "#X" stops naming the object, the magic goes and the block is freed.
void release_block(object *x)
{
    // Almost no object is "#X": a read passes over it without the locked exchange, which every free
    // paid on the one word all threads share.
    std::atomic_ref<void *> bound_thing(_common_symbols->s_pound_X->thing);
    void *bound = x;
    if (bound_thing.load(std::memory_order_relaxed) == x)
        bound_thing.compare_exchange_strong(bound, nullptr, std::memory_order_relaxed);
    x->magic = 0;
    sysmem_freeptr(x);
}


// Detaches the object from every server it is still attached to. A server that is no longer
// registered cannot be detached by name: it is dropped from the list so that the loop ends.
void detach_from_servers(object *x, mobex *m)
{
    if (vorl::kernel::kernel_settings().debug)
        post("warning: object %p was freed but was still attached to %d registered object(s)",
             static_cast<void *>(x), static_cast<int>(m->server_count));
    while (m->server_count > 0) {
        object *server = vorl::registry::first_server(m);
        symbol *name_space = nullptr;
        symbol *name = nullptr;
        const int64_t before = m->server_count;
        if (object_findregisteredbyptr(&name_space, &name, server) == 0)
            object_detach(name_space, name, x);
        if (m->server_count == before)
            object_detach_removeserver(x, server);
    }
}

// Frees the object's store, detaching it from the servers it is still attached to first; the freeing
// routine calls it with the store it found once the object's free functions had run.
void object_obex_free_internal(object *x, _hashtab *store)
{
    if (!vorl::object_isvalid(&store->ob)) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "object_obex_free: %lx: bad obex object",
                       static_cast<unsigned long>(reinterpret_cast<uintptr_t>(store)));
        return;
    }
    mobex *m = vorl::obex::record(store);
    if (m && m->server_count > 0)
        detach_from_servers(x, m);
    for (symbol *key : {_common_symbols->s_dumpout, _common_symbols->s_pound_P, _common_symbols->s_pound_B})
        hashtab_chuckkey(store, key);
    object_obex_set(x, nullptr);
    vorl::obex::discard(store);
}
}  // namespace

long within_freeobject(void) { return s_frees_in_progress.load(std::memory_order_relaxed); }

vorl_err object_free(void *x)
{
    if (!x || !static_cast<object *>(x)->method_ptr)
        return VORL_ERR_INVALID_PTR;
    freeobject(static_cast<object *>(x));
    return VORL_ERR_NONE;
}

void freeobject(object *x)
{
    if (!vorl::object_isvalid(x)) {
        post("freeobject: %lx: bad object", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(x)));
        return;
    }
    vorlclass *c = object_class(x);
    if (c->small_header) {
        call_free_functions(x, c);
        release_block(x);
        return;
    }
    // Most objects (dictionaries, their entries, lists, strings) never get an extension store: such
    // an object holds no reference, has no clients, is not registered and keeps no scheduler of its
    // own, so the steps that would look for each are passed over.
    const _hashtab *const first_store = vorl::obex::find(x);
    const bool has_store = first_store != nullptr;
    if (has_store) {
        if (!drop_reference(x))
            return;
        if (mobex *m = vorl::obex::record(first_store); m && (vorl::obex::flags(m) & MOBEX_CONSOLE_PURGE))
            vorlcore_object_consolepurge(x);
        object_notify(x, ps_willfree, nullptr);
    }

    scheduler *s = has_store ? scheduler_fromobject(x) : g_global_scheduler;
    BoxLock lock(s, c);
    s_frees_in_progress.fetch_add(1, std::memory_order_relaxed);
    if (has_store && object_unregister(x) != VORL_ERR_NONE) {
        s_frees_in_progress.fetch_sub(1, std::memory_order_relaxed);
        return;  // still registered: the object stays
    }
    mobex *m = has_store ? vorl::obex::find_record(x) : nullptr;
    if (m)
        vorl::obex::set_flags(m, MOBEX_BEING_FREED);

    // The free functions are the class's own code: holding the scheduler's lock over them would order
    // it before every lock they take, and one of them waiting on a thread that sets a clock would never
    // wake. They run between the steps that need the lock.
    lock.unlock();
    call_free_functions(x, c);
    lock.lock();

    // A free function may have given the object a store: it is looked for once more, and only a
    // store found is freed.
    _hashtab *const store_left = vorl::obex::find(x);
    m = vorl::obex::record(store_left);
    const uint64_t flags = m ? vorl::obex::flags(m) : 0;
    if (flags & MOBEX_OWNS_CLOCKS)
        purge_clocks(x, s);
    if (flags & MOBEX_OWNS_QELEMS)
        vorl::sched::purge_owned_qelems(x);
    if (store_left)
        object_obex_free_internal(x, store_left);
    s_frees_in_progress.fetch_sub(1, std::memory_order_relaxed);
    lock.unlock();

    if (s && s->owner == x)
        freeobject(&s->ob);
    free_chain(x->outlets);
    free_chain(x->inlets);
    forget_in_event_contexts(x);
    release_block(x);
}
