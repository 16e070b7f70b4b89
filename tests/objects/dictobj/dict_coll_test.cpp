// The "dict" box trading with a named coll: entries pulled by integer and symbol keys, replacing those
// of the same name; entries pushed as "store" messages, nested dictionaries by name; names bound to
// nothing or to something else refused before anything is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict_doubles.h"
#include "objects/dictobj/dictobj_box.h"
#include "dictobj_fixture.h"
#include "support/kernel/atoms_text.h"
#include "support/objects/box_probe.h"

namespace {

using Lines = std::vector<std::string>;
using vorl::test::BoxProbe;

// The tests work on both ends of a trade by reaching into the boxes' own records: entries() lists
// what a push left in the coll, and contents() gives the dictionary that a pull changed. A coll
// and a dict box meet through the coll's name alone, so each test makes the coll before it sends
// the message that looks the name up.
class DictColl : public vorl::test::DictobjTest {
protected:
    void SetUp() override
    {
        DictobjTest::SetUp();
        vorl::test::register_coll();
    }
    // The entries of the coll of the name, as "key: atoms" lines.
    static Lines entries(object *coll)
    {
        // linklist_funall takes a plain function, so the lambda captures nothing and gets this
        // vector through its void argument. Lines come in list order, which for coll_put is the
        // order of appending.
        Lines out;
        linklist_funall(
            reinterpret_cast<vorl::test::Coll *>(coll)->shared->data.entries,
            [](void *item, void *arg) -> long {
                const auto *e = static_cast<const vorl::dictobj::CollEntry *>(item);
                // A null symkey marks an integer key, so an entry with key 2 and the atom 9
                // becomes "2: 9".
                std::string line = e->symkey ? e->symkey->name : std::to_string(e->key);
                line += ": " + vorl::test::atoms_text(e->count, e->atoms);
                static_cast<Lines *>(arg)->push_back(line);
                return 0;
            },
            &out);
        return out;
    }
    static _dictionary *contents(BoxProbe &box) { return reinterpret_cast<vorl::dictobj::DictBox *>(box.get())->dictionary; }
};

TEST_F(DictColl, PullingTakesIntegerKeysAsTextAndReplacesEntriesOfTheirNames)
{
    BoxProbe coll("coll things");
    auto &data = reinterpret_cast<vorl::test::Coll *>(coll.get())->shared->data;
    atom two[2];
    atom_setsym(two, gensym("x"));
    atom_setlong(two + 1, 9);
    // The three entries share one array, since coll_put copies the atoms: 1 gets x and 9, 2 starts
    // at the second atom and gets 9 alone, s gets x alone.
    vorl::test::coll_put(data, 1, nullptr, 2, two);
    vorl::test::coll_put(data, 2, nullptr, 1, two + 1);
    vorl::test::coll_put(data, 0, gensym("s"), 1, two);
    BoxProbe box("dict pulled");
    // The key "1" set here and the coll's integer 1 meet under one name, so "old" gives way to [x,
    // 9]. The coll has no "keep", so that entry has to survive the pull.
    box.send("set 1 old");
    box.send("set keep 1");
    box.send("pull_from_coll things");
    EXPECT_TRUE(same(contents(box), json(R"({ "1" : [ "x", 9 ], "keep" : 1, "2" : 9, "s" : "x" })")));
}

TEST_F(DictColl, PushingStoresEveryKeyWithNestedDictionariesByName)
{
    BoxProbe coll("coll pushed");
    BoxProbe box("dict pushing");
    box.send("set a 1 2");
    box.send("set b hello");
    // The path makes a dictionary under "nested" that has no name of its own to store.
    box.send("replace nested::c 3");
    dictionary_appendstring(contents(box), gensym("t"), "word");
    box.send("push_to_coll pushed");
    EXPECT_EQ(entries(coll.get()), (Lines{"a: 1 2", "b: hello", "nested: dictionary", "t: word"}))
        << "an unnamed nested dictionary is stored as the symbol alone";
    // Each coll of a name adds one to users in coll_new and takes it back in coll_free. The
    // probe's coll accounts for the 1; a coll left over from the push would make it 2.
    EXPECT_EQ(reinterpret_cast<vorl::test::Coll *>(coll.get())->shared->users, 1) << "the temporary coll is gone";
}

TEST_F(DictColl, PushingANamedNestedDictionaryStoresItsName)
{
    BoxProbe coll("coll named");
    BoxProbe inner("dict inner-one");
    inner.send("set c 3");
    BoxProbe box("dict pushing-named");
    // This takes a reference on the inner box's dictionary, which the test gives back at its end.
    _dictionary *shown = dictobj_findregistered_retain(gensym("inner-one"));
    ASSERT_NE(shown, nullptr);
    dictionary_appendobject_flags(contents(box), gensym("n"), &shown->ob, DICTIONARY_ENTRY_BORROWED);
    box.send("push_to_coll named");
    EXPECT_EQ(entries(coll.get()), (Lines{"n: dictionary inner-one"}));
    // The borrowed entry leaves the box's dictionary before the reference is released, so the box
    // is not left pointing at a dictionary it does not hold.
    dictionary_chuckentry(contents(box), gensym("n"));
    dictobj_release(shown);
}

TEST_F(DictColl, NamesBoundToNothingOrToAnotherObjectAreRefused)
{
    BoxProbe box("dict refusing");
    box.send("set k 1");
    box.send("pull_from_coll unbound-name");
    box.send("push_to_coll unbound-name");
    symbol *other = gensym("bound-to-a-dictionary");
    _dictionary *d = keep(dictionary_new());
    // Binding the symbol by hand gives a name that does lead to an object, though of a class other
    // than the coll's data. That separates the second refusal from the first, where the name leads
    // nowhere.
    other->thing = d;
    box.send("pull_from_coll bound-to-a-dictionary");
    box.send("push_to_coll bound-to-a-dictionary");
    // Symbols outlive the test, so the binding is undone before the dictionary goes.
    other->thing = nullptr;
    EXPECT_EQ(posted(), (Lines{"unbound-name is not an object reference", "unbound-name is not an object reference",
                               "bound-to-a-dictionary is not a valid coll reference",
                               "bound-to-a-dictionary is not a valid coll reference"}));
    EXPECT_TRUE(same(contents(box), json(R"({ "k" : 1 })")));
}

}  // namespace
