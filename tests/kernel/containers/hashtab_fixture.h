// hashtab_fixture.h: what the hash-table tests share: objects that record their own freeing, and a fixture
// that makes the container classes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

namespace vorl::test {

struct Counted {
    object ob;
    long id;
};

// The ids of the Counted objects freed through freeobject, in order.
inline std::vector<long> &freed_counted_ids()
{
    static std::vector<long> ids;
    return ids;
}

inline void *counted_free(Counted *x)
{
    freed_counted_ids().push_back(x->id);
    return nullptr;
}

inline Counted *make_counted(long id)
{
    static vorlclass *c = class_new("hashcounted", nullptr, reinterpret_cast<method>(reinterpret_cast<void (*)()>(counted_free)),
                                    sizeof(Counted), nullptr, 0);
    auto *x = static_cast<Counted *>(object_alloc(c));
    x->id = id;
    return x;
}

inline long times_counted_freed(long id)
{
    return std::count(freed_counted_ids().begin(), freed_counted_ids().end(), id);
}

inline object *as_object(Counted *x) { return &x->ob; }

// A number or an address taken as a key.
inline symbol *key_of(uintptr_t bits) { return reinterpret_cast<symbol *>(bits); }

class HashtabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        linklist_initclass();
        hashtab_initclass();
        freed_counted_ids().clear();
    }
};

}  // namespace vorl::test
