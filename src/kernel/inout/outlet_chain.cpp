// outlet_chain.cpp: making outlets, where they sit in their owner's chain, finding them, and freeing
// them with their connections.
#include "kernel/inout/outlet.h"

#include "kernel/inout/debugqueue.h"
#include "kernel/object/method_call.h"
#include "kernel/object/object_internal.h"
#include "kernel/object/post_internal.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Builds and takes apart the singly linked chain of outlets that starts in the owner's outlets
// field. The constructors allocate first and link second; the link helpers ignore a null outlet or
// owner, so a failed allocation comes back as null and an outlet without an owner stays out of any
// chain. outlet_delete removes the patch cords and then frees the object, with outlet_free as the
// class's free method dropping connections and unlinking.
outlet *&chain_head(void *owner) { return reinterpret_cast<outlet *&>(static_cast<object *>(owner)->outlets); }

outlet *alloc_outlet(void *owner, symbol *type)
{
    auto *x = static_cast<outlet *>(object_alloc(vorl::inout::outlet_class()));
    if (!x)
        return nullptr;
    x->owner = static_cast<object *>(owner);
    x->type = type;
    return x;
}

// New outlets go in front, so an owner makes them from right to left: after A and then B the chain
// is B, A, and outlet_nth(owner, 0) is B.
void link_at_head(outlet *x)
{
    if (!x || !x->owner)
        return;
    x->next = chain_head(x->owner);
    chain_head(x->owner) = x;
}

void link_after(outlet *x, outlet *previous)
{
    if (!x || !x->owner)
        return;
    // Without a previous outlet the new one goes first, which also serves outlet_append on an
    // empty chain.
    if (!previous) {
        link_at_head(x);
        return;
    }
    x->next = previous->next;
    previous->next = x;
}

outlet *last_outlet(void *owner)
{
    outlet *last = chain_head(owner);
    while (last && last->next)
        last = last->next;
    return last;
}

}  // namespace

namespace vorl::inout {

void free_lines_connected_to(object *owner, void *io)
{
    if (!owner)
        return;
    object *patcher = vorl::object_patcher(owner);
    object *box = vorl::object_box(owner);
    if (patcher && box) {
        static symbol *const freelines = gensym("freelinesconnectedto");
        vorl::call_method(patcher, freelines, box, nullptr, io);
    }
}

}  // namespace vorl::inout

outlet *c_outlet_new(void *owner, symbol *type)
{
    outlet *x = alloc_outlet(owner, type);
    link_at_head(x);
    return x;
}

outlet *outlet_new(void *owner, const char *type) { return c_outlet_new(owner, type ? gensym(type) : nullptr); }

outlet *intout(void *owner) { return c_outlet_new(owner, ps_int); }

outlet *outlet_append(void *owner, symbol *, symbol *type)
{
    outlet *x = alloc_outlet(owner, type);
    if (x && owner)
        link_after(x, last_outlet(owner));
    return x;
}

outlet *outlet_insert_after(void *owner, symbol *, symbol *type, outlet *previous)
{
    outlet *x = alloc_outlet(owner, type);
    link_after(x, previous);
    return x;
}

int64_t outlet_count(void *owner)
{
    int64_t count = 0;
    for (outlet *o = chain_head(owner); o; o = o->next)
        ++count;
    return count;
}

outlet *outlet_nth(void *owner, int64_t n)
{
    outlet *o = chain_head(owner);
    for (; o && n > 0; --n)
        o = o->next;
    // An index past the end has already walked to null; a negative one skips the loop and would
    // otherwise yield the head.
    return n < 0 ? nullptr : o;
}

void outlet_free(outlet *x)
{
    debugqueue_forget_outlet(x);  // a held call must never replay through a freed outlet
    // outlet_rm takes out the first node with this target, which is the head itself, so each pass
    // shortens the list until it is empty.
    while (dll *head = x->connections)
        outlet_rm(x, head->target);
    if (x->owner) {
        // link points at the pointer that leads to x, so the head and a later outlet are unlinked
        // by the same store.
        outlet **link = &chain_head(x->owner);
        while (*link && *link != x)
            link = &(*link)->next;
        if (*link)
            *link = x->next;
        else
            bug("outlet: %s: didn't find it", object_classname(x->owner)->name);
    }
    if (x->last_count && x->last_atoms)
        sysmem_freeptr(x->last_atoms);
    x->last_atoms = nullptr;
    x->last_count = 0;
}

void outlet_delete(outlet *x)
{
    if (!x)
        return;
    vorl::inout::free_lines_connected_to(x->owner, x);
    freeobject(reinterpret_cast<object *>(x));
}

char outlet_enable(outlet *x, short enable)
{
    return enable ? vorl::inout::clear_flags(x, OUTLET_FLAG_DISABLED) : vorl::inout::set_flags(x, OUTLET_FLAG_DISABLED);
}

char outlet_setexact(outlet *x, long exact)
{
    // The answer is the whole new flags byte, not the old setting: 0x60 if the cached message is
    // cut as well.
    return exact ? vorl::inout::set_flags(x, OUTLET_FLAG_EXACT) : vorl::inout::clear_flags(x, OUTLET_FLAG_EXACT);
}

long outlet_getexact(outlet *x) { return vorl::inout::flags(x) & OUTLET_FLAG_EXACT ? 1 : 0; }
