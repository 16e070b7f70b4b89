// outlet_send.cpp: the send loops, the hottest path of the system. A send calls every connection of
// the outlet in turn, newest first, each call returning before the next; nested sends make a depth
// first walk of the patcher. Each loop counts itself in the thread's send state, which carries the
// stack guard and the overflow that unwinds a runaway chain of sends.
#include "kernel/inout/send.h"
#include "kernel/object/method_cast.h"

#include "kernel/inout/send_state.h"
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

// The loop of the messages with fixed arguments (bang, int, float, fixfix): an outlet that declares
// the message calls the method each connection cached; any other looks the message up per target.
// Probes (the cache and monitors) see the message as ac atoms; fixfix, with none, goes unseen.
template <typename... Args>
void *send_fixed(outlet *x, symbol *s, long ac, atom *av, Args... args)
{
    using Fn = void *(*)(void *, Args...);
    if (!sendable(x))
        return nullptr;
    if (av && cache_wanted()) [[unlikely]]
        outlet_cache(x, s, ac, av);
    SendScope scope(x);
    if (!scope.enter() || scope.out_of_stack())
        return nullptr;
    if (x->type == s) {
        for (dll *node = first(x); node; node = after(node)) {
            void *target = node->target;
            if (!target) [[unlikely]]
                continue;
            if (av)
                tell_monitor(node, s, ac, av);
            vorl::as_fn<Fn>(node->method_fn)(target, args...);
            if (scope.must_stop()) [[unlikely]]
                break;
        }
        return walked;
    }
    for (dll *node = first(x); node; node = after(node)) {
        void *target = node->target;
        if (!target)
            continue;
        messlist *m = object_mess(target, s);
        if (m && m->sym == s && m->fn) {
            if (av)
                tell_monitor(node, s, ac, av);
            vorl::as_fn<Fn>(m->fn)(target, args...);
        } else {
            report_not_understood(target, s);
        }
        if (scope.must_stop())
            break;
    }
    return walked;
}

// The loop of messages dispatched by name through the target's full lookup and argument checks.
// The plain loop takes the next connection before each call, the exact one after it.
void *send_by_name(outlet *x, symbol *s, short ac, atom *av, bool exact)
{
    if (!sendable(x))
        return nullptr;
    if (!exact && cache_wanted()) [[unlikely]]
        outlet_cache(x, s, ac, av);
    SendScope scope(x);
    if (!scope.enter() || scope.out_of_stack())
        return nullptr;
    dll *next = nullptr;
    for (dll *node = first(x); node; node = exact ? after(node) : next) {
        if (!exact)
            next = after(node);
        void *target = node->target;
        if (!target)
            continue;
        messlist *m = typedmess_lookup(target, s, exact ? 1 : 0);
        if (!m)
            continue;
        tell_monitor(node, s, ac, av);
        typedmess_fun(target, m, s, ac, av);
        if (scope.must_stop())
            break;
    }
    return walked;
}

}  // namespace

void *real_outlet_bang(outlet *x)
{
    atom none{};
    return send_fixed(x, ps_bang, 0, &none);
}

void *real_outlet_int(outlet *x, int64_t n)
{
    atom a{AT_LONG, {.longval = n}};
    return send_fixed(x, ps_int, 1, &a, n);
}

void *real_outlet_float(outlet *x, double f)
{
    atom a{AT_FLOAT, {.floatval = f}};
    return send_fixed(x, ps_float, 1, &a, f);
}

void *real_outlet_fixfix(outlet *x, int64_t a, int64_t b)
{
    static symbol *const fixfix = gensym("fixfix");
    return send_fixed(x, fixfix, 0, nullptr, a, b);
}

void *real_outlet_list(outlet *x, symbol *, short ac, atom *av)
{
    if (!sendable(x))
        return nullptr;
    if (cache_wanted()) [[unlikely]]
        outlet_cache(x, ps_list, ac, av);
    SendScope scope(x);
    if (!scope.enter() || scope.out_of_stack())
        return nullptr;
    for (dll *node = first(x); node; node = after(node)) {
        void *target = node->target;
        if (!target)
            continue;
        tell_monitor(node, ps_list, ac, av);
        stdlist(target, ps_list, ac, av);
        if (scope.must_stop())
            break;
    }
    return walked;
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
