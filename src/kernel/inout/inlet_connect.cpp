// inlet_connect.cpp: an inlet's side of connections: whether an outlet may connect to it, and the back
// nodes that name the outlets connected to it.
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/object/method_call.h"
#include "kernel/object/post_internal.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Answers whether an outlet may connect to an inlet and keeps the inlet's list of incoming
// connections. inlet_checkin relies on typed_accepts when the inlet has a selector; otherwise it
// asks the target and then, for exact outlets, the owner. inlet_notify adds and removes nodes on
// x->sources and does not consult inlet_checkin itself.
bool is_number(const symbol *s) { return s == ps_int || s == ps_float; }

// A typed inlet takes its own message, the other number type, and lists into a number.
bool typed_accepts(const symbol *selector, const symbol *type, bool exact)
{
    if (exact || type == selector)
        return type == selector;
    // For an int inlet, float and list pass here, while bang fails both tests and is refused.
    return (is_number(type) && is_number(selector)) || (type == ps_list && is_number(selector));
}

}  // namespace

long inlet_checkin(inlet *x, outlet *o, symbol *type)
{
    const bool exact = vorl::inout::flags(o) & OUTLET_FLAG_EXACT;
    if (x->selector)
        return typed_accepts(x->selector, type, exact) ? 0 : 1;
    static symbol *const checkin = gensym("checkin");
    // A target with its own checkin method decides alone: its result is returned as is, whether or
    // not the outlet is exact.
    if (method fn = zgetfn(x->target, checkin); fn && fn != nullfn)
        return reinterpret_cast<long>(vorl::call_method(x->target, checkin, o, type));
    if (!exact)
        return 0;
    if (!x->owner)
        return 1;
    return zgetfn(x->owner, type) ? 0 : 1;
}

void inlet_notify(inlet *x, outlet *o, void *node)
{
    if (node) {
        if (!vorl::inout::is_outlet(o)) {
            error("inlet: can only be connected to outlets");
            return;
        }
        if (dll *back = dll_new(static_cast<dll *>(x->sources))) {
            // The dll fields are reused: target holds the node passed in and method_fn holds the
            // outlet, which is the key the removal loop searches for.
            back->target = node;
            back->method_fn = reinterpret_cast<method>(o);
            x->sources = back;
        }
        return;
    }
    for (auto *back = static_cast<dll *>(x->sources); back; back = back->next) {
        if (back->method_fn != reinterpret_cast<method>(o))
            continue;
        if (back == x->sources)
            x->sources = back->next;
        freeobject(&back->ob);
        return;
    }
    bug("disconnect: not in inlet");
    object_post(reinterpret_cast<object *>(x), "inlet:");
    for (auto *back = static_cast<dll *>(x->sources); back; back = back->next) {
        post(" ");
        post("%s", object_classname(reinterpret_cast<void *>(back->method_fn))->name);
    }
}
