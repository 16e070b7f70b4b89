// send_state.h: what every send out of an outlet shares with the sends around it on the same thread:
// the nesting depth, the stack guard, the overflow mark, and the connections removed while a send
// may still be walking them. One record per thread, made with the thread and never freed.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/base/tls_model.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/proxy.h"
#include "kernel/inout/rare_word.h"

namespace vorl::inout {

inline constexpr uintptr_t gate_closed = UINTPTR_MAX;

// A send is ordinary when nothing out of the way holds on its thread: no debugger, no probing cache,
// no overflow in force, no proxy passing a message, and stack enough. The gate folds all of that into
// one word per thread, so that an ordinary send pays one test of it: the thread's stack limit while
// the thread is ordinary, closed (all ones) from the moment a rare state may have begun until a send
// taking the full path finds the thread ordinary again and reopens it.
struct send_state {
    std::atomic<uintptr_t> gate;  // ordinary sends run while the stack pointer lies above it
    bool sending;                 // a send runs on this thread; its outermost send settles what the
                                  // nested ones left (a flag, not a count: nesting stays free of a
                                  // chain of increments)
    int64_t depth;                // sends taking the full path running on this thread
    uintptr_t stack_limit;        // sends refuse to run with a local at or below this address; all
                                  // ones until the thread's first send finds its stack
    object *overflow_owner;       // the owner of the outlet whose send tripped the guard
    int64_t overflow;             // set from the trip until the outermost send of the thread returns
    dll *retired;                 // connections removed during a send, chained through prev
};

// Sends reach it at a fixed offset from the thread pointer, with no call in between.
extern thread_local constinit send_state t_send VORL_FAST_TLS;

// Overflow conditions in force: one per thread unwinding an overflow, one per top patcher whose
// outlets are disabled. Zero in normal running.
extern rare_word<int32_t> s_outlet_insideoverflow;

// The stack pointer of the calling frame.
[[gnu::always_inline]] inline uintptr_t stack_here()
{
#if defined(__x86_64__)
    uintptr_t sp;
    asm("mov %%rsp, %0" : "=r"(sp));
    return sp;
#else
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
#endif
}

// Whether the thread is ordinary and its stack well clear of its end.
[[gnu::always_inline]] inline bool ordinary(const send_state &st)
{
    return stack_here() > st.gate.load(std::memory_order_relaxed);
}

// A send taking the full path: finds the thread's stack limit on its first send, and reopens the
// gate when no rare state holds.
void rearm(send_state &st);

// The lowest address of a local at which this thread may still send: 64 KB above the end of its stack.
uintptr_t stack_limit_of_this_thread();

// The guard's slow side: trips the guard (marking the thread as unwinding).
bool check_stack(outlet *x, send_state &st);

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

// The end of the outermost send of a thread: work left by an overflow or a removed connection.
inline void settle(send_state &st)
{
    if (st.overflow || st.retired) [[unlikely]]
        finish_outermost(st);
}

// Marks the thread as sending; true for its outermost send.
[[gnu::always_inline]] inline bool enter_outermost(send_state &st)
{
    if (st.sending)
        return false;
    st.sending = true;
    return true;
}

// The end of a send: the outermost one settles what the nested ones left.
[[gnu::always_inline]] inline void leave_outermost(send_state &st, bool outer)
{
    if (outer) [[unlikely]] {
        st.sending = false;
        settle(st);
    }
}

// What a send taking the full path keeps between its entry and its end.
struct send_frame {
    int64_t saved_proxy = 0;  // the proxy inlet number set aside for an owner with proxies
    bool outer = false;       // the outermost send of the thread
};

// False when an overflow in force holds the send back. Otherwise counts the send in the thread's
// depth and, for an owner with proxies, sets the proxy inlet number aside.
inline bool enter_send(outlet *x, send_state &st, send_frame &frame)
{
    if (s_outlet_insideoverflow.load(std::memory_order_relaxed) && held_by_overflow(x)) [[unlikely]]
        return false;
    if (proxy_active()) [[unlikely]]
        frame.saved_proxy = enter_for_owner(x);
    ++st.depth;
    frame.outer = enter_outermost(st);
    return true;
}

// The stack guard, given the address of a local of the running loop: true when the send may not go
// deeper, and the thread then unwinds.
inline bool out_of_stack(outlet *x, send_state &st, const void *here)
{
    if (reinterpret_cast<uintptr_t>(here) > st.stack_limit) [[likely]]
        return false;
    return check_stack(x, st);
}

// After each target: whether the walk must end because an overflow is in force (which closes the
// gate first).
inline bool must_stop(outlet *x)
{
    return t_send.gate.load(std::memory_order_relaxed) == gate_closed &&
           s_outlet_insideoverflow.load(std::memory_order_relaxed) && held_by_overflow(x);
}

inline void leave_send(outlet *x, send_state &st, const send_frame &frame)
{
    if (frame.saved_proxy) [[unlikely]]
        proxy_exitoutlet_formaster(x->owner, frame.saved_proxy);
    --st.depth;
    leave_outermost(st, frame.outer);
}

}  // namespace vorl::inout
