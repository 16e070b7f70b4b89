// linklist.cpp: the class "linklist" and the structure every list operation stands on: making and
// freeing lists, their lock (a normal mutex or a read-write lock), the chain of elements, and taking
// elements out of it so that a running walk never meets a freed one.
#include <atomic>
#include <mutex>
#include <new>
#include <pthread.h>

#include "kernel/containers/linklist_build.h"
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/base/direct_methods.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

using namespace vorl::containers;

// The class "linklist": making and freeing lists, their kind of lock and their
// ownership flags.
namespace {

std::atomic<vorlclass *> s_linklist_class{nullptr};

using vorl::as_method;

// Every field is set here: the class leaves new instances unzeroed. A list whose lock is deferred
// gets its mutex from the first operation that locks it.
_linklist *make_list(int64_t locktype, int64_t readonly, bool deferred_lock = false)
{
    auto *x = static_cast<_linklist *>(object_alloc(s_linklist_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    x->count = 0;
    x->head = x->tail = x->cursor = x->iter_elem = nullptr;
    x->readonly = readonly;
    x->lock = nullptr;
    x->flags = 0;
    x->iterating = 0;
    x->pending_free = 0;
    x->locktype = locktype;
    const bool unlocked_mutex = locktype == 0 && (readonly || deferred_lock);
    if (!unlocked_mutex && !make_lock(x)) {
        freeobject(&x->ob);
        return nullptr;
    }
    return x;
}

}  // namespace

void linklist_initclass()
{
    if (s_linklist_class.load(std::memory_order_acquire))
        return;
    vorlclass *c = class_new("linklist", as_method(linklist_new), as_method(linklist_free), sizeof(_linklist),
                             nullptr, AT_DIRECT, 0);
    if (!c)
        return;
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
    s_linklist_class.store(c, std::memory_order_release);
}

_linklist *linklist_new() { return make_list(0, 0); }

_linklist *linklist_new_locktype(long locktype) { return make_list(locktype, 0); }

_linklist *linklist_new_readonly(long readonly) { return make_list(0, readonly); }

_linklist *linklist_new_deferredlock() { return make_list(0, 0, true); }

void linklist_free(_linklist *x)
{
    if (!x)
        return;
    linklist_clear(x);
    free_lock(x);
}

void linklist_chuck(_linklist *x)
{
    if (!x)
        return;
    clear_list(x, false);
    freeobject(&x->ob);
}

void linklist_readonly(_linklist *x, long readonly)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    shared(x->readonly).store(readonly, std::memory_order_relaxed);
    if (!readonly && !shared(x->lock).load(std::memory_order_relaxed))
        make_lock(x);
}

void linklist_flags(_linklist *x, long flags)
{
    if (!x)
        return;
    ListLock lock(x, Access::write);
    x->flags = flags;
}

long linklist_getflags(_linklist *x)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::read);
    return x->flags;
}

long linklist_getsize(_linklist *x) { return x ? count_of(x) : 0; }

long linklist_isiterating(_linklist *x) { return x ? shared(x->iterating).load(std::memory_order_relaxed) : 0; }

// A list's lock: a normal mutex in a block of its own or a read-write lock, made with
// the list and taken for reading or writing by every operation that needs it.
namespace vorl::containers {

namespace {

constexpr int64_t locktype_mutex = 0;
constexpr int64_t locktype_rwlock = 1;
// The mutex is a plain heap block of this platform's mutex size, with no memory-block header: every
// slot list of every hash table carries one. (Its size class also differs from the elements', so
// the allocator never hands a freed list's mutex and elements out interleaved to the next list.)
pthread_mutex_t *new_mutex()
{
    auto *mutex = new (std::nothrow) pthread_mutex_t{};
    if (mutex && pthread_mutex_init(mutex, nullptr)) {
        delete mutex;
        return nullptr;
    }
    return mutex;
}

void delete_mutex(pthread_mutex_t *mutex)
{
    pthread_mutex_destroy(mutex);
    delete mutex;
}

// The mutex of a list in mutex mode that was made without one, made at its first locked use: threads
// that meet it missing at once agree on the one stored first. Null for a list that has no lock to use.
void *first_use_lock(_linklist *x)
{
    if (x->locktype != locktype_mutex || shared(x->readonly).load(std::memory_order_relaxed))
        return nullptr;
    pthread_mutex_t *made = new_mutex();
    if (!made)
        return nullptr;
    void *stored = nullptr;
    if (shared(x->lock).compare_exchange_strong(stored, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    delete_mutex(made);
    return stored;
}

}  // namespace

void ListLock::lock()
{
    void *lock = shared(x_->lock).load(std::memory_order_acquire);
    if (!lock && !(lock = first_use_lock(x_)))
        return;
    if (x_->locktype == locktype_rwlock) {
        auto *rwlock = static_cast<systhread_rwlock>(lock);
        if (access_ == Access::read)
            systhread_rwlock_rdlock(rwlock);
        else
            systhread_rwlock_wrlock(rwlock);
    } else if (x_->locktype == locktype_mutex && !shared(x_->readonly).load(std::memory_order_relaxed)) {
        pthread_mutex_lock(static_cast<pthread_mutex_t *>(lock));
    } else {
        return;
    }
    held_ = lock;
}

void ListLock::unlock()
{
    if (!held_)
        return;
    if (x_->locktype == locktype_rwlock) {
        auto *rwlock = static_cast<systhread_rwlock>(held_);
        if (access_ == Access::read)
            systhread_rwlock_rdunlock(rwlock);
        else
            systhread_rwlock_wrunlock(rwlock);
    } else {
        pthread_mutex_unlock(static_cast<pthread_mutex_t *>(held_));
    }
    held_ = nullptr;
}

bool make_lock(_linklist *x)
{
    void *lock = nullptr;
    if (x->locktype == locktype_mutex) {
        lock = new_mutex();
    } else if (x->locktype == locktype_rwlock) {
        systhread_rwlock rwlock = nullptr;
        if (systhread_rwlock_new(&rwlock, SYSTHREAD_RWLOCK_SYSTEM) == 0)
            lock = rwlock;
    } else {
        return true;
    }
    shared(x->lock).store(lock, std::memory_order_release);
    return lock != nullptr;
}

void free_lock(_linklist *x)
{
    void *lock = shared(x->lock).exchange(nullptr, std::memory_order_acq_rel);
    if (!lock)
        return;
    if (x->locktype == locktype_rwlock) {
        systhread_rwlock_free(static_cast<systhread_rwlock>(lock));
    } else {
        delete_mutex(static_cast<pthread_mutex_t *>(lock));
    }
}

}  // namespace vorl::containers

// The chain of elements: making an element, linking it in and out, and finding
// elements by index or by item. Callers hold the list's lock.
namespace vorl::containers {

static_assert(sizeof(linklistelem) == 40);

linklistelem *new_element(void *item)
{
    auto *e = static_cast<linklistelem *>(sysmem_newptr(sizeof(linklistelem)));
    if (e)
        *e = linklistelem{item, nullptr, nullptr, 0, 0};
    return e;
}

void attach(_linklist *x, linklistelem *e, linklistelem *before)
{
    linklistelem *after = before ? before->prev : x->tail;
    e->prev = after;
    e->next = before;
    (after ? after->next : x->head) = e;
    (before ? before->prev : x->tail) = e;
}

void detach(_linklist *x, linklistelem *e)
{
    (e->prev ? e->prev->next : x->head) = e->next;
    (e->next ? e->next->prev : x->tail) = e->prev;
    e->prev = e->next = nullptr;
}

void insert(_linklist *x, linklistelem *e, linklistelem *before)
{
    attach(x, e, before);
    shared(x->count).store(x->count + 1, std::memory_order_relaxed);
}

void unlink(_linklist *x, linklistelem *e)
{
    detach(x, e);
    shared(x->count).store(x->count - 1, std::memory_order_relaxed);
    auto cursor = shared(x->cursor);
    if (cursor.load(std::memory_order_relaxed) == e)
        cursor.store(nullptr, std::memory_order_relaxed);
}

linklistelem *element_at(_linklist *x, long index)
{
    if (index < 0)
        return nullptr;
    linklistelem *e = x->head;
    for (; e && index > 0; --index)
        e = e->next;
    return e;
}

linklistelem *first_holding(_linklist *x, void *item)
{
    if (!item)
        return nullptr;
    for (linklistelem *e = x->head; e; e = e->next)
        if (e->obj == item)
            return e;
    return nullptr;
}

linklistelem *element_holding(_linklist *x, void *item)
{
    linklistelem *cursor = shared(x->cursor).load(std::memory_order_relaxed);
    if (item && cursor && cursor->obj == item)
        return cursor;
    return first_holding(x, item);
}

void elements_holding(_linklist *x, void *a, void *b, linklistelem *&ea, linklistelem *&eb)
{
    linklistelem *cursor = shared(x->cursor).load(std::memory_order_relaxed);
    ea = a && cursor && cursor->obj == a ? cursor : nullptr;
    eb = b && cursor && cursor->obj == b ? cursor : nullptr;
    for (linklistelem *at = x->head; at && ((a && !ea) || (b && !eb)); at = at->next) {
        if (!ea && at->obj == a)
            ea = at;
        if (!eb && at->obj == b)
            eb = at;
    }
}

long index_of(_linklist *x, linklistelem *e)
{
    long index = 0;
    for (linklistelem *at = x->head; at; at = at->next, ++index)
        if (at == e)
            return index;
    return -1;
}

}  // namespace vorl::containers

// Taking elements out of a list. Elements that a running walk may still reach
// stay in existence, emptied and marked, until the last walk ends; items and elements are freed only
// after the list's lock is released, so that an item's free function may use the list.
namespace vorl::containers {

namespace {

// Chains emptied by a clear while walks ran: out of their list, yet still walked on, they wait here
// until the list's last walk ends.
struct Orphans {
    _linklist *list;
    linklistelem *first;
    linklistelem *last;
};

std::mutex g_orphans_mutex;
std::vector<Orphans> g_orphans;

void keep_orphans(_linklist *x, linklistelem *first, linklistelem *last)
{
    std::lock_guard guard(g_orphans_mutex);
    g_orphans.push_back({x, first, last});
}

void take_orphans(_linklist *x, Leftovers &rest)
{
    std::lock_guard guard(g_orphans_mutex);
    std::erase_if(g_orphans, [&](const Orphans &o) {
        if (o.list != x)
            return false;
        rest.add_elements(x, o.first, o.last);
        return true;
    });
}

// With a single walk running, the element it is handling may go at once: the walk already holds the
// next one. With more walks, one may hold any element as its next, so every removal waits.
bool may_unlink_now(_linklist *x, linklistelem *e)
{
    const int32_t walks = shared(x->iterating).load(std::memory_order_relaxed);
    return walks == 0 || (walks == 1 && shared(x->iter_elem).load(std::memory_order_relaxed) == e);
}

}  // namespace

Leftovers::Disposal Leftovers::disposal_of(int64_t element_flags) const
{
    if (!free_items_ || ((list_flags_ | element_flags) & 3))
        return Disposal::keep;
    return list_flags_ & 4 ? Disposal::memory : Disposal::object;
}

void Leftovers::dispose(void *item, Disposal how)
{
    if (!item || how == Disposal::keep)
        return;
    if (how == Disposal::memory)
        sysmem_freeptr(item);
    else
        freeobject(static_cast<object *>(item));
}

void Leftovers::add_elements(_linklist *x, linklistelem *first, linklistelem *last)
{
    list_flags_ = x->flags;
    (last_ ? last_->next : first_) = first;
    last_ = last;
    last_->next = nullptr;
}

void Leftovers::add_item(_linklist *x, linklistelem *e)
{
    list_flags_ = x->flags;
    const Disposal how = disposal_of(e->flags);
    if (e->obj && how != Disposal::keep)
        items_.emplace_back(e->obj, how);
    e->obj = nullptr;
}

void Leftovers::release()
{
    for (linklistelem *e = first_, *next; e; e = next) {
        next = e->next;
        dispose(e->obj, disposal_of(e->flags));
        sysmem_freeptr(e);
    }
    first_ = last_ = nullptr;
    for (auto [item, how] : items_)
        dispose(item, how);
    items_.clear();
}

bool remove_element(_linklist *x, linklistelem *e, Leftovers &rest)
{
    if (e->pending_free)
        return false;
    if (may_unlink_now(x, e)) {
        unlink(x, e);
        rest.add_elements(x, e, e);
        return true;
    }
    rest.add_item(x, e);
    e->pending_free = 1;
    x->pending_free = 1;
    return false;
}

void take_waiting(_linklist *x, Leftovers &rest)
{
    if (!x->pending_free)
        return;
    x->pending_free = 0;
    for (linklistelem *e = x->head, *next; e; e = next) {
        next = e->next;
        if (e->pending_free) {
            unlink(x, e);
            rest.add_elements(x, e, e);
        }
    }
    take_orphans(x, rest);
}

void clear_list(_linklist *x, bool free_items)
{
    Leftovers rest(free_items);  // freed after the lock below is released
    ListLock lock(x, Access::write);
    if (shared(x->iterating).load(std::memory_order_relaxed) == 0) {
        take_waiting(x, rest);
        if (x->head)
            rest.add_elements(x, x->head, x->tail);
    } else {
        for (linklistelem *e = x->head, *next; e; e = next) {
            next = e->next;
            remove_element(x, e, rest);
        }
        if (x->head)
            keep_orphans(x, x->head, x->tail);
    }
    x->head = x->tail = nullptr;
    shared(x->count).store(0, std::memory_order_relaxed);
    shared(x->cursor).store(nullptr, std::memory_order_relaxed);
    shared(x->iter_elem).store(nullptr, std::memory_order_relaxed);
}

}  // namespace vorl::containers
