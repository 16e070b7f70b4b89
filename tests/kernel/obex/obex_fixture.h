// obex_fixture.h: what the extension-store tests share: the kernel's object machinery up, and classes
// of the three kinds of place a store can have.
#pragma once

#include <gtest/gtest.h>

#include "kernel/class/class_internal.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_test_support.h"
#include "vorl/class.h"
#include "vorl/obex.h"

namespace vorl::test {

// An object with a word for its store at a fixed offset, and a count of its frees.
struct Held {
    object ob;
    _hashtab *store;
    long value;
};

inline long g_held_frees = 0;

inline void *free_held(Held *) { ++g_held_frees; return nullptr; }

enum class Place { offset, inlet, none };

// A class whose instances keep their store at an offset, in their first inlet, or nowhere (small
// header, no offset).
inline vorlclass *held_class(const char *name, Place place)
{
    vorlclass *c = class_new(name, nullptr, as_method(free_held), sizeof(Held), nullptr, 0);
    if (place == Place::offset)
        class_obexoffset_set(c, offsetof(Held, store));
    if (place == Place::none)
        c->small_header = 1;
    return c;
}

inline Held *new_held(Place place)
{
    static vorlclass *const classes[] = {held_class("held_offset", Place::offset),
                                         held_class("held_inlet", Place::inlet),
                                         held_class("held_none", Place::none)};
    return static_cast<Held *>(object_alloc(classes[static_cast<int>(place)]));
}

class ObexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        g_held_frees = 0;
    }
};

}  // namespace vorl::test
