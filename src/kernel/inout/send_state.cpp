// send_state.cpp: the stack guard, the overflow mark and the removed connections of each thread's
// sends. The guard takes the thread's real stack bounds, so it holds whatever the depth of the first
// send; an unlimited main-thread stack is taken as 8 MB.
#include "kernel/inout/send_state.h"

#include <pthread.h>
#include <sys/resource.h>

#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/object.h"

namespace vorl::inout {

thread_local constinit send_state t_send{0, UINTPTR_MAX, nullptr, 0, nullptr};
std::atomic<int32_t> s_outlet_insideoverflow{0};

namespace {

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

bool held_by_overflow(outlet *x) { return t_send.overflow || object_patcher_outletsdisabled(x->owner); }

bool check_stack(outlet *x, send_state &st, const void *here)
{
    if (st.stack_limit == UINTPTR_MAX) {
        st.stack_limit = stack_limit_of_this_thread();
        if (reinterpret_cast<uintptr_t>(here) > st.stack_limit)
            return false;
    }
    st.overflow_owner = x->owner;
    st.overflow = 1;
    s_outlet_insideoverflow.fetch_add(1, std::memory_order_relaxed);
    return true;
}

int64_t enter_for_owner(outlet *x)
{
    object *owner = x->owner;
    return owner && (object_class(owner)->flags & CLASS_FLAG_HAS_PROXIES) ? proxy_enteroutlet_formaster(owner) : 0;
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
    if (st.depth > 0) {
        node->prev = st.retired;
        st.retired = node;
        return;
    }
    node->next = node->prev = nullptr;
    freeobject(&node->ob);
}

}  // namespace vorl::inout
