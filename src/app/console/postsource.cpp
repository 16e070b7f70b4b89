// postsource.cpp: the records of the objects that posted. The posting side finds or makes a record
// under one lock; the kernel's freeing of an object marks its record and hands the table's reference
// to the main thread, which attaches and lets go.
#include "app/console/postsource.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "kernel/obex/console_source.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/globalsymbol.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// The records of live objects that posted, each holding one reference, and the references of records
// whose objects were freed, waiting for the main thread.
struct Sources {
    std::mutex mutex;
    std::unordered_map<object *, Postsource *> live;
    std::vector<Postsource *> freed;
};

Sources &sources()
{
    static Sources *const made = new Sources;
    return *made;
}

// The plug-in device holding the object's patcher, and its name.
void find_device(Postsource *s, object *x)
{
    static symbol *const plugdevice = gensym("##plugdevice##");
    object *patcher = nullptr;
    object_obex_lookup(x, _common_symbols->s_pound_P, &patcher);
    if (!patcher)
        return;
    object_obex_lookup(patcher, plugdevice, &s->device);
    if (s->device)
        s->devicename = object_attr_getsym(s->device, gensym("name"));
}

}  // namespace

namespace vorl::console {

// The object a source names itself by: what it answers to "postreference", else itself.
object *postreference_of(object *x)
{
    static symbol *const postreference = gensym("postreference");
    if (object_getmethod(x, postreference))
        if (auto *other = static_cast<object *>(object_method(x, postreference)); other && !object_isnogood(other))
            return other;
    return x;
}

Postsource *postsource_of(object *x)
{
    if (!x || object_isnogood(x) || !vorl::obex::mark_console_source(x))
        return nullptr;
    Sources &all = sources();
    std::lock_guard lock(all.mutex);
    auto [at, made] = all.live.try_emplace(x, nullptr);
    if (made)
        at->second = new Postsource(x);
    postsource_retain(at->second);
    return at->second;
}

void postsource_retain(Postsource *s)
{
    if (s)
        s->refs.fetch_add(1, std::memory_order_relaxed);
}

void postsource_release(Postsource *s)
{
    if (!s || s->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (s->weak)
        object_free(s->weak);
    delete s;
}

void postsource_purge(object *x)
{
    Sources &all = sources();
    std::lock_guard lock(all.mutex);
    auto at = all.live.find(x);
    if (at == all.live.end())
        return;
    at->second->freed.store(true, std::memory_order_release);
    all.freed.push_back(at->second);
    all.live.erase(at);
}

object *postsource_settle(Postsource *s)
{
    if (!s)
        return nullptr;
    if (!s->settled) {
        s->settled = true;
        // Under the lock a free on another thread waits until the weak pointer is there to hear of it.
        Sources &all = sources();
        std::lock_guard lock(all.mutex);
        if (!s->freed.load(std::memory_order_acquire)) {
            s->weak = weakptr_new(s->posted);
            s->classname = object_classname(postreference_of(s->posted));
            find_device(s, s->posted);
        }
    }
    return postsource_object(s);
}

object *postsource_object(const Postsource *s)
{
    if (!s || !s->weak || s->freed.load(std::memory_order_acquire))
        return nullptr;
    return weakptr_get(s->weak);
}

void postsource_collect()
{
    std::vector<Postsource *> gone;
    {
        Sources &all = sources();
        std::lock_guard lock(all.mutex);
        gone.swap(all.freed);
    }
    for (Postsource *s : gone)
        postsource_release(s);
}

}  // namespace vorl::console
