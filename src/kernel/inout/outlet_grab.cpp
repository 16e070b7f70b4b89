// outlet_grab.cpp: reaching the objects at the other end of an object's cords other than by a plain
// send. Grabbing sends a message to a connected object while that object's outlets borrow the
// grabbing object's connection lists, so its output comes back to the grabber's other outlets; calls
// by class reach the owners of connected inlets directly.
#include "kernel/inout/inlet.h"
#include "kernel/inout/send.h"
#include "kernel/inout/send_loop.h"
#include "kernel/object/method_call.h"
#include "kernel/object/object_internal.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace {

using namespace vorl::inout;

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
