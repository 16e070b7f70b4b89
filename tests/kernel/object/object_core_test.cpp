// Classes, their method lists and the life of an object: the layout every other part relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "support/core_double.h"

namespace {

// Builds small classes with class_new and class_addmethod, then checks the method list they get
// and how objects made from them live and die. An instance points into its class's method list, so
// the entry layout pinned down by the first tests is what lets the later ones get from an object
// back to its class. The free functions record themselves in one shared list, which shows the
// order in which a superclass chain is walked. Thing starts with the object header, so one address
// serves as both object and Thing, and its value field shows what allocation does past the header.
struct Thing {
    object header;
    long value;
};

std::vector<const char *> g_freed;

void *free_thing(Thing *) { g_freed.push_back("thing"); return nullptr; }
void *free_base(Thing *) { g_freed.push_back("base"); return nullptr; }
void *free_root(Thing *) { g_freed.push_back("root"); return nullptr; }
void *do_bang(Thing *x) { x->value = 1; return nullptr; }

TEST(Class, NewMakesTheFixedEntries)
{
    vorlclass *c = class_new("thing", nullptr, reinterpret_cast<method>(free_thing), sizeof(Thing), nullptr,
                             AT_LONG, AT_SYMBOL, AT_VARARGS, AT_LONG, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, gensym("thing"));
    EXPECT_EQ(c->file_name, c->name);
    // With no methods added the list already has three entries: the class itself, "classname" and
    // a terminator with a null name.
    EXPECT_EQ(c->method_count, 3);
    EXPECT_EQ(reinterpret_cast<vorlclass *>(c->method_list[0].sym), c);
    EXPECT_EQ(std::memcmp(c->method_list[0].type, "xebo\0\0\0\0", 8), 0);
    EXPECT_EQ(c->method_list[1].sym, gensym("classname"));
    EXPECT_EQ(c->method_list[1].type[0], AT_DIRECT);
    EXPECT_EQ(c->method_list[2].sym, nullptr);
    // The constructor's types stop after a "whole message" code.
    const char expected[8] = {AT_LONG, AT_SYMBOL, AT_VARARGS, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(c->ctor_entry->type, expected, 8), 0);
    EXPECT_EQ(c->ctor_entry->sym, c->name);
}

TEST(Class, AddMethodAddsOrReplacesAndCapsTypes)
{
    vorlclass *c = class_new("thing", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    ASSERT_EQ(class_addmethod(c, reinterpret_cast<method>(do_bang), "bang", 0), 0);
    ASSERT_EQ(class_addmethod(c, reinterpret_cast<method>(free_thing), "int", AT_LONG, 0), 0);
    // Three fixed entries plus "bang" and "int" make 5: "bang" takes index 2, "int" index 3, and
    // the terminator moves to index 4.
    EXPECT_EQ(c->method_count, 5);
    // A name already in the list has its function and types overwritten in place, so the count
    // stays 5 and "bang" stays at index 2.
    EXPECT_EQ(class_addmethod(c, reinterpret_cast<method>(free_base), "bang", AT_FLOAT, 0), 0);
    EXPECT_EQ(c->method_count, 5);
    EXPECT_EQ(c->method_list[2].sym, gensym("bang"));
    EXPECT_EQ(c->method_list[2].fn, reinterpret_cast<method>(free_base));
    EXPECT_EQ(c->method_list[2].type[0], AT_FLOAT);
    EXPECT_EQ(c->method_list[4].sym, nullptr);

    vorl::test::core_double().clear();
    // Eight type codes are given, but only the first seven are kept; the last of the eight bytes
    // stays 0 to end the list. The method is still added, at index 4 where the terminator was.
    class_addmethod(c, reinterpret_cast<method>(do_bang), "many", 1, 1, 1, 1, 1, 1, 2, 3, 0);
    const char seven[8] = {1, 1, 1, 1, 1, 1, 2, 0};
    EXPECT_EQ(std::memcmp(c->method_list[4].type, seven, 8), 0);
    EXPECT_TRUE(vorl::test::was_posted("class_addmethod: too many args!"));
    EXPECT_EQ(class_addmethod(nullptr, nullptr, "x", 0), VORL_ERR_INVALID_PTR);
}

TEST(Object, AllocWritesTheHeaderAndZeroesTheRest)
{
    vorlclass *c = class_new("thing", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    auto *x = static_cast<Thing *>(object_alloc(c));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->header.magic, OBJECT_MAGIC);
    // Instances point at entry 1, not at the start of the list; the class pointer sits one entry
    // before it.
    EXPECT_EQ(x->header.method_ptr, c->method_list + 1);
    EXPECT_EQ(x->header.inlets, nullptr);
    EXPECT_EQ(x->value, 0);
    EXPECT_EQ(object_class(x), c);
    EXPECT_EQ(object_classname(x), gensym("thing"));
    EXPECT_EQ(object_free(x), 0);

    // A class of size 0 can be made, but it yields no instances.
    EXPECT_EQ(object_alloc(class_new("empty", nullptr, nullptr, 0, nullptr, 0)), nullptr);
    EXPECT_EQ(object_alloc(nullptr), nullptr);
    EXPECT_EQ(object_free(nullptr), VORL_ERR_INVALID_PTR);
}

TEST(Object, MethodsAddedLaterLeaveExistingInstancesTheirClass)
{
    vorlclass *c = class_new("thing", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    auto *x = static_cast<Thing *>(object_alloc(c));
    // The fifty names all differ, so each call adds an entry and the list grows from 3 to 53 while
    // x is alive. The way from x to its class must survive that growth.
    for (int i = 0; i < 50; ++i)
        class_addmethod(c, reinterpret_cast<method>(do_bang), ("m" + std::to_string(i)).c_str(), 0);
    EXPECT_EQ(object_class(x), c);
    EXPECT_EQ(object_classname(x), gensym("thing"));
    object_free(x);
}

TEST(Object, FreeRunsEveryFreeFunctionNearestFirstThenInvalidates)
{
    vorlclass *root = class_new("root", nullptr, reinterpret_cast<method>(free_root), sizeof(Thing), nullptr, 0);
    vorlclass *base = class_new("base", nullptr, reinterpret_cast<method>(free_base), sizeof(Thing), nullptr, 0);
    vorlclass *thing = class_new("thing", nullptr, reinterpret_cast<method>(free_thing), sizeof(Thing), nullptr, 0);
    base->superclass = root;
    thing->superclass = base;
    g_freed.clear();
    object_free(object_alloc(thing));
    EXPECT_EQ(g_freed, (std::vector<const char *>{"thing", "base", "root"}));
}

TEST(Object, BadObjectsAreReportedNotFreed)
{
    // Value initialization leaves magic at 0, which marks no valid object. The object is on the
    // stack, so it must not reach the allocator.
    object fake{};
    vorl::test::core_double().clear();
    freeobject(&fake);
    ASSERT_EQ(vorl::test::posted_texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the address
    // that follows differs from run to run.
    EXPECT_EQ(vorl::test::posted_texts()[0].rfind("freeobject: ", 0), 0u);
    EXPECT_NE(vorl::test::posted_texts()[0].find(": bad object"), std::string::npos);

    vorl::test::core_double().clear();
    EXPECT_EQ(object_classname(&fake), ps_);
    ASSERT_EQ(vorl::test::posted_texts().size(), 1u);
    EXPECT_EQ(vorl::test::posted_texts()[0].rfind("object_class_internal: bad object ", 0), 0u);
}

}  // namespace
