// object.cpp: making and freeing objects. Every instance is one memory block that begins with the
// object header; every object, whatever its class, is freed through freeobject.
#include <cstring>

#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr size_t small_header_size = 2 * sizeof(void *);

bool is_valid(const object *x) { return x->magic == OBJECT_MAGIC; }

}  // namespace

vorlclass *object_class(void *x)
{
    if (!x)
        return nullptr;
    return reinterpret_cast<vorlclass *>(static_cast<object *>(x)->method_ptr[-1].sym);
}

symbol *object_classname(void *x)
{
    if (!x)
        return ps_;
    if (!is_valid(static_cast<object *>(x))) {
        object_error(nullptr, "object_class_internal: bad object %x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
        return ps_;
    }
    vorlclass *c = object_class(x);
    return c ? c->name : ps_;
}

void *object_alloc(vorlclass *c)
{
    if (!c || c->instance_size <= 0)
        return nullptr;
    auto *x = static_cast<object *>(sysmem_newptr(c->instance_size));
    if (!x)
        return nullptr;
    x->method_ptr = c->method_list + 1;
    x->magic = OBJECT_MAGIC;
    const size_t header = c->small_header ? small_header_size : sizeof(object);
    if (!c->small_header)
        x->inlets = x->outlets = nullptr;
    if (!(c->flags & CLASS_FLAG_DONT_ZERO) && static_cast<size_t>(c->instance_size) > header)
        std::memset(reinterpret_cast<char *>(x) + header, 0, c->instance_size - header);
    return x;
}

vorl_err object_free(void *x)
{
    if (!x || !static_cast<object *>(x)->method_ptr)
        return VORL_ERR_INVALID_PTR;
    freeobject(static_cast<object *>(x));
    return VORL_ERR_NONE;
}

void freeobject(object *x)
{
    if (!x || !is_valid(x)) {
        post("freeobject: %lx: bad object", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(x)));
        return;
    }
    // The class's free function first, then those of its superclasses, nearest first.
    for (vorlclass *c = object_class(x); c; c = c->superclass)
        if (c->free_fn)
            c->free_fn(x);
    x->magic = 0;
    sysmem_freeptr(x);
}
