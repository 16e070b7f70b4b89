// Adding, moving, ordering and reading lists of plain numbers: the answers and the chain afterwards.
#include <climits>
#include <functional>
#include <random>
#include <string>

#include "linklist_fixture.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Numbers = std::vector<long>;

TEST_F(ListTest, NullListDoesNothing)
{
    // Starts out non-null, so the check after the loop can tell a cleared pointer from one that
    // was left alone.
    void *out = item(9);
    const struct {
        const char *call;
        std::function<long()> run;
        long expected;
    } cases[] = {
        {"getsize", [] { return linklist_getsize(nullptr); }, 0},
        {"append", [] { return linklist_append(nullptr, item(1)); }, -1},
        {"insertindex", [] { return linklist_insertindex(nullptr, item(1), 0); }, -1},
        {"objptr2index", [] { return linklist_objptr2index(nullptr, item(1)); }, -1},
        {"chuckindex", [] { return linklist_chuckindex(nullptr, 0); }, -1},
        {"deleteobject", [] { return linklist_deleteobject(nullptr, item(1)); }, -1},
        {"chuckptr", [] { return linklist_chuckptr(nullptr, nullptr); }, -1},
        {"makearray", [&] { return linklist_makearray(nullptr, &out, 1); }, -1},
        {"findfirst", [&] { return linklist_findfirst(nullptr, &out, linklist_match, item(1)); }, -1},
        {"getflags", [] { return linklist_getflags(nullptr); }, 0},
        {"issorted", [] { return linklist_issorted(nullptr, linklist_match); }, 1},
        {"funall_break", [] { return linklist_funall_break(nullptr, linklist_match, nullptr); }, 0},
        {"getindex", [] { return number(linklist_getindex(nullptr, 0)); }, 0},
        {"insertafterobjptr", [] { return number(linklist_insertafterobjptr(nullptr, item(1), item(2))); }, 0},
    };
    // The answer for a null list differs by call: 0 for a size, flags or a null pointer, -1 where
    // an index or count is asked for, and 1 from issorted, which treats a null list like an empty
    // one.
    for (const auto &c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.call;
    EXPECT_EQ(out, nullptr);  // findfirst clears its out even for a null list
}

TEST_F(ListTest, AppendToAnEmptyListMakesOneElement)
{
    _linklist *x = number_list({});
    EXPECT_EQ(linklist_append(x, item(7)), 1);
    // With a single element, head and tail must be the same element. The second append then has to
    // link behind it and move the tail alone.
    EXPECT_EQ(x->head, x->tail);
    EXPECT_EQ(linklist_append(x, item(8)), 2);
    EXPECT_EQ(numbers(x), (Numbers{7, 8}));
    object_free(x);
}

TEST_F(ListTest, InsertIndexClampsToTheEnds)
{
    // The answer is the index after clamping, not the one asked for: with three items, -5 answers
    // 0 and 99 answers 3, the size before the insert, which means an append.
    const struct {
        long index;
        long answer;
        Numbers after;
    } cases[] = {
        {-5, 0, {9, 1, 2, 3}}, {0, 0, {9, 1, 2, 3}}, {1, 1, {1, 9, 2, 3}},
        {2, 2, {1, 2, 9, 3}},  {3, 3, {1, 2, 3, 9}}, {99, 3, {1, 2, 3, 9}},
    };
    for (const auto &c : cases) {
        _linklist *x = number_list({1, 2, 3});
        EXPECT_EQ(linklist_insertindex(x, item(9), c.index), c.answer) << c.index;
        EXPECT_EQ(numbers(x), c.after) << c.index;
        object_free(x);
    }
}

TEST_F(ListTest, RotateWrapsAround)
{
    // A positive n takes items from the tail to the head, so 1 turns {1, 2, 3} into {3, 1, 2}; a
    // negative n goes the other way. Only n modulo the size matters: -4 acts like -1, which for
    // three items equals 2. LONG_MAX leaves remainder 1, and LONG_MIN leaves -2, which is again
    // one step forward. LONG_MIN has no positive counterpart in a long, so its sign can't simply
    // be flipped.
    const struct {
        Numbers before;
        long n;
        Numbers after;
    } cases[] = {
        {{1, 2, 3}, 1, {3, 1, 2}},        {{1, 2, 3}, -1, {2, 3, 1}},     {{1, 2, 3}, 3, {1, 2, 3}},
        {{1, 2, 3}, 300, {1, 2, 3}},      {{1, 2, 3}, 2, {2, 3, 1}},      {{1, 2, 3}, -4, {2, 3, 1}},
        {{1, 2, 3}, LONG_MAX, {3, 1, 2}}, {{1, 2, 3}, LONG_MIN, {3, 1, 2}}, {{1}, 5, {1}},
        {{}, 1, {}},
    };
    for (const auto &c : cases) {
        // Built by hand because number_list takes an initializer_list, and the table holds its
        // rows as vectors.
        _linklist *x = linklist_new();
        linklist_flags(x, 2);
        for (long n : c.before)
            linklist_append(x, item(n));
        linklist_rotate(x, c.n);
        EXPECT_EQ(numbers(x), c.after) << c.n;
        object_free(x);
    }
}

TEST_F(ListTest, MakeArrayCopiesAtMostMax)
{
    // Two kinds of "nothing copied" are kept apart: an empty list or a null array answers -1,
    // while a max of zero or less on a filled list answers 0.
    const struct {
        Numbers list;
        long max;
        bool array;
        long answer;
    } cases[] = {
        {{}, 3, true, -1}, {{1, 2, 3}, 0, true, 0},  {{1, 2, 3}, -1, true, 0},
        {{1, 2, 3}, 2, true, 2}, {{1, 2, 3}, 5, true, 3}, {{1, 2, 3}, 3, false, -1},
    };
    for (const auto &c : cases) {
        _linklist *x = linklist_new();
        linklist_flags(x, 2);
        for (long n : c.list)
            linklist_append(x, item(n));
        // Five slots cover the largest max in the table; a row with a larger max needs a larger
        // array. For an answer of -1 the loop below does not run, so the null array case reads
        // nothing.
        void *array[5] = {};
        EXPECT_EQ(linklist_makearray(x, c.array ? array : nullptr, c.max), c.answer);
        for (long i = 0; i < c.answer; ++i)
            EXPECT_EQ(number(array[i]), c.list[i]);
        object_free(x);
    }
}

TEST_F(ListTest, MakeAtomArrayMakesObjectAtoms)
{
    _linklist *x = number_list({4, 5});
    atom atoms[2] = {};
    // The count comes before the array here, the reverse of linklist_makearray.
    EXPECT_EQ(linklist_makeatomarray(x, 2, atoms), 2);
    EXPECT_EQ(atoms[1].type, AT_OBJECT);
    EXPECT_EQ(number(atoms[1].value.obj), 5);
    object_free(x);
}

TEST_F(ListTest, LookupsByIndexAndItem)
{
    // The 5 is there twice so that the lookup by item has to settle on the first match, index 0,
    // although index 2 holds it too.
    _linklist *x = number_list({5, 6, 5});
    const struct {
        long asked;
        long index;
    } by_item[] = {{5, 0}, {6, 1}, {7, -1}, {0, -1}};
    for (const auto &c : by_item)
        EXPECT_EQ(linklist_objptr2index(x, item(c.asked)), c.index) << c.asked;
    // An index out of range gives a null pointer, which number() turns into 0. No item in the list
    // is 0, so the two can't be confused.
    const struct {
        long index;
        long found;
    } by_index[] = {{0, 5}, {1, 6}, {2, 5}, {3, 0}, {-1, 0}};
    for (const auto &c : by_index)
        EXPECT_EQ(number(linklist_getindex(x, c.index)), c.found) << c.index;
    object_free(x);
}

TEST_F(ListTest, InsertNextToAnItem)
{
    // Reference 7 is not in the list and reference 0 is a null pointer. Both must give a null
    // element and leave the chain as it was, instead of falling back to an append.
    const struct {
        bool after;
        long ref;
        Numbers expected;  // empty: nothing inserted
    } cases[] = {
        {true, 1, {1, 9, 2}}, {true, 2, {1, 2, 9}}, {false, 1, {9, 1, 2}},
        {false, 2, {1, 9, 2}}, {true, 7, {}},       {false, 0, {}},
    };
    for (const auto &c : cases) {
        _linklist *x = number_list({1, 2});
        linklistelem *e = c.after ? linklist_insertafterobjptr(x, item(9), item(c.ref))
                                  : linklist_insertbeforeobjptr(x, item(9), item(c.ref));
        if (c.expected.empty()) {
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(numbers(x), (Numbers{1, 2}));
        } else {
            // An assertion that stops the test, since the next line reads through e.
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(number(e->obj), 9);
            EXPECT_EQ(numbers(x), c.expected);
        }
        object_free(x);
    }
}

TEST_F(ListTest, MoveNextToAnItem)
{
    // Moving an item next to itself changes nothing but still answers with its element. A null
    // answer is kept for a moved item or a reference that is not in the list. The neighbour is
    // found by item, not by index: 1 moved before 3 in {1, 2, 3} gives {2, 1, 3}.
    const struct {
        bool after;
        long moved;
        long ref;
        Numbers expected;
        bool answered;
    } cases[] = {
        {true, 1, 3, {2, 3, 1}, true},  {true, 3, 1, {1, 3, 2}, true},  {false, 3, 1, {3, 1, 2}, true},
        {false, 1, 3, {2, 1, 3}, true}, {true, 2, 2, {1, 2, 3}, true},  {false, 2, 2, {1, 2, 3}, true},
        {true, 7, 1, {1, 2, 3}, false}, {true, 1, 7, {1, 2, 3}, false},
    };
    for (const auto &c : cases) {
        _linklist *x = number_list({1, 2, 3});
        linklistelem *e = c.after ? linklist_moveafterobjptr(x, item(c.moved), item(c.ref))
                                  : linklist_movebeforeobjptr(x, item(c.moved), item(c.ref));
        EXPECT_EQ(e != nullptr, c.answered) << c.moved << " " << c.ref;
        if (e) {
            EXPECT_EQ(number(e->obj), c.moved);
        }
        EXPECT_EQ(numbers(x), c.expected) << c.moved << " " << c.ref;
        object_free(x);
    }
}

TEST_F(ListTest, SwapExchangesItemsInRange)
{
    // One index out of range is enough to make the swap do nothing: {0, 3} and {-1, 0} each have
    // one valid index, and the list must stay {1, 2, 3}.
    const struct {
        long a, b;
        Numbers expected;
    } cases[] = {{0, 2, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {0, 3, {1, 2, 3}}, {-1, 0, {1, 2, 3}}};
    for (const auto &c : cases) {
        _linklist *x = number_list({1, 2, 3});
        // Marks the head's element before the swap. After swapping 0 and 2 the head holds item 3
        // but must still have flag 1, which shows that the items change places and the elements do
        // not.
        linklist_objptrflags(x, item(1), 1);
        linklist_swap(x, c.a, c.b);
        EXPECT_EQ(numbers(x), c.expected);
        EXPECT_EQ(x->head->flags, 1);  // the flags stay with the element
        object_free(x);
    }
}

TEST_F(ListTest, ReverseAndStepWithTheCursor)
{
    _linklist *x = number_list({1, 2, 3, 4});
    linklist_reverse(x);
    EXPECT_EQ(numbers(x), (Numbers{4, 3, 2, 1}));

    void *out = nullptr;
    linklist_last(x, &out);
    EXPECT_EQ(number(out), 1);
    EXPECT_EQ(x->cursor, x->tail);
    // Stepping starts from the item passed in, and the cursor follows to the element that was
    // found. In {4, 3, 2, 1} the item before 1 is 2.
    linklist_prev(x, item(1), &out);
    EXPECT_EQ(number(out), 2);
    EXPECT_EQ(x->cursor, x->tail->prev);
    // Item 4 is now the head, so nothing comes before it. The out pointer still holds 2 from the
    // last step and must be set to null.
    linklist_prev(x, item(4), &out);
    EXPECT_EQ(out, nullptr);
    linklist_next(x, item(3), &out);
    EXPECT_EQ(number(out), 2);
    // An item that is not in the list also clears the out pointer, just like running off an end.
    linklist_next(x, item(8), &out);
    EXPECT_EQ(out, nullptr);

    // The cursor's element leaving the chain clears the cursor.
    linklist_last(x, &out);
    // Index 3 is the tail, where linklist_last has just put the cursor. A cursor left behind would
    // point to an element that is no longer in the chain.
    linklist_chuckindex(x, 3);
    EXPECT_EQ(x->cursor, nullptr);
    object_free(x);
}

// The comparisons look at key alone; tag holds the place a record had before sorting, which makes
// the order among equal keys visible.
struct Keyed {
    int key;
    int tag;
};

// Nonzero means that a may stand before b. Equal keys answer 1 here, which is what keeps them in
// their old order in a sort; key_before answers 0 for them and gives up that promise.
long key_not_after(void *a, void *b) { return static_cast<Keyed *>(a)->key <= static_cast<Keyed *>(b)->key; }
long key_before(void *a, void *b) { return static_cast<Keyed *>(a)->key < static_cast<Keyed *>(b)->key; }

TEST_F(ListTest, SortIsAStableMergeForEverySize)
{
    // A fixed seed, so a failing size fails again with the same records.
    std::mt19937 random(7);
    // Covers the empty list, single items, powers of two and their neighbours, and odd lengths,
    // where the runs of a merge come out uneven.
    for (int size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 100, 257}) {
        std::vector<Keyed> records(size);
        // Five possible keys guarantee equal ones in every list of more than five records, without
        // which stability would not be tested.
        for (int i = 0; i < size; ++i)
            records[i] = {static_cast<int>(random() % 5), i};
        _linklist *x = linklist_new();
        linklist_flags(x, 2);
        // The list holds pointers into the vector, so records must not grow or be reordered while
        // the list is in use.
        for (auto &r : records)
            linklist_append(x, &r);
        linklist_sort(x, key_not_after);
        EXPECT_EQ(linklist_issorted(x, key_not_after), 1);

        // Sorts a copy, as sorting the vector itself would change the records under the list's
        // pointers.
        std::vector<Keyed> expected = records;
        std::stable_sort(expected.begin(), expected.end(), [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
        std::vector<int> tags, expected_tags;
        for (linklistelem *e = x->head; e; e = e->next)
            tags.push_back(static_cast<Keyed *>(e->obj)->tag);
        for (auto &r : expected)
            expected_tags.push_back(r.tag);
        EXPECT_EQ(tags, expected_tags) << size;
        // The backward links and the tail were rebuilt as well.
        long backwards = 0;
        for (linklistelem *e = x->tail; e; e = e->prev)
            ++backwards;
        EXPECT_EQ(backwards, size);

        // A comparison that is zero on equal keys still sorts, though equal items may change places.
        linklist_sort(x, key_before);
        // Checked with key_not_after because it accepts equal neighbours; the tags are not
        // compared again, as their order is no longer fixed.
        EXPECT_EQ(linklist_issorted(x, key_not_after), 1);
        object_free(x);
    }
}

TEST_F(ListTest, IsSortedAndInsertSorted)
{
    // b and c share key 2, so their final places show on which side of an equal item a new one
    // goes.
    Keyed a{1, 0}, b{2, 0}, c{2, 1}, d{3, 0};
    _linklist *x = linklist_new();
    linklist_flags(x, 2);
    EXPECT_EQ(linklist_issorted(x, key_not_after), 1);
    // The list grows as {d}, {a, d}, {a, b, d}, {a, c, b, d}. Each index is the place at the time
    // of the insert: b was put at 1 and ends at 2.
    const struct {
        Keyed *record;
        long index;
    } inserts[] = {{&d, 0}, {&a, 0}, {&b, 1}, {&c, 1}};
    for (const auto &i : inserts)
        EXPECT_EQ(linklist_insert_sorted(x, i.record, key_not_after), i.index);
    // A new item goes before those equal to it.
    EXPECT_EQ(linklist_getindex(x, 1), &c);
    EXPECT_EQ(linklist_getindex(x, 2), &b);
    EXPECT_EQ(linklist_issorted(x, key_not_after), 1);
    // Puts d at the head and a at the tail, so the order is broken at both ends.
    linklist_swap(x, 0, 3);
    EXPECT_EQ(linklist_issorted(x, key_not_after), 0);
    object_free(x);
}

long is_even(void *item, void *) { return number(item) % 2 == 0; }

TEST_F(ListTest, FindFirstAndFindAll)
{
    _linklist *x = number_list({1, 3, 4, 5, 6});
    void *out = nullptr;
    // The answer is the index, and the item itself comes back through out: 4 is the first even
    // number, at index 2.
    EXPECT_EQ(linklist_findfirst(x, &out, is_even, nullptr), 2);
    EXPECT_EQ(number(out), 4);
    EXPECT_EQ(linklist_findfirst(x, &out, linklist_match, item(5)), 3);
    EXPECT_EQ(linklist_findfirst(x, &out, linklist_match, item(8)), -1);
    EXPECT_EQ(out, nullptr);

    _linklist *found = nullptr;
    linklist_findall(x, &found, is_even, nullptr);
    ASSERT_NE(found, nullptr);
    // The new list does not take over flags 2 from the one searched; with flags 0 it would own its
    // items, so the flags are set before it is used further.
    EXPECT_EQ(linklist_getflags(found), 0);
    linklist_flags(found, 2);
    EXPECT_EQ(numbers(found), (Numbers{4, 6}));
    // Gives up the list without freeing what it holds. It has to go before the next search, which
    // overwrites found.
    linklist_chuck(found);

    linklist_findall(x, &found, linklist_match, item(8));
    // No match means no list at all, not an empty one, so callers have to check for null.
    EXPECT_EQ(found, nullptr);
    object_free(x);
}

TEST_F(ListTest, SubstituteAppendUniqueAndElementFlags)
{
    // Substitute answers 0 both when it replaced an item and when it did not find one, so only the
    // chain afterwards tells the cases apart.
    _linklist *x = number_list({1, 2});
    EXPECT_EQ(linklist_substitute(x, item(2), item(5)), 0);
    EXPECT_EQ(linklist_substitute(x, item(9), item(6)), 0);
    EXPECT_EQ(numbers(x), (Numbers{1, 5}));

    linklist_append_unique(x, item(5));
    linklist_append_unique(x, item(7));
    EXPECT_EQ(numbers(x), (Numbers{1, 5, 7}));

    // The element flags of a missing item read as 0, the same as those of an element without
    // flags; linklist_objptr2nodeptr is the call that tells the two apart.
    EXPECT_EQ(linklist_objptrflags(x, item(7), 1), 0);
    EXPECT_EQ(linklist_getobjptrflags(x, item(7)), 1);
    EXPECT_EQ(linklist_getobjptrflags(x, item(1)), 0);
    EXPECT_EQ(linklist_getobjptrflags(x, item(9)), 0);
    EXPECT_EQ(linklist_objptr2nodeptr(x, item(7)), x->tail);
    EXPECT_EQ(linklist_objptr2nodeptr(x, item(9)), nullptr);
    object_free(x);
}

TEST_F(ListTest, ShuffleKeepsTheItems)
{
    _linklist *x = number_list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    linklist_shuffle(x);
    // The order is left to chance, so only the sorted contents are compared; numbers() has by then
    // checked the links in both directions and the size.
    Numbers after = numbers(x);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    object_free(x);
}

TEST_F(ListTest, SymbolArraySortOrdersByBytes)
{
    // Chosen for the edges of byte order: the empty name comes first, capitals come before small
    // letters, a prefix such as "al" comes before "alpha", and a name that is there twice stays
    // twice.
    const char *names[] = {"beta", "Alpha", "alpha", "", "beta", "al"};
    symbol *symbols[6];
    for (int i = 0; i < 6; ++i)
        symbols[i] = gensym(names[i]);
    EXPECT_EQ(symbolarray_sort(6, symbols), 0);
    std::vector<std::string> sorted;
    for (symbol *s : symbols)
        sorted.emplace_back(s->name);
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "Alpha", "al", "alpha", "beta", "beta"}));
}

}  // namespace
}  // namespace vorl::test
