// fifo_test.cpp: the fifo's replacement order (the item before the oldest goes), moves of items already
// held, and the round trip through symbol atoms.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/containers/fifo.h"
#include "kernel/object/object_test_support.h"
#include "vorl/class.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::objects_up;

// Fills small fifos with symbols and compares the whole order after each step, since a replacement
// or a move shows only in the positions of the remaining items. add_all() puts items in and
// names() reads them back from the linked list inside the fifo. Each test must assign x, which the
// teardown frees; a second fifo is the test's own to free. The parameterized tests at the end run
// one atom list through each combination of direction and uniqueness.
class Fifo : public testing::Test {
protected:
    void SetUp() override { objects_up(); }
    void TearDown() override { object_free(x); }

    fifo *x = nullptr;

    // The fifo's items, newest first, by their symbols' names.
    std::vector<std::string> names(fifo *f) const
    {
        std::vector<std::string> out;
        // The head is the newest item. The cast holds only because these tests put nothing but
        // symbols into the fifo.
        for (linklistelem *e = f->items->head; e; e = e->next)
            out.push_back(static_cast<symbol *>(e->obj)->name);
        return out;
    }
    // The last text given ends up newest: adding s, r, q, p reads back as p, q, r, s.
    void add_all(std::initializer_list<const char *> texts)
    {
        for (const char *text : texts)
            fifo_add_unique(x, gensym(text));
    }
};

TEST_F(Fifo, NewFifoIsEmptyAndNeverFreesItsItems)
{
    x = fifo_new(4);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(fifo_getitemcount(x), 0);
    EXPECT_EQ(x->capacity, 4);
    EXPECT_EQ(x->chuck, 1);
    EXPECT_EQ(object_classname(x), gensym("fifo"));
    EXPECT_NE(class_findbyname(gensym("nobox"), gensym("fifo")), nullptr);
}

// The return value is the item pushed out. With p, q, r, s held, adding t removes r and keeps s,
// the oldest; adding u then removes q, so s survives both times.
TEST_F(Fifo, FullFifoDropsTheItemBeforeTheOldest)
{
    x = fifo_new(4);
    add_all({"s", "r", "q", "p"});
    ASSERT_EQ(names(x), (std::vector<std::string>{"p", "q", "r", "s"}));
    EXPECT_EQ(fifo_add_unique(x, gensym("t")), gensym("r"));
    EXPECT_EQ(names(x), (std::vector<std::string>{"t", "p", "q", "s"}));
    EXPECT_EQ(fifo_add_unique(x, gensym("u")), gensym("q"));
    EXPECT_EQ(names(x), (std::vector<std::string>{"u", "t", "p", "s"}));
    EXPECT_EQ(fifo_contains(x, gensym("s")), 1);
    EXPECT_EQ(fifo_contains(x, gensym("r")), 0);
}

// Neither call pushes an item out, even though the fifo is full, so both return null. Moving s to
// the front only shifts the others back by one.
TEST_F(Fifo, AddingTheNewestChangesNothingAndAddingAnotherHeldItemMovesIt)
{
    x = fifo_new(4);
    add_all({"s", "r", "q", "p"});
    EXPECT_EQ(fifo_add_unique(x, gensym("p")), nullptr);
    EXPECT_EQ(names(x), (std::vector<std::string>{"p", "q", "r", "s"}));
    EXPECT_EQ(fifo_add_unique(x, gensym("s")), nullptr);
    EXPECT_EQ(names(x), (std::vector<std::string>{"s", "p", "q", "r"}));
}

TEST_F(Fifo, ClearEmptiesWithoutFreeingItems)
{
    x = fifo_new(3);
    add_all({"a", "b"});
    fifo_clear(x);
    EXPECT_EQ(fifo_getitemcount(x), 0);
    add_all({"c"});
    EXPECT_EQ(names(x), (std::vector<std::string>{"c"}));
}

TEST_F(Fifo, AtomsRoundTripKeepsTheOrder)
{
    x = fifo_new(5);
    add_all({"e", "d", "c", "b", "a"});
    long count = 0;
    atom *atoms = nullptr;
    fifo_symbols_toatoms_newestfirst(x, &count, &atoms);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(atom_getsym(atoms), gensym("a"));
    fifo *copy = fifo_new(5);
    // With flags 0 the atoms are visited from last to first, so the oldest item goes in first and
    // the newest ends at the head again. Visiting them the other way would reverse the copy.
    fifo_symbols_fromatoms(copy, count, atoms, 0);
    EXPECT_EQ(names(copy), names(x));
    sysmem_freeptr(atoms);
    object_free(copy);
}

// Both outputs stay as they were, so a caller must set the count itself before the call to
// recognize an empty fifo.
TEST_F(Fifo, EmptyFifoWritesNoAtoms)
{
    x = fifo_new(5);
    long count = -7;
    atom *atoms = nullptr;
    fifo_symbols_toatoms_newestfirst(x, &count, &atoms);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(atoms, nullptr);
}

struct FromAtomsCase {
    const char *name;
    long flags;
    std::vector<std::string> expected;
    const char *dropped;  // null: none
};

class FifoFromAtoms : public Fifo, public testing::WithParamInterface<FromAtomsCase> {};

// Into a fifo of 3 holding "x", newest first: the atoms a b a c.
TEST_P(FifoFromAtoms, VisitsInTheChosenOrder)
{
    const FromAtomsCase &c = GetParam();
    x = fifo_new(3);
    add_all({"x"});
    std::vector<atom> atoms = vorl::test::make_atoms({vorl::test::S("a"), vorl::test::S("b"), vorl::test::S("a"),
                                                       vorl::test::S("c")});
    // The result belongs to the last atom added: in the unique run from the end, c was pushed out
    // earlier, yet the result is null. It comes back as a long that holds the symbol's address.
    const long dropped = fifo_symbols_fromatoms(x, static_cast<long>(atoms.size()), atoms.data(), c.flags);
    EXPECT_EQ(names(x), c.expected);
    EXPECT_EQ(reinterpret_cast<symbol *>(dropped), c.dropped ? gensym(c.dropped) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FifoFromAtoms,
    testing::Values(FromAtomsCase{"LastToFirst", 0, {"a", "b", "x"}, "a"},
                    FromAtomsCase{"LastToFirstUnique", FIFO_FROMATOMS_UNIQUE, {"a", "b", "x"}, nullptr},
                    FromAtomsCase{"FirstToLast", FIFO_FROMATOMS_FIRST_TO_LAST, {"c", "a", "x"}, "b"},
                    FromAtomsCase{"FirstToLastUnique", FIFO_FROMATOMS_FIRST_TO_LAST | FIFO_FROMATOMS_UNIQUE,
                                  {"c", "a", "x"}, "b"}),
    vorl::test::CaseName{});

}  // namespace
