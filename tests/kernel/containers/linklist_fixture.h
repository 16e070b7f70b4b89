// linklist_fixture.h: what the list tests share: lists of plain numbers, objects that count their own
// freeing, and a fixture that makes the class "linklist".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "kernel/containers/linklist_internal.h"
#include "vorl/class.h"

namespace vorl::test {

// Numbers from 1 up stand for items that are neither owned nor objects (list flags 2).
inline void *item(long n) { return reinterpret_cast<void *>(static_cast<intptr_t>(n)); }
inline long number(void *p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }

inline _linklist *number_list(std::initializer_list<long> numbers, _linklist *x = linklist_new())
{
    linklist_flags(x, 2);
    for (long n : numbers)
        linklist_append(x, item(n));
    return x;
}

// The items from head to tail, and checked against the chain read from tail to head.
inline std::vector<long> numbers(_linklist *x)
{
    std::vector<long> forward;
    for (linklistelem *e = x->head; e; e = e->next)
        forward.push_back(number(e->obj));
    std::vector<long> backward;
    for (linklistelem *e = x->tail; e; e = e->prev)
        backward.push_back(number(e->obj));
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward) << "next and prev links disagree";
    EXPECT_EQ(static_cast<long>(forward.size()), linklist_getsize(x));
    return forward;
}

// An object that records its id when freed.
struct ListItem {
    object ob;
    long id;
    _linklist *touch;  // when set, its free function uses this list (which must not be locked then)
};

inline std::mutex &freed_mutex()
{
    static std::mutex m;
    return m;
}

inline std::vector<long> &freed_item_ids()
{
    static std::vector<long> ids;
    return ids;
}

inline long times_item_freed(long id)
{
    std::lock_guard guard(freed_mutex());
    return std::count(freed_item_ids().begin(), freed_item_ids().end(), id);
}

inline void *item_free(ListItem *x)
{
    if (x->touch)
        linklist_chuckobject(x->touch, x);
    std::lock_guard guard(freed_mutex());
    freed_item_ids().push_back(x->id);
    return nullptr;
}

inline ListItem *make_item(long id, _linklist *touch = nullptr)
{
    static vorlclass *c = class_new("listitem", nullptr, reinterpret_cast<method>(reinterpret_cast<void (*)()>(item_free)),
                                    sizeof(ListItem), nullptr, 0);
    auto *x = static_cast<ListItem *>(object_alloc(c));
    x->id = id;
    x->touch = touch;
    return x;
}

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        linklist_initclass();
        std::lock_guard guard(freed_mutex());
        freed_item_ids().clear();
    }
};

}  // namespace vorl::test
