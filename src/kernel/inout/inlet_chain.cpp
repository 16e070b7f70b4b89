// inlet_chain.cpp: where inlets sit in their owner's chain, how they are counted and found, and how
// the owner's extension store stays at the head of the chain as inlets come and go.
#include <atomic>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/object/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// The chain head and the store word are read by other threads (a store lookup), so they change with
// release stores.
void set_head(object *owner, void *head) { std::atomic_ref(owner->inlets).store(head, std::memory_order_release); }

void set_store(inlet *x, _hashtab *store) { std::atomic_ref(x->obex_slot).store(store, std::memory_order_release); }

// Moves the owner's store from one chain member to another.
void move_store(inlet *from, inlet *to)
{
    set_store(to, from->obex_slot);
    set_store(from, nullptr);
}

// The owner's class name for reports; the empty text for an owner that has none.
const char *owner_name(object *owner)
{
    vorlclass *c = vorl::object_class_checked(owner);
    return c ? c->name->name : ps_->name;
}

void free_container_head(object *owner, inlet *container, inlet *to)
{
    move_store(container, to);
    if (container->next)
        object_error(nullptr, "%s: inlet obex_container should be only inlet, but is not", owner_name(owner));
    freeobject(reinterpret_cast<object *>(container));
    set_head(owner, nullptr);
}

}  // namespace

inlet *c_inlet_new(void *owner, void *target, symbol *selector, symbol *method_name)
{
    inlet *x = inlet_alloc(owner, target, selector, method_name);
    if (!x || !owner)
        return x;
    auto *ob = static_cast<object *>(owner);
    inlet *head = inlet_chain_head(ob);
    if (head && head->obex_slot)
        move_store(head, x);
    if (head && vorl::obex::is_container(head)) {
        freeobject(reinterpret_cast<object *>(head));
        head = inlet_chain_head(ob);
    }
    x->next = head;
    set_head(ob, x);
    return x;
}

inlet *inlet_append(void *owner, void *target, symbol *selector, symbol *method_name)
{
    inlet *x = inlet_alloc(owner, target, selector, method_name);
    if (!x || !owner)
        return x;
    auto *ob = static_cast<object *>(owner);
    inlet *head = inlet_chain_head(ob);
    if (head && vorl::obex::is_container(head)) {
        free_container_head(ob, head, x);
        head = nullptr;
    }
    if (!head) {
        set_head(ob, x);
        return x;
    }
    inlet *last = head;
    while (last->next)
        last = last->next;
    last->next = x;
    return x;
}

inlet *inlet_insert_after(void *owner, void *target, symbol *selector, symbol *method_name, inlet *previous)
{
    if (!previous)
        return c_inlet_new(owner, target, selector, method_name);
    inlet *rest = previous->next;
    previous->next = nullptr;
    inlet *x = inlet_append(owner, target, selector, method_name);
    if (x)
        x->next = rest;
    else
        previous->next = rest;
    return x;
}

void inlet_to(inlet *x, void *target)
{
    if (x)
        x->target = static_cast<object *>(target);
}

void inlet_chain(inlet *x)
{
    if (x && vorl::inout::is_outlet(x->target))
        reinterpret_cast<outlet *>(x->target)->chained_inlet = x;
}

int64_t inlet_count(void *owner)
{
    auto *ob = static_cast<object *>(owner);
    int64_t count = object_class(ob)->no_inlet ? 0 : 1;
    inlet *head = inlet_chain_head(ob);
    if (!head || vorl::obex::is_container(head))
        return count;
    for (inlet *in = head; in; in = in->next)
        ++count;
    return count;
}

void *inlet_nth(void *owner, uint64_t n)
{
    auto *ob = static_cast<object *>(owner);
    if (n == 0)
        return ob;
    inlet *in = inlet_chain_head(ob);
    if (in && vorl::obex::is_container(in))
        return nullptr;
    for (; in && n > 1; --n)
        in = in->next;
    return in;
}

void inlet_delete(inlet *x)
{
    if (!x)
        return;
    if (object *owner = x->owner) {
        vorl::inout::free_lines_connected_to(owner, x);
        if (x->obex_slot) {
            if (!x->next)
                x->next = reinterpret_cast<inlet *>(obex_container_new(owner));
            if (x->next)
                move_store(x, x->next);
        }
    }
    freeobject(reinterpret_cast<object *>(x));
}
