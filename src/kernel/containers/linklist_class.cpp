// linklist_class.cpp: the class "linklist": making and freeing lists, their kind of lock and their
// ownership flags.
#include <atomic>

#include "kernel/object/class_internal.h"
#include "kernel/object/method_cast.h"
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"
#include "vorl/class.h"

using namespace vorl::containers;

namespace {

// Null until linklist_initclass has finished; make_list passes whatever is here to object_alloc.
std::atomic<vorlclass *> s_linklist_class{nullptr};

using vorl::as_method;

// Every field is set here: the class leaves new instances unzeroed.
_linklist *make_list(int64_t locktype, int64_t readonly)
{
    auto *x = static_cast<_linklist *>(object_alloc(s_linklist_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    // The fields are filled before make_lock because its failure path hands x to freeobject, and
    // the class's free function, linklist_free, reads the head and the lock.
    x->count = 0;
    x->head = x->tail = x->cursor = x->iter_elem = nullptr;
    x->readonly = readonly;
    x->lock = nullptr;
    x->flags = 0;
    x->iterating = 0;
    x->pending_free = 0;
    x->locktype = locktype;
    // A readonly list of kind 0 starts without its mutex. linklist_new_readonly(1) skips
    // make_lock, while linklist_new_readonly(0) gives the same list as linklist_new. Any other
    // locktype goes through make_lock, which decides what that kind needs.
    const bool unlocked_mutex = locktype == 0 && readonly;
    if (!unlocked_mutex && !make_lock(x)) {
        freeobject(&x->ob);
        return nullptr;
    }
    return x;
}

}  // namespace

void linklist_initclass()
{
    // A repeated call keeps the class already registered, so existing instances and new ones share
    // it.
    if (s_linklist_class.load(std::memory_order_acquire))
        return;
    vorlclass *c = class_new("linklist", as_method(linklist_new), as_method(linklist_free), sizeof(_linklist),
                             nullptr, AT_DIRECT, 0);
    if (!c)
        return;
    // From here on make_list is responsible for every field; one added to _linklist without being
    // set there would start with garbage.
    c->flags |= CLASS_FLAG_DONT_ZERO;
    class_adddirectmethods(c, {
        {"chuck", as_method(linklist_chuck)},
        {"chuckindex", as_method(linklist_chuckindex)},
        {"getsize", as_method(linklist_getsize)},
        {"getindex", as_method(linklist_getindex)},
        {"objptr2index", as_method(linklist_objptr2index)},
        {"append", as_method(linklist_append)},
        {"insert", as_method(linklist_insertindex)},
        {"delete", as_method(linklist_deleteindex)},
        {"clear", as_method(linklist_clear)},
        {"makearray", as_method(linklist_makearray)},
        {"reverse", as_method(linklist_reverse)},
        {"rotate", as_method(linklist_rotate)},
        {"shuffle", as_method(linklist_shuffle)},
        {"swap", as_method(linklist_swap)},
        {"findfirst", as_method(linklist_findfirst)},
        {"findall", as_method(linklist_findall)},
        {"methodall", as_method(linklist_methodall)},
        {"methodindex", as_method(linklist_methodindex)},
        {"sort", as_method(linklist_sort)},
        {"funall", as_method(linklist_funall)},
        {"funallsafe", as_method(linklist_funall)},
        {"funall_break", as_method(linklist_funall_break)},
        {"funindex", as_method(linklist_funindex)},
        {"substitute", as_method(linklist_substitute)},
        {"prev", as_method(linklist_prev)},
        {"next", as_method(linklist_next)},
        {"last", as_method(linklist_last)},
        {"readonly", as_method(linklist_readonly)},
        {"flags", as_method(linklist_flags)},
        {"getflags", as_method(linklist_getflags)},
        {"objptrflags", as_method(linklist_objptrflags)},
        {"getobjptrflags", as_method(linklist_getobjptrflags)},
        {"isiterating", as_method(linklist_isiterating)},
        {"append_unique", as_method(linklist_append_unique)},
    });
    // Stored last, with release, so that a thread whose acquire load in make_list sees the class
    // also sees its flag and all its methods.
    s_linklist_class.store(c, std::memory_order_release);
}

_linklist *linklist_new() { return make_list(0, 0); }

_linklist *linklist_new_locktype(long locktype) { return make_list(locktype, 0); }

_linklist *linklist_new_readonly(long readonly) { return make_list(0, readonly); }

void linklist_free(_linklist *x)
{
    if (!x)
        return;
    // Clearing takes the list's lock, so the lock can go only afterwards. Whether the items are
    // freed too depends on the ownership flags.
    linklist_clear(x);
    free_lock(x);
}

void linklist_chuck(_linklist *x)
{
    if (!x)
        return;
    // Emptying the list first, with the items kept, leaves linklist_free nothing to free when
    // freeobject runs it. That is the whole difference between chucking a list and freeing it.
    clear_list(x, false);
    freeobject(&x->ob);
}

void linklist_readonly(_linklist *x, long readonly)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    // Stored atomically because the flag is also read outside the lock, to decide whether locking
    // is needed.
    shared(x->readonly).store(readonly, std::memory_order_relaxed);
    // A list made readonly may have no mutex yet, so it gets one when it becomes writable. An
    // existing lock is kept, so switching the flag back and forth does not make a second.
    if (!readonly && !shared(x->lock).load(std::memory_order_relaxed))
        make_lock(x);
}

void linklist_flags(_linklist *x, long flags)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    // Replaces the whole value; to change one flag, combine it with the result of
    // linklist_getflags first.
    x->flags = flags;
}

long linklist_getflags(_linklist *x)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::read);
    return x->flags;
}

// Takes no lock, so with other threads at work the count may be out of date on return. Elements
// waiting for a walk to end still count, since unlink is what lowers it.
long linklist_getsize(_linklist *x) { return x ? count_of(x) : 0; }

long linklist_isiterating(_linklist *x) { return x ? shared(x->iterating).load(std::memory_order_relaxed) : 0; }
