// subclass_test.cpp: deriving classes and constructing through the superclass: inherited methods and
// flags, overriding, one instance of the subclass's size, and free functions run once each.
#include <string>
#include <vector>

#include "class_support.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A chain of classes, each instance larger than its superclass's; constructors record their level.
struct Level0 {
    // The object header sits at offset zero, so a Level0 pointer can be handed to object_free and
    // object_class as it is.
    object ob;
    long level0;
};
// The superclass struct comes first in each level, so one address serves as a pointer to the
// instance at any level. The reinterpret_casts in MakesOneInstanceOfTheSubclass depend on this
// layout.
struct Level1 {
    Level0 base;
    long level1;
};
struct Level2 {
    Level1 base;
    long level2;
};
struct Level3 {
    Level2 base;
    // Only the last of the four elements is written, so the write reaches the very end of the
    // instance. It would land outside the memory if the allocation had a superclass's size.
    long level3[4];
};

// Filled once by make_levels and read by the constructors below, so no level can be constructed
// before make_levels has run.
vorlclass *g_level[4];
// Free functions append their names here in the order they run. The list is shared by the whole
// program, so a test clears it just before the free it wants to observe.
std::vector<std::string> g_freed;

void *level0_new(long value)
{
    // This names level 0 even when a subclass is being built. The chain of constructors ends here,
    // and the object that comes back is expected to have the subclass's class and size, taken from
    // the pending class rather than from this argument.
    auto *x = static_cast<Level0 *>(object_alloc(g_level[0]));
    if (x)
        x->level0 = value;
    return x;
}
void *level1_new(long value)
{
    // A constructor passes its own class, not the superclass, and the call finds the superclass
    // from it. The value goes up unchanged, so building level 3 with 10 stores 10, 11, 12 and 13
    // from the root down.
    auto *x = static_cast<Level1 *>(class_super_construct(g_level[1], value));
    if (x)
        x->level1 = value + 1;
    return x;
}
void *level2_new(long value)
{
    auto *x = static_cast<Level2 *>(class_super_construct(g_level[2], value));
    if (x)
        x->level2 = value + 2;
    return x;
}
void *level3_new(long value)
{
    auto *x = static_cast<Level3 *>(class_super_construct(g_level[3], value));
    if (x)
        x->level3[3] = value + 3;
    return x;
}
// The free functions only record that they ran. They do not free the instance, which remains the
// job of object_free.
void level0_free(void *) { g_freed.push_back("level0"); }
void level1_free(void *) { g_freed.push_back("level1"); }
void level3_free(void *) { g_freed.push_back("level3"); }

// Level 2 has no free function of its own and inherits level 1's by the superclass chain.
void make_levels()
{
    start_obex();
    // The classes outlive a single test, so a later call keeps the existing ones instead of
    // creating and registering them again.
    if (g_level[0])
        return;
    g_level[0] = class_new("level0", vorl::as_method(level0_new), vorl::as_method(level0_free), sizeof(Level0),
                           nullptr, AT_LONG, 0);
    class_addmethod(g_level[0], numbered_method(0), "m0", AT_LONG, 0);
    class_addmethod(g_level[0], numbered_method(1), "m1", AT_LONG, 0);
    class_register(_common_symbols->s_box, g_level[0]);
    g_level[1] = class_new("level1", vorl::as_method(level1_new), vorl::as_method(level1_free), sizeof(Level1),
                           nullptr, AT_LONG, 0);
    // Subclassing comes before level 1 adds its own m1, so the inherited entry is already there to
    // be replaced and the method count does not grow.
    class_subclass(g_level[0], g_level[1]);
    class_addmethod(g_level[1], numbered_method(11), "m1", AT_LONG, 0);
    class_register(_common_symbols->s_box, g_level[1]);
    g_level[2] = class_new("level2", vorl::as_method(level2_new), nullptr, sizeof(Level2), nullptr, AT_LONG, 0);
    class_subclass(g_level[1], g_level[2]);
    // Levels 0 and 1 are registered under s_box and levels 2 and 3 under s_nobox, so the
    // superclass chain crosses from one namespace to the other. Registration matters because
    // class_super_construct refuses an unregistered superclass.
    class_register(_common_symbols->s_nobox, g_level[2]);
    g_level[3] = class_new("level3", vorl::as_method(level3_new), vorl::as_method(level3_free), sizeof(Level3),
                           nullptr, AT_LONG, 0);
    class_subclass(g_level[2], g_level[3]);
    class_register(_common_symbols->s_nobox, g_level[3]);
}

TEST(Subclass, InheritsLayoutFlagsAndMethods)
{
    start_obex();
    vorlclass *super = class_new("super", vorl::as_method(level0_new), nullptr, sizeof(Level0), nullptr, 0);
    // These fields are set before class_subclass runs, since that call is what carries them over
    // to the subclass.
    super->small_header = 1;
    super->no_inlet = 1;
    super->flags = CLASS_FLAG_DONT_ZERO | CLASS_FLAG_UI;
    super->obex_offset = 16;
    class_addmethod(super, numbered_method(0), "m0", AT_LONG, AT_FLOAT, 0);
    class_addmethod(super, numbered_method(1), "m1", 0);
    // The stored value is a function address cast to an object pointer, so the flag marks it as
    // something that must not be handled as an object.
    class_extra_storeflags(super, gensym("originalfreefun"), reinterpret_cast<object *>(level0_free),
                           HASHTAB_FLAG_NOT_OBJECT);

    vorlclass *sub = class_new("sub", nullptr, nullptr, sizeof(Level1), nullptr, 0);
    EXPECT_EQ(class_subclass(super, sub), 0);
    EXPECT_EQ(sub->superclass, super);
    EXPECT_EQ(sub->small_header, 1);
    EXPECT_EQ(sub->no_inlet, 1);
    EXPECT_EQ(sub->flags, super->flags);
    EXPECT_EQ(sub->obex_offset, 16);
    // The subclass was made with a null constructor and takes the superclass's entry in its place.
    EXPECT_EQ(sub->ctor_entry->fn, vorl::as_method(level0_new));
    EXPECT_EQ(sub->free_fn, nullptr);
    EXPECT_EQ(class_extra_lookup(sub, gensym("originalfreefun")), reinterpret_cast<void *>(level0_free));
    EXPECT_EQ(sub->method_count, 5);
    const messlist *m0 = class_lookup_entry(sub, gensym("m0"));
    ASSERT_NE(m0, nullptr);
    EXPECT_EQ(m0->fn, numbered_method(0));
    EXPECT_EQ(m0->type[0], AT_LONG);
    EXPECT_EQ(m0->type[1], AT_FLOAT);
    EXPECT_NE(class_getmethod_object(sub, gensym("m1")), nullptr);
    EXPECT_EQ(class_subclass(nullptr, sub), VORL_ERR_INVALID_PTR);
}

TEST(Subclass, OverridingReplacesTheInheritedEntry)
{
    make_levels();
    // Level 1 adds a method under a name it already inherited. Equal counts show that the entry
    // was replaced, not added beside the old one.
    EXPECT_EQ(g_level[1]->method_count, g_level[0]->method_count);
    EXPECT_EQ(class_lookup_entry(g_level[1], gensym("m1"))->fn, numbered_method(11));
    EXPECT_EQ(class_lookup_entry(g_level[1], gensym("m0"))->fn, numbered_method(0));
    // The superclass must keep its own m1, so the override may not write through to an entry
    // shared by both classes.
    EXPECT_EQ(class_lookup_entry(g_level[0], gensym("m1"))->fn, numbered_method(1));
    // Level 3 is two steps below the override and level 2 adds no methods, so the nearest
    // definition up the chain, 11, is the one found.
    EXPECT_EQ(class_lookup_entry(g_level[3], gensym("m1"))->fn, numbered_method(11));
}

TEST(Subclass, InheritsClonesOfTheAttributesNotMarkedDontinherit)
{
    start_obex();
    vorlclass *super = class_new("attr_super", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    atom seven;
    atom_setlong(&seven, 7);
    class_addattr_atoms(super, "kept", _common_symbols->s_long, 0, 1, &seven);
    class_addattr_atoms(super, "private", _common_symbols->s_long, 0, 1, &seven);
    // The value of the mark decides, not its presence: 7 on "private" keeps it from the subclass,
    // while 0 on "shared" lets it through.
    class_attr_addattr_atoms(super, "private", "dontinherit", _common_symbols->s_long, 0, 1, &seven);
    atom zero;
    atom_setlong(&zero, 0);
    class_addattr_atoms(super, "shared", _common_symbols->s_long, 0, 1, &seven);
    class_attr_addattr_atoms(super, "shared", "dontinherit", _common_symbols->s_long, 0, 1, &zero);

    vorlclass *sub = class_new("attr_sub", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    class_subclass(super, sub);
    EXPECT_EQ(class_attr_get(sub, gensym("private")), nullptr);
    for (const char *name : {"kept", "shared"}) {
        SCOPED_TRACE(name);
        void *inherited = class_attr_get(sub, gensym(name));
        ASSERT_NE(inherited, nullptr);
        EXPECT_NE(inherited, class_attr_get(super, gensym(name))) << "a clone, owned by the subclass";
    }

    // The clone holds its own value: instances of the two classes no longer share it.
    auto *x = static_cast<object *>(object_alloc(sub));
    auto *y = static_cast<object *>(object_alloc(super));
    EXPECT_EQ(object_attr_getlong(x, gensym("kept")), 7);
    object_attr_setlong(x, gensym("kept"), 9);
    EXPECT_EQ(object_attr_getlong(y, gensym("kept")), 7);
    object_free(x);
    object_free(y);
    // Instances are freed before their classes, and the subclass before the superclass that its
    // superclass field points to.
    class_free(sub);
    class_free(super);
}

struct ConstructCase {
    int level;
    // Expected free functions, from the most derived class down to the root.
    std::vector<std::string> freed;
};

class SuperConstruct : public testing::TestWithParam<ConstructCase> {};

TEST_P(SuperConstruct, MakesOneInstanceOfTheSubclass)
{
    make_levels();
    const ConstructCase &k = GetParam();
    vorlclass *c = g_level[k.level];
    using New = void *(*)(long);
    // The constructor is stored as a generic method pointer and must be cast back to its real
    // signature before the call. The step through void (*)() is the neutral function type that
    // compilers accept without a warning about mismatched function casts.
    auto *x = static_cast<Level0 *>(reinterpret_cast<New>(reinterpret_cast<void (*)()>(c->ctor_entry->fn))(10));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(object_class(x), c);
    EXPECT_EQ(sysmem_ptrsize(x), static_cast<size_t>(c->instance_size));
    EXPECT_EQ(x->level0, 10);
    // The checks add up, so a level 3 instance is also tested for the values that levels 0, 1 and
    // 2 stored.
    if (k.level >= 1) {
        EXPECT_EQ(reinterpret_cast<Level1 *>(x)->level1, 11);
    }
    if (k.level >= 2) {
        EXPECT_EQ(reinterpret_cast<Level2 *>(x)->level2, 12);
    }
    if (k.level >= 3) {
        EXPECT_EQ(reinterpret_cast<Level3 *>(x)->level3[3], 13);
    }
    // Nothing is left pending: the next instance of the superclass is a plain one.
    auto *plain = static_cast<object *>(object_alloc(g_level[0]));
    EXPECT_EQ(object_class(plain), g_level[0]);
    object_free(plain);

    // Freeing the plain instance has just recorded "level0", so the list is emptied before the
    // free under test.
    g_freed.clear();
    object_free(x);
    EXPECT_EQ(g_freed, k.freed);
}

// Levels 1 and 2 expect the same list because level 2 has no free function. If it held a copy of
// level 1's as well as reaching it through the chain, "level1" would appear twice.
INSTANTIATE_TEST_SUITE_P(Class, SuperConstruct,
                         testing::Values(ConstructCase{0, {"level0"}}, ConstructCase{1, {"level1", "level0"}},
                                         ConstructCase{2, {"level1", "level0"}},
                                         ConstructCase{3, {"level3", "level1", "level0"}}),
                         [](const auto &p) {
                             return "level" + std::to_string(p.param.level);
                         });

TEST(SuperConstruct, WithoutARegisteredSuperclassMakesNothing)
{
    start_obex();
    EXPECT_EQ(class_super_construct(nullptr, 1), nullptr);
    vorlclass *root = class_new("unregistered_root", vorl::as_method(level0_new), nullptr, sizeof(Level0), nullptr, 0);
    EXPECT_EQ(class_super_construct(root, 1), nullptr) << "no superclass";
    vorlclass *sub = class_new("orphan", nullptr, nullptr, sizeof(Level1), nullptr, 0);
    // Subclassing an unregistered class is allowed here. It is the construction below that gives
    // null.
    class_subclass(root, sub);
    EXPECT_EQ(class_super_construct(sub, 1), nullptr) << "the superclass is not registered";
    // Failed calls must not leave a class pending, or a later, unrelated object_alloc could
    // produce an instance of it.
    EXPECT_EQ(vorl::pending_class(), nullptr);
}

}  // namespace
}  // namespace vorl::test
