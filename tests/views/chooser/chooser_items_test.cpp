// The chooser's items and selection: the messages that change the list, the "items" attribute both
// ways, sorting ignoring case, the single-selection output (item, then index) and what selects nothing,
// and a multiple selection: "set" selects silently, output is cut at 1,024 items and indices; the items
// of a named dictionary, the value other code sets and reads, the assistance texts, and the current index
// a preset stores and recalls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser_fixture.h"
#include "support/kernel/atoms_text.h"
#include "patcher/editing/jpatcher_makers.h"
#include "presets/preset/jpreset.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/dictobj.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The messages are sent in order to a new chooser; items is the list left at the end and out is
// everything the outlets sent on the way.
struct ItemsCase {
    const char *name;
    std::vector<std::string> messages;
    std::vector<std::string> items;
    std::vector<std::string> out;
};

using ChooserItems = ChooserBoxes;

TEST_F(ChooserItems, MessagesChangeTheListAndSelectAsTheySay)
{
    const std::vector<std::string> abc = {"append a", "append b", "append c"};
    // Works on a copy of abc, so each case starts from the same three "append" messages.
    const auto with = [&abc](std::vector<std::string> more) {
        std::vector<std::string> all = abc;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The item leaves outlet 1 before its index leaves outlet 0, and a float index is cut, 2.9 to
    // 2. In the silent forms case the index goes 0, 1, 2 (silent), 1, 0 (silent), and "bang" then
    // sends a and 0. After "set 2" and a bare "set", "bang" still sends c and 2. Inserts count in
    // the list as it then stands: z goes to the end, y to the front, and "p q" to index 1, right
    // after y.
    const ItemsCase cases[] = {
        {"bang on an empty list", {"bang", "int 0", "next"}, {}, {}},
        {"an index outside the list", with({"int 3", "int -1", "float 7.5"}), {"a", "b", "c"}, {}},
        {"an index in the list", with({"int 1", "float 2.9", "bang"}), {"a", "b", "c"},
         {"1: b", "0: int 1", "1: c", "0: int 2", "1: c", "0: int 2"}},
        {"next on the last, prev on the first", with({"int 2", "next", "int 0", "prev"}), {"a", "b", "c"},
         {"1: c", "0: int 2", "1: a", "0: int 0"}},
        {"next, prev and their silent forms", with({"int 0", "next", "setnext", "prev", "setprev", "bang"}),
         {"a", "b", "c"}, {"1: a", "0: int 0", "1: b", "0: int 1", "1: b", "0: int 1", "1: a", "0: int 0"}},
        {"set selects silently, alone deselects", with({"set 2", "set", "bang"}), {"a", "b", "c"},
         {"1: c", "0: int 2"}},
        {"a message matching an item's text", {"append foo bar", "append foo", "foo bar", "foo", "fo"},
         {"foo bar", "foo"}, {"1: foo bar", "0: int 0", "1: foo", "0: int 1"}},
        {"append alone adds an empty item", {"append", "append 1 2.5 x"}, {"", "1 2.5 x"}, {}},
        {"insert past the end appends", with({"insert 9 z", "insert 0 y", "insert 1 p q"}),
         {"y", "p q", "a", "b", "c", "z"}, {}},
        {"insert with only an index", with({"insert 0"}), {"a", "b", "c"}, {}},
        {"delete 0 0 removes one item", with({"delete 0 0"}), {"b", "c"}, {}},
        {"delete 0 1 removes the first two", with({"delete 0 1", "delete 7"}), {"c"}, {}},
        {"items: a run for each comma", {"items a b , c"}, {"a b", "c"}, {}},
        {"items: <empty> empties the list", with({"items <empty>"}), {}, {}},
        {"sort 1 ignores case", {"append cherry", "append apple", "append Banana", "sort 1"},
         {"apple", "Banana", "cherry"}, {}},
        {"sort 0 is the reverse", {"append cherry", "append apple", "append Banana", "sort 0"},
         {"cherry", "Banana", "apple"}, {}},
        {"items equal but for case: the later first", {"append Apple", "append b", "append apple", "sort 1"},
         {"apple", "Apple", "b"}, {}},
        {"count on the dump outlet", with({"count", "clear", "count"}), {}, {"5: count 3", "5: count 0"}},
        {"disabled items stay in the list", with({"enableitem 1 0", "enableitem 9 0"}), {"a", "b", "c"}, {}},
    };
    for (const ItemsCase &c : cases) {
        SCOPED_TRACE(c.name);
        t_chooser *x = make();
        ASSERT_NE(x, nullptr);
        // Drops whatever making the box sent, so that only the case's own messages are compared.
        heard();
        for (const std::string &m : c.messages)
            send(x, m);
        EXPECT_EQ(texts(x), c.items);
        EXPECT_EQ(heard(), c.out);
        // The widget's rows are read only after the main queue has run, while the item list above
        // is checked at once.
        settle();
        EXPECT_EQ(rows(x), static_cast<long>(c.items.size()));
    }
}

TEST_F(ChooserItems, TheItemsAttributeReadsBackParsedAndSeparatedByCommas)
{
    t_chooser *x = make();
    // Starting with a count of 0 and a null pointer makes the attribute allocate the atoms, which
    // the caller then has to free.
    const auto items = [x] {
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(x, gensym("items"), &ac, &av);
        std::string text = atoms_text(ac, av);
        sysmem_freeptr(av);
        return text;
    };
    EXPECT_EQ(items(), "<empty>");
    send(x, "items a b , c , 3");
    EXPECT_EQ(items(), "a b , c , 3");
    // A bare "append" adds an item with empty text, but the attribute gives no sign of it: the
    // text read back stays the same.
    send(x, "append");
    EXPECT_EQ(items(), "a b , c , 3");
    // A list that holds only an empty item reads back just like a list with no items at all.
    send(x, "clear");
    send(x, "append");
    EXPECT_EQ(items(), "<empty>");
}

TEST_F(ChooserItems, MultipleSelectionSetsSilentlyAndOutputsAtMost1024)
{
    t_chooser *x = make("@multiselect 1");
    // Builds "items item0 , item1 , item2" and so on. The commas stand between spaces, so each is
    // parsed as an atom of its own and ends an item.
    std::string all = "items";
    for (int i = 0; i < 1500; ++i)
        all += (i ? " , item" : " item") + std::to_string(i);
    send(x, all);
    settle();
    ASSERT_EQ(rows(x), 1500);
    // Index 99999 is beyond the 1500 items and is passed over, while 1 and 3 are still selected.
    send(x, "set 1 3 99999");
    EXPECT_EQ(heard(), std::vector<std::string>{});
    EXPECT_EQ(selected(x), (std::vector<long>{1, 3}));
    send(x, "bang");
    EXPECT_EQ(heard(), (std::vector<std::string>{"1: selecteditems item1 item3", "0: selectedindices 1 3"}));

    // All 1500 rows become selected, more than one message may carry, so the limit shows in the
    // output and not in the selection.
    std::string every = "set";
    for (int i = 0; i < 1500; ++i)
        every += " " + std::to_string(i);
    send(x, every);
    EXPECT_EQ(selected(x).size(), 1500u);
    send(x, "bang");
    const std::vector<std::string> out = heard();
    ASSERT_EQ(out.size(), 2u);
    // Counts spaces, which is the number of words after the outlet's number. The selector is one
    // of them, so the checks below take off 1: "1: selecteditems item0" has two spaces and one
    // item.
    const auto words = [](const std::string &s) {
        size_t n = 0;
        for (size_t at = s.find(' '); at != std::string::npos; at = s.find(' ', at + 1))
            ++n;
        return n;
    };
    // rfind with position 0 can only match at the very start, so this checks that the output
    // begins with the first items and is cut at the end.
    EXPECT_EQ(out[0].rfind("1: selecteditems item0 item1 ", 0), 0u);
    EXPECT_EQ(words(out[0]) - 1, 1024u);
    EXPECT_EQ(out[1].rfind("0: selectedindices 0 1 2 ", 0), 0u);
    EXPECT_EQ(words(out[1]) - 1, 1024u);

    // With nothing selected, "bang" sends no message at all, not even one with an empty list.
    send(x, "deselect");
    EXPECT_TRUE(selected(x).empty());
    send(x, "bang");
    EXPECT_EQ(heard(), std::vector<std::string>{});
}

TEST_F(ChooserItems, ADictionaryValueOfAndAssistanceSpeakForTheBox)
{
    t_chooser *x = make();
    send(x, "items old");
    _dictionary *d = dictionary_new();
    // Each atom becomes one item, so the symbol "a b" stays whole without any commas, and the
    // number 7 turns into the text "7".
    atom items[3];
    atom_setsym(items, gensym("a b"));
    atom_setlong(items + 1, 7);
    atom_setsym(items + 2, gensym("c"));
    dictionary_appendatoms(d, gensym("items"), 3, items);
    symbol *name = gensym("chooser_items_dict");
    // The name is passed by address, and from here on the dictionary is held through its
    // registration, so it is given up with dictobj_release and not freed directly.
    _dictionary *registered = dictobj_register(d, &name);
    ASSERT_NE(registered, nullptr);
    // A name without a dictionary leaves the list as it was.
    send(x, "dictionary nowhere");
    EXPECT_EQ(texts(x), std::vector<std::string>{"old"});
    send(x, "dictionary chooser_items_dict");
    EXPECT_EQ(texts(x), (std::vector<std::string>{"a b", "7", "c"}));
    dictobj_release(registered);

    heard();
    long ac = 0;
    atom *av = nullptr;
    atom two;
    atom_setlong(&two, 2);
    // An untyped call takes its arguments as pointer-sized values, so the count of 1 is cast.
    // Setting the value acts like "int 2": it selects and also sends the item and the index.
    object_method(x, gensym("setvalueof"), reinterpret_cast<void *>(1L), &two);
    EXPECT_EQ(heard(), (std::vector<std::string>{"1: c", "0: int 2"}));
    object_method(x, gensym("getvalueof"), &ac, &av);
    ASSERT_EQ(ac, 1);
    EXPECT_EQ(atom_getlong(av), 2);
    sysmem_freeptr(av);

    // io is 1 for an inlet and 2 for an outlet, and n counts from 0, so (2, 5) is the last of the
    // six outlets.
    const auto said = [x](long io, long n) {
        char text[512] = "";
        object_method(x, gensym("assist"), nullptr, reinterpret_cast<void *>(io), reinterpret_cast<void *>(n), text);
        return std::string(text);
    };
    EXPECT_EQ(said(1, 0), "Messages");
    EXPECT_EQ(said(2, 1), "Item (Message or Single-Click)");
    EXPECT_EQ(said(2, 5), "Dump Outlet");
    // The text of the first outlet follows the selection mode, since that outlet sends
    // "selectedindices" and not an int once several items can be selected.
    send(x, "multiselect 1");
    EXPECT_EQ(said(2, 0), "selectedindices Message (Message or Single-Click)");
    EXPECT_EQ(said(2, 4), "Preview Control");
}

TEST_F(ChooserItems, APresetStoresTheCurrentIndexAndRecallsItAsAnIndex)
{
    // The preset class has to exist before a preset box can be made in the patcher below.
    jpreset_initclass();
    t_chooser *x = make();
    send(x, "items a , b , c");
    send(x, "int 2");
    t_jbox *preset = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                       "@vorlclass preset @patching_rect 250 250 100 40");
    ASSERT_NE(preset, nullptr);
    atom one;
    atom_setlong(&one, 1);
    object_method_typed(preset, gensym("store"), 1, &one, nullptr);
    // Moves the selection away from what was stored, so the recall has something to change; the
    // output of this step is then dropped.
    send(x, "int 0");
    heard();
    // The 1 names the preset's slot, not an item. The slot was stored while index 2 was current,
    // so c and 2 come out, just as if the chooser had been sent "int 2".
    object_method_typed(preset, _common_symbols->s_int, 1, &one, nullptr);
    EXPECT_EQ(heard(), (std::vector<std::string>{"1: c", "0: int 2"}));
}

}  // namespace
}  // namespace vorl::test
