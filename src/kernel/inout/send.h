// send.h: the send loops' shared view: what a send needs of the thread's state and how one loop
// runs over an outlet's connections.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/base/editor_target.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/inout/send_state.h"
#include "vorl/core.h"
#include "vorl/outlet.h"

// The send loops behind the outlet_ wrappers. Each walks the outlet's connections newest first
// and answers 1 when it walked them, 0 when it sent nothing at all.
void *real_outlet_bang(outlet *x);
void *real_outlet_int(outlet *x, int64_t n);
void *real_outlet_float(outlet *x, double f);
void *real_outlet_fixfix(outlet *x, int64_t a, int64_t b);
void *real_outlet_list(outlet *x, symbol *s, long ac, atom *av);
void *real_outlet_anything(outlet *x, symbol *s, short ac, atom *av);
void *real_outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av);
// The loop of an array or string value sent by name: by reference to targets that take objects,
// converted to plain atoms for the others.
void *real_outlet_object(outlet *x, symbol *class_name, symbol *name);

namespace vorl::inout {
// The symbols "array" and "string".
symbol *array_symbol();
symbol *string_symbol();
// Whether x's owner passes array and string objects by reference (class flag 0x10000000).
bool passes_objects(const outlet *x);
}  // namespace vorl::inout

// Sends without tracing: never held, never shown to the debugger.
void *outlet_anything_direct(outlet *x, symbol *s, short ac, atom *av);
// Turns tracing off for the sends made while it is set; answers the former value.
char outlet_overridetracing(char value);
extern std::atomic<char> s_outlet_traceoverride;

// Calls an object's "int" method with the value truncated: a "float" method for classes that only
// take integers.
void *stdfloat(void *x, double f);

// The frame every send loop runs its walk in, shared by the loops of every message kind.
// An ordinary send (send_state.h) costs one test of its thread's gate more than its bare walk; with
// debugging on, the loop instantiated for tracing records the send on the thread's message stack and
// shows the debugger each target before it is called.
namespace vorl::inout {

inline void *const walked = reinterpret_cast<void *>(1);

// Whether the thread's gate is closed: the debugger and probing close it, so in ordinary state the
// tests below read nothing but the gate.
[[gnu::always_inline]] inline bool gate_is_closed() { return t_send.gate.load(std::memory_order_relaxed) == gate_closed; }

// Whether the debugger is on at all.
[[gnu::always_inline]] inline bool debugging_on()
{
    return gate_is_closed() && g_vorl_trace.load(std::memory_order_relaxed) != 0;
}

// Whether sends cache their message for patch-cord probes: in editor targets, with probing on.
inline bool cache_wanted()
{
    return gate_is_closed() && g_outlet_cache.load(std::memory_order_relaxed) &&
           (vorl_target_flags_get() & kEditorTargets);
}

// The walk's view of the debugger when it is off: every target is called.
struct Untraced {
    static constexpr bool step(dll *) { return true; }
};

// The walk's view of the debugger for a send recorded on stack (null when the send is not traced):
// step shows it the target and answers false when the walk must end (an abort was asked for).
struct Traced {
    msg_stack *stack = nullptr;
    bool step(dll *node) const;
};

// The traced send's entry: answers false when a pending abort refuses the send (the send is then
// left already); otherwise records it on the stack when the thread traces.
bool enter_traced(outlet *x, send_state &st, const send_frame &frame, Traced &tr, bool abort_check, symbol *s,
                  long ac, const atom *av);
// The traced send's end: removes what enter_traced recorded.
void leave_traced(outlet *x, Traced &tr);
// The stack guard tripped while tracing: the thread's message stack is emptied.
void overflow_traced(Traced &tr);

// The frame of an ordinary send: the outermost one settles what nested sends left.
template <typename Walk>
[[gnu::always_inline]] inline void *run_ordinary(send_state &st, Walk walk)
{
    const bool outer = enter_outermost(st);
    walk(Untraced{});
    leave_outermost(st, outer);
    return walked;
}

// Runs walk(tracer) inside the frame of a send out of x: marked on the thread, held back by
// an overflow in force, stopped by the stack guard. Inlined, so that the guard sees the loop's own
// frame. debug selects the loop instantiated for tracing; abort_check is false only for fixfix.
template <bool debug, bool abort_check = true, typename Walk>
[[gnu::always_inline]] inline void *run_send(outlet *x, symbol *s, long ac, const atom *av, Walk walk)
{
    send_state &st = t_send;
    if constexpr (!debug)
        if (ordinary(st)) [[likely]]
            return run_ordinary(st, walk);
    rearm(st);
    send_frame frame;
    if (!enter_send(x, st, frame))
        return nullptr;
    void *result = walked;
    char here;
    if constexpr (debug) {
        Traced tr;
        if (!enter_traced(x, st, frame, tr, abort_check, s, ac, av))
            return nullptr;
        if (out_of_stack(x, st, &here)) {
            overflow_traced(tr);
            result = nullptr;
        } else {
            walk(tr);
        }
        leave_traced(x, tr);
    } else {
        if (out_of_stack(x, st, &here)) [[unlikely]]
            result = nullptr;
        else
            walk(Untraced{});
    }
    leave_send(x, st, frame);
    return result;
}

// What a walk's call did with one target.
enum Step { Skipped, Called, Stop };

// The walk of messages with atoms, where each target gets call(target, node). With next_first the
// next connection is read before the call, else after it. A target called ends the walk when an
// overflow is in force; Stop (the debugger asked for an abort) ends it at once.
template <typename Call>
[[gnu::always_inline]] inline void walk_atoms(outlet *x, bool next_first, Call call)
{
    dll *next = nullptr;
    for (dll *node = first(x); node; node = next_first ? next : after(node)) {
        if (next_first)
            next = after(node);
        void *target = node->target;
        if (!target)
            continue;
        const Step r = call(target, node);
        if (r == Stop || (r == Called && must_stop(x)))
            break;
    }
}

// Whether a debugger that is stopped holds sends from x: it does on the thread it stopped on.
bool debugger_holds(outlet *x);
// Hands a send to the debug queue when x has connections.
void hold_send(outlet *x, symbol *s, long ac, const atom *av, bool exact);

}  // namespace vorl::inout
