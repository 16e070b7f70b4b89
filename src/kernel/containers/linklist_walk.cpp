// linklist_walk.cpp: walks that call a function for every item without holding the list's lock, so
// that the function may change the list, its own element included; and pruning by a test.
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"

using namespace vorl::containers;

namespace {

// The walks running on this thread, innermost first, so that a walk that ends can hand the list's
// current element back to the walk it ran inside, or clear it when it ran inside none.
struct Frame {
    _linklist *list;
    linklistelem *current;
    Frame *outer;
};

thread_local Frame *t_frames = nullptr;

// One walk: holds the lock except while an item is handled, counts itself among the list's walks and
// at its end unlinks the elements whose removal waited for the last walk.
class Walk {
public:
    Walk(_linklist *x, Access access) : lock_(x, access), frame_{x, nullptr, t_frames}
    {
        t_frames = &frame_;
        shared(x->iterating).fetch_add(1, std::memory_order_relaxed);
    }

    ~Walk()
    {
        _linklist *x = frame_.list;
        Frame *outer = frame_.outer;
        while (outer && outer->list != x)
            outer = outer->outer;
        shared(x->iter_elem).store(outer ? outer->current : nullptr, std::memory_order_relaxed);
        t_frames = frame_.outer;
        shared(x->iterating).fetch_sub(1, std::memory_order_relaxed);
        lock_.unlock();

        Leftovers rest(false);  // freed after the lock below is released
        ListLock lock(x, Access::write);
        if (shared(x->iterating).load(std::memory_order_relaxed) == 0)
            take_waiting(x, rest);
    }

    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    // Makes e the element being handled and releases the lock.
    void enter(linklistelem *e)
    {
        frame_.current = e;
        shared(frame_.list->iter_elem).store(e, std::memory_order_relaxed);
        lock_.unlock();
    }

    void pause() { lock_.unlock(); }
    void resume() { lock_.lock(); }

private:
    ListLock lock_;
    Frame frame_;
};

}  // namespace

long linklist_funall_imp(_linklist *x, linklist_item_fn fn, void *arg, long stop)
{
    if (!x || !fn)
        return 0;
    Walk walk(x, Access::read);
    for (linklistelem *e = x->head, *next; e; e = next) {
        next = e->next;
        void *item = e->obj;
        if (!item)
            continue;
        walk.enter(e);
        const long answer = fn(item, arg);
        walk.resume();
        if (stop && answer)
            return 1;
    }
    return 0;
}

long linklist_funall(_linklist *x, linklist_item_fn fn, void *arg)
{
    linklist_funall_imp(x, fn, arg, 0);
    return 0;
}

long linklist_funall_break(_linklist *x, linklist_item_fn fn, void *arg)
{
    return linklist_funall_imp(x, fn, arg, 1);
}

long linklist_funindex(_linklist *x, long index, linklist_item_fn fn, void *arg)
{
    void *item = linklist_getindex(x, index);
    return item && fn ? fn(item, arg) : 0;
}

void linklist_prune(_linklist *x, linklist_item_fn test, void *arg, long mode)
{
    if (!x || !test)
        return;
    Walk walk(x, Access::write);
    for (linklistelem *e = x->head, *next; e; e = next) {
        next = e->next;
        void *item = e->obj;
        if (!item)
            continue;
        walk.enter(e);
        const bool remove = test(item, arg) != 0;
        walk.resume();
        if (remove) {
            Leftovers rest(!(mode & 1));
            remove_element(x, e, rest);
            walk.pause();
            rest.release();
            walk.resume();
        }
    }
}
