// clone_support.h: what the cloning and reference tests share: the object machinery, a plain class
// that keeps its extension store in its inlet chain, one that keeps it at an offset, value
// attributes given to single objects, and the text a bad object is reported with.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"

namespace vorl::test {

// Instances of both layouts: `store` is the extension store's word in the offset layout and an
// ordinary field in the other.
struct Plain {
    object ob;
    long value;
    object *borrowed;
    char name[16];
    void *store;
};

inline vorlclass *plain_class(const char *name, bool store_at_offset)
{
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(Plain), nullptr, 0);
    if (store_at_offset)
        class_obexoffset_set(c, offsetof(Plain, store));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

inline Plain *new_plain(vorlclass *c) { return static_cast<Plain *>(object_alloc(c)); }

// Gives the object an attribute of its own holding one long.
inline void add_long_attribute(void *x, const char *name, long value)
{
    void *attr = attribute_new(name, _common_symbols->s_long, 0, nullptr, nullptr);
    object_addattr(x, static_cast<object *>(attr));
    object_attr_setlong(x, gensym(name), value);
}

inline std::string bad_object_text(const void *x)
{
    char text[64];
    std::snprintf(text, sizeof text, "object_class_internal: bad object %x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
    return text;
}

class CloneTest : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

}  // namespace vorl::test
