// debugqueue.cpp: the one queue of calls held while the debugger is stopped, the class of the calls
// it holds, and their replay through the send loops once the message stack has emptied.
#include "kernel/inout/debugqueue.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "kernel/inout/msg_stack.h"
#include "kernel/inout/send.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Holds outlet calls in one linked list, oldest at index 0, and later replays them through the
// `real_outlet_*` functions. `debugqueue_addoutlet` copies a message into an `outletcall` and
// appends it. A "zero" notification from the current message stack schedules `debugqueue_pop`,
// which takes one call off the front, replays it and frees it. Removal by outlet, patcher or box
// shares one loop, `drop_calls`. `debugqueue_initclass` has to run first, as it makes both the
// class of the calls and the single queue instance.
debugqueue *s_debugqueue_instance = nullptr;

namespace {

using vorl::as_method;

vorlclass *s_call_class = nullptr;
// The per-outlet limit, which starts at 0, no limit. It is a lone number that publishes no other
// data, so relaxed access is enough.
std::atomic<int64_t> s_debugqueue_eventcount{0};

outletcall *call_at(debugqueue *q, long i) { return static_cast<outletcall *>(linklist_getindex(q->calls, i)); }

// Walks the whole list on each call; nothing caches a count per outlet, so there is no second
// number to keep in step when calls are added or dropped.
int64_t count_for(debugqueue *q, outlet *x)
{
    debugqueue_counter counter{0, x};
    linklist_funall(q->calls, debugqueue_count, &counter);
    return counter.count;
}

// A call whose outlet had no owner, or whose owner gave no box, carries a null box, and then
// nobody is told.
void tell_box(object *box, outlet *x, int64_t count)
{
    if (box)
        vorl::call_method(box, _common_symbols->s_pending, x, count);
}

// Deletes every call for which drop answers true; told is called with each before it is freed.
template <typename Drop, typename Told>
void drop_calls(debugqueue *q, Drop drop, Told told)
{
    if (!q->calls)
        return;
    // The index moves on only past a call that stays: after a deletion the next call slides into
    // the same place. With A, B, C held and B dropped at 1, C is read at 1 next. The loop ends
    // when an index past the end gives null.
    for (long i = 0; outletcall *call = call_at(q, i);) {
        if (!drop(call)) {
            ++i;
            continue;
        }
        // Has to come before the deletion, which frees the call that `told` reads.
        told(call);
        linklist_deleteindex(q->calls, i);
    }
}

long debugqueue_notify(debugqueue *q, symbol *, symbol *message, void *sender, void *)
{
    // The replay is deferred, not run inside the notification, and a "zero" from any stack but the
    // current one is ignored. Each accepted notification schedules one pop, so one held call.
    if (message == _common_symbols->s_zero && sender == msg_stack_current())
        defer_low(q, as_method(debugqueue_pop), nullptr, 0, nullptr);
    return 0;
}

void debugqueue_chuck(debugqueue *q, outlet *x)
{
    drop_calls(q, [x](outletcall *call) { return call->from_outlet == x; }, [](outletcall *) {});
}

void debugqueue_clear(debugqueue *q, object *patcher)
{
    // Each dropped call reports 0 for its outlet, so an outlet with three calls dropped is
    // reported three times, always with the final number.
    drop_calls(q, [patcher](outletcall *call) { return call->patcher == patcher; },
               [](outletcall *call) { tell_box(call->box, call->from_outlet, 0); });
}

void debugqueue_clearbox(debugqueue *q, object *box)
{
    drop_calls(q, [box](outletcall *call) { return call->box == box; }, [](outletcall *) {});
}

long debugqueue_getsize(debugqueue *q) { return q->calls ? linklist_getsize(q->calls) : 0; }

void debugqueue_seteventcount(debugqueue *, int64_t limit)
{
    // Out of range limits are pulled in, not refused: -5 becomes 0, which means no limit, and 250
    // becomes 100.
    s_debugqueue_eventcount.store(std::clamp<int64_t>(limit, 0, DEBUGQUEUE_MAXEVENTS), std::memory_order_relaxed);
}

void debugqueue_geteventcount(debugqueue *, int64_t *limit) { *limit = s_debugqueue_eventcount.load(); }

debugqueue *debugqueue_new()
{
    // The class is made and registered once, by the first call; later calls reuse it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("debugqueue", nullptr, nullptr, sizeof(debugqueue), nullptr, 0);
        class_addmethod(made, as_method(debugqueue_notify), "notify", AT_DIRECT, 0);
        class_addmethod(made, as_method(debugqueue_chuck), "chuck", AT_DIRECT, 0);
        class_addmethod(made, as_method(debugqueue_clear), "clear", AT_DIRECT, 0);
        class_addmethod(made, as_method(debugqueue_getsize), "getsize", AT_DIRECT, 0);
        class_addmethod(made, as_method(debugqueue_clearbox), "clearbox", AT_DIRECT, 0);
        class_addmethod(made, as_method(debugqueue_seteventcount), "seteventcount", AT_DIRECT, 0);
        class_addmethod(made, as_method(debugqueue_geteventcount), "geteventcount", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *q = static_cast<debugqueue *>(object_alloc(c));
    q->calls = linklist_new();
    return q;
}

// A number from the first atom of a held call: longs and floats as they are, a symbol read as text.
template <typename T>
T number_of(const outletcall *call, int64_t index)
{
    // A missing atom reads as 0, so a "fixfix" held with one atom replays with 0 as its second
    // number.
    if (call->count <= index)
        return 0;
    const atom &a = call->atoms[index];
    if (a.type == AT_LONG)
        return static_cast<T>(a.value.longval);
    if (a.type == AT_FLOAT)
        return static_cast<T>(a.value.floatval);
    if (a.type != AT_SYMBOL)
        return 0;
    // Parsing stops at the first character that doesn't fit: for an integer, "12.7" gives 12,
    // while "abc" gives no number, so it warns and returns 0.
    if constexpr (std::is_integral_v<T>) {
        long long v = 0;
        if (std::sscanf(a.value.sym->name, "%lld", &v) == 1)
            return v;
    } else {
        float v = 0;
        if (std::sscanf(a.value.sym->name, "%f", &v) == 1)
            return v;
    }
    object_warn(nullptr, "%s: bad number", a.value.sym->name);
    return 0;
}

symbol *symbol_at(const outletcall *call, int64_t index)
{
    // A missing atom or one of another type gives the empty symbol `ps_`, so the replay never
    // passes on a null made here.
    return call->count > index && call->atoms[index].type == AT_SYMBOL ? call->atoms[index].value.sym : ps_;
}

}  // namespace

// Needs `s_call_class`, so `debugqueue_initclass` must have run, and `x` must not be null. The
// atoms are copied because the call outlives the send that supplied them.
outletcall *outletcall_new(outlet *x, symbol *s, int64_t count, const atom *atoms, int64_t exact)
{
    auto *call = static_cast<outletcall *>(object_alloc(s_call_class));
    call->from_outlet = x;
    call->selector = s;
    long n = static_cast<long>(count);
    call->atoms = vorl::inout::copy_atoms(n, atoms);
    call->count = n;
    // Set first, so that both stay null for an outlet without an owner.
    call->box = call->patcher = nullptr;
    if (x->owner) {
        object_obex_lookup(x->owner, _common_symbols->s_pound_B, &call->box);
        object_obex_lookup(x->owner, _common_symbols->s_pound_P, &call->patcher);
    }
    call->exact = exact;
    return call;
}

void outletcall_free(outletcall *call)
{
    if (call->atoms)
        sysmem_freeptr(call->atoms);
}

void debugqueue_initclass()
{
    // A second call returns here and keeps the existing queue with its held calls.
    if (s_debugqueue_instance)
        return;
    s_call_class = class_new("outletcall", nullptr, as_method(outletcall_free), sizeof(outletcall), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_call_class);
    s_debugqueue_instance = debugqueue_new();
}

object *debugqueue_getinstance() { return s_debugqueue_instance ? &s_debugqueue_instance->ob : nullptr; }

void debugqueue_addoutlet(debugqueue *q, outlet *x, symbol *s, int64_t count, const atom *atoms, int64_t exact)
{
    outletcall *call = outletcall_new(x, s, count, atoms, exact);
    const int64_t limit = s_debugqueue_eventcount.load(std::memory_order_relaxed);
    if (limit && count_for(q, x) == limit) {
        outletcall *oldest = call_at(q, 0);
        if (oldest && oldest->from_outlet == x)
            linklist_deleteindex(q->calls, 0);
    }
    linklist_append(q->calls, call);
    // Told after the append, so the number includes the new call.
    tell_box(call->box, x, count_for(q, x));
}

void debugqueue_pop(debugqueue *q)
{
    outletcall *call = call_at(q, 0);
    if (!call)
        return;
    // Takes the call off the list without freeing it, as it is still needed below. From here this
    // function owns it, and a removal by outlet or patcher during the replay can't find it.
    linklist_chuckindex(q->calls, 0);
    // Counted after the removal: with three calls waiting for the outlet, the box hears 2 before
    // the replay starts.
    tell_box(call->box, call->from_outlet, count_for(q, call->from_outlet));
    outletcall_dispatch(call);
    freeobject(&call->ob);
}

long debugqueue_count(void *call, void *counter)
{
    auto *c = static_cast<debugqueue_counter *>(counter);
    c->count += static_cast<outletcall *>(call)->from_outlet == c->x;
    return 0;
}

void debugqueue_forget_outlet(outlet *x)
{
    // The instance test lets outlets go away before the queue has been made.
    if (s_debugqueue_instance && linklist_getsize(s_debugqueue_instance->calls))
        debugqueue_chuck(s_debugqueue_instance, x);
}

void outletcall_dispatch(outletcall *call)
{
    // Selectors are compared by pointer, so this one is looked up once and kept. The named
    // selectors are tested first; `exact` decides only for a selector that matches none of them.
    static symbol *const fixfix = gensym("fixfix");
    outlet *x = call->from_outlet;
    symbol *s = call->selector;
    const auto ac = static_cast<short>(call->count);
    if (s == ps_bang)
        real_outlet_bang(x);
    else if (s == ps_int)
        real_outlet_int(x, number_of<int64_t>(call, 0));
    else if (s == ps_float)
        real_outlet_float(x, number_of<double>(call, 0));
    else if (s == ps_list)
        real_outlet_list(x, ps_list, call->count, call->atoms);
    else if (s == _common_symbols->s_object)
        real_outlet_object(x, symbol_at(call, 0), symbol_at(call, 1));
    else if (s == fixfix)
        real_outlet_fixfix(x, number_of<int64_t>(call, 0), number_of<int64_t>(call, 1));
    else if (call->exact)
        real_outlet_anything_exact(x, s, ac, call->atoms);
    else
        real_outlet_anything(x, s, ac, call->atoms);
}
