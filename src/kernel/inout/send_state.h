// send_state.h: what every send out of an outlet shares with the sends around it on the same thread:
// the nesting depth, the stack guard, the overflow mark, and the connections removed while a send
// may still be walking them. One record per thread, made with the thread and never freed.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/inout/outlet.h"
#include "kernel/inout/proxy.h"
#include "vorl/class.h"

namespace vorl::inout {

struct send_state {
    int64_t depth;           // send loops running on this thread
    char *stack_limit;       // sends refuse to run with their frame at or below this address
    object *overflow_owner;  // the owner of the outlet whose send tripped the guard
    int64_t overflow;        // set from the trip until the outermost send of the thread returns
    dll *retired;            // connections removed during a send, chained through prev
};

extern thread_local constinit send_state t_send;

// Overflow conditions in force: one per thread unwinding an overflow, one per top patcher whose
// outlets are disabled. Zero in normal running, so sends test only this word.
extern std::atomic<int32_t> s_outlet_insideoverflow;

// The lowest frame address at which this thread may still send: 64 KB above the end of its stack.
char *stack_limit_of_this_thread();

// Whether a send from x's owner must not run (or a running walk must end) while an overflow is in
// force: this thread is unwinding, or the owner's top patcher has its outlets disabled.
bool held_by_overflow(outlet *x);

// The end of the outermost send of a thread: disables the outlets after an overflow and frees the
// connections removed meanwhile.
void finish_outermost(send_state &st);

// A removed connection: freed at once outside any send, else when the outermost send has returned.
void retire(dll *node);

// One send loop's frame: counts it in the thread's depth, saves and restores the proxy inlet number of
// an owner with proxies, and runs the end of the outermost send when it closes.
class SendScope {
public:
    explicit SendScope(outlet *x) : x_(x) {}
    SendScope(const SendScope &) = delete;
    SendScope &operator=(const SendScope &) = delete;

    // False when the send must not run at all.
    bool enter()
    {
        send_state &st = t_send;
        if (!st.stack_limit) [[unlikely]]
            st.stack_limit = stack_limit_of_this_thread();
        if (s_outlet_insideoverflow.load(std::memory_order_relaxed) && held_by_overflow(x_)) [[unlikely]]
            return false;
        if (proxy_active() && owner_has_proxies()) [[unlikely]]
            saved_proxy_ = proxy_enteroutlet_formaster(x_->owner);
        ++st.depth;
        entered_ = true;
        return true;
    }

    // The stack guard: true when this send may not go deeper; the thread then unwinds.
    bool out_of_stack()
    {
        if (static_cast<char *>(__builtin_frame_address(0)) > t_send.stack_limit) [[likely]]
            return false;
        trip_guard();
        return true;
    }

    // After each target: whether the walk must end because an overflow is in force.
    bool must_stop() const
    {
        return s_outlet_insideoverflow.load(std::memory_order_relaxed) && held_by_overflow(x_);
    }

    ~SendScope()
    {
        if (!entered_)
            return;
        if (saved_proxy_) [[unlikely]]
            proxy_exitoutlet_formaster(x_->owner, saved_proxy_);
        send_state &st = t_send;
        if (--st.depth == 0 && (st.overflow || st.retired)) [[unlikely]]
            finish_outermost(st);
    }

private:
    void trip_guard();
    bool owner_has_proxies() const { return x_->owner && (object_class(x_->owner)->flags & CLASS_FLAG_HAS_PROXIES); }

    outlet *x_;
    int64_t saved_proxy_ = 0;
    bool entered_ = false;
};

}  // namespace vorl::inout
