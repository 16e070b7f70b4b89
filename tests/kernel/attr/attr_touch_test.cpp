// Tests of touching attributes and of value attributes made from text or a format.
#include <string>
#include <vector>

#include "kernel/attr/attr_fixture.h"

namespace {

using namespace vorl::test;

TEST_F(AttrTest, TouchingMarksTheAttributeChangedAndTellsTheClients)
{
    Owner *x = new_owner();
    auto *attr = static_cast<_attr *>(object_attr_get(x, gensym("number")));
    // The field is written directly, without going through the attribute, so nobody has been told
    // yet. Touching is the way to announce such a change afterwards.
    x->number = 5;
    EXPECT_EQ(object_attr_touch(x, gensym("number")), 0);
    EXPECT_TRUE(attr->flags & ATTR_CHANGED);
    ASSERT_EQ(heard_messages(x), std::vector<std::string>{"attr_modified"});
    // The message carries the attribute itself, which lets a listener find out which one changed.
    EXPECT_EQ(x->heard->front().data, attr);
    EXPECT_EQ(x->number, 5);

    EXPECT_EQ(object_attr_touch(x, gensym("missing")), -1);
    EXPECT_EQ(object_attr_touch(nullptr, gensym("number")), -1);
    // Neither refused call sent anything, so the count stays at the one message from the first
    // touch.
    EXPECT_EQ(x->heard->size(), 1u);
    object_free(x);
}

// The names in touched are in the order in which the text gives them, not in the order of the
// object's attributes.
struct TouchParseCase {
    const char *name;
    const char *text;
    std::vector<std::string> touched;
};

class TouchParse : public AttrTest, public ::testing::WithParamInterface<TouchParseCase> {};

TEST_P(TouchParse, TouchesEachNamedAttributeTheObjectHas)
{
    const TouchParseCase &k = GetParam();
    Owner *x = new_owner();
    // The result is -1 in each row, also where both names were found, so the messages are what
    // tells which attributes were touched.
    EXPECT_EQ(object_attr_touch_parse(x, k.text), -1);
    std::vector<std::string> touched;
    for (const Heard &h : *x->heard) {
        EXPECT_EQ(h.message, "attr_modified");
        touched.push_back(attr_getname(static_cast<_attr *>(h.data))->name);
    }
    EXPECT_EQ(touched, k.touched);
    object_free(x);
}

// In "missing 3 label 2.5" the unknown name and the two numbers are passed over, and the text
// after them is still read.
INSTANTIATE_TEST_SUITE_P(
    Texts, TouchParse,
    ::testing::Values(TouchParseCase{"TwoNames", "number label", {"number", "label"}},
                      TouchParseCase{"UnknownNamesAndNumbersSkipped", "missing 3 label 2.5", {"label"}},
                      TouchParseCase{"Empty", "", {}}),
    CaseName{});

// The count is kept beside the text because the text does not show where atoms end: "two words" is
// one atom, "1 2 3" is three.
struct ParseCase {
    const char *name;
    const char *type;
    const char *text;
    std::string value;  // the atoms read back, as text
    size_t count;
};

class ParsedAttribute : public AttrTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParsedAttribute, HoldsTheAtomsOfItsText)
{
    const ParseCase &k = GetParam();
    void *attr = attribute_new_parse("made", gensym(k.type), 0, k.text);
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr_getname(static_cast<_attr *>(attr)), gensym("made"));
    // No owner is needed to read the value, since it is held by the attribute itself.
    const std::vector<atom> value = get_atoms(attr, nullptr);
    EXPECT_EQ(value.size(), k.count);
    EXPECT_EQ(text_of(value), k.value);
    object_free(attr);
}

// Quotes keep "two words" together as one symbol and are not part of it. The 2.5 comes back as
// "2.50" because the helper prints floats with two decimals.
INSTANTIATE_TEST_SUITE_P(Texts, ParsedAttribute,
                         ::testing::Values(ParseCase{"EmptySymbolText", "symbol", "", "", 1},
                                           ParseCase{"EmptyLongText", "long", "", "", 0},
                                           ParseCase{"Longs", "long", "1 2 3", "1 2 3", 3},
                                           ParseCase{"QuotedSymbol", "symbol", "\"two words\"", "two words", 1},
                                           ParseCase{"Atoms", "atom", "a 1 2.5", "a 1 2.50", 3}),
                         CaseName{});

TEST_F(AttrTest, AnAttributeMadeFromAFormatIsAddedToTheObject)
{
    Owner *x = new_owner();
    // Each letter of the format takes one of the values that follow, so "ll" makes a value of two
    // longs, 3 and 4.
    EXPECT_EQ(object_addattr_format(x, "size", _common_symbols->s_long, 0, "ll", 3, 4), 0);
    EXPECT_EQ(longs(value_of(x, "size")), (std::vector<long>{3, 4}));
    // Giving the attribute its value sends no message of its own; only the adding is heard.
    EXPECT_EQ(heard_messages(x), std::vector<std::string>{"attr_added"});
    EXPECT_EQ(object_addattr_format(x, "title", _common_symbols->s_symbol, 0, ""), 0);
    const std::vector<atom> title = value_of(x, "title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(atom_getsym(&title[0]), ps_);

    // An object that cannot take it leaves nothing behind (the sanitizer build sees a leak).
    EXPECT_EQ(object_addattr_format(nullptr, "lost", _common_symbols->s_long, 0, "l", 1), VORL_ERR_INVALID_PTR);
    // Both attributes that were added go with the object, so they are not freed separately.
    object_free(x);
}

}  // namespace
