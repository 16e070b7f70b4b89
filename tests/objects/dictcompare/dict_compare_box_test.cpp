// dict_compare_box_test.cpp: the box "dict.compare" driven by messages: named dictionaries at either
// inlet, the answer at its outlet, the order-free attribute and its help texts.
#include "kernel/dictionary/dictionary_fixture.h"
#include "kernel/inout/inout_fixture.h"
#include "objects/dictcompare/dictcompare.h"
#include "vorl/attribute.h"
#include "vorl/dictobj.h"
#include "vorl/registry.h"

namespace {

using namespace vorl::test;

// Tests drive the box through make_box, named_list and send, and read its answers from call_log.
// An int leaving the outlet reaches the listener, which logs it as "out int 1" or "out int 0".
class DictCompareBox : public DictionaryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the log is emptied before a test can add to it, because
        // the tests compare the whole log.
        DictionaryTest::SetUp();
        call_log().clear();
        dictionary_initclass();
        dict_compare_init();
        listener = new_receiver(receiver_class("listener", M_INT), "out");
    }
    void TearDown() override
    {
        // The box is null when a test has already freed it or never made one. It goes before the
        // listener its outlet is connected to, and the base tear-down comes last.
        if (box)
            object_free(box);
        object_free(listener);
        // Gives back one reference for each dictionary that named_list registered.
        for (_dictionary *x : named)
            dictobj_release(x);
        DictionaryTest::TearDown();
    }

    void make_box(std::vector<atom> args = {})
    {
        // The arguments go in as typed atoms, so an attribute such as "@unordered" can be passed
        // just as in box text.
        box = object_new_typed(_common_symbols->s_box, gensym("dict.compare"), long(args.size()), args.data());
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(outlet_add(static_cast<outlet *>(outlet_nth(box, 0)), listener), 0);
    }
    // A registered dictionary holding the list under the key "k".
    symbol *named_list(std::vector<long> values)
    {
        _dictionary *x = dictionary_new();
        std::vector<atom> atoms(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            atom_setlong(&atoms[i], values[i]);
        dictionary_appendatoms(x, gensym("k"), long(atoms.size()), atoms.data());
        // The name starts as null, so registration picks one and hands it back through the
        // pointer. No two lists made here share a name.
        symbol *name = nullptr;
        // The pointer that registration returns is the one kept, in call order, so named.front()
        // is the first list a test made.
        named.push_back(dictobj_register(x, &name));
        return name;
    }
    void send(uint64_t inlet_number, symbol *name)
    {
        atom a{};
        atom_setsym(&a, name);
        // The left inlet is the box itself and takes an ordinary typed message. Any other inlet is
        // an object of its own, looked up by number, and the message has to enter through it.
        if (inlet_number == 0)
            typedmess(box, gensym("dictionary"), 1, &a);
        else
            inlet_anything(static_cast<inlet *>(inlet_nth(box, inlet_number)), gensym("dictionary"), 1, &a);
    }

    object *box = nullptr;
    Receiver *listener = nullptr;
    std::vector<_dictionary *> named;
};

TEST_F(DictCompareBox, TellsWhetherTheLeftDictionaryEqualsTheLastRightOne)
{
    make_box();
    send(1, named_list({1, 2}));
    EXPECT_TRUE(call_log().empty());  // the right inlet only stores
    // Three answers follow: {1, 2} against the stored {1, 2} gives 1, {2, 1} gives 0 because order
    // counts by default, and the bang repeats the comparison with the last left dictionary, 0
    // again.
    send(0, named_list({1, 2}));
    send(0, named_list({2, 1}));
    typedmess(box, gensym("bang"), 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"out int 1", "out int 0", "out int 0"}));
}

TEST_F(DictCompareBox, ABangBeforeAnyDictionaryComparesTwoEmptyOnes)
{
    make_box();
    typedmess(box, gensym("bang"), 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"out int 1"}));
}

TEST_F(DictCompareBox, KeepsCopiesSoLaterChangesDoNotCount)
{
    make_box();
    symbol *right = named_list({1});
    send(1, right);
    send(0, named_list({1}));
    // Changes the registered right dictionary after the box has received it. The next bang still
    // gives 1. Only sending the name again brings in the extra key, and then the answer is 0.
    dictionary_appendlong(named.front(), gensym("later"), 1);
    typedmess(box, gensym("bang"), 0, nullptr);
    send(1, right);
    typedmess(box, gensym("bang"), 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"out int 1", "out int 1", "out int 0"}));
}

TEST_F(DictCompareBox, AnUnknownNameDoesNothing)
{
    make_box();
    send(0, gensym("no such dictionary"));
    EXPECT_TRUE(call_log().empty());
}

TEST_F(DictCompareBox, TheUnorderedAttributeIgnoresTheOrderOfLists)
{
    atom args[2];
    // The attribute name and its value travel as two separate atoms.
    atom_setsym(&args[0], gensym("@unordered"));
    atom_setlong(&args[1], 1);
    make_box({args[0], args[1]});
    EXPECT_EQ(object_attr_getlong(box, gensym("unordered")), 1);
    send(1, named_list({1, 2, 3}));
    send(0, named_list({3, 1, 2}));
    // The same two stored dictionaries are compared again with order counting: {3, 1, 2} against
    // {1, 2, 3} gave 1 before and gives 0 now.
    object_attr_setlong(box, gensym("unordered"), 0);
    typedmess(box, gensym("bang"), 0, nullptr);
    EXPECT_EQ(call_log(), (std::vector<std::string>{"out int 1", "out int 0"}));
}

// Counts the names registered under the dictionary namespace. The name array is allocated by the
// call and has to be freed here; the symbols in it are not.
long registered_names()
{
    long count = 0;
    symbol **names = nullptr;
    object_register_getnames(_common_symbols->s_dictionary, &count, &names);
    sysmem_freeptr(names);
    return count;
}

long live_dictionaries() { return long(vorl::dictionary::s_dictionary_instance_count.load()); }

TEST_F(DictCompareBox, HoldsItsCopiesUnderRegisteredNamesUntilFreed)
{
    // Both counts are taken before the box is made, so dictionaries that already exist do not
    // matter. The box then adds two of each, one dictionary for each inlet.
    const long names_before = registered_names();
    const long live_before = live_dictionaries();
    make_box();
    EXPECT_EQ(registered_names(), names_before + 2);
    EXPECT_EQ(live_dictionaries(), live_before + 2);
    object_free(box);
    // Without this, TearDown would free the box a second time.
    box = nullptr;
    EXPECT_EQ(registered_names(), names_before);
    EXPECT_EQ(live_dictionaries(), live_before);
}

// Kind 1 asks about an inlet and kind 2 about an outlet.
struct AssistCase {
    long kind;
    long index;
    const char *text;
};

TEST_F(DictCompareBox, DescribesItsInletsAndOutlet)
{
    make_box();
    const AssistCase cases[] = {{1, 0, "dictionary to compare with dictionary at right inlet"},
                                {1, 1, "dictionary to compare with dictionary at left inlet"},
                                {2, 0, "1 if equivalent, 0 if different"},
                                {2, 3, "1 if equivalent, 0 if different"}};
    for (const auto &c : cases) {
        // The method writes its text into this buffer, which starts empty in each round so that no
        // text is carried over from the case before. Outlet index 3 gets the same text as index 0.
        char text[512] = "";
        vorl::call_method(box, gensym("assist"), nullptr, c.kind, c.index, text);
        EXPECT_STREQ(text, c.text) << c.kind << " " << c.index;
    }
}

}  // namespace
