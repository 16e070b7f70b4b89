// msg_debug.cpp: the step debugger. Before each target of a traced send it decides, from the
// "tracing" attribute of the target's patcher and the watchpoints of the cord, whether to stop; a stop
// highlights the cord and runs the application's nested main loop (a trace loop) inside the send
// until the user steps, continues or aborts. Loops stopped by later events nest on top of it.
#include <cmath>

#include "kernel/base/editor_target.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/inout/send.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/scheduler.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

// Stops a traced send at a target and lets it go on, step or unwind. message_debug_should_break
// picks the mode, msg_stack_traceloop blocks in a nested main loop, and the msg_debug_ commands
// end that loop by quitting it. The commands leave their decision in steprequest, autocontinue or
// the global abort flag, which the send reads once the loop returns. This list holds the stopped
// loops, newest at index 0.
_linklist *s_traceloop_list = nullptr;

namespace {

using vorl::as_method;

// The event context kind the debugger opens around a stopped loop: sends made inside it are held.
constexpr int64_t debugger_context = 18;

double now() { return systimer_gettime(); }

symbol *sym(const char *name) { return gensym(name); }

void pulsate(object *cord, long how)
{
    static symbol *const s = gensym("pulsate");
    if (cord)
        vorl::call_method(cord, s, how);
}

void resume(traceloop *loop)
{
    // Autocontinue may have been switched on while this loop was suspended; its stack then no
    // longer waits for the user, so the loop is ended rather than restarted.
    if (loop->stack->autocontinue) {
        msg_debug_continue();
        return;
    }
    pulsate(loop->hilite, loop->mode == 0 ? 1 : 2);
    loop->nextstep = now() + loop->remaining;
    loop->suspended = 0;
}

void traceloop_suspend(traceloop *loop)
{
    pulsate(loop->hilite, 3);
    loop->suspended = 1;
    // The time left is saved so that resume can restore it: a step due at 1000 and suspended at
    // 940 leaves 60, and resuming at 2000 makes it due at 2060.
    loop->remaining = loop->nextstep - now();
}

long traceloop_notify(traceloop *loop, symbol *, symbol *message, object *sender, void *)
{
    // The cord is going away under the stopped send, so the send is aborted. Clearing hilite keeps
    // let_go_of_cord and pulsate from touching the freed cord.
    if (message == _common_symbols->s_free && sender == loop->hilite) {
        s_msg_debug_wantabort.store(1, std::memory_order_relaxed);
        loop->hilite = nullptr;
    }
    return 0;
}

void msg_debug_pollautostep(traceloop *loop)
{
    // Mode 1 advances by itself unless paused; mode 0 does so only with the global autostep flag
    // on.
    const bool stepping = s_msg_debug_autostep.load(std::memory_order_relaxed) ||
                          (loop->mode == 1 && !loop->stack->paused);
    if (stepping && !loop->suspended && now() > loop->nextstep)
        msg_debug_step();
    // The poller queues itself again on each run, so it keeps checking the deadline until
    // traceloop_free releases the qelem.
    qelem_set(reinterpret_cast<qelem *>(loop->poller));
}

void traceloop_free(traceloop *loop)
{
    qelem_free(reinterpret_cast<qelem *>(loop->poller));
    if (loop->nested) {
        void *last = nullptr;
        if (linklist_last(s_traceloop_list, &last) == 0 && last)
            resume(static_cast<traceloop *>(last));
    }
}

vorlclass *traceloop_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("traceloop", nullptr, as_method(traceloop_free), sizeof(traceloop), nullptr, 0);
        class_addmethod(made, as_method(traceloop_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

traceloop *traceloop_add(msg_stack *x)
{
    // Without a cord to show there is no loop, and msg_stack_traceloop returns without stopping
    // the send.
    if (!x->top || !msg_stack_getline(x->top))
        return nullptr;
    auto *loop = static_cast<traceloop *>(object_alloc(traceloop_class()));
    loop->poller = reinterpret_cast<object *>(qelem_new(loop, as_method(msg_debug_pollautostep)));
    loop->stack = x;
    loop->sender = x->top->src;
    loop->nextstep = now() + static_cast<double>(vorl::kernel::kernel_settings().debug_autostepinterval);
    loop->evnum = evnum_get();
    void *last = nullptr;
    // Nested means stopped under another event: with one loop of event 7 in the list, a stop in
    // event 9 is nested, but a second stop in event 7 is not.
    loop->nested = linklist_last(s_traceloop_list, &last) == 0 && last &&
                   static_cast<traceloop *>(last)->evnum != loop->evnum;
    loop->hilite = nullptr;
    loop->suspended = loop->mode = loop->steprequest = loop->running = 0;
    loop->remaining = 0;
    // Older loops are suspended before the new one enters the list, so the new one keeps running
    // and their autostep deadlines cannot fire.
    for (long i = 0; auto *older = static_cast<traceloop *>(linklist_getindex(s_traceloop_list, i)); ++i)
        traceloop_suspend(older);
    linklist_insertindex(s_traceloop_list, loop, 0);
    qelem_set(reinterpret_cast<qelem *>(loop->poller));
    return loop;
}

void show_debugger()
{
    void *global = sym("vorl")->thing;
    if (!global)
        return;
    atom args[2];
    atom_setlong(args, 0);
    atom_setlong(args + 1, 1);
    object_method_typed(global, sym("showdebugger"), 2, args, nullptr);
}

// Highlights the stack's top cord for the loop, and attaches the loop to it so that freeing the cord
// aborts the traced send.
void hold_cord(traceloop *loop, long mode)
{
    msg_stack *x = loop->stack;
    object *cord = msg_stack_node_hilite(x->top, mode, x->paused);
    loop->hilite = cord;
    if (!cord)
        return;
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    // A cord that is already registered keeps its name; only an unregistered one gets a unique
    // name before the loop attaches to it.
    if (object_findregisteredbyptr(&name_space, &name, cord) != 0)
        object_register(_common_symbols->s_nobox, symbol_unique(), cord);
    object_attach_byptr(&loop->ob, cord);
    const double pulsation = object_attr_getfloat(cord, sym("pulsationtime"));
    // A nonzero pulsation time replaces the autostep interval set in traceloop_add, so a value of
    // 500 moves the deadline to 500 after now.
    if (pulsation != 0)
        loop->nextstep = now() + pulsation;
}

void let_go_of_cord(traceloop *loop)
{
    if (loop->hilite)
        object_detach_byptr(&loop->ob, loop->hilite);
    loop->hilite = nullptr;
}

}  // namespace

namespace vorl::inout {

object *patcher_of(object *x)
{
    if (!x)
        return nullptr;
    object *patcher = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_P, &patcher);
    // Objects with no patcher stored in their obex are asked through their patcher attribute
    // instead.
    return patcher ? patcher : object_attr_getobj(x, gensym("patcher"));
}

bool tracing_active()
{
    return g_vorl_trace.load(std::memory_order_relaxed) && !s_outlet_traceoverride.load(std::memory_order_relaxed) &&
           (vorl::sched::all_on_main_thread() || systhread_ismainthread());
}

traceloop *newest_traceloop()
{
    return s_traceloop_list ? static_cast<traceloop *>(linklist_getindex(s_traceloop_list, 0)) : nullptr;
}

bool debugger_holds(outlet *x)
{
    return g_vorl_trace.load(std::memory_order_relaxed) && !s_outlet_traceoverride.load(std::memory_order_relaxed) &&
           x->owner && s_traceloop_list && linklist_getsize(s_traceloop_list) > 0 &&
           eventcontext_insideclass(debugger_context);
}

void hold_send(outlet *x, symbol *s, long ac, const atom *av, bool exact)
{
    if (first(x) && s_debugqueue_instance)
        debugqueue_addoutlet(s_debugqueue_instance, x, s, ac, av, exact);
}

bool Traced::step(dll *node) const
{
    if (!stack || !tracing_active())
        return true;
    // This call can block in a trace loop, so the abort flag is read after it; false tells the
    // sender to skip this target.
    message_debug_outlet_target(stack, nullptr, node);
    return !s_msg_debug_wantabort.load(std::memory_order_relaxed);
}

bool enter_traced(outlet *x, send_state &st, const send_frame &frame, Traced &tr, bool abort_check, symbol *s,
                  long ac, const atom *av)
{
    if (!tracing_active())
        return true;
    // Each aborted send leaves its frame here, but only the outermost one clears the flag, so that
    // the sends nested inside it see the abort too. After false the caller must not leave the send
    // again.
    if (abort_check && s_msg_debug_wantabort.load(std::memory_order_relaxed) == 1) {
        leave_send(x, st, frame);
        if (frame.outer)
            s_msg_debug_wantabort.store(0, std::memory_order_relaxed);
        return false;
    }
    tr.stack = msg_stack_current();
    message_debug_push_outlet(tr.stack, x, s, ac, av);
    return true;
}

void leave_traced(outlet *x, Traced &tr)
{
    if (tr.stack)
        message_debug_pop_outlet(tr.stack, x);
}

void overflow_traced(Traced &tr)
{
    if (tracing_active())
        msg_stack_obliterate(msg_stack_current());
    // With the stack wiped there is no entry to pop, and a null stack makes leave_traced do
    // nothing.
    tr.stack = nullptr;
}

}  // namespace vorl::inout

long message_debug_should_break(msg_stack *x, msg_stack_node *node, dll *connection, long *mode)
{
    object *patcher = vorl::inout::patcher_of(node->dst);
    if (!patcher)
        return 0;
    const bool watchpoint = vorl::inout::monitor_flags(connection) & 0x2;
    switch (object_attr_getchar(patcher, sym("tracing"))) {
    case 2:
        *mode = 1;
        if (watchpoint)
            x->paused = 1;
        return 1;
    case 1: {
        // Autocontinue comes first, so it also silences watchpoints and leaves a pending pause or
        // step request unconsumed.
        if (x->autocontinue)
            return 0;
        *mode = 0;
        int8_t pause = 1;
        // The exchange takes the pause request, changing 1 to 0, so one request stops one target.
        if (s_msg_debug_wantspause.compare_exchange_strong(pause, 0))
            return 1;
        // A step is used up the same way: msg_debug_step marks the loop, msg_stack_traceloop
        // copies the mark to the stack, and the next target clears it and stops.
        if (x->steprequest) {
            x->steprequest = 0;
            return 1;
        }
        traceloop *front = vorl::inout::newest_traceloop();
        return (front && front->steprequest) || watchpoint;
    }
    default:
        return 0;
    }
}

object *msg_stack_getline(msg_stack_node *node)
{
    object *patcher = vorl::inout::patcher_of(node->dst);
    if (!patcher || !node->src)
        return nullptr;
    return static_cast<object *>(
        vorl::call_method(patcher, sym("linefromobjects"), node->src, node->dst, node->outletnum, node->inletnum));
}

object *msg_stack_node_hilite(msg_stack_node *node, long mode, long paused)
{
    object *cord = msg_stack_getline(node);
    if (!cord)
        return nullptr;
    vorlcore_object_reveal(node->src, 1);
    pulsate(cord, mode == 1 && !paused ? 2 : 1);
    if (object *tap = object_attr_getobj(cord, sym("wiretap")))
        node->watchpoint = object_attr_getlong(tap, sym("id"));
    return cord;
}

void msg_stack_traceloop(msg_stack *x, dll *connection, long mode)
{
    if (!editor_test_target())
        return;
    traceloop *loop = traceloop_add(x);
    if (!loop)
        return;
    // Remembered now because the user can cut the connection while the nested loop runs, which
    // leaves target null.
    const bool connected = connection->target != nullptr;
    loop->mode = static_cast<int8_t>(mode);
    if (mode == 0)
        show_debugger();
    loop->running = 1;
    if (x->clients > 0)
        object_notify(x, _common_symbols->s_modified, nullptr);
    hold_cord(loop, mode);

    // Sends made while stopped run inside this context, which is how debugger_holds recognises
    // them.
    eventcontext_begin(debugger_context, 0, 0, nullptr);
    vorlcore_application_run();
    eventcontext_end();
    loop->running = 0;

    // The cord was cut during the stop, so the send is aborted before it can use the missing
    // target.
    if (connected && !connection->target && !s_msg_debug_wantabort.load(std::memory_order_relaxed)) {
        s_msg_debug_wantabort.store(1, std::memory_order_relaxed);
        let_go_of_cord(loop);
    }
    if (loop->suspended)
        resume(loop);
    if (g_vorl_quit.load(std::memory_order_relaxed))
        s_msg_debug_wantabort.store(1, std::memory_order_relaxed);
    else
        pulsate(loop->hilite, 0);
    // The loop is about to be freed, so the request moves to the stack, where the next
    // should_break finds it.
    if (loop->steprequest)
        x->steprequest = 1;
    let_go_of_cord(loop);
    // The loop leaves the list before it is freed because traceloop_free resumes a loop taken from
    // that list and must not find this one.
    linklist_chuckobject(s_traceloop_list, loop);
    freeobject(&loop->ob);
    vorl::sched::trigger_dequeue();
}

void msg_debug_step()
{
    if (traceloop *loop = vorl::inout::newest_traceloop()) {
        vorlcore_application_quit();
        // The main loop has only been asked to quit; this mark is read after it returns.
        loop->steprequest = 1;
    }
}

void msg_debug_continue()
{
    traceloop *loop = vorl::inout::newest_traceloop();
    if (!loop)
        return;
    if (loop->stack->paused) {
        loop->stack->paused = 0;
        loop->nextstep = now() + static_cast<double>(vorl::kernel::kernel_settings().debug_autostepinterval) / 2;
        pulsate(loop->hilite, 0);
    }
    vorlcore_application_quit();
}

void msg_debug_autocontinue()
{
    traceloop *loop = vorl::inout::newest_traceloop();
    msg_debug_continue();
    // The loop was fetched before continuing. From here on its stack ignores mode 0 stops.
    if (loop)
        loop->stack->autocontinue = 1;
}

void msg_debug_abort()
{
    // The flag is set even when no loop is stopped, so a running traced send ends at its next
    // check.
    s_msg_debug_wantabort.store(1, std::memory_order_relaxed);
    if (traceloop *loop = vorl::inout::newest_traceloop()) {
        vorlcore_application_quit();
        loop->steprequest = 1;
    }
}

void msg_debug_pause()
{
    if (!vorl::inout::tracing_active())
        return;
    msg_stack *x = msg_stack_current();
    traceloop *loop = vorl::inout::newest_traceloop();
    if (loop && loop->mode == 1) {
        x->paused = 1;
        pulsate(loop->hilite, 1);
    } else {
        // With no mode 1 loop to hold, the request waits for the next target whose patcher traces
        // in mode 0.
        s_msg_debug_wantspause.store(1, std::memory_order_relaxed);
    }
}

void msg_debug_setautostep(long flag) { s_msg_debug_autostep.store(flag ? 1 : 0, std::memory_order_relaxed); }

long msg_debug_intraceloop() { return s_traceloop_list && linklist_getsize(s_traceloop_list) > 0; }

traceloop *msg_debug_canstep()
{
    traceloop *loop = vorl::inout::newest_traceloop();
    // Running covers only the span around the nested main loop, so a loop still being set up or
    // torn down gives null.
    return loop && loop->running ? loop : nullptr;
}

long msg_debug_canpause()
{
    if (!g_vorl_trace.load(std::memory_order_relaxed))
        return 0;
    return msg_stack_current()->top != nullptr;
}

long msg_debug_illustrationpaused()
{
    traceloop *loop = vorl::inout::newest_traceloop();
    return loop && loop->mode == 1 ? loop->stack->paused : 0;
}

int64_t evnum_get(void)
{
    eventcontext *context = eventcontext_get();
    // Outside any event context the number is 0, so such stops count as one event when nesting is
    // decided.
    return context ? context->id : 0;
}
