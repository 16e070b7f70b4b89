// connection_class.cpp: the class "connection", making and freeing connection objects, and finding
// the connection bound to a name. The binding is the connection symbol's thing, which other threads
// may read, so it is read and written atomically although a connection itself is used from one
// thread.
#include <atomic>
#include <cstddef>
#include <cstdio>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/connection_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

using vorl::connection::record;

static_assert(offsetof(record, name) == 2 * sizeof(void *), "the fields follow the two-word header");

namespace {

vorlclass *connection_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("connection", vorl::as_method(connection_new), vorl::as_method(connection_free),
                                    sizeof(record), nullptr, 0);
        if (made) {
            made->small_header = 1;
            class_register(_common_symbols->s_nobox, made);
        }
        return made;
    }();
    return c;
}

std::atomic_ref<void *> bound_value(symbol *s) { return std::atomic_ref<void *>(s->thing); }

// The name's text cut to 247 characters, then ".connect": at most 255 characters.
symbol *connection_symbol(symbol *name)
{
    char text[256];
    std::snprintf(text, sizeof text, "%.247s.connect", name->name);
    return gensym(text);
}

}  // namespace

void *connection_new(symbol *name)
{
    if (!name)
        return nullptr;
    auto *x = static_cast<record *>(object_alloc(connection_class()));
    if (!x)
        return nullptr;
    x->name = name;
    bound_value(name).store(x, std::memory_order_release);
    return x;
}

void connection_free(void *x)
{
    // A symbol bound to something else since is left as it is.
    void *bound = x;
    if (auto *c = static_cast<record *>(x); c && c->name)
        bound_value(c->name).compare_exchange_strong(bound, nullptr, std::memory_order_relaxed);
}

namespace vorl::connection {

record *find(symbol *name, bool make)
{
    vorlclass *c = connection_class();
    symbol *s = connection_symbol(name);
    if (!s)
        return nullptr;
    void *thing = bound_value(s).load(std::memory_order_acquire);
    if (vorl::hashtab::is_object(thing) && object_class(thing) == c)
        return static_cast<record *>(thing);
    return make ? static_cast<record *>(connection_new(s)) : nullptr;
}

}  // namespace vorl::connection
