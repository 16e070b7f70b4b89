// msg_stack.cpp: the per-thread message stacks of the debugger and their nodes. A stack belongs to
// one thread and lives as long as the process; its mutex only guards the links against readers on
// other threads (the debug queue and the watchers told "modified").
#include "kernel/inout/msg_stack.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "kernel/interface/interface_vorlcore.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/inout/inlet.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Records each traced send as a node on the sending thread's stack. msg_stack_current finds or
// makes that stack; message_debug_push_outlet adds a node that knows its sender but not yet its
// target; message_debug_outlet_target writes the target into the top node, tells the watchers and,
// on the main thread, may stop there; message_debug_pop_outlet unlinks and frees the node. When
// the last node goes, emptied() resets the debugger's state for that message. The classes must
// exist before a stack or node is allocated, which msg_stack_init sees to.
vorl::inout::rare_word<int64_t> g_vorl_trace{0};
std::atomic<int8_t> s_msg_debug_wantabort{0};
std::atomic<int8_t> s_msg_debug_wantspause{0};
std::atomic<int8_t> s_msg_debug_autostep{0};
std::atomic<int8_t> g_vorl_quit{0};

namespace {

using vorl::as_method;

vorlclass *s_stack_class = nullptr;
vorlclass *s_node_class = nullptr;

// The stacks by thread. Each thread finds its own through its cache; the table keeps them all.
std::mutex s_stacks_mutex;
// Held by pointer, so no destructor tears the table down at exit while other threads may still
// look themselves up. Entries are added under s_stacks_mutex.
std::unordered_map<systhread, msg_stack *> *s_msg_debug_stack_hash = nullptr;
thread_local msg_stack *t_stack = nullptr;

symbol *stack_namespace()
{
    static symbol *const s = gensym("stack");
    return s;
}

// Holds the stack's mutex for a scope, so the early returns in unlink_top and
// msg_stack_contains_object release it too.
struct StackLock {
    msg_stack *x;
    explicit StackLock(msg_stack *stack) : x(stack) { systhread_mutex_lock(static_cast<systhread_mutex>(x->mutex)); }
    ~StackLock() { systhread_mutex_unlock(static_cast<systhread_mutex>(x->mutex)); }
};

// Callers use this after their StackLock has ended, so a watcher that reacts by reading the stack
// does not meet a mutex held by its notifier.
void tell(msg_stack *x, symbol *message)
{
    if (x->clients > 0)
        object_notify(x, message, nullptr);
}

// Runs on the thread that will own the stack, because it stores systhread_self().
// msg_stack_current calls it with s_stacks_mutex held, so it must not take that mutex itself.
msg_stack *msg_stack_new()
{
    auto *x = static_cast<msg_stack *>(object_alloc(s_stack_class));
    x->thread = systhread_self();
    x->clients = 0;
    x->base = x->top = nullptr;
    systhread_mutex mutex = nullptr;
    systhread_mutex_new(&mutex, 0);
    x->mutex = mutex;
    x->autocontinue = x->steprequest = x->paused = 0;
    return x;
}

void msg_stack_free(msg_stack *x) { systhread_mutex_free(static_cast<systhread_mutex>(x->mutex)); }

msg_stack_node *msg_stack_getstackbase(msg_stack *x) { return x->base; }
msg_stack_node *msg_stack_getstacktop(msg_stack *x) { return x->top; }
void msg_stack_addclient(msg_stack *x) { ++x->clients; }
void msg_stack_removeclient(msg_stack *x) { --x->clients; }

// The node owns its copy of the arguments, so it stays readable whatever the sender does with its
// own atoms. src is left null for the caller to fill in.
msg_stack_node *msg_stack_node_new(object *dst, symbol *s, long argc, const atom *argv)
{
    auto *x = static_cast<msg_stack_node *>(object_alloc(s_node_class));
    x->prev = x->next = nullptr;
    x->message = s;
    // A message of 300 atoms is kept as its first 256, and a negative count becomes 0. copy_atoms
    // takes argc by reference and zeroes it if it gets no memory, so argc never promises atoms
    // that argv lacks.
    x->argc = std::clamp(argc, 0L, MSG_STACK_MAXARGS);
    x->argv = vorl::inout::copy_atoms(x->argc, argv);
    x->src = nullptr;
    x->dst = inlet_owner_or_self(dst);
    x->outletnum = x->inletnum = x->watchpoint = 0;
    return x;
}

void msg_stack_node_free(msg_stack_node *x)
{
    if (x->argv)
        sysmem_freeptr(x->argv);
}

object *msg_stack_node_getsrc(msg_stack_node *x) { return x->src; }
object *msg_stack_node_getdst(msg_stack_node *x) { return x->dst; }

// The attributes the debugger window shows of a node; read only.
long one_atom(long *ac, atom **av, symbol *s, long n = 0)
{
    char made = 0;
    if (atom_alloc(ac, av, &made) != 0)
        return -1;
    *ac = 1;
    // A symbol wins over n; a caller that wants the number passes a null symbol.
    if (s)
        atom_setsym(*av, s);
    else
        atom_setlong(*av, n);
    return 0;
}

symbol *class_name_or_none(object *x)
{
    static symbol *const none = gensym("<none>");
    return x ? object_classname(x) : none;
}

long msg_stack_node_getclasssym(msg_stack_node *x, void *, long *ac, atom **av)
{
    return one_atom(ac, av, class_name_or_none(x->dst));
}

long msg_stack_node_getmessagesym(msg_stack_node *x, void *, long *ac, atom **av)
{
    return one_atom(ac, av, x->message);
}

long msg_stack_node_getsenderclasssym(msg_stack_node *x, void *, long *ac, atom **av)
{
    return one_atom(ac, av, class_name_or_none(x->src));
}

long msg_stack_node_getpatchersym(msg_stack_node *x, void *, long *ac, atom **av)
{
    static symbol *const none = gensym("<none>");
    object *patcher = vorl::inout::patcher_of(x->dst);
    if (!patcher)
        return one_atom(ac, av, none);
    symbol *name = object_attr_getsym(patcher, _common_symbols->s_name);
    return one_atom(ac, av, name ? name : ps_);
}

long msg_stack_node_getbreakpoint(msg_stack_node *x, void *, long *ac, atom **av)
{
    // The value is a number when a watchpoint is set and a symbol otherwise, which is why
    // make_classes declares this attribute as an atom and not as a symbol.
    return x->watchpoint ? one_atom(ac, av, nullptr, x->watchpoint) : one_atom(ac, av, ps_);
}

long msg_stack_node_getarguments(msg_stack_node *x, void *, long *ac, atom **av)
{
    if (!x->argc) {
        *ac = 0;
        return 0;
    }
    char made = 0;
    if (atom_alloc_array(x->argc, ac, av, &made) != 0)
        return -1;
    *ac = std::min(*ac, x->argc);
    // The count was just lowered to the smaller of the two, so the copy overruns neither block: 5
    // arguments with room for 3 copy 3.
    sysmem_copyptr(x->argv, *av, sizeof(atom) * *ac);
    return 0;
}

void add_node_attribute(vorlclass *c, const char *name, symbol *type, method getter)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, 0x202, getter, nullptr)));
}

void make_classes()
{
    if (s_stack_class)
        return;
    vorlclass *c = class_new("msg_stack", nullptr, as_method(msg_stack_free), sizeof(msg_stack), nullptr, 0);
    class_addmethod(c, as_method(msg_stack_getstackbase), "getstackbase", AT_DIRECT, 0);
    class_addmethod(c, as_method(msg_stack_getstacktop), "getstacktop", AT_DIRECT, 0);
    class_addmethod(c, as_method(msg_stack_addclient), "addclient", AT_DIRECT, 0);
    class_addmethod(c, as_method(msg_stack_removeclient), "removeclient", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    vorlclass *n = class_new("msg_stack_node", nullptr, as_method(msg_stack_node_free), sizeof(msg_stack_node),
                             nullptr, 0);
    class_addmethod(n, as_method(msg_stack_node_getsize), "getsize", AT_DIRECT, 0);
    class_addmethod(n, as_method(msg_stack_node_getindex), "getindex", AT_DIRECT, 0);
    class_addmethod(n, as_method(msg_stack_node_getsrc), "getsrc", AT_DIRECT, 0);
    class_addmethod(n, as_method(msg_stack_node_getdst), "getdst", AT_DIRECT, 0);
    common_symbols_table *cs = _common_symbols;
    add_node_attribute(n, "classsym", cs->s_symbol, as_method(msg_stack_node_getclasssym));
    add_node_attribute(n, "messagesym", cs->s_symbol, as_method(msg_stack_node_getmessagesym));
    add_node_attribute(n, "arguments", cs->s_atom, as_method(msg_stack_node_getarguments));
    add_node_attribute(n, "patchersym", cs->s_symbol, as_method(msg_stack_node_getpatchersym));
    add_node_attribute(n, "breakpoint", cs->s_atom, as_method(msg_stack_node_getbreakpoint));
    add_node_attribute(n, "senderclasssym", cs->s_symbol, as_method(msg_stack_node_getsenderclasssym));
    class_register(_common_symbols->s_nobox, n);
    // s_stack_class doubles as the "already made" test at the top, so it is set last, after both
    // classes are registered.
    s_node_class = n;
    s_stack_class = c;
}

}  // namespace

// count is both input and result: it comes back as 0 whenever null is returned, so a caller may
// loop over count without testing the pointer.
atom *vorl::inout::copy_atoms(long &count, const atom *atoms)
{
    if (count <= 0) {
        count = 0;
        return nullptr;
    }
    auto *copy = static_cast<atom *>(sysmem_newptr(sizeof(atom) * count));
    if (copy)
        sysmem_copyptr(atoms, copy, sizeof(atom) * count);
    else
        count = 0;
    return copy;
}

void msg_stack_init()
{
    std::lock_guard lock(s_stacks_mutex);
    make_classes();
    if (!s_msg_debug_stack_hash)
        s_msg_debug_stack_hash = new std::unordered_map<systhread, msg_stack *>;
    if (!s_traceloop_list)
        s_traceloop_list = linklist_new();
    // Publishes the function through a symbol, so code that does not link to it can find it by
    // name.
    gensym("##msg_stack_current##")->thing = reinterpret_cast<void *>(msg_stack_current);
    debugqueue_initclass();
}

msg_stack *msg_stack_current()
{
    if (msg_stack *x = t_stack) [[likely]]
        return x;
    // msg_stack_init locks s_stacks_mutex, which is not recursive, so this must come before the
    // block below takes it.
    if (!s_msg_debug_stack_hash)
        msg_stack_init();
    msg_stack *x = nullptr;
    {
        std::lock_guard lock(s_stacks_mutex);
        // Indexing inserts a null entry for a thread id not seen before, and the reference lets
        // the new stack be stored without a second lookup.
        msg_stack *&slot = (*s_msg_debug_stack_hash)[systhread_self()];
        if (!slot)
            slot = msg_stack_new();
        x = slot;
    }
    object_register(stack_namespace(), symbol_unique(), &x->ob);
    object_attach_byptr(debugqueue_getinstance(), &x->ob);
    t_stack = x;
    return x;
}

msg_stack_node *msg_stack_push(msg_stack *x, object *dst, symbol *s, long argc, const atom *argv)
{
    msg_stack_node *node = msg_stack_node_new(dst, s, argc, argv);
    // Registered before it is linked, so a reader that reaches the node through the stack finds it
    // already registered.
    if (x->clients > 0)
        object_register(stack_namespace(), symbol_unique(), &node->ob);
    StackLock lock(x);
    // Pushing A on an empty stack makes it both base and top; pushing B then sets B's prev to A,
    // A's next to B and top to B, while base stays A.
    if (!x->base)
        x->base = node;
    node->prev = x->top;
    if (x->top)
        x->top->next = node;
    x->top = node;
    return node;
}

// The third outlet in the list gives 2. An outlet that is not in its owner's list gives the list's
// length.
long outlet_ordinal(outlet *x)
{
    if (!x->owner)
        return 0;
    long n = 0;
    for (outlet *o = static_cast<outlet *>(x->owner->outlets); o && o != x; o = o->next)
        ++n;
    return n;
}

long message_debug_push_outlet(msg_stack *x, outlet *o, symbol *s, long argc, const atom *argv)
{
    // The target is null here because it is known only per connection; message_debug_outlet_target
    // fills it in.
    msg_stack_node *node = msg_stack_push(x, nullptr, s, argc, argv);
    node->src = o->owner;
    node->outletnum = outlet_ordinal(o);
    return 0;
}

namespace {

// Tells an already empty stack from one that has just become empty, so that emptied() runs only
// when a last node was really removed.
enum class Unlinked { none, more, emptied };

// Unlinks the top node under the mutex and frees it.
Unlinked unlink_top(msg_stack *x)
{
    msg_stack_node *node;
    bool empty;
    {
        StackLock lock(x);
        node = x->top;
        if (!node)
            return Unlinked::none;
        x->top = node->prev;
        if (x->top)
            x->top->next = nullptr;
        else
            x->base = nullptr;
        empty = !x->top;
    }
    // Freed after the lock's scope has closed, so the free does not run with the stack's mutex
    // held.
    freeobject(&node->ob);
    return empty ? Unlinked::emptied : Unlinked::more;
}

// The traced message has fully ended: an abort is over, held calls may replay, and an auto-continue
// switches debugging off.
void emptied(msg_stack *x)
{
    s_msg_debug_wantabort.store(0, std::memory_order_relaxed);
    // Sent without looking at clients, unlike tell(): the debug queue is attached to the stack in
    // msg_stack_current and is not counted there by this code.
    object_notify(x, _common_symbols->s_zero, nullptr);
    if (x->autocontinue) {
        g_vorl_trace.store(0, std::memory_order_relaxed);
        x->autocontinue = 0;
    }
    x->steprequest = 0;
    vorlcore_wiretap_redraw();
}

}  // namespace

long message_debug_pop_outlet(msg_stack *x, outlet *)
{
    const Unlinked r = unlink_top(x);
    // Sends still unwinding after msg_stack_obliterate come here with their nodes already gone; on
    // an empty stack they neither notify nor reset anything.
    if (r == Unlinked::none)
        return 0;
    tell(x, _common_symbols->s_modified);
    if (r == Unlinked::emptied)
        emptied(x);
    return 0;
}

long msg_stack_obliterate(msg_stack *x)
{
    Unlinked r = unlink_top(x);
    if (r == Unlinked::none)
        return 0;
    // Watchers are told once after the loop, not once per node.
    while (r == Unlinked::more)
        r = unlink_top(x);
    tell(x, _common_symbols->s_modified);
    emptied(x);
    return 0;
}

// Looks only at the calling thread's stack. The base's sender started the chain; beyond it, only
// targets are compared.
long msg_stack_contains_object(object *o)
{
    msg_stack *x = msg_stack_current();
    StackLock lock(x);
    if (x->base && x->base->src == o)
        return 1;
    for (msg_stack_node *node = x->base; node; node = node->next)
        if (node->dst == o)
            return 1;
    return 0;
}

// Called on the base it gives the stack's depth, and on null 0. It takes no lock.
long msg_stack_node_getsize(msg_stack_node *x)
{
    long n = 0;
    for (; x; x = x->next)
        ++n;
    return n;
}

msg_stack_node *msg_stack_node_getindex(msg_stack_node *x, long index)
{
    for (; x && index > 0; --index)
        x = x->next;
    // From the base of three nodes, index 2 gives the top and index 3 null. A negative index skips
    // the loop and also gives null.
    return index == 0 ? x : nullptr;
}

long message_debug_outlet_target(msg_stack *x, void *, dll *connection)
{
    msg_stack_node *node;
    {
        StackLock lock(x);
        node = x->top;
        // Overwrites the target of an earlier connection, so one node can serve an outlet's
        // connections in turn.
        if (node)
            node->dst = inlet_owner_or_self(connection->target);
    }
    if (!node)
        return 0;
    // Told before the break test, so watchers already have the new target if the send stops here.
    tell(x, _common_symbols->s_modified);
    long mode = 0;
    // Only the main thread stops: a nested main loop run anywhere else would pump the main thread's
    // queues from the wrong thread.
    if (systhread_ismainthread() && message_debug_should_break(x, node, connection, &mode)) {
        // The send waits inside this call until the trace loop ends. The mode chosen by
        // message_debug_should_break is passed on, and the return value is 0 whether or not there
        // was a stop.
        msg_stack_traceloop(x, connection, mode);
        tell(x, _common_symbols->s_modified);
    }
    return 0;
}
