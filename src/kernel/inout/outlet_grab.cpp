// outlet_grab.cpp: reaching what outlets touch other than by a plain send: the last message each
// outlet sent, kept for patch-cord probes (its selector, at most its first 10 atoms and a count of
// messages sent, guarded by one lock for all outlets, the probe told after the lock is released); and
// grabbing, which sends a message to a connected object while that object's outlets borrow the grabbing
// object's connection lists, so its output comes back to the grabber.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/send.h"
#include "kernel/base/method_call.h"
#include "kernel/base/object_valid.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::inout;

// The last message each outlet sent, kept for patch-cord probes: its selector, at
// most its first 10 atoms and a count of messages sent. Guarded by one lock for all outlets; the
// probe watching an outlet is told after the lock is released.
vorl::inout::rare_word<bool> g_outlet_cache{false};

namespace {

constexpr int64_t cache_atoms = 10;

std::mutex &outlet_lock()
{
    static std::mutex m;
    return m;
}

// The watchers being told of a message, on all threads (guarded by the outlet lock) and on this one. A
// watcher is told after the lock is released, so dropping it waits until no other thread is still
// telling it: its owner may free it as soon as it is dropped. A watcher dropped while this very thread
// tells it (the views stop the probe as they hear of it) is not waited for.
int64_t g_watcher_calls = 0;
thread_local int64_t t_watcher_calls = 0;

std::condition_variable &watcher_calls_ended()
{
    static std::condition_variable ended;
    return ended;
}

void drop_atoms(outlet *x)
{
    if (x->last_atoms)
        sysmem_freeptr(x->last_atoms);
    x->last_atoms = nullptr;
}

// Keeps the atoms; false when a block for them cannot be had.
bool keep_atoms(outlet *x, int64_t ac, const atom *av)
{
    if (ac == 1) {
        x->last_atom = av[0];
        drop_atoms(x);
    } else if (ac == 0) {
        x->last_atom.type = AT_NONE;
        drop_atoms(x);
    } else {
        if (x->last_count != ac || !x->last_atoms) {
            drop_atoms(x);
            x->last_atoms = static_cast<atom *>(sysmem_newptr(ac * sizeof(atom)));
            if (!x->last_atoms)
                return false;
        }
        std::memcpy(x->last_atoms, av, ac * sizeof(atom));
    }
    x->last_count = ac;
    return true;
}

}  // namespace

void outlet_cache(outlet *x, symbol *s, int64_t ac, const atom *av)
{
    if (!x->connections)
        return;
    atom copy[cache_atoms];
    object *watcher;
    int64_t kept = std::min(ac, cache_atoms);
    {
        std::lock_guard lock(outlet_lock());
        ++x->send_count;
        x->last_selector = s;
        if (ac > cache_atoms)
            vorl::inout::set_flags(x, OUTLET_FLAG_CACHE_CUT);
        else
            vorl::inout::clear_flags(x, OUTLET_FLAG_CACHE_CUT);
        if (!keep_atoms(x, kept, av))
            kept = x->last_count = 0;
        watcher = s ? x->watcher : nullptr;
        if (watcher && kept)
            std::memcpy(copy, av, kept * sizeof(atom));
        if (watcher)
            ++g_watcher_calls;
    }
    if (watcher) {
        static symbol *const setdata = gensym("setdata");
        ++t_watcher_calls;
        vorl::call_method(watcher, setdata, s, kept, copy);
        --t_watcher_calls;
        {
            std::lock_guard lock(outlet_lock());
            --g_watcher_calls;
        }
        watcher_calls_ended().notify_all();
    }
}

char outlet_cache_getdata(outlet *x, symbol **s, long *ac, atom **av, uint64_t *send_count)
{
    if (s && ac && av) {
        std::lock_guard lock(outlet_lock());
        *s = x->last_selector;
        const atom *kept = x->last_count == 1 ? &x->last_atom : x->last_atoms;
        if (*ac > 0 && *av) {
            *ac = std::min<long>(*ac, x->last_count);
        } else {
            *av = x->last_count ? static_cast<atom *>(sysmem_newptr(x->last_count * sizeof(atom))) : nullptr;
            *ac = *av ? x->last_count : 0;
        }
        if (*ac)
            std::memcpy(*av, kept, *ac * sizeof(atom));
        if (send_count)
            *send_count = x->send_count;
    }
    return static_cast<char>(vorl::inout::flags(x) & OUTLET_FLAG_CACHE_CUT);
}

void outlet_cache_clear(outlet *x)
{
    std::lock_guard lock(outlet_lock());
    drop_atoms(x);
    x->last_count = 0;
    x->last_atom.type = AT_NONE;
    x->last_selector = nullptr;
}

void outlet_setwatcher(outlet *x, object *watcher)
{
    std::lock_guard lock(outlet_lock());
    x->watcher = watcher;
}

void outlet_dropwatcher(outlet *x, object *watcher)
{
    std::unique_lock lock(outlet_lock());
    if (x->watcher != watcher)
        return;
    x->watcher = nullptr;
    watcher_calls_ended().wait(lock, [] { return g_watcher_calls == t_watcher_calls; });
}

// Reaching the objects at the other end of an object's cords other than by a plain
// send. Grabbing sends a message to a connected object while that object's outlets borrow the
// grabbing object's connection lists, so its output comes back to the grabber's other outlets; calls
// by class reach the owners of connected inlets directly.
namespace {


// The most outlets a grabbed object lends; outlets past them keep their own connections.
constexpr int max_pairs = 60;

struct Lent {
    dll *connections;
    symbol *type;
};

void set_connections(outlet *o, dll *connections)
{
    std::atomic_ref(o->connections).store(connections, std::memory_order_release);
}

template <bool debug>
void *grab_each(outlet *x, outlet *f, symbol *s, short ac, atom *av)
{
    if (!x || (flags(x) & OUTLET_FLAG_DISABLED))
        return nullptr;
    return run_send<debug>(x, s, ac, av, [=](const auto &tr) {
        walk_atoms(x, false, [=, &tr](void *target, dll *node) {
            if (is_inlet(target)) {
                target = static_cast<inlet *>(target)->owner;
                if (!vorl::object_isvalid(static_cast<object *>(target))) {
                    error("grab: can only connect to leftmost inlet");
                    return Skipped;
                }
            }
            if (!tr.step(node))
                return Stop;
            substmess(target, x, f, s, ac, av);
            return Called;
        });
    });
}

template <bool debug>
void *fan_each(outlet *y, outlet *f, symbol *s, short ac, atom *av)
{
    if (!y || (flags(y) & OUTLET_FLAG_DISABLED))
        return nullptr;
    return run_send<debug>(y, s, ac, av, [=](const auto &) {
        for (dll *node = first(y); node; node = after(node))
            if (node->target)
                outlet_substmess(static_cast<outlet *>(node->target), f, s, ac, av);
    });
}

}  // namespace

void substmess(void *target, outlet *x, outlet *f, symbol *s, short ac, atom *av)
{
    auto *t = static_cast<object *>(target);
    Lent saved[max_pairs];
    int pairs = 0;
    outlet *mine = static_cast<outlet *>(t->outlets);
    for (outlet *theirs = f; mine && theirs && pairs < max_pairs; mine = mine->next, theirs = theirs->next) {
        saved[pairs++] = {mine->connections, mine->type};
        set_connections(mine, theirs->connections);
        mine->type = theirs->type;
        if (!theirs->next || theirs->next == x)
            break;
    }
    if (messlist *m = typedmess_lookup(t, s, 0))
        typedmess_fun(t, m, s, ac, av);
    mine = static_cast<outlet *>(t->outlets);
    for (int i = 0; i < pairs; ++i, mine = mine->next) {
        set_connections(mine, saved[i].connections);
        mine->type = saved[i].type;
    }
}

void *outlet_substmess(outlet *x, outlet *f, symbol *s, short ac, atom *av)
{
    if (debugging_on()) [[unlikely]]
        return grab_each<true>(x, f, s, ac, av);
    return grab_each<false>(x, f, s, ac, av);
}

void *outlet_fanmess(outlet *y, outlet *f, symbol *s, short ac, atom *av)
{
    if (debugging_on()) [[unlikely]]
        return fan_each<true>(y, f, s, ac, av);
    return fan_each<false>(y, f, s, ac, av);
}

void outlet_msg(outlet *x, symbol *class_name, symbol *method_name, void *a, void *b)
{
    if (!x || !class_name)
        return;
    for (dll *node = first(x); node; node = after(node)) {
        void *target = node->target;
        if (!target || !is_inlet(target))
            continue;
        object *owner = static_cast<inlet *>(target)->owner;
        if (owner && object_classname(owner) == class_name)
            vorl::call_method(owner, method_name, a, b);
    }
}
