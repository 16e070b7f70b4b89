// container_fixture.h: objects for container tests that record how often they were freed and can be cloned
// (a clone records its original's id plus 1000), with a fixture that brings up the kernel's objects.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::test {

struct Tracked {
    object ob;
    long id;
};

inline std::vector<long> &freed_tracked()
{
    static std::vector<long> ids;
    return ids;
}

inline long times_tracked_freed(long id) { return std::count(freed_tracked().begin(), freed_tracked().end(), id); }

Tracked *make_tracked(long id);

inline void tracked_free(Tracked *x) { freed_tracked().push_back(x->id); }

inline Tracked *tracked_clone(Tracked *x) { return make_tracked(x->id + 1000); }

inline vorlclass *tracked_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("tracked", nullptr, as_method(tracked_free), sizeof(Tracked), nullptr, 0);
        class_addmethod(k, as_method(tracked_clone), "object_clone", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

inline Tracked *make_tracked(long id)
{
    auto *x = static_cast<Tracked *>(object_alloc(tracked_class()));
    x->id = id;
    return x;
}

inline atom object_atom(void *x)
{
    atom a{};
    atom_setobj(&a, x);
    return a;
}

inline atom tracked_atom(long id) { return object_atom(make_tracked(id)); }

inline long tracked_id(const atom &a) { return reinterpret_cast<Tracked *>(a.value.obj)->id; }

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        freed_tracked().clear();
    }
};

}  // namespace vorl::test
