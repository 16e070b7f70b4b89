// listeners.cpp: the lists of objects that listen for console lines, and the post listeners.
#include "objects/messaging/listeners.h"

#include <algorithm>
#include <cstdio>

#include "vorl/atomformat.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::objects {

Listeners::Listeners(const char *selector) : selector_(gensym(selector)) {}

void Listeners::subscribe(object *x)
{
    std::lock_guard lock(mutex_);
    if (std::find(objects_.begin(), objects_.end(), x) == objects_.end())
        objects_.push_back(x);
}

void Listeners::unsubscribe(object *x)
{
    std::lock_guard lock(mutex_);
    std::erase(objects_, x);
}

void Listeners::dispatch(object *x, const char *name, const char *text)
{
    std::lock_guard lock(mutex_);
    if (objects_.empty())
        return;
    long count = 0;
    atom *parsed = nullptr;
    atom_setparse(&count, &parsed, text ? text : "");
    std::vector<atom> message;
    if (x) {
        char speaker[512];
        std::snprintf(speaker, sizeof speaker, "%s:", name ? name : "");
        atom a;
        atom_setsym(&a, gensym(speaker));
        message.push_back(a);
    }
    message.insert(message.end(), parsed, parsed + count);
    sysmem_freeptr(parsed);
    // A listener may make others stop or start listening while it is called: the walk is over a copy,
    // and each listener is still asked for before it is called.
    const std::vector<object *> called = objects_;
    for (object *listener : called)
        if (std::find(objects_.begin(), objects_.end(), listener) != objects_.end())
            object_method_typed(listener, selector_, static_cast<long>(message.size()), message.data(), nullptr);
}

Listeners &post_listeners()
{
    static Listeners *const made = new Listeners("postname");
    return *made;
}

}  // namespace vorl::objects

void post_dispatch(object *x, const char *name, const char *text)
{
    vorl::objects::post_listeners().dispatch(x, name, text);
}
