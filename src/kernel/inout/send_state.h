// send_state.h: what every send out of an outlet shares with the sends around it on the same thread:
// the nesting depth, the stack guard, the overflow mark, and the connections removed while a send
// may still be walking them. One record per thread, made with the thread and never freed.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/inout/outlet.h"
#include "kernel/inout/proxy.h"

namespace vorl::inout {

struct send_state {
    int64_t depth;           // send loops running on this thread
    uintptr_t stack_limit;   // sends refuse to run with a local at or below this address; all ones
                             // until the thread's first send finds its stack
    object *overflow_owner;  // the owner of the outlet whose send tripped the guard
    int64_t overflow;        // set from the trip until the outermost send of the thread returns
    dll *retired;            // connections removed during a send, chained through prev
};

extern thread_local constinit send_state t_send;

// Overflow conditions in force: one per thread unwinding an overflow, one per top patcher whose
// outlets are disabled. Zero in normal running, so sends test only this word.
extern std::atomic<int32_t> s_outlet_insideoverflow;

// The lowest address of a local at which this thread may still send: 64 KB above the end of its stack.
uintptr_t stack_limit_of_this_thread();

// The guard's slow side: finds the thread's limit on its first send, and trips the guard (marking
// the thread as unwinding) when here is at or below it.
bool check_stack(outlet *x, send_state &st, const void *here);

// The proxy inlet number of x's owner set aside for a send, when the owner has proxies; else 0.
int64_t enter_for_owner(outlet *x);

// Whether a send from x's owner must not run (or a running walk must end) while an overflow is in
// force: this thread is unwinding, or the owner's top patcher has its outlets disabled.
bool held_by_overflow(outlet *x);

// The end of the outermost send of a thread: disables the outlets after an overflow and frees the
// connections removed meanwhile.
void finish_outermost(send_state &st);

// A removed connection: freed at once outside any send, else when the outermost send has returned.
void retire(dll *node);

// The steps every send loop takes around its walk, kept inline: this is the hottest path of the
// system. A loop that enters must leave exactly once.

// False when an overflow in force holds the send back. Otherwise counts the send in the thread's
// depth and, for an owner with proxies, sets the proxy inlet number aside (saved_proxy).
inline bool enter_send(outlet *x, send_state &st, int64_t &saved_proxy)
{
    if (s_outlet_insideoverflow.load(std::memory_order_relaxed) && held_by_overflow(x)) [[unlikely]]
        return false;
    if (proxy_active()) [[unlikely]]
        saved_proxy = enter_for_owner(x);
    ++st.depth;
    return true;
}

// The stack guard, given the address of a local of the running loop: true when the send may not go
// deeper, and the thread then unwinds.
inline bool out_of_stack(outlet *x, send_state &st, const void *here)
{
    if (reinterpret_cast<uintptr_t>(here) > st.stack_limit) [[likely]]
        return false;
    return check_stack(x, st, here);
}

// After each target: whether the walk must end because an overflow is in force.
inline bool must_stop(outlet *x)
{
    return s_outlet_insideoverflow.load(std::memory_order_relaxed) && held_by_overflow(x);
}

inline void leave_send(outlet *x, send_state &st, int64_t saved_proxy)
{
    if (saved_proxy) [[unlikely]]
        proxy_exitoutlet_formaster(x->owner, saved_proxy);
    if (--st.depth == 0 && (st.overflow || st.retired)) [[unlikely]]
        finish_outermost(st);
}

}  // namespace vorl::inout
