// outlet_send.cpp: the send loops, the hottest path of the system. A send calls every connection of
// the outlet in turn, newest first, each call returning before the next; nested sends make a depth
// first walk of the patcher. Each loop counts itself in the thread's send state, which carries the
// stack guard and the overflow that unwinds a runaway chain of sends.
#include "kernel/inout/send.h"

#include "kernel/inout/send_state.h"
#include "kernel/object/method_cast.h"
#include "kernel/object/object_internal.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

std::atomic<char> s_outlet_traceoverride{0};

namespace {

using namespace vorl::inout;

void *const walked = reinterpret_cast<void *>(1);

bool cache_wanted()
{
    return g_outlet_cache.load(std::memory_order_relaxed) &&
           (vorl_target_flags_get() & (VORL_TARGET_EDITOR | VORL_TARGET_DEVELOPMENT));
}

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
    if (node->monitor_flags & 0x1) [[unlikely]]
        dll_notify(node, ps_monitor, s, ac, av);
}

// The atoms a probe sees of a message with fixed arguments: none for a bang, one for a number.
struct Seen {
    long ac = 0;
    atom av[1] = {};
    Seen() = default;
    explicit Seen(int64_t n) : ac(1), av{{AT_LONG, {.longval = n}}} {}
    explicit Seen(double f) : ac(1), av{{AT_FLOAT, {.floatval = f}}} {}
};

template <typename... Args>
[[gnu::noinline]] void cache_fixed(outlet *x, symbol *s, Args... args)
{
    Seen seen(args...);
    outlet_cache(x, s, seen.ac, seen.av);
}

template <typename... Args>
[[gnu::noinline]] void monitor_fixed(dll *node, symbol *s, Args... args)
{
    Seen seen(args...);
    dll_notify(node, ps_monitor, s, seen.ac, seen.av);
}

// The frame of every send loop around its walk: counted in the thread's depth, held back by an
// overflow in force, stopped by the stack guard. Inlined, so that the guard sees the loop's own frame.
template <typename Walk>
[[gnu::always_inline]] inline void *run_send(outlet *x, Walk walk)
{
    send_state &st = t_send;
    int64_t saved_proxy = 0;
    if (!enter_send(x, st, saved_proxy))
        return nullptr;
    void *result = walked;
    char here;
    if (out_of_stack(x, st, &here)) [[unlikely]]
        result = nullptr;
    else
        walk();
    leave_send(x, st, saved_proxy);
    return result;
}

// The walk of an outlet that does not declare the message: each target's method is looked up by
// name, and a target without it is reported.
template <bool probed, typename... Args>
[[gnu::noinline]] void walk_by_name(outlet *x, symbol *s, Args... args)
{
    using Fn = void *(*)(void *, Args...);
    for (dll *node = first(x); node; node = after(node)) {
        void *target = node->target;
        if (!target)
            continue;
        messlist *m = object_mess(target, s);
        if (m && m->sym == s && m->fn) {
            if constexpr (probed)
                if (node->monitor_flags & 0x1)
                    monitor_fixed(node, s, args...);
            vorl::as_fn<Fn>(m->fn)(target, args...);
        } else {
            report_not_understood(target, s);
        }
        if (must_stop(x))
            break;
    }
}

// The loop of the messages with fixed arguments (bang, int, float, fixfix): an outlet that declares
// the message calls the method each connection cached when it was made. Probes (the cache and
// monitors) see bang, int and float; fixfix goes unseen.
template <bool probed, typename... Args>
void *send_fixed(outlet *x, symbol *s, Args... args)
{
    using Fn = void *(*)(void *, Args...);
    if (!sendable(x))
        return nullptr;
    if constexpr (probed)
        if (cache_wanted()) [[unlikely]]
            cache_fixed(x, s, args...);
    return run_send(x, [=] {
        if (x->type != s) [[unlikely]] {
            walk_by_name<probed>(x, s, args...);
            return;
        }
        for (dll *node = first(x); node; node = after(node)) {
            void *target = node->target;
            if (!target) [[unlikely]]
                continue;
            if constexpr (probed)
                if (node->monitor_flags & 0x1) [[unlikely]]
                    monitor_fixed(node, s, args...);
            vorl::as_fn<Fn>(node->method_fn)(target, args...);
            if (must_stop(x)) [[unlikely]]
                break;
        }
    });
}

// The walk of messages with atoms, where each target gets call(target, node).
template <typename Call>
void *send_atoms(outlet *x, symbol *cached, short ac, atom *av, bool next_first, Call call)
{
    if (!sendable(x))
        return nullptr;
    if (cached && cache_wanted()) [[unlikely]]
        outlet_cache(x, cached, ac, av);
    return run_send(x, [&] {
        dll *next = nullptr;
        for (dll *node = first(x); node; node = next_first ? next : after(node)) {
            if (next_first)
                next = after(node);
            void *target = node->target;
            if (!target)
                continue;
            if (call(target, node) && must_stop(x))
                break;
        }
    });
}

// Messages dispatched by name through the target's full lookup and argument checks; a target that
// does not understand is skipped. The plain loop takes the next connection before each call, the
// exact one after it.
void *send_by_name(outlet *x, symbol *s, short ac, atom *av, bool exact)
{
    return send_atoms(x, exact ? nullptr : s, ac, av, !exact, [=](void *target, dll *node) {
        messlist *m = typedmess_lookup(target, s, exact ? 1 : 0);
        if (!m)
            return false;
        tell_monitor(node, s, ac, av);
        typedmess_fun(target, m, s, ac, av);
        return true;
    });
}

}  // namespace

void *real_outlet_bang(outlet *x) { return send_fixed<true>(x, ps_bang); }
void *real_outlet_int(outlet *x, int64_t n) { return send_fixed<true>(x, ps_int, n); }
void *real_outlet_float(outlet *x, double f) { return send_fixed<true>(x, ps_float, f); }

void *real_outlet_fixfix(outlet *x, int64_t a, int64_t b)
{
    static symbol *const fixfix = gensym("fixfix");
    return send_fixed<false>(x, fixfix, a, b);
}

void *real_outlet_list(outlet *x, symbol *, short ac, atom *av)
{
    return send_atoms(x, ps_list, ac, av, false, [=](void *target, dll *node) {
        tell_monitor(node, ps_list, ac, av);
        stdlist(target, ps_list, ac, av);
        return true;
    });
}

void *real_outlet_anything(outlet *x, symbol *s, short ac, atom *av)
{
    if (s == ps_list)
        return outlet_list(x, ps_list, ac, av);
    return send_by_name(x, s, ac, av, false);
}

void *real_outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av) { return send_by_name(x, s, ac, av, true); }

void *outlet_bang(outlet *x) { return real_outlet_bang(x); }
void *outlet_int(outlet *x, int64_t n) { return real_outlet_int(x, n); }
void *outlet_float(outlet *x, double f) { return real_outlet_float(x, f); }
void *outlet_list(outlet *x, symbol *s, short ac, atom *av) { return real_outlet_list(x, s, ac, av); }
void *outlet_anything(outlet *x, symbol *s, short ac, atom *av) { return real_outlet_anything(x, s, ac, av); }
void *outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av) { return real_outlet_anything_exact(x, s, ac, av); }

void *outlet_anything_direct(outlet *x, symbol *s, short ac, atom *av)
{
    const char was = s_outlet_traceoverride.exchange(1, std::memory_order_relaxed);
    void *result = real_outlet_anything(x, s, ac, av);
    s_outlet_traceoverride.store(was, std::memory_order_relaxed);
    return result;
}

char outlet_overridetracing(char value) { return s_outlet_traceoverride.exchange(value, std::memory_order_relaxed); }
