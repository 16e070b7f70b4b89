// copy_test.cpp: copying entries between dictionaries: deep for owned values, shared for borrowed
// ones, memory blocks copied byte for byte, the selections of each copy operation, refusals that
// change nothing, and class prototypes as the source of attribute defaults.
#include <cstring>
#include <functional>

#include "dictionary_fixture.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class DictionaryCopy : public TwoDictionaryTest {
protected:
    long value_of(_dictionary *x, const char *key)
    {
        long v = -1;
        dictionary_getlong(x, gensym(key), &v);
        return v;
    }
};

TEST_F(DictionaryCopy, CloneKeepsOrderAndSlotCountAndSharesBorrowedObjects)
{
    _dictionary *wide = dictionary_new_hashsize(101);
    Tracked *borrowed = make_tracked(1);
    dictionary_appendlong(wide, gensym("z"), 1);
    dictionary_appendobject_flags(wide, gensym("borrowed"), &borrowed->ob, DICTIONARY_ENTRY_BORROWED);
    dictionary_appendobject(wide, gensym("owned"), &make_tracked(2)->ob);
    dictionary_appendlong(wide, gensym("a"), 3);

    _dictionary *clone = dictionary_clone(wide);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(ordered_keys(clone), (std::vector<std::string>{"z", "borrowed", "owned", "a"}));
    EXPECT_EQ(clone->keys->slotcount, 101);
    object *shared = nullptr, *copied = nullptr;
    dictionary_getobject(clone, gensym("borrowed"), &shared);
    dictionary_getobject(clone, gensym("owned"), &copied);
    EXPECT_EQ(shared, &borrowed->ob);
    EXPECT_EQ(reinterpret_cast<Tracked *>(copied)->id, 1002);
    EXPECT_EQ(dictionary_compare(wide, clone, 0), 0);

    object_free(clone);
    object_free(wide);
    EXPECT_EQ(times_tracked_freed(1), 0);  // neither dictionary owned it
    EXPECT_EQ(times_tracked_freed(2), 1);
    EXPECT_EQ(times_tracked_freed(1002), 1);
    object_free(borrowed);
}

TEST_F(DictionaryCopy, NestedValuesAreDeepCopies)
{
    _dictionary *inner = dictionary_new();
    dictionary_appendlong(inner, gensym("x"), 1);
    dictionary_appenddictionary(d, gensym("n"), &inner->ob);
    atom list[] = {object_atom(make_tracked(3))};
    dictionary_appendatoms(d, gensym("list"), 1, list);

    ASSERT_EQ(dictionary_clone_to_existing(d, other), 0);
    object *inner_copy = nullptr;
    ASSERT_EQ(dictionary_getdictionary(other, gensym("n"), &inner_copy), 0);
    EXPECT_NE(inner_copy, &inner->ob);
    dictionary_appendlong(inner, gensym("x"), 2);
    EXPECT_EQ(value_of(reinterpret_cast<_dictionary *>(inner_copy), "x"), 1);
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_getatoms(other, gensym("list"), &count, &atoms), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(tracked_id(atoms[0]), 1003);
}

TEST_F(DictionaryCopy, AMemoryBlockIsCopiedByteForByte)
{
    auto *block = static_cast<char *>(sysmem_newptr(6));
    std::memcpy(block, "bytes", 6);
    dictionary_appendobject_flags(d, gensym("m"), reinterpret_cast<object *>(block), DICTIONARY_ENTRY_MEMORY);

    _dictionary *clone = dictionary_clone(d);
    _dictionary_entry *e = vorl::dictionary::find(clone, gensym("m"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags, uint64_t(DICTIONARY_ENTRY_MEMORY));
    auto *copy = reinterpret_cast<char *>(e->value.value.obj);
    ASSERT_NE(copy, block);
    EXPECT_EQ(sysmem_ptrsize(copy), 6u);
    EXPECT_STREQ(copy, "bytes");
    object_free(clone);  // frees only its own block: the source's stays readable
    EXPECT_STREQ(block, "bytes");
}

TEST_F(DictionaryCopy, AnOwnedObjectWithoutACloneBecomesANullObject)
{
    static vorlclass *const plain = class_new("unclonable", nullptr, nullptr, sizeof(object), nullptr, 0);
    dictionary_appendobject(d, gensym("k"), static_cast<object *>(object_alloc(plain)));
    dictionary_appendobject(d, gensym("none"), nullptr);
    LogCapture log;
    ASSERT_EQ(dictionary_clone_to_existing(d, other), 0);
    EXPECT_TRUE(log.contains("dictionary_clone_cb: non-clonable entity for key k; class is unclonable"));
    EXPECT_TRUE(log.contains("dictionary_clone_cb: non-clonable entity for key none; class is <NULL>"));
    atom a{};
    ASSERT_EQ(dictionary_getatom(other, gensym("k"), &a), 0);
    EXPECT_EQ(a.type, AT_OBJECT);
    EXPECT_EQ(a.value.obj, nullptr);
}

struct RefusalCase {
    const char *name;
    std::function<vorl_err(_dictionary *, _dictionary *)> copy;
};

class CopyRefusal : public DictionaryCopy, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CopyRefusal, SameOrNullDictionariesAreRefusedAndNothingChanges)
{
    dictionary_appendlong(d, gensym("a"), 1);
    EXPECT_EQ(GetParam().copy(d, d), -1);
    EXPECT_EQ(GetParam().copy(nullptr, d), -1);
    EXPECT_EQ(GetParam().copy(d, nullptr), -1);
    EXPECT_EQ(ordered_keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(value_of(d, "a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, CopyRefusal,
                         ::testing::Values(RefusalCase{"CloneToExisting", dictionary_clone_to_existing},
                                           RefusalCase{"CopyToExisting", dictionary_copy_to_existing},
                                           RefusalCase{"MergeToExisting", dictionary_merge_to_existing},
                                           RefusalCase{"CopyNonunique", dictionary_copy_nonunique_to_existing}),
                         [](const auto &suite) { return std::string(suite.param.name); });

TEST_F(DictionaryCopy, EachOperationCopiesItsSelectionOfKeys)
{
    dictionary_appendlong(d, gensym("both"), 1);
    dictionary_appendlong(d, gensym("src"), 2);
    auto reset = [&] {
        dictionary_clear(other);
        dictionary_appendlong(other, gensym("other"), 10);
        dictionary_appendlong(other, gensym("both"), 11);
    };

    reset();
    EXPECT_EQ(dictionary_copyunique(other, d), 0);
    EXPECT_EQ(ordered_keys(other), (std::vector<std::string>{"other", "both", "src"}));
    EXPECT_EQ(value_of(other, "both"), 11);

    reset();
    EXPECT_EQ(dictionary_copy_nonunique_to_existing(d, other), 0);
    EXPECT_EQ(ordered_keys(other), (std::vector<std::string>{"other", "both"}));
    EXPECT_EQ(value_of(other, "both"), 1);

    reset();
    EXPECT_EQ(dictionary_merge_to_existing(d, other), 0);
    EXPECT_EQ(ordered_keys(other), (std::vector<std::string>{"other", "both", "src"}));
    EXPECT_EQ(value_of(other, "both"), 1);

    reset();
    symbol *keys[] = {gensym("src"), gensym("missing"), nullptr};
    EXPECT_EQ(dictionary_copyentries(d, other, keys), 0);
    EXPECT_EQ(ordered_keys(other), (std::vector<std::string>{"other", "both", "src"}));
    EXPECT_EQ(value_of(other, "both"), 11);

    reset();
    EXPECT_EQ(dictionary_clone_to_existing(d, other), 0);
    EXPECT_EQ(ordered_keys(other), (std::vector<std::string>{"both", "src"}));
}

TEST_F(DictionaryCopy, MergeReplacesANestedDictionaryByACloneInsteadOfMerging)
{
    _dictionary *mine = dictionary_new();
    dictionary_appendlong(mine, gensym("kept?"), 1);
    dictionary_appenddictionary(other, gensym("n"), &mine->ob);
    _dictionary *theirs = dictionary_new();
    dictionary_appendlong(theirs, gensym("x"), 2);
    dictionary_appenddictionary(d, gensym("n"), &theirs->ob);

    ASSERT_EQ(dictionary_merge_to_existing(d, other), 0);
    object *now = nullptr;
    ASSERT_EQ(dictionary_getdictionary(other, gensym("n"), &now), 0);
    EXPECT_NE(now, &theirs->ob);
    EXPECT_EQ(ordered_keys(reinterpret_cast<_dictionary *>(now)), (std::vector<std::string>{"x"}));
}

TEST_F(DictionaryCopy, TheDictionaryClassClonesByMessage)
{
    dictionary_appendlong(d, gensym("a"), 1);
    auto *copy = static_cast<_dictionary *>(object_clone(&d->ob));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(value_of(copy, "a"), 1);
    object_free(copy);
}

struct Owner {
    object ob;
    long number;
};

vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("prototyped", nullptr, nullptr, sizeof(Owner), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("number", _common_symbols->s_long, 0, nullptr,
                                                                  nullptr, offsetof(Owner, number))));
        return made;
    }();
    return c;
}

TEST_F(DictionaryCopy, ThePrototypeIsMadeOnceReadOnlyAndGivesDefaults)
{
    EXPECT_EQ(dictionary_prototypefromclass(nullptr), nullptr);
    _dictionary *proto = dictionary_prototypefromclass(owner_class());
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(dictionary_prototypefromclass(owner_class()), proto);
    EXPECT_EQ(proto->locking, 0);
    dictionary_appendlong(proto, gensym("number"), 7);

    auto *x = static_cast<Owner *>(object_alloc(owner_class()));
    EXPECT_EQ(dictionary_getattribute(nullptr, gensym("number"), gensym("number"), &x->ob), 0);
    EXPECT_EQ(x->number, 7);
    dictionary_appendlong(d, gensym("number"), 3);
    EXPECT_EQ(dictionary_getattribute(d, gensym("number"), gensym("number"), &x->ob), 0);
    EXPECT_EQ(x->number, 3);
    EXPECT_EQ(dictionary_getattribute(d, gensym("missing"), gensym("number"), &x->ob), -1);
    EXPECT_EQ(dictionary_getattribute(d, gensym("number"), gensym("number"), nullptr), -1);
    object_free(x);
}

}  // namespace
