// outlet_send.cpp: the send loops, the hottest path of the system. A send calls every connection of
// the outlet in turn, newest first, each call returning before the next; nested sends make a depth
// first walk of the patcher. Each loop counts itself in the thread's send state, which carries the
// stack guard and the overflow that unwinds a runaway chain of sends.
#include "kernel/inout/send.h"

#include <cstdint>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet_list_long.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

std::atomic<char> s_outlet_traceoverride{0};

namespace {

using namespace vorl::inout;

bool sendable(const outlet *x) { return x && !(flags(x) & OUTLET_FLAG_DISABLED); }

void report_not_understood(void *target, symbol *s)
{
    if (vorl::object_isvalid(static_cast<object *>(target)))
        object_error(static_cast<object *>(target), "doesn't understand \"%s\"", s->name);
    else
        error("bad receiver");
}

void tell_monitor(dll *node, symbol *s, long ac, atom *av)
{
    if (monitor_flags(node) & 0x1) [[unlikely]]
        dll_notify(node, s, ac, av);
}

// The atoms of a message with fixed arguments, as probes, the message stack and the debug queue see
// them: none for a bang, one for a number, two for fixfix.
struct Seen {
    long ac = 0;
    atom av[2] = {};
    Seen() = default;
    explicit Seen(int64_t n) : ac(1), av{{AT_LONG, {.longval = n}}} {}
    explicit Seen(double f) : ac(1), av{{AT_FLOAT, {.floatval = f}}} {}
    Seen(int64_t a, int64_t b) : ac(2), av{{AT_LONG, {.longval = a}}, {AT_LONG, {.longval = b}}} {}
};

template <typename... Args>
[[gnu::noinline]] void cache_fixed(outlet *x, symbol *s, Args... args)
{
    Seen seen(args...);
    outlet_cache(x, s, seen.ac, seen.av);
}

// Out of line, so that the atoms it builds take no room in the frame of every walk: a chain of sends
// nests one walk per box, and the deeper the chain the more of its stack the frames fill.
template <typename... Args>
[[gnu::noinline, gnu::cold]] void monitor_fixed(dll *node, symbol *s, Args... args)
{
    Seen seen(args...);
    dll_notify(node, s, seen.ac, seen.av);
}

// The walk of an outlet that does not declare the message: each target's method is looked up by
// name, and a target without it is reported and skipped. Unprobed fixfix takes whatever getfn finds,
// which reports a missing method or a corrupt target itself and gives nullfn.
template <bool probed, typename Tracer, typename... Args>
[[gnu::noinline]] void walk_by_name(outlet *x, const Tracer &tr, symbol *s, Args... args)
{
    using Fn = void *(*)(void *, Args...);
    for (dll *node = first(x); node; node = after(node)) {
        void *target = node->target;
        if (!target)
            continue;
        method fn;
        if constexpr (probed) {
            messlist *m = object_mess(target, s);
            if (!m || m->sym != s || !m->fn) {
                report_not_understood(target, s);
                if (must_stop(x))
                    break;
                continue;
            }
            fn = m->fn;
            if (monitor_flags(node) & 0x1)
                monitor_fixed(node, s, args...);
        } else {
            fn = getfn(target, s);
        }
        if (!tr.step(node))
            break;
        vorl::as_fn<Fn>(fn)(target, args...);
        if (must_stop(x))
            break;
    }
}

// The walk of an outlet that declares the message, from the given connection: each connection's
// method, cached when it was made, is called without a lookup. A removed connection is skipped; a
// monitored one tells its monitor first. The selector is read where a monitor needs it, so that the
// common path keeps nothing more across its calls.
template <bool probed, typename Tracer, typename... Args>
[[gnu::always_inline]] inline void walk_declared(outlet *x, const Tracer &tr, dll *node, symbol *const &s,
                                                 Args... args)
{
    using Fn = void *(*)(void *, Args...);
    for (; node; node = after(node)) {
        if (!node->target) [[unlikely]]
            continue;
        if constexpr (probed)
            if (monitor_flags(node) & 0x1) [[unlikely]]
                monitor_fixed(node, s, args...);
        if (!tr.step(node))
            break;
        vorl::as_fn<Fn>(node->method_fn)(node->target, args...);
        if (must_stop(x)) [[unlikely]]
            break;
    }
}

// The loop of the messages with fixed arguments (bang, int, float, fixfix): an outlet that declares
// the message calls the method each connection cached when it was made. Probes (the cache and
// monitors) see bang, int and float; fixfix goes unseen, and is not refused by a pending abort.
template <bool debug, bool probed, typename... Args>
void *send_fixed(outlet *x, symbol *s, Args... args)
{
    if (!sendable(x))
        return nullptr;
    if constexpr (probed)
        if (cache_wanted()) [[unlikely]]
            cache_fixed(x, s, args...);
    Seen seen;
    if constexpr (debug)
        seen = Seen(args...);
    return run_send<debug, probed>(x, s, seen.ac, seen.av, [=](const auto &tr) {
        if (x->type != s) [[unlikely]] {
            walk_by_name<probed>(x, tr, s, args...);
            return;
        }
        walk_declared<probed>(x, tr, first(x), s, args...);
    });
}

template <bool probed, typename... Args>
void *send_fixed_either(outlet *x, symbol *s, Args... args)
{
    if (debugging_on()) [[unlikely]]
        return send_fixed<true, probed>(x, s, args...);
    return send_fixed<false, probed>(x, s, args...);
}

// The wrapper of a message with fixed arguments: held while the debugger is stopped on this thread.
template <typename... Args>
[[gnu::noinline]] void *outlet_fixed_traced(outlet *x, symbol *s, Args... args)
{
    if (x && debugger_holds(x)) {
        Seen seen(args...);
        hold_send(x, s, seen.ac, seen.av, false);
        return walked;
    }
    return send_fixed<true, true>(x, s, args...);
}

// A wrapper's send that is not ordinary, or whose outlet does not declare the message or is disabled.
template <symbol *&selector, typename... Args>
[[gnu::noinline]] void *outlet_fixed_full(outlet *x, Args... args)
{
    if (debugging_on()) [[unlikely]]
        return outlet_fixed_traced(x, selector, args...);
    return send_fixed<false, true>(x, selector, args...);
}

// The rest of an ordinary walk after a call closed the thread's gate (which may mean a connection is
// now watched, or an overflow is in force): from the connection after node, with every check.
template <symbol *&selector, typename... Args>
[[gnu::noinline, gnu::cold]] void walk_rest(outlet *x, dll *node, Args... args)
{
    if (!must_stop(x))
        walk_declared<true>(x, Untraced{}, after(node), selector, args...);
}

// The walk of an ordinary send, from the outlet's first connection (never null). While the gate is
// open no connection is watched, so no connection's monitor flags are read.
template <symbol *&selector, typename... Args>
[[gnu::always_inline]] inline void walk_open(outlet *x, dll *node, Args... args)
{
    using Fn = void *(*)(void *, Args...);
    do {
        if (void *target = node->target) [[likely]] {
            vorl::as_fn<Fn>(node->method_fn)(target, args...);
            if (gate_is_closed()) [[unlikely]] {
                walk_rest<selector>(x, node, args...);
                return;
            }
        }
        node = after(node);
    } while (node);
}

// The walk of a nested ordinary send. It and the outermost one each begin a fetch block of their own:
// where the outermost one's loop fell across blocks, a fan of 1,000 ran 10 % slower.
template <symbol *&selector, typename... Args>
[[gnu::noinline, gnu::aligned(64)]] void *walk_ordinary(outlet *x, dll *node, Args... args)
{
    walk_open<selector>(x, node, args...);
    return walked;
}

// The outermost send of the thread: it settles what the nested ones left.
template <symbol *&selector, typename... Args>
[[gnu::noinline, gnu::aligned(64)]] void *walk_outermost(outlet *x, dll *node, Args... args)
{
    send_state &st = t_send;
    st.sending = true;
    walk_open<selector>(x, node, args...);
    leave_outermost(st, true);
    return walked;
}

// The wrapper of a message with fixed arguments. An ordinary send out of an outlet that declares the
// message pays one test of the thread's gate before its walk; everything else takes the full path.
// Without connections an ordinary send has nothing to do, whatever type the outlet declares: at any
// depth nothing is left to settle. While the gate is open no outlet is disabled, so the outlet's
// flags, a cache line away from its connections, are not read: every hop of a chain and every
// receiver of a wide fan sends through an outlet.
template <symbol *&selector, typename... Args>
[[gnu::always_inline]] inline void *outlet_fixed(outlet *x, Args... args)
{
    if (!x) [[unlikely]]
        return outlet_fixed_full<selector>(x, args...);
    dll *node = first(x);
    if (!ordinary(t_send)) [[unlikely]]
        return outlet_fixed_full<selector>(x, args...);
    if (!node)
        return walked;
    if (x->type != selector) [[unlikely]]
        return outlet_fixed_full<selector>(x, args...);
    if (!t_send.sending) [[unlikely]]
        return walk_outermost<selector>(x, node, args...);
    return walk_ordinary<selector>(x, node, args...);
}

// Messages dispatched by name through the target's full lookup and argument checks; a target that
// does not understand is skipped. The plain loop takes the next connection before each call, the
// exact one after it.
template <bool debug>
void *send_by_name(outlet *x, symbol *s, long ac, atom *av, bool exact)
{
    if (!sendable(x))
        return nullptr;
    if (!exact && cache_wanted()) [[unlikely]]
        outlet_cache(x, s, ac, av);
    return run_send<debug>(x, s, ac, av, [=](const auto &tr) {
        walk_atoms(x, !exact, [=, &tr](void *target, dll *node) {
            messlist *m = typedmess_lookup(target, s, exact ? 1 : 0);
            if (!m)
                return Skipped;
            tell_monitor(node, s, ac, av);
            if (!tr.step(node))
                return Stop;
            typedmess_fun(target, m, s, ac, av);
            return Called;
        });
    });
}

// A list: probes see "list", the message stack the selector it was sent with (when there is one).
template <bool debug>
void *send_list(outlet *x, symbol *s, long ac, atom *av)
{
    if (!sendable(x))
        return nullptr;
    if (cache_wanted()) [[unlikely]]
        outlet_cache(x, ps_list, ac, av);
    return run_send<debug>(x, s ? s : ps_list, ac, av, [=](const auto &tr) {
        walk_atoms(x, false, [=, &tr](void *target, dll *node) {
            tell_monitor(node, ps_list, ac, av);
            if (!tr.step(node))
                return Stop;
            stdlist_long(target, ps_list, ac, av);
            return Called;
        });
    });
}

// The wrapper of a message with atoms: held while the debugger is stopped on this thread.
template <typename Send>
[[gnu::noinline]] void *outlet_atoms_traced(outlet *x, symbol *s, long ac, atom *av, bool exact, Send send)
{
    if (x && debugger_holds(x)) {
        hold_send(x, s, ac, av, exact);
        return walked;
    }
    return send();
}

// The wrapper of a list, whatever width its count came in.
[[gnu::always_inline]] inline void *list_wrapper(outlet *x, symbol *s, long ac, atom *av)
{
    if (debugging_on()) [[unlikely]]
        return outlet_atoms_traced(x, ps_list, ac, av, false, [=] { return send_list<true>(x, s, ac, av); });
    return send_list<false>(x, s, ac, av);
}

// Messages sent through another wrapper: "list" as a list, and an array or string named by an object
// that passes objects as that object.
bool routed(outlet *x, symbol *s, short ac, atom *av, void *&result)
{
    if (s == ps_list) {
        result = outlet_list(x, ps_list, ac, av);
        return true;
    }
    if (ac == 1 && av[0].type == AT_SYMBOL && (s == array_symbol() || s == string_symbol()) && passes_objects(x)) {
        result = outlet_object(x, s, av[0].value.sym);
        return true;
    }
    return false;
}

symbol *fixfix_symbol()
{
    static symbol *const s = gensym("fixfix");
    return s;
}

}  // namespace

void *real_outlet_bang(outlet *x) { return send_fixed_either<true>(x, ps_bang); }
void *real_outlet_int(outlet *x, int64_t n) { return send_fixed_either<true>(x, ps_int, n); }
void *real_outlet_float(outlet *x, double f) { return send_fixed_either<true>(x, ps_float, f); }
void *real_outlet_fixfix(outlet *x, int64_t a, int64_t b) { return send_fixed_either<false>(x, fixfix_symbol(), a, b); }

void *real_outlet_list(outlet *x, symbol *s, long ac, atom *av)
{
    if (debugging_on()) [[unlikely]]
        return send_list<true>(x, s, ac, av);
    return send_list<false>(x, s, ac, av);
}

void *real_outlet_anything(outlet *x, symbol *s, short ac, atom *av)
{
    if (void *result; routed(x, s, ac, av, result))
        return result;
    if (debugging_on()) [[unlikely]]
        return send_by_name<true>(x, s, ac, av, false);
    return send_by_name<false>(x, s, ac, av, false);
}

void *real_outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av)
{
    if (debugging_on()) [[unlikely]]
        return send_by_name<true>(x, s, ac, av, true);
    return send_by_name<false>(x, s, ac, av, true);
}

// The wrappers every send of a number or a bang enters each start a fetch block of their own: where
// they fell across blocks, a fan of 100 ran 7 % slower.
[[gnu::aligned(64)]] void *outlet_bang(outlet *x) { return outlet_fixed<ps_bang>(x); }
[[gnu::aligned(64)]] void *outlet_int(outlet *x, int64_t n) { return outlet_fixed<ps_int>(x, n); }
[[gnu::aligned(64)]] void *outlet_float(outlet *x, double f) { return outlet_fixed<ps_float>(x, f); }

void *outlet_list(outlet *x, symbol *s, short ac, atom *av) { return list_wrapper(x, s, ac, av); }
void *outlet_list_long(outlet *x, symbol *s, long ac, atom *av) { return list_wrapper(x, s, ac, av); }

void *outlet_anything(outlet *x, symbol *s, short ac, atom *av)
{
    if (void *result; routed(x, s, ac, av, result))
        return result;
    if (debugging_on()) [[unlikely]]
        return outlet_atoms_traced(x, s, ac, av, false, [=] { return send_by_name<true>(x, s, ac, av, false); });
    return send_by_name<false>(x, s, ac, av, false);
}

void *outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av)
{
    if (debugging_on()) [[unlikely]]
        return outlet_atoms_traced(x, s, ac, av, true, [=] { return send_by_name<true>(x, s, ac, av, true); });
    return send_by_name<false>(x, s, ac, av, true);
}

void *outlet_anything_long(outlet *x, symbol *s, long ac, atom *av)
{
    if (ac <= INT16_MAX)
        return outlet_anything(x, s, static_cast<short>(ac), av);
    if (s == ps_list)
        return outlet_list_long(x, s, ac, av);
    if (debugging_on()) [[unlikely]]
        return outlet_atoms_traced(x, s, ac, av, false, [=] { return send_by_name<true>(x, s, ac, av, false); });
    return send_by_name<false>(x, s, ac, av, false);
}

void *outlet_anything_direct(outlet *x, symbol *s, short ac, atom *av)
{
    const char was = s_outlet_traceoverride.exchange(1, std::memory_order_relaxed);
    void *result = real_outlet_anything(x, s, ac, av);
    s_outlet_traceoverride.store(was, std::memory_order_relaxed);
    return result;
}

char outlet_overridetracing(char value) { return s_outlet_traceoverride.exchange(value, std::memory_order_relaxed); }
