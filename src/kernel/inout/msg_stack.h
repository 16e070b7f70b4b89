// msg_stack.h: the message stack of the step debugger. While debugging is on, every send out of an
// outlet adds a node on top of its thread's stack, the debugger is shown each target before it is
// called and may stop there in a nested main loop (a trace loop), and sends made by other events
// while it is stopped are held in the debug queue and replayed one at a time afterwards.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/inout/outlet.h"
#include "vorl/linklist.h"
#include "vorl/systhread.h"

struct msg_stack_node;
struct qelem;

struct msg_stack {
    object ob;
    systhread thread;
    long clients;  // watchers; while above 0 nodes are registered and changes notified
    msg_stack_node *base;
    msg_stack_node *top;
    void *mutex;   // guards linking and unlinking against readers on other threads
    int8_t autocontinue;
    int8_t steprequest;
    int8_t paused;
};

inline constexpr long MSG_STACK_MAXARGS = 256;

struct msg_stack_node {
    object ob;
    msg_stack_node *prev;  // toward the base
    msg_stack_node *next;  // toward the top
    symbol *message;
    long argc;
    atom *argv;
    object *src;
    object *dst;
    long outletnum;
    long inletnum;
    long watchpoint;
};

struct traceloop {
    object ob;
    object *poller;    // the system-queue element that runs the autostep poll
    double nextstep;   // when autostep may step next
    msg_stack *stack;
    object *hilite;    // the highlighted patch cord
    object *sender;
    int64_t evnum;
    int8_t suspended;
    int8_t nested;
    double remaining;
    int8_t mode;       // 0 stepping break, 1 illustration
    int8_t steprequest;
    int8_t running;
};

// The global trace count: non-zero while debugging is on. Tested once per send with tracing off.
extern vorl::inout::rare_word<int64_t> g_vorl_trace;
// 1 while the debugger asks for the traced message to be abandoned.
extern std::atomic<int8_t> s_msg_debug_wantabort;
extern std::atomic<int8_t> s_msg_debug_wantspause;
extern std::atomic<int8_t> s_msg_debug_autostep;
// The running trace loops, newest first.
extern _linklist *s_traceloop_list;
// Set while the application quits: a trace loop that ends then aborts the traced send.
extern std::atomic<int8_t> g_vorl_quit;

void msg_stack_init();
msg_stack *msg_stack_current();
msg_stack_node *msg_stack_push(msg_stack *x, object *dst, symbol *s, long argc, const atom *argv);
long message_debug_push_outlet(msg_stack *x, outlet *o, symbol *s, long argc, const atom *argv);
long message_debug_outlet_target(msg_stack *x, void *unused, dll *connection);
long message_debug_should_break(msg_stack *x, msg_stack_node *node, dll *connection, long *mode);
long message_debug_pop_outlet(msg_stack *x, outlet *o);
long msg_stack_obliterate(msg_stack *x);
long msg_stack_contains_object(object *x);
object *msg_stack_getline(msg_stack_node *node);
object *msg_stack_node_hilite(msg_stack_node *node, long mode, long paused);
void msg_stack_traceloop(msg_stack *x, dll *connection, long mode);
// The node count from this node up to the top, and the node that many places above it.
long msg_stack_node_getsize(msg_stack_node *x);
msg_stack_node *msg_stack_node_getindex(msg_stack_node *x, long index);

void msg_debug_step();
void msg_debug_continue();
void msg_debug_autocontinue();
void msg_debug_abort();
void msg_debug_pause();
void msg_debug_setautostep(long flag);
long msg_debug_intraceloop();
traceloop *msg_debug_canstep();
long msg_debug_canpause();
long msg_debug_illustrationpaused();
// The outlet's position in its owner's outlet list, from 0 (0 without an owner).
long outlet_ordinal(outlet *x);

namespace vorl::inout {

// The tracing test of the send loops: debugging is on, the trace override is off, and either
// everything is scheduled on the main thread or this is the main thread.
bool tracing_active();
// A new block holding a copy of count atoms, or null when count is 0 or no block can be had (count
// is then 0).
atom *copy_atoms(long &count, const atom *atoms);
// The patcher of an object: the one its store names, else its "patcher" attribute; or null.
object *patcher_of(object *x);
// The first trace loop, or null.
traceloop *newest_traceloop();

}  // namespace vorl::inout
