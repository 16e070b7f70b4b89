// method_list_test.cpp: a class's method list and method table: adding and replacing methods, the
// frozen flag, the lookup across the 20-entry threshold, and instances made before the list grew.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

#include "class_support.h"
#include "support/kernel/core_double.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Checks how a class keeps its methods: in a list of entries and, once the containers exist, in a
// table of method objects by name. A fresh list has three entries, the class's own, classname and
// an end mark with a null symbol, so n added methods make a count of n + 3. class_lookup_entry
// searches the list until a registered class counts more than 20 entries, and the table after
// that. The methods are mostly numbered functions, so an entry's fn tells which call added it.
// Later tests cover growth, second names, freeing and the method objects themselves.
TEST(MethodList, FreshClassHasOnlyTheFixedEntries)
{
    vorlclass *c = class_new("fresh", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->method_count, 3);
    // The first entry holds the class itself where the others hold a selector.
    EXPECT_EQ(reinterpret_cast<vorlclass *>(c->method_list[0].sym), c);
    EXPECT_EQ(std::memcmp(c->method_list[0].type, "xebo\0\0\0\0", 8), 0);
    EXPECT_EQ(c->method_list[1].sym, gensym("classname"));
    EXPECT_EQ(c->method_list[1].type[0], AT_DIRECT);
    // The end mark is included in method_count, so the last real method is at method_count - 2.
    EXPECT_EQ(c->method_list[2].sym, nullptr);
    EXPECT_EQ(class_lookup_entry(c, gensym("classname")), &c->method_list[1]);
    // Entry 0 does carry this very pointer as its symbol, so finding nothing shows that the search
    // skips that entry.
    EXPECT_EQ(class_lookup_entry(c, reinterpret_cast<symbol *>(c)), nullptr);
}

struct ConstructorCase {
    const char *name;
    std::vector<int> given;  // ended by 0 when passed
    // Bytes not given are zero, so comparing all 8 also proves that nothing is left after the cut.
    const char stored[8];
};

class ConstructorTypes : public testing::TestWithParam<ConstructorCase> {};

TEST_P(ConstructorTypes, AreCutAsTheRulesSay)
{
    const ConstructorCase &k = GetParam();
    std::vector<int> t = k.given;
    // The call below always passes eight codes; the zeros added here end the shorter lists early.
    t.resize(8, 0);
    // The last 0 ends the list for the case that fills all eight places.
    vorlclass *c = class_new("ctor", nullptr, nullptr, sizeof(Thing), nullptr, t[0], t[1], t[2], t[3], t[4], t[5],
                             t[6], t[7], 0);
    EXPECT_EQ(std::memcmp(c->ctor_entry->type, k.stored, 8), 0);
}

// A code such as 8, 9 or 14 is itself kept, but what follows is dropped: {3, 14, 2} is stored as
// {3, 14}. Without such a code the cut comes after six, so the eight given lose their last two.
INSTANTIATE_TEST_SUITE_P(
    Class, ConstructorTypes,
    testing::Values(ConstructorCase{"none", {}, {}}, ConstructorCase{"whole_message_ends", {1, 8, 1}, {1, 8}},
                    ConstructorCase{"direct_ends", {9, 1}, {9}}, ConstructorCase{"result_ends", {3, 14, 2}, {3, 14}},
                    ConstructorCase{"six_at_most", {1, 2, 3, 5, 6, 7, 1, 2}, {1, 2, 3, 5, 6, 7}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(MethodList, AddingTwiceOverwritesInPlaceAndReplacesTheMethodObject)
{
    start_obex();
    vorlclass *c = class_with_methods("twice", 2);
    object *first = class_getmethod_object(c, gensym("m0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(method_object_getmethod(first), numbered_method(0));

    EXPECT_EQ(class_addmethod(c, numbered_method(7), "m0", AT_FLOAT, 0), 0);
    // Two methods plus the three fixed entries; the second add of m0 has not lengthened the list.
    EXPECT_EQ(c->method_count, 5);
    // Index 2 is where the first added method goes, after the class's own entry and classname, and
    // m0 stays there.
    EXPECT_EQ(c->method_list[2].sym, gensym("m0"));
    EXPECT_EQ(c->method_list[2].fn, numbered_method(7));
    EXPECT_EQ(c->method_list[2].type[0], AT_FLOAT);
    object *second = class_getmethod_object(c, gensym("m0"));
    ASSERT_NE(second, nullptr);
    // The list entry and the method object are kept separately, so both have to show the new
    // function and type.
    EXPECT_EQ(method_object_getmethod(second), numbered_method(7));
    EXPECT_EQ(method_object_getmesslist(second)->type[0], AT_FLOAT);
}

TEST(MethodList, SevenTypesAreKeptAndReportedEightAreCut)
{
    start_obex();
    vorlclass *c = class_new("many", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    core_double().clear();
    // Six codes fit, and the trailing 0 is the end of the list, not a type.
    class_addmethod(c, numbered_method(0), "six", 1, 1, 1, 1, 1, 1, 0);
    EXPECT_FALSE(was_posted("class_addmethod: too many args!"));
    class_addmethod(c, numbered_method(1), "eight", 1, 1, 1, 1, 1, 1, 2, 3, 0);
    EXPECT_TRUE(was_posted("class_addmethod: too many args!"));
    // The seventh code, 2, is kept and the eighth, 3, is dropped, which leaves the last byte free
    // for the closing 0.
    const char seven[8] = {1, 1, 1, 1, 1, 1, 2, 0};
    EXPECT_EQ(std::memcmp(class_lookup_entry(c, gensym("eight"))->type, seven, 8), 0);
    EXPECT_EQ(class_addmethod(nullptr, nullptr, "x", 0), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(class_replacemethod(nullptr, nullptr, "x", 0), VORL_ERR_INVALID_PTR);
}

// Both lookups give the entry of every method, and "classname", on either side of the threshold.
class LookupThreshold : public testing::TestWithParam<int> {};

TEST_P(LookupThreshold, HashedAndLinearFindTheSameMethods)
{
    start_obex();
    const int n = GetParam();
    const std::string name = "threshold" + std::to_string(n);
    vorlclass *c = class_with_methods(name.c_str(), n);
    // Collected before registration, so these are entries in the list itself, for comparing
    // addresses with later lookups.
    std::vector<messlist *> linear;
    for (int i = 0; i < n; ++i)
        linear.push_back(class_lookup_entry(c, gensym(selector_name(i).c_str())));
    ASSERT_EQ(class_register(_common_symbols->s_nobox, c), 0);
    ASSERT_NE(c->method_table, nullptr);
    // The fixed entries count too: 17 methods make 20 and are still searched in the list, 18 make
    // 21 and go through the table.
    const bool hashed = c->method_count > 20;
    for (int i = 0; i < n; ++i) {
        messlist *m = class_lookup_entry(c, gensym(selector_name(i).c_str()));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->fn, numbered_method(i));
        // Read after registration, so the list must still be in place even when lookups no longer
        // use it.
        EXPECT_EQ(m->sym, linear[i]->sym);
        EXPECT_EQ(m->type[0], AT_LONG);
        EXPECT_EQ(m == linear[i], !hashed) << "the table's copy is used above the threshold";
    }
    messlist *classname = class_lookup_entry(c, gensym("classname"));
    ASSERT_NE(classname, nullptr);
    // classname was never added by the test, yet it must be found by both ways of looking.
    EXPECT_EQ(classname->fn, vorl::as_method(object_classname));
    EXPECT_EQ(class_lookup_entry(c, gensym("nosuchmethod")), nullptr);
    EXPECT_EQ(class_lookup_entry(c, nullptr), nullptr);
}

// 17, 18 and 19 lie around the switch. With 0 the loops do nothing and the fixed classname entry
// alone is checked.
INSTANTIATE_TEST_SUITE_P(Class, LookupThreshold, testing::Values(0, 1, 17, 18, 19, 40));

TEST(MethodList, FrozenMethodsAreFoundOnlyThroughTheTable)
{
    start_obex();
    // 2 methods keep the class on its list and 30 move it to the table, so both outcomes of a late
    // add are seen.
    for (const int n : {2, 30}) {
        const std::string name = "frozen" + std::to_string(n);
        vorlclass *c = class_with_methods(name.c_str(), n);
        // Set after the first methods are in, so these are in the list and later ones are not.
        c->flags |= CLASS_FLAG_FROZEN_METHODS;
        const int64_t count = c->method_count;
        // Reports success although the list does not change; the method has gone to the table.
        EXPECT_EQ(class_addmethod(c, numbered_method(50), "late", AT_LONG, 0), 0);
        EXPECT_EQ(class_addmethod(c, numbered_method(51), "m0", AT_LONG, 0), 0);
        EXPECT_EQ(c->method_count, count);
        EXPECT_EQ(c->method_list[2].fn, numbered_method(0)) << "the list is left alone";
        ASSERT_EQ(class_register(_common_symbols->s_nobox, c), 0);
        messlist *late = class_lookup_entry(c, gensym("late"));
        // The same limit as in the lookup: more than 17 methods means a count above 20, so the
        // table answers.
        if (n > 17) {
            ASSERT_NE(late, nullptr);
            EXPECT_EQ(late->fn, numbered_method(50));
            EXPECT_EQ(class_lookup_entry(c, gensym("m0"))->fn, numbered_method(51));
        } else {
            // This class is small enough to be searched by its list, which never received the late
            // method, nor the new m0.
            EXPECT_EQ(late, nullptr);
            EXPECT_EQ(class_lookup_entry(c, gensym("m0"))->fn, numbered_method(0));
        }
        // The method object exists for both sizes, even where the lookup does not reach it.
        EXPECT_NE(class_getmethod_object(c, gensym("late")), nullptr);

        // Replacing updates the list entry too, and the class stays frozen.
        EXPECT_EQ(class_replacemethod(c, numbered_method(52), "m0", AT_LONG, 0), 0);
        // Unlike class_addmethod, replacing reaches the list despite the flag, so small and large
        // classes now agree on m0.
        EXPECT_EQ(c->method_list[2].fn, numbered_method(52));
        EXPECT_EQ(class_lookup_entry(c, gensym("m0"))->fn, numbered_method(52));
        EXPECT_TRUE(c->flags & CLASS_FLAG_FROZEN_METHODS);
        // A method only the table has stays out of the list.
        EXPECT_EQ(class_replacemethod(c, numbered_method(53), "late", AT_LONG, 0), 0);
        EXPECT_EQ(c->method_count, count);
    }
}

TEST(MethodList, InstancesMadeBeforeTheListGrewKeepTheirClass)
{
    start_obex();
    vorlclass *c = class_with_methods("growing", 1);
    auto *early = static_cast<Thing *>(object_alloc(c));
    ASSERT_NE(early, nullptr);
    // The object points into the list as it was when the object was made.
    const messlist *old_list = early->ob.method_ptr;
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(class_addmethod(c, numbered_method(i), selector_name(i).c_str(), AT_LONG, 0), 0);
    ASSERT_EQ(class_register(_common_symbols->s_nobox, c), 0);
    // An object's pointer starts one entry past the class's own, hence the + 1. The class has
    // moved to a new list by now.
    EXPECT_NE(c->method_list + 1, old_list);
    // Existing objects are not updated when the list moves, so the old list has to stay alive as
    // long as they do.
    EXPECT_EQ(early->ob.method_ptr, old_list);
    // The class must be reachable through the old list as well, or early would lose every method
    // added since.
    EXPECT_EQ(object_class(early), c);
    EXPECT_EQ(object_classname(early), gensym("growing"));
    for (int i = 0; i <= 50; ++i) {
        // Looked up through the object's class, so early also finds m1 to m50, which its own list
        // never had.
        const messlist *m = class_lookup_entry(object_class(early), gensym(selector_name(i).c_str()));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->fn, numbered_method(i));
    }
    auto *late = static_cast<Thing *>(object_alloc(c));
    EXPECT_EQ(object_class(late), c);
    object_free(late);
    object_free(early);
}

// Each move of the list keeps the old one for the objects made from it, so a class given its methods
// one by one must move it a few times, not once per method.
TEST(MethodList, AClassGivenManyMethodsMovesItsListAFewTimes)
{
    start_obex();
    constexpr int methods = 1000;
    vorlclass *c = class_with_methods("many_methods", 0);
    // Collects each address the list has had. Old lists are kept, so no address comes round again
    // and the size is the number of lists made.
    std::set<const messlist *> lists{c->method_list};
    for (int i = 0; i < methods; ++i) {
        // There are 64 numbered functions for 1000 names, so the index wraps: many64 gets the same
        // function as many0.
        ASSERT_EQ(class_addmethod(c, numbered_method(i % numbered_count), ("many" + std::to_string(i)).c_str(),
                                  AT_LONG, 0),
                  0);
        lists.insert(c->method_list);
    }
    // A new list for every method would give about a thousand addresses. Twelve leaves room for a
    // list that grows in ever larger steps.
    EXPECT_LE(lists.size(), 12u);
    ASSERT_EQ(c->method_count, methods + 3);
    // With 1003 entries the last index is 1002, and the end mark must have moved there with each
    // add.
    EXPECT_EQ(c->method_list[methods + 2].sym, nullptr);
    for (int i = 0; i < methods; ++i) {
        const messlist *m = class_lookup_entry(c, gensym(("many" + std::to_string(i)).c_str()));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->fn, numbered_method(i % numbered_count)) << i;
    }
}

// A second name starts on its original's list; a method either one is given later is its own. Both
// stay under 20 methods, so that their lists, not the method table they share, answer the lookups.
TEST(MethodList, ASecondNameAndItsOriginalKeepTheMethodsEachIsGivenLater)
{
    start_obex();
    vorlclass *c = class_with_methods("roomy_original", 6);
    ASSERT_EQ(class_alias(c, gensym("roomy_second")), 0);
    vorlclass *second = class_getifloaded(_common_symbols->s_nobox, gensym("roomy_second"));
    ASSERT_NE(second, nullptr);
    // The same list by address and not a copy, so a method written into it in place would show
    // under both names.
    ASSERT_EQ(second->method_list, c->method_list);

    const struct {
        vorlclass *given;
        vorlclass *other;
        const char *selector;
        // Chosen beyond the six methods both classes have, so neither addition can be mistaken for
        // one of those.
        int index;
    } additions[] = {{c, second, "original_only", 40}, {second, c, "second_only", 41}};
    // Tried in both directions: the original adds while the list is still shared, the second name
    // after the two have parted.
    for (const auto &a : additions) {
        ASSERT_EQ(class_addmethod(a.given, numbered_method(a.index), a.selector, AT_LONG, 0), 0);
        const messlist *own = class_lookup_entry(a.given, gensym(a.selector));
        ASSERT_NE(own, nullptr) << a.selector;
        EXPECT_EQ(own->fn, numbered_method(a.index)) << a.selector;
        // Finding it here would mean that the add was written into the list both records had.
        EXPECT_EQ(class_lookup_entry(a.other, gensym(a.selector)), nullptr) << a.selector;
        for (vorlclass *record : {a.given, a.other}) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(class_lookup_entry(record, gensym(selector_name(i).c_str()))->fn, numbered_method(i))
                    << record->name->name << " " << i;
            // Each record has a count of its own, which must lead to the end mark of its own list.
            EXPECT_EQ(record->method_list[record->method_count - 1].sym, nullptr) << record->name->name;
        }
    }
}

// Classes made after a freed one, often at its addresses, grow lists of their own (AddressSanitizer
// sees a list written past its end).
TEST(MethodList, ClassesMadeAfterAFreedOneGrowListsOfTheirOwn)
{
    start_obex();
    for (int round = 0; round < 20; ++round) {
        // Makes 6, 7 or 8 methods in turn, so a class may take over the address of a freed one
        // that had a list of another length.
        vorlclass *c = class_with_methods("made_again", 6 + round % 3);
        for (int i = 0; i < 6 + round % 3; ++i)
            EXPECT_EQ(class_lookup_entry(c, gensym(selector_name(i).c_str()))->fn, numbered_method(i)) << round;
        EXPECT_EQ(c->method_list[c->method_count - 1].sym, nullptr) << round;
        // Freed within the round, which is what lets the next class be placed at the same
        // addresses.
        EXPECT_EQ(class_free(c), 0);
    }
}

// Classes made before the kernel's containers keep their methods in the list alone until registered.
void table_built_at_registration()
{
    // Starts the base alone and leaves the containers out, so this must run in a process where
    // start_obex has not been called.
    vorl_core_init_base();
    vorlclass *c = class_with_methods("early", 25);
    // 25 methods and 3 fixed entries make 28, all in the list. There is no method object yet,
    // because there is no table to hold one.
    bool ok = c->method_count == 28 && !class_getmethod_object(c, gensym("m3"));
    start_obex();
    // Registration builds the table from the list. The count of 28 is above 20, so the lookups
    // that follow depend on that table.
    ok = ok && class_register(_common_symbols->s_nobox, c) == 0 && class_getmethod_object(c, gensym("m3"));
    for (int i = 0; i < 25; ++i)
        ok = ok && class_lookup_entry(c, gensym(selector_name(i).c_str()))->fn == numbered_method(i);
    // Passes the verdict to the parent as the exit status and ends at once, without running the
    // usual clean-up at exit.
    std::_Exit(ok ? 0 : 1);
}

TEST(MethodList, MethodsAddedBeforeTheContainersExistAreTabledAtRegistration)
{
    // In this style the child starts the test program afresh instead of forking, so it does not
    // inherit containers set up by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(table_built_at_registration(), testing::ExitedWithCode(0), "");
}

TEST(MethodList, TheKernelsContainerClassesAreRegisteredWithTheirMethods)
{
    start_obex();
    for (const char *name : {"linklist", "hashtab", "hashtab_entry", "method_object"}) {
        vorlclass *c = class_getifloaded(_common_symbols->s_nobox, gensym(name));
        ASSERT_NE(c, nullptr) << name;
        ASSERT_NE(c->method_table, nullptr) << name;
        // Begins after the class's own entry, whose symbol is no selector, and stops at the null
        // symbol that ends the list.
        for (messlist *m = c->method_list + 1; m->sym; ++m)
            EXPECT_EQ(class_lookup_entry(c, m->sym)->fn, m->fn) << name << " " << m->sym->name;
    }
}

TEST(MethodList, TypedWrappersAreKeptAsMemoryBlocks)
{
    start_obex();
    vorlclass *c = class_new("wrapped", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    EXPECT_EQ(class_addtypedwrapper(nullptr, numbered_method(0), "direct", AT_LONG, 0), VORL_ERR_INVALID_PTR);
    EXPECT_EQ(class_addtypedwrapper(c, numbered_method(0), "direct", AT_LONG, 0), 0);
    // The same name again with other types; the entry read below is this second one.
    EXPECT_EQ(class_addtypedwrapper(c, numbered_method(1), "direct", AT_FLOAT, AT_SYMBOL, 0), 0);
    auto *wrappers = static_cast<_hashtab *>(class_extra_lookup(c, _common_symbols->s_typedwrapper));
    object *value = nullptr;
    long flags = 0;
    ASSERT_EQ(hashtab_lookupflags(wrappers, gensym("direct"), &value, &flags), 0);
    // The value is a bare messlist and not an object, so the table has to treat it as a block of
    // memory, and the cast below relies on that.
    EXPECT_EQ(flags, HASHTAB_FLAG_MEMORY);
    auto *entry = reinterpret_cast<messlist *>(value);
    EXPECT_EQ(entry->sym, gensym("direct"));
    EXPECT_EQ(entry->fn, numbered_method(1));
    const char types[8] = {AT_FLOAT, AT_SYMBOL, 0};
    EXPECT_EQ(std::memcmp(entry->type, types, 8), 0);
    EXPECT_EQ(class_lookup_entry(c, gensym("direct")), nullptr) << "a wrapper is no method";
}

TEST(MethodList, FreeingAClassFreesItsTables)
{
    start_obex();
    vorlclass *c = class_with_methods("freed", 30);
    // Gives the class an extra table as well, so that freeing it has the list, the method table
    // and this one to deal with.
    EXPECT_EQ(class_extra_store(c, gensym("kept"), &linklist_new()->ob), 0);
    EXPECT_EQ(class_free(c), 0);
    EXPECT_EQ(class_free(nullptr), VORL_ERR_INVALID_PTR);
}

// The leak checker is told to overlook what class_new allocates (tests keep classes for the whole
// run), so a constructor entry left behind is seen only by AddressSanitizer's poisoning of freed
// blocks: the test exists in the builds that have it.
#ifdef __SANITIZE_ADDRESS__
TEST(MethodList, FreeingAClassFreesItsConstructorEntry)
{
    vorlclass *c = class_new("freed_ctor", nullptr, nullptr, sizeof(Thing), nullptr, AT_LONG, 0);
    // Saved beforehand, because the class record cannot be read once it has been freed.
    void *entry = c->ctor_entry;
    // Shows that the block is in use now, so the poisoning found later comes from class_free.
    ASSERT_FALSE(__asan_address_is_poisoned(entry));
    EXPECT_EQ(class_free(c), 0);
    EXPECT_TRUE(__asan_address_is_poisoned(entry));
}
#endif

TEST(MethodList, FreeingASecondNameLeavesTheSharedListAndTables)
{
    start_obex();
    vorlclass *c = class_with_methods("shared_by_alias", 2);
    EXPECT_EQ(class_extra_store(c, gensym("kept"), &linklist_new()->ob), 0);
    // A second record over the same list and tables, as class_alias and class_copy make.
    auto *alias = static_cast<vorlclass *>(sysmem_newptr(sizeof(vorlclass)));
    // A byte copy, so every pointer in the record leads to the same list, tables and constructor
    // entry as in the original.
    std::memcpy(alias, c, sizeof(vorlclass));
    // Tells class_free that the record owns none of what it points to. Without the flag, freeing
    // it would take the list and tables away from the original.
    alias->flags |= CLASS_FLAG_ALIAS;
    EXPECT_EQ(class_free(alias), 0);

    // Read through the original after the other record is gone, as are the tables and the
    // constructor entry below.
    const messlist *m1 = class_lookup_entry(c, gensym("m1"));
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->fn, numbered_method(1));
    EXPECT_NE(class_getmethod_object(c, gensym("m0")), nullptr);
    EXPECT_NE(class_extra_lookup(c, gensym("kept")), nullptr);
    EXPECT_EQ(c->ctor_entry->sym, gensym("shared_by_alias"));
    // The original is not flagged, so this second call is the one that frees what was shared.
    EXPECT_EQ(class_free(c), 0);
}

TEST(MethodObject, HoldsACopyOfItsEntry)
{
    start_obex();
    messlist entry{gensym("copied"), numbered_method(3), {AT_LONG, AT_FLOAT}};
    object *x = method_object_new_messlist(&entry);
    ASSERT_NE(x, nullptr);
    // Changed after the object was made; if it kept a pointer to the entry, the check of its
    // method below would see numbered<4>.
    entry.fn = numbered_method(4);
    EXPECT_EQ(object_classname(x), gensym("method_object"));
    EXPECT_EQ(method_object_getname(x), gensym("copied"));
    EXPECT_EQ(method_object_getmethod(x), numbered_method(3));
    EXPECT_EQ(method_object_getmesslist(x)->type[1], AT_FLOAT);
    method_object_setname(x, gensym("renamed"));
    method_object_setmethod(x, numbered_method(5));
    EXPECT_EQ(method_object_getname(x), gensym("renamed"));
    EXPECT_EQ(method_object_getmethod(x), numbered_method(5));
    method_object_setmesslist(x, &entry);
    // The entry still holds the function it was given above, so setting it replaces the one set
    // through method_object_setmethod.
    EXPECT_EQ(method_object_getmethod(x), numbered_method(4));
    object_free(x);

    object *bare = method_object_new_messlist(nullptr);
    ASSERT_NE(bare, nullptr);
    // Without an entry an object is still made, with a null name.
    EXPECT_EQ(method_object_getname(bare), nullptr);
    object_free(bare);

    // More codes than an entry holds are cut at seven.
    object *many = method_object_new(numbered_method(6), "many", 1, 1, 1, 1, 1, 1, 1, 1, 1, 0);
    // Seven codes are kept and the eighth byte stays 0 as their end.
    const char seven[8] = {1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(method_object_getmesslist(many)->type, seven, 8), 0);
    object_free(many);
    object *empty = method_object_new(nullptr, "none", 1, 0);
    // A null method leaves the object empty: the name passed with it is not kept.
    EXPECT_EQ(method_object_getname(empty), nullptr);
    object_free(empty);
}

struct TypelistCase {
    long flags;
    std::vector<std::string> codes;
};

class Typelist : public testing::TestWithParam<TypelistCase> {};

TEST_P(Typelist, ListsTheCodesOfEachFlagInOrder)
{
    // Longer than the longest expected list, which has nine codes.
    uint32_t types[16] = {};
    short count = -1;
    typelist_make(types, GetParam().flags, &count);
    // An assertion that ends the test, since the loop below indexes the expected codes by this
    // count.
    ASSERT_EQ(count, static_cast<short>(GetParam().codes.size()));
    for (short i = 0; i < count; ++i) {
        const std::string &code = GetParam().codes[i];
        // Four characters are packed with the first in the highest byte, so "TEXT" becomes
        // 0x54455854.
        const uint32_t expected = static_cast<uint32_t>(code[0]) << 24 | static_cast<uint32_t>(code[1]) << 16 |
                                  static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]);
        EXPECT_EQ(types[i], expected) << code;
        EXPECT_EQ(typelist_included(expected, types, count), 1);
    }
}

// The order is part of the check: 0x3 begins with the code that 0x2 gives and adds eight more.
// 0x7c sets five bits and yields six codes, so codes and bits do not match one to one.
INSTANTIATE_TEST_SUITE_P(
    Class, Typelist,
    testing::Values(TypelistCase{0, {}}, TypelistCase{0x2, {"iLaX"}},
                    TypelistCase{0x3, {"iLaX", "JSON", "vrlb", "TEXT", "JoxX", "mPrj", "mZip", "mLsn", "mPak"}},
                    TypelistCase{0x7c, {"qj@c", "kvxd", "qj@s", "gDSP", "gPLQ", "vSnp"}}),
    [](const auto &p) { return "flags" + std::to_string(p.param.flags); });

TEST(Typelist, AnEmptyListIncludesEverything)
{
    uint32_t types[2] = {1, 2};
    // 7 is not in the array, but a count of 0, like the negative one below, means no restriction.
    EXPECT_EQ(typelist_included(7, types, 0), 1);
    EXPECT_EQ(typelist_included(7, types, -1), 1);
    EXPECT_EQ(typelist_included(2, types, 2), 1);
    // The 2 is there at index 1, but a count of 1 ends the search after the first element.
    EXPECT_EQ(typelist_included(2, types, 1), 0);
}

}  // namespace
}  // namespace vorl::test
