// send_state.cpp: what each thread's sends keep: the stack guard, the overflow mark and the
// removed connections (the guard takes the thread's real stack bounds, so it holds whatever the depth of
// the first send; an unlimited main-thread stack is taken as 8 MB), and what follows an overflow: the
// outlets of the top patcher of the object that overflowed stay disabled until the user dismisses the
// error shown in the patcher's window.
#include <pthread.h>
#include <sys/resource.h>

#include <mutex>
#include <vector>

#include "kernel/inout/send_state.h"
#include "kernel/interface/interface_jpatcher.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/inout/outlet.h"
#include "kernel/base/method_cast.h"
#include "kernel/class/class_flags.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/qelem.h"

// The stack guard, the overflow mark and the removed connections of each thread's
// sends. The guard takes the thread's real stack bounds, so it holds whatever the depth of the first
// send; an unlimited main-thread stack is taken as 8 MB.
namespace vorl::inout {

VORL_FAST_TLS thread_local constinit send_state t_send{gate_closed, false, 0, UINTPTR_MAX, nullptr, 0, nullptr};
rare_word<int32_t> s_outlet_insideoverflow{0};

namespace {

// The send states of the threads that have sent, whose gates a rare state closes. Never destroyed:
// threads may end after the process's static objects.
struct Gates {
    std::mutex lock;
    std::vector<send_state *> states;
    // Counts the changes of rare states, so that a thread reopening its gate sees whether a change
    // raced with its reading of them.
    std::atomic<uint64_t> changes{0};
};

Gates &gates()
{
    static Gates *const g = new Gates;
    return *g;
}

// Whether this thread's state has left the list: sends made while the thread ends (from the
// destructors of its other thread-local objects) no longer hear of rare states, so they all take
// the full path.
thread_local constinit bool t_unlisted = false;

// Lists this thread's send state from its first send to the end of the thread.
struct GateListing {
    GateListing()
    {
        std::lock_guard lock(gates().lock);
        gates().states.push_back(&t_send);
    }
    ~GateListing()
    {
        Gates &g = gates();
        std::lock_guard lock(g.lock);
        std::erase(g.states, &t_send);
        t_unlisted = true;
        t_send.gate.store(gate_closed, std::memory_order_relaxed);
    }
};

void list_this_thread() { [[maybe_unused]] static thread_local GateListing listing; }

bool rare_state_holds()
{
    return g_vorl_trace.load() || g_outlet_cache.load() || s_outlet_insideoverflow.load() || proxy_active() ||
           s_outlets_disabled.load() || s_connections_watched.load();
}

constexpr size_t guard_margin = 65536;
constexpr size_t unlimited_stack_cap = 8388608;
constexpr size_t fallback_stack_size = 524288;

bool stack_is_unlimited()
{
    rlimit limit{};
    return getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY;
}

}  // namespace

uintptr_t stack_limit_of_this_thread()
{
    pthread_attr_t attr;
    void *low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstack(&attr, &low, &size);
        pthread_attr_destroy(&attr);
    }
    if (!low || !size)
        return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - fallback_stack_size + guard_margin;
    const uintptr_t high = reinterpret_cast<uintptr_t>(low) + size;
    if (size > unlimited_stack_cap && stack_is_unlimited())
        size = unlimited_stack_cap;
    return high - size + guard_margin;
}

void rare_state_changed()
{
    Gates &g = gates();
    g.changes.fetch_add(1);
    std::lock_guard lock(g.lock);
    for (send_state *st : g.states)
        st->gate.store(gate_closed, std::memory_order_relaxed);
}

void rearm(send_state &st)
{
    if (st.stack_limit == UINTPTR_MAX) {
        st.stack_limit = stack_limit_of_this_thread();
        list_this_thread();
    }
    Gates &g = gates();
    const uint64_t seen = g.changes.load();
    if (t_unlisted || rare_state_holds())
        return;
    st.gate.store(st.stack_limit);
    // A rare state that began while this thread read them may have closed the gate before it opened.
    if (g.changes.load() != seen)
        st.gate.store(gate_closed, std::memory_order_relaxed);
}

bool held_by_overflow(outlet *x) { return t_send.overflow || object_patcher_outletsdisabled(x->owner); }

bool check_stack(outlet *x, send_state &st)
{
    st.overflow_owner = x->owner;
    st.overflow = 1;
    s_outlet_insideoverflow.fetch_add(1, std::memory_order_relaxed);
    return true;
}

int64_t enter_for_owner(outlet *x)
{
    object *owner = x->owner;
    const bool has_proxies = owner && (vorl::class_flags(object_class(owner)) & CLASS_FLAG_HAS_PROXIES);
    return has_proxies ? proxy_enteroutlet_formaster(owner) : 0;
}

void finish_outermost(send_state &st)
{
    if (st.overflow) {
        object_patcher_disableoutlets(st.overflow_owner);
        st.overflow = 0;
        s_outlet_insideoverflow.fetch_sub(1, std::memory_order_relaxed);
    }
    while (dll *node = st.retired) {
        st.retired = node->prev;
        node->next = node->prev = nullptr;
        freeobject(&node->ob);
    }
}

void retire(dll *node)
{
    node->target = nullptr;  // walks that still hold the node skip it
    send_state &st = t_send;
    if (st.sending) {
        node->prev = st.retired;
        st.retired = node;
        return;
    }
    node->next = node->prev = nullptr;
    freeobject(&node->ob);
}

}  // namespace vorl::inout

// After a stack overflow the outlets of the top patcher of the object that
// overflowed stay disabled until the user dismisses the error shown in the patcher's window. The
// error listener shows it from the main thread and lifts the switch when it is dismissed.
namespace {

constexpr const char *overflow_text = "stack overflow -- outlets are disabled until this message is cleared";

struct outlet_error_listener {
    object ob;
    object *patcher;  // the top patcher whose outlets were disabled
    object *owner;    // the object that overflowed
    qelem *error_qelem;
};

void outlet_error_listener_free(outlet_error_listener *x)
{
    if (x->patcher)
        interface_jpatcher_set_outletsdisabled(x->patcher, 0);
    vorl::inout::s_outlet_insideoverflow.fetch_sub(1, std::memory_order_relaxed);
    qelem_free(x->error_qelem);
}

void outlet_error_listener_putuperror(outlet_error_listener *x)
{
    interface_jpatcher_error_obtrusive_owner(x->patcher, x->owner, overflow_text, &x->ob, 0, 0);
}

void outlet_error_listener_errordismissed(outlet_error_listener *x) { freeobject(&x->ob); }

vorlclass *listener_class()
{
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("outlet_error_listener", nullptr, as_method(outlet_error_listener_free),
                                    sizeof(outlet_error_listener), nullptr, 0);
        class_addmethod(made, as_method(outlet_error_listener_errordismissed), "errordismissed", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

outlet_error_listener *outlet_error_listener_new(object *owner, object *patcher)
{
    auto *x = static_cast<outlet_error_listener *>(object_alloc(listener_class()));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->patcher = patcher;
    x->error_qelem = qelem_new(x, vorl::as_method(outlet_error_listener_putuperror));
    qelem_set(x->error_qelem);
    return x;
}

}  // namespace

int64_t object_patcher_outletsdisabled(void *x)
{
    object *patcher = x ? object_top_patcher_with_fallback(x) : nullptr;
    return patcher ? interface_jpatcher_get_outletsdisabled(patcher) : 0;
}

void object_patcher_disableoutlets(void *x)
{
    object *patcher = object_top_patcher_with_fallback(x);
    if (!patcher || interface_jpatcher_get_outletsdisabled(patcher))
        return;
    interface_jpatcher_set_outletsdisabled(patcher, 1);
    vorl::inout::s_outlet_insideoverflow.fetch_add(1, std::memory_order_relaxed);
    // The window's error may never show (no window, or not yet): the console says where the loop was cut.
    object_error(static_cast<object *>(x), "%s", overflow_text);
    outlet_error_listener_new(static_cast<object *>(x), patcher);
}
