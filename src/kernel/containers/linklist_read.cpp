// linklist_read.cpp: reading a list: items by index and indexes by item, searches with a test, copies
// into arrays, the cursor, walks that call a function for every item without holding the lock, pruning,
// and messages sent to the items.
#include "kernel/containers/linklist_detail.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/base/method_words.h"
#include "vorl/message.h"
#include "vorl/hashtab.h"

using namespace vorl::containers;

// Reading a list: items by index, indexes by item, searches with a test, copies
// into arrays, stepping with the cursor, and the flags of one element.
namespace {

// The index of the first element, counting every element, whose item is not null and passes the
// test; *out gets that item. -1 when none does. The test runs under the read lock.
template <class Test>
long find_first(_linklist *x, void **out, Test test)
{
    if (out)
        *out = nullptr;
    if (!x)
        return -1;
    ListLock lock(x, Access::read);
    long index = 0;
    for (linklistelem *e = x->head; e; e = e->next, ++index) {
        if (e->obj && test(e->obj)) {
            if (out)
                *out = e->obj;
            return index;
        }
    }
    return -1;
}

// Copies at most max items, in order, through put(i, item); answers how many.
template <class Put>
long copy_items(_linklist *x, bool have_array, long max, Put put)
{
    if (!x || !have_array || count_of(x) == 0)
        return -1;
    ListLock lock(x, Access::read);
    long copied = 0;
    for (linklistelem *e = x->head; e && copied < max; e = e->next)
        put(copied++, e->obj);
    return copied;
}

// The item of the neighbour of the element holding item (the following one when forward), where
// the cursor then settles.
long step(_linklist *x, void *item, void **out, bool forward)
{
    void *found = nullptr;
    if (x) {
        ListLock lock(x, Access::read);
        linklistelem *e = element_holding(x, item);
        linklistelem *neighbour = e ? (forward ? e->next : e->prev) : nullptr;
        if (neighbour) {
            found = neighbour->obj;
            shared(x->cursor).store(neighbour, std::memory_order_relaxed);
        }
    }
    if (out)
        *out = found;
    return 0;
}

}  // namespace

void *linklist_getindex(_linklist *x, long index)
{
    if (!x)
        return nullptr;
    ListLock lock(x, Access::read);
    linklistelem *e = element_at(x, index);
    return e ? e->obj : nullptr;
}

long linklist_objptr2index(_linklist *x, void *item)
{
    if (!x)
        return -1;
    ListLock lock(x, Access::read);
    linklistelem *e = first_holding(x, item);
    return e ? index_of(x, e) : -1;
}

linklistelem *linklist_objptr2nodeptr(_linklist *x, void *item)
{
    if (!x)
        return nullptr;
    ListLock lock(x, Access::read);
    return element_holding(x, item);
}

long linklist_findfirst(_linklist *x, void **out, linklist_item_fn test, void *arg)
{
    return find_first(x, out, [&](void *item) { return test && test(item, arg) != 0; });
}

long linklist_findfirst_hashkey(_linklist *x, void **out, void *key)
{
    return find_first(x, out, [&](void *item) { return static_cast<_hashtab_entry *>(item)->key == key; });
}

void linklist_findall(_linklist *x, _linklist **out, linklist_item_fn test, void *arg)
{
    if (!out)
        return;
    *out = nullptr;
    if (!x)
        return;
    ListLock lock(x, Access::read);
    for (linklistelem *e = x->head; e; e = e->next) {
        if (!e->obj || !test || !test(e->obj, arg))
            continue;
        if (!*out && !(*out = linklist_new()))
            return;
        linklist_append(*out, e->obj);
    }
}

long linklist_match(void *a, void *b) { return a == b; }

long linklist_makearray(_linklist *x, void **array, long max)
{
    return copy_items(x, array != nullptr, max, [&](long i, void *item) { array[i] = item; });
}

long linklist_makeatomarray(_linklist *x, long max, atom *atoms)
{
    return copy_items(x, atoms != nullptr, max, [&](long i, void *item) {
        atoms[i].type = AT_OBJECT;
        atoms[i].value.obj = static_cast<object *>(item);
    });
}

long linklist_prev(_linklist *x, void *item, void **out) { return step(x, item, out, false); }

long linklist_next(_linklist *x, void *item, void **out) { return step(x, item, out, true); }

long linklist_last(_linklist *x, void **out)
{
    void *found = nullptr;
    if (x) {
        ListLock lock(x, Access::read);
        if (x->tail)
            found = x->tail->obj;
        shared(x->cursor).store(x->tail, std::memory_order_relaxed);
    }
    if (out)
        *out = found;
    return 0;
}

long linklist_issorted(_linklist *x, linklist_cmp_fn cmp)
{
    if (!x)
        return 1;
    ListLock lock(x, Access::read);
    for (linklistelem *e = x->head; e && e->next; e = e->next)
        if (!cmp(e->obj, e->next->obj))
            return 0;
    return 1;
}

long linklist_objptrflags(_linklist *x, void *item, long flags)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::write);
    if (linklistelem *e = element_holding(x, item))
        e->flags = flags;
    return 0;
}

long linklist_getobjptrflags(_linklist *x, void *item)
{
    if (!x)
        return 0;
    ListLock lock(x, Access::read);
    linklistelem *e = element_holding(x, item);
    return e ? e->flags : 0;
}

// Walks that call a function for every item without holding the list's lock, so
// that the function may change the list, its own element included; and pruning by a test.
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

    // Visits the items in order: test(item) runs without the lock; when it answers true, hit(element)
    // runs with the lock held, and the walk stops when that answers true.
    template <typename Test, typename Hit>
    void visit(Test &&test, Hit &&hit)
    {
        for (linklistelem *e = frame_.list->head, *next; e; e = next) {
            next = e->next;
            void *item = e->obj;  // read under the lock, which enter releases
            if (!item)
                continue;
            enter(e);
            const bool tested = test(item);
            resume();
            if (tested && hit(e))
                return;
        }
    }

private:
    ListLock lock_;
    Frame frame_;
};

}  // namespace

long linklist_funall_imp(_linklist *x, linklist_item_fn fn, void *arg, long stop)
{
    if (!x || !fn)
        return 0;
    long stopped = 0;
    Walk walk(x, Access::read);
    walk.visit([&](void *item) { return fn(item, arg) != 0; },
               [&](linklistelem *) { return (stopped = stop ? 1 : 0) != 0; });
    return stopped;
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
    walk.visit([&](void *item) { return test(item, arg) != 0; },
               [&](linklistelem *e) {
                   Leftovers rest(!(mode & 1));
                   remove_element(x, e, rest);
                   walk.pause();
                   rest.release();
                   walk.resume();
                   return false;
               });
}

// Sending a message to the items of a list: to every item, as a walk that
// holds no lock while an item handles the message, or to the item at an index.
using vorl::read_words;
using vorl::Words;

namespace {

constexpr long not_objects = 2 | 4;  // ownership flags whose items are sent no messages

bool sends_messages(_linklist *x) { return !(linklist_getflags(x) & not_objects); }

struct Message {
    _linklist *list;
    symbol *s;
    Words p;
};

long send(void *item, void *message)
{
    auto &m = *static_cast<Message *>(message);
    if (sends_messages(m.list))
        object_method_imp(item, m.s, m.p[0], m.p[1], m.p[2], m.p[3], m.p[4], m.p[5], m.p[6], m.p[7]);
    return 0;
}

}  // namespace

void linklist_methodall_imp(_linklist *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                            void *p7, void *p8)
{
    Message message{x, s, {p1, p2, p3, p4, p5, p6, p7, p8}};
    linklist_funall_imp(x, send, &message, 0);
}

void linklist_methodall(_linklist *x, symbol *s, ...)
{
    Words p;
    va_list args;
    va_start(args, s);
    read_words(args, p);
    va_end(args);
    linklist_methodall_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

void *linklist_methodindex_imp(_linklist *x, long index, symbol *s, void *p1, void *p2, void *p3, void *p4,
                               void *p5, void *p6, void *p7, void *p8)
{
    if (!x || !sends_messages(x))
        return nullptr;
    void *item = linklist_getindex(x, index);
    return item ? object_method_imp(item, s, p1, p2, p3, p4, p5, p6, p7, p8) : nullptr;
}

void *linklist_methodindex(_linklist *x, long index, symbol *s, ...)
{
    void *p[7];
    va_list args;
    va_start(args, s);
    read_words(args, p);
    va_end(args);
    return linklist_methodindex_imp(x, index, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], nullptr);
}
