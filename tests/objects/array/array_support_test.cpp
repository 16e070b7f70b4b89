// What every array class stands on: element comparison (nested values by content, the words for empty
// values, reference symbols resolved), the atom caches lent out once with a fresh block for a second
// user and the lock handle whose unlocking frees exactly what the lock took; and the change notices
// and state protocol of the box "array".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/array/arrayobj.h"
#include "support/objects/box_probe.h"
#include "support/objects/value_fixtures.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;
using vorl::test::BoxProbe;

// Values made for a comparison, freed at the end of the test.
class Compare : public testing::Test {
protected:
    // This runs before each test, so the classes exist before the helpers below make arrays and
    // strings.
    void SetUp() override { vorl::test::builtin_classes_up(); }
    void TearDown() override
    {
        // Only objects that went through obj() are here; symbol and number atoms own nothing and
        // need no cleanup.
        for (object *o : made_)
            object_free(o);
    }
    // The fixture takes over one reference to the object, while the atom merely points at it. A
    // test must therefore neither free such an object nor pass it in twice, or TearDown would free
    // it once too often.
    atom obj(object *o)
    {
        made_.push_back(o);
        atom a;
        atom_setobj(&a, o);
        return a;
    }
    // An empty list is allowed: it asks for an array of 0 atoms, which the rows about empty values
    // need.
    atom array(std::initializer_list<long> values)
    {
        std::vector<atom> atoms;
        for (long v : values) {
            atom a;
            atom_setlong(&a, v);
            atoms.push_back(a);
        }
        return obj(&atomarray_new(static_cast<long>(atoms.size()), atoms.data())->ob);
    }
    atom string(const char *text) { return obj(&string_new(text)->ob); }
    static atom sym(const char *s)
    {
        atom a;
        atom_setsym(&a, gensym(s));
        return a;
    }
    static atom num(long n)
    {
        atom a;
        atom_setlong(&a, n);
        return a;
    }
    static atom real(double f)
    {
        atom a;
        atom_setfloat(&a, f);
        return a;
    }
    // The reference symbol of the value registered under a fresh name; released at the end.
    atom reference(atom value)
    {
        symbol *name = nullptr;
        arrayobj_register(value.value.obj, &name);
        object_retain(value.value.obj);  // the test's own reference, given back by TearDown
        // The atom carries one symbol made from the namespace "array" and the new name, not the
        // bare name, so the comparison has to look the array up before it can see the elements.
        return sym(reg_object_singlesym(gensym("array"), name)->name);
    }

private:
    std::vector<object *> made_;
};

TEST_F(Compare, ElementsCompareByValue)
{
    struct Case {
        const char *what;
        atom a;
        atom b;
        long answer;
    };
    // The dictionary is handed to obj() in the table below, which makes TearDown free it.
    _dictionary *empty_dict = dictionary_new();
    // The answer is 0 for equal and 1 for different. Type counts before value among numbers: the
    // int 1 differs from the float 1.0. Floats get a small tolerance: 0.1 and 0.1000000001 are
    // 1e-10 apart and equal, while 0.1 and 0.1001 are 1e-4 apart and differ. Arrays compare in
    // order, so 1 2 is not 2 1.
    const Case cases[] = {
        {"emptyarray and an empty nested array", sym("emptyarray"), array({}), 0},
        {"emptyarray and a nested array with elements", sym("emptyarray"), array({1}), 1},
        {"emptystring and an empty string", string(""), sym("emptystring"), 0},
        {"emptydict and an empty dictionary", sym("emptydict"), obj(&empty_dict->ob), 0},
        {"a symbol and a string of its text", sym("hi"), string("hi"), 0},
        {"a symbol and a string of another text", sym("hi"), string("ho"), 1},
        {"an int and the same float", num(1), real(1.0), 1},
        {"floats within the tolerance", real(0.1), real(0.1000000001), 0},
        {"floats beyond the tolerance", real(0.1), real(0.1001), 1},
        {"two arrays of equal elements", array({1, 2}), array({1, 2}), 0},
        {"two arrays of other elements", array({1, 2}), array({2, 1}), 1},
        {"two strings of one text", string("x"), string("x"), 0},
        {"an array and a string", array({}), string(""), 1},
        {"two different symbols", sym("a"), sym("b"), 1},
    };
    // All rows share this one check, so the label is what tells a failing row apart, and EXPECT
    // lets the remaining rows still run.
    for (const Case &c : cases)
        EXPECT_EQ(arrayobj_compare_atoms(&c.a, &c.b), c.answer) << c.what;
}

TEST_F(Compare, ReferenceSymbolsCompareWhatTheyName)
{
    // These two arrays are registered separately under different names, so their symbols differ
    // and an answer of 0 can come only from comparing the contents.
    const atom one = reference(array({1, 2}));
    const atom two = reference(array({1, 2}));
    const atom other = reference(array({3}));
    symbol *text_name = nullptr;
    const atom text = string("hello");
    stringobj_register(text.value.obj, &text_name);
    // As in reference(), the extra reference is the one TearDown frees, since string() has already
    // put the object in made_.
    object_retain(text.value.obj);
    const atom text_reference = sym(reg_object_singlesym(_common_symbols->s_string, text_name)->name);
    const atom hello = sym("hello");
    const atom a = sym("a");
    const atom b = sym("b");
    struct Case {
        const char *what;
        const atom *x;
        const atom *y;
        long answer;
    };
    // The string reference is tried on both sides, so resolving only the first or only the second
    // argument would fail a row. Symbols that name no registered value fall back to comparing as
    // plain symbols.
    const Case cases[] = {
        {"arrays of equal contents", &one, &two, 0},
        {"arrays of other contents", &one, &other, 1},
        {"a string and its text", &text_reference, &hello, 0},
        {"a text and its string", &hello, &text_reference, 0},
        {"an array and a plain symbol", &one, &hello, 1},
        {"one plain symbol", &a, &a, 0},
        {"two plain symbols", &a, &b, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(arrayobj_compare_atoms_complex(c.x, c.y), c.answer) << c.what;
}

TEST(AtomCache, ABusyCacheLendsAFreshBlockAndKeepsItsOwn)
{
    BoxProbe box("array");
    object *x = box.get();
    arrayobj_atomcache_make(x, nullptr);
    // Each flag that is checked starts as the opposite of the expected answer, so a call that
    // forgot to set it would be caught.
    bool own_locked = false;
    atom *own = arrayobj_acquireatomcache_ext(x, 4, nullptr, &own_locked);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own_locked);
    bool fresh_locked = true;
    atom *fresh = arrayobj_acquireatomcache_ext(x, 4, nullptr, &fresh_locked);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, own);
    EXPECT_FALSE(fresh_locked);
    EXPECT_EQ(fresh[3].type, AT_NONE) << "a fresh block is zero-filled";
    // The fresh block goes back with its own false flag while the cache is still lent out; passing
    // true here would give up a lock this block never held.
    arrayobj_releaseatomcache_ext(x, fresh, nullptr, fresh_locked);
    arrayobj_releaseatomcache_ext(x, own, nullptr, own_locked);
    bool again_locked = false;
    // Three atoms fit in the block made for four, so the same pointer can be expected; a larger
    // request might have to move the block.
    atom *again = arrayobj_acquireatomcache_ext(x, 3, nullptr, &again_locked);
    EXPECT_EQ(again, own) << "the cache's block is lent again once given back";
    arrayobj_releaseatomcache_ext(x, again, nullptr, again_locked);
    bool none_locked = true;
    // An unknown cache name lends nothing: the block is null and the flag false, so there is
    // nothing to release.
    EXPECT_EQ(arrayobj_acquireatomcache_ext(x, 1, gensym("no_such_cache"), &none_locked), nullptr);
    EXPECT_FALSE(none_locked);
}

// A cache that has lent nothing yet has no block: a busy cache then lends a second user a null block
// too, whose release must leave the first user's lock alone, or a third user would be lent the block
// the first still writes.
TEST(AtomCache, ReleasingANullBlockFromABusyCacheKeepsItLent)
{
    BoxProbe box("array");
    object *x = box.get();
    arrayobj_atomcache_make(x, nullptr);
    bool first_locked = false;
    // Asking for 0 atoms still locks the cache though no block exists. The null pointer is thus no
    // sign of failure here, and only the flag tells whether the caller holds the lock.
    atom *first = arrayobj_acquireatomcache_ext(x, 0, nullptr, &first_locked);
    EXPECT_EQ(first, nullptr);
    ASSERT_TRUE(first_locked);
    bool second_locked = true;
    EXPECT_EQ(arrayobj_acquireatomcache_ext(x, 0, nullptr, &second_locked), nullptr);
    EXPECT_FALSE(second_locked);
    arrayobj_releaseatomcache_ext(x, nullptr, nullptr, second_locked);
    bool third_locked = true;
    // This request is for 2 atoms, so a cache wrongly set free would now lend its own block and
    // report true.
    atom *third = arrayobj_acquireatomcache_ext(x, 2, nullptr, &third_locked);
    EXPECT_FALSE(third_locked) << "the cache is still lent to the first user";
    arrayobj_releaseatomcache_ext(x, third, nullptr, third_locked);
    // Here the null block comes with a true flag, so this release is the one that gives the cache
    // back.
    arrayobj_releaseatomcache_ext(x, first, nullptr, first_locked);
}

// Unlocking frees exactly the arrays the lock took, whatever counts it was taken with: each array of
// the object can be write-locked at once afterwards, which a read or write lock left held would stop.
TEST(LockHandle, UnlockingReleasesWhatTheLockTook)
{
    // This box has two inlet arrays and one outlet array, which is exactly what the largest row, 2
    // in and 1 out, locks.
    BoxProbe concat("array.concat");
    object *x = concat.get();
    const _atomarray *arrays[] = {arrayobj_getinlet(x, 0)->array, arrayobj_getinlet(x, 1)->array,
                                  arrayobj_getoutlet(x, 0)->array};
    const struct {
        long incount;
        long outcount;
    } cases[] = {{2, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (const auto &c : cases) {
        // A new zeroed handle for each row keeps entries of an earlier row from passing the null
        // checks below.
        arrayobj_lockhandle handle{};
        arrayobj_lock_direct(x, &handle, c.incount, c.outcount);
        // Inlet arrays fill the handle from slot 0 and outlet arrays from slot arrayobj_max_ports.
        // For 1 in and 0 out, both slots checked here must be null; for 0 in and 1 out, only the
        // outlet slot is set.
        EXPECT_EQ(handle.arrays[1] != nullptr, c.incount > 1);
        EXPECT_EQ(handle.arrays[arrayobj_max_ports] != nullptr, c.outcount > 0);
        arrayobj_unlock(x, &handle);
        for (const _atomarray *a : arrays) {
            auto lock = static_cast<systhread_rwlock>(a->lock);
            ASSERT_NE(lock, nullptr) << "array objects' arrays are made with their lock";
            // Trying for the lock instead of waiting turns a lock left held into a failed check
            // rather than a hung test.
            const long took = systhread_rwlock_trywrlock(lock);
            EXPECT_EQ(took, 0) << c.incount << " in, " << c.outcount << " out";
            // The lock is given back only if it was taken, and it must be given back, or the next
            // row's arrayobj_lock_direct would wait on it.
            if (took == 0)
                systhread_rwlock_wrunlock(lock);
        }
    }
}

// Each call makes a new box, so an edit in one row cannot change what the next row starts from.
long notices(const char *box_text, const char *message)
{
    BoxProbe box(box_text);
    return vorl::test::modified_notices(box.get(), [&] { box.send(message); });
}

TEST(ChangeNotices, EditsTellTheBoxClients)
{
    struct Case {
        const char *message;
        long notices;
    };
    // The box holds a and b, so index 9 is out of range: delete then changes nothing and tells
    // nobody, while insert and replace still make an edit and give one notice. Reading with get or
    // bang gives none, and switching to another name counts as one change.
    const Case cases[] = {
        {"clear", 1},           {"append 1", 1},      {"prepend 1", 1},   {"delete 0", 1},
        {"delete 9", 0},        {"insert 0 x", 1},    {"insert -9 x", 1}, {"replace 9 x", 1},
        {"list 4 5", 1},        {"get 0", 0},         {"bang", 0},        {"name array_support_test_other", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(notices("array a b", c.message), c.notices) << c.message;
}

TEST(StateProtocol, SetvalueofTakesAnArrayOrJsonTextOrAtoms)
{
    BoxProbe box("array");
    _atomarray *source = atomarray_new(0, nullptr);
    atom two[2];
    atom_setlong(&two[0], 7);
    atom_setlong(&two[1], 8);
    atomarray_setatoms(source, 2, two);
    atom a;
    atom_setobj(&a, &source->ob);
    // The atom count travels as a pointer-sized argument, because object_method passes its
    // arguments on untyped.
    object_method(box.get(), gensym("setvalueof"), reinterpret_cast<void *>(1L), &a);
    object_free(&source->ob);
    EXPECT_EQ(box.heard(), std::vector<std::string>{"0: list 7 8"}) << "an array is copied and sent";
    atom_setsym(&a, gensym("[1, 2, 3]"));
    object_method(box.get(), gensym("setvalueof"), reinterpret_cast<void *>(1L), &a);
    // heard() also empties the record, so this sees only what came after the first setvalueof; the
    // size of 3 below proves that the text was taken at all.
    EXPECT_EQ(box.heard(), std::vector<std::string>{}) << "JSON text is taken silently";
    EXPECT_EQ(object_attr_getlong(box.get(), gensym("size")), 3);
    atom words[2];
    atom_setsym(&words[0], gensym("not"));
    atom_setsym(&words[1], gensym("json"));
    object_method(box.get(), gensym("setvalueof"), reinterpret_cast<void *>(2L), words);
    EXPECT_EQ(box.heard(), std::vector<std::string>{"0: not json"}) << "other atoms are set as a list";
    // A count of 0 and a null pointer leave it to getvalueof to provide the atom block, which the
    // test frees at the end. The answer is one atom holding the array, not one atom per element.
    long argc = 0;
    atom *argv = nullptr;
    object_method(box.get(), gensym("getvalueof"), &argc, &argv);
    ASSERT_EQ(argc, 1);
    EXPECT_EQ(atomarray_getsize(reinterpret_cast<_atomarray *>(atom_getobj(argv))), 2);
    sysmem_freeptr(argv);
}

}  // namespace
