// object_alloc.cpp: the one way instances come into being. A new instance is one memory block that
// begins with the object header; a superclass constructor running for a subclass gets an instance of
// the subclass (the pending class).
#include <atomic>
#include <cstring>

#include "logging/vorllog.h"
#include "kernel/core/vorlcore_interface.h"
#include "kernel/object/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

static_assert(sizeof(object) == 4 * sizeof(void *), "the header: method list, magic, inlets, outlets");

namespace {

constexpr int64_t small_header_size = 2 * sizeof(void *);

thread_local vorlclass *t_pending_class = nullptr;

symbol *fresh_box_key()
{
    static symbol *const key = gensym("##fresh_#B##");
    return key;
}

void *bound_thing(symbol *s) { return std::atomic_ref<void *>(s->thing).load(std::memory_order_acquire); }

// A box object learns the patcher and the box it is being made in, which the box layer binds to "#P"
// and "#B" while it builds a box (a user-interface class is its own box).
void take_place(object *x, const vorlclass *k)
{
    if (void *patcher = bound_thing(_common_symbols->s_pound_P))
        object_obex_store(x, _common_symbols->s_pound_P, static_cast<object *>(patcher));
    if (bound_thing(fresh_box_key()) && !(k->flags & CLASS_FLAG_UI))
        object_obex_store(x, _common_symbols->s_pound_B, static_cast<object *>(bound_thing(_common_symbols->s_pound_B)));
    std::atomic_ref<void *>(fresh_box_key()->thing).store(nullptr, std::memory_order_release);
}

bool is_superclass_of(const vorlclass *c, const vorlclass *sub)
{
    for (const vorlclass *s = sub->superclass; s; s = s->superclass)
        if (s == c)
            return true;
    return false;
}

}  // namespace

namespace vorl {

vorlclass *pending_class() { return t_pending_class; }

void set_pending_class(vorlclass *c) { t_pending_class = c; }

}  // namespace vorl

void *object_alloc(vorlclass *c)
{
    if (!c)
        return nullptr;
    vorlclass *k = c;
    const bool upgraded = t_pending_class && is_superclass_of(c, t_pending_class);
    if (upgraded) {
        k = t_pending_class;
        t_pending_class = nullptr;
    }
    const int64_t header = k->small_header ? small_header_size : static_cast<int64_t>(sizeof(object));
    // A size below the header would have the header written past the block.
    if (k->instance_size < header)
        return nullptr;
    auto *x = static_cast<object *>(sysmem_newptr(static_cast<size_t>(k->instance_size)));
    if (!x)
        return nullptr;
    x->method_ptr = k->method_list + 1;
    x->magic = OBJECT_MAGIC;
    if (!k->small_header)
        x->inlets = x->outlets = nullptr;
    // An upgraded instance is zeroed anyway: the superclass constructor that asked for it sets only
    // its own fields.
    if (!(k->flags & CLASS_FLAG_DONT_ZERO) || upgraded)
        std::memset(reinterpret_cast<char *>(x) + header, 0, static_cast<size_t>(k->instance_size - header));
    if (!vorl::obex::s_initialised.load(std::memory_order_acquire)) {
        vorllogger_log(nullptr, VORLLOG_WARN, "trying to do this too early");
        return x;
    }
    if (k->obex_offset > 0)
        vorl::obex::make_and_place(x);
    else if (k->small_header)
        return x;
    if (k->flags & CLASS_FLAG_BOX)
        take_place(x, k);
    if (k->flags & CLASS_FLAG_PARAMETER)
        vorlcore_object_parameter_alloc(x);
    return x;
}
