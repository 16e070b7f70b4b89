// symobject_test.cpp: symbol objects: their class, what a new one holds and the list test.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/symobject.h"

namespace {

// Checks symbol objects from class registration through creation to searching a list. The fixture
// brings the object system up before each test, because the class look-ups and common symbols
// depend on it. Objects are made both directly with symobject_new and by class name with
// object_new_typed, and both ways must agree that a missing symbol becomes the empty symbol.
class SymObject : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }
};

TEST_F(SymObject, TheClassIsRegisteredWithoutABox)
{
    vorlclass *c = class_getifloaded(_common_symbols->s_nobox, gensym("symobject"));
    ASSERT_NE(c, nullptr);
    symobject *x = symobject_new(gensym("a"));
    // The object's class must be the very one registered under that name, not an equal copy.
    EXPECT_EQ(object_class(x), c);
    object_free(x);
}

TEST_F(SymObject, HoldsTheSymbolOrTheEmptyOneWithTheOtherWordsZero)
{
    // The null pass shows that sym is never left null: it becomes s_empty.
    for (symbol *s : {gensym("held"), static_cast<symbol *>(nullptr)}) {
        symobject *x = symobject_new(s);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->sym, s ? s : _common_symbols->s_empty);
        EXPECT_EQ(x->flags, 0);
        EXPECT_EQ(x->thing, nullptr);
        object_free(x);
    }
}

TEST_F(SymObject, TypedCreationDefaultsToTheEmptySymbol)
{
    atom name = vorl::test::sym_atom("typed");
    auto *with = reinterpret_cast<symobject *>(object_new_typed(_common_symbols->s_nobox, gensym("symobject"), 1, &name));
    // With no atoms there is no symbol to take, so the object falls back to the empty one.
    auto *without = reinterpret_cast<symobject *>(object_new_typed(_common_symbols->s_nobox, gensym("symobject"), 0, nullptr));
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(with->sym, gensym("typed"));
    EXPECT_EQ(without->sym, _common_symbols->s_empty);
    object_free(with);
    object_free(without);
}

// The search answers a position counted from 0: "two" is the second item, so 1. The match compares
// symbols held by the items, not the items' own addresses.
TEST_F(SymObject, FindsItsSymbolInAList)
{
    _linklist *list = linklist_new();
    for (const char *name : {"one", "two", "three"})
        linklist_append(list, symobject_new(gensym(name)));
    void *found = nullptr;
    EXPECT_EQ(linklist_findfirst(list, &found, symobject_linklist_match, gensym("two")), 1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<symobject *>(found)->sym, gensym("two"));
    // A miss is -1, which cannot be confused with position 0.
    EXPECT_EQ(linklist_findfirst(list, &found, symobject_linklist_match, gensym("four")), -1);
    object_free(list);
}

}  // namespace
