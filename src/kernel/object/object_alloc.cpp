// object_alloc.cpp: the one way instances come into being. A new instance is one memory block that
// begins with the object header; a superclass constructor running for a subclass gets an instance of
// the subclass (the pending class).
#include <cstring>

#include "kernel/object/object_internal.h"
#include "vorl/sysmem.h"

static_assert(sizeof(object) == 4 * sizeof(void *), "the header: method list, magic, inlets, outlets");

namespace {

constexpr int64_t small_header_size = 2 * sizeof(void *);

thread_local vorlclass *t_pending_class = nullptr;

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
    // The extension store is made here once it exists: its record at the class's offset, the patcher
    // and box a box object is made in, and the state of parameter classes.
    return x;
}
