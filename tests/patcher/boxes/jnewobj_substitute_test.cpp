// Object definitions and text substitutions: how a definition rewrites what is typed (argument
// slots, defined and typed attributes, the "mfi" mark), the bounds of the result, and the stored
// replacement texts.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "newobj_test_support.h"
#include "patcher/boxes/jnewobj.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// binbuf_text takes the address of a non-const character pointer, so a local pointer is passed and
// the string itself is left alone. The caller frees the buffer.
binbuf *buffer_from(const std::string &text)
{
    binbuf *b = binbuf_new();
    char *chars = const_cast<char *>(text.c_str());
    binbuf_text(b, &chars, static_cast<long>(text.size()));
    return b;
}

// Takes the definition without its name: define("short", "target 1 @x 2") stores four atoms under
// "short". A second call with the same name replaces the first. The fixture's TearDown takes no
// definition back, so a name may still be defined in later tests.
void define(const char *name, const std::string &definition)
{
    binbuf *b = buffer_from(definition);
    std::vector<atom> atoms = vorl::patcher::buffer_atoms(b);
    substitute_set(gensym(name), static_cast<long>(atoms.size()), atoms.data(), 0);
    object_free(b);
}

// A box with only the text a definition is looked up by.
struct TypedBox {
    // The buffer is shared: box.text and text are the same pointer, and the destructor frees it
    // once, through text. The rest of the box is zero, so it serves only calls that look at the
    // text.
    explicit TypedBox(const std::string &typed) : text(buffer_from(typed))
    {
        box.text = text;
    }
    ~TypedBox() { object_free(text); }
    binbuf *text;
    t_jbox box{};
};

// An unchanged text is recognised by its pointer: without a definition, out is the very buffer
// passed in. That buffer belongs to typed_box, so it is freed here only when it is a different
// one; otherwise it would be freed twice. A refused text leaves out null, and those cases are
// tested through BoundTest instead.
std::string substituted(const std::string &typed, long mfi = 0)
{
    TypedBox typed_box(typed);
    binbuf *out = nullptr;
    jnewobj_substitute(&typed_box.box, typed_box.text, &out, mfi);
    std::string message = out == typed_box.text ? "<unchanged>" : buffer_message(out);
    if (out != typed_box.text)
        object_free(out);
    return message;
}

class SubstituteTest : public NewobjTest {
protected:
    void SetUp() override
    {
        NewobjTest::SetUp();
        // Registered once for the whole run, as SetUp runs before each test. The class exists for
        // its "mfi" attribute; it has no constructor, because the tests only rewrite texts that
        // name it and never make one.
        static const bool made = [] {
            vorlclass *c = class_new("mfitarget", nullptr, nullptr, sizeof(object), nullptr, 0);
            class_addattr_parse(c, "mfi", _common_symbols->s_symbol, 0, "");
            class_register(_common_symbols->s_box, c);
            return true;
        }();
        (void)made;
    }
};

struct RewriteCase {
    const char *name;
    const char *definition;  // the defined name first
    const char *typed;
    const char *expected;
};

class RewriteTest : public SubstituteTest, public testing::WithParamInterface<RewriteCase> {};

TEST_P(RewriteTest, TypedArgumentsAndAttributesFillInTheDefinition)
{
    const RewriteCase &c = GetParam();
    const std::string definition = c.definition;
    // The first space parts the defined name from its definition, so each case's definition needs
    // at least two words.
    const size_t space = definition.find(' ');
    define(definition.substr(0, space).c_str(), definition.substr(space + 1));
    EXPECT_EQ(substituted(c.typed), c.expected);
}

// The "@argN" entries are numbered slots with defaults, not attributes of the result. For "short2
// 5" the 5 takes slot 1 in place of 10, slot 2 keeps 20, and the result is "target 0 5 20". For
// "slot1 1 2 3" the 1 fills the only slot and 2 and 3 follow it. A typed attribute that is already
// defined changes its value in place, and a new one goes to the end.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RewriteTest,
    testing::Values(
        RewriteCase{"TypedAttributesOverrideAndFollow", "short target 1 @x 2", "short @x 3 @y 4", "target 1 @x 3 @y 4"},
        RewriteCase{"SlotsTakeTypedArgumentsThenDefaults", "short2 target 0 @arg1 10 @arg2 20", "short2 5", "target 0 5 20"},
        RewriteCase{"PlainDefinitionPassesArgumentsOn", "plain target", "plain 1 2", "target 1 2"},
        RewriteCase{"ArgumentsBeyondTheSlotsFollow", "slot1 target @arg1 9", "slot1 1 2 3", "target 1 2 3"},
        RewriteCase{"OverrideKeepsTheDefinedPlace", "ordered target @a 1 @b 2", "ordered @b 5 @c 6", "target @a 1 @b 5 @c 6"},
        RewriteCase{"AnEmptyDefinedValueIsLeftOut", "emptyattr target @x", "emptyattr 4", "target 4"},
        RewriteCase{"ALaterDefinitionReplaces", "twice other 1", "twice", "other 1"}),
    CaseName());

TEST_F(SubstituteTest, ATextWithoutADefinitionPassesUnchanged)
{
    EXPECT_EQ(substituted("nodefinition 1 2"), "<unchanged>");
    EXPECT_EQ(substituted("7 8"), "<unchanged>") << "a text that does not begin with a word";
}

TEST_F(SubstituteTest, TheMfiMarkNamesTheTypedNameWhenTheClassTakesIt)
{
    define("withmfi", "mfitarget 1");
    define("withoutmfi", "int 1");
    // The mark comes after the typed arguments and holds the typed name, not the class. "int" has
    // no "mfi" attribute, so the last line expects no mark although one is asked for.
    EXPECT_EQ(substituted("withmfi 2", 1), "mfitarget 1 2 @mfi withmfi");
    EXPECT_EQ(substituted("withmfi 2", 0), "mfitarget 1 2");
    EXPECT_EQ(substituted("withoutmfi", 1), "int 1");
}

// A rewritten message past 1500 atoms, or with an "@" word past 511 bytes, would make another object than
// the one defined if it were cut: it is refused with an error, and nothing is made of it.
struct BoundCase {
    const char *name;
    std::string definition;  // after the defined name "bounded"
    // How many times " 1" is typed after the name. Each adds one atom to the definition's own.
    int typed_arguments;
    bool refused;
    std::string error;
};

class BoundTest : public SubstituteTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(BoundTest, AResultPastItsBoundsIsRefused)
{
    const BoundCase &c = GetParam();
    define("bounded", c.definition);
    std::string typed = "bounded";
    for (int i = 0; i < c.typed_arguments; ++i)
        typed += " 1";
    TypedBox typed_box(typed);
    // Starts as the typed buffer, so a null found after a refusal must have been written by the
    // call, and a result still equal to it would mean that no definition was applied.
    binbuf *out = typed_box.text;
    const long result = jnewobj_substitute(&typed_box.box, typed_box.text, &out, 0);
    if (!c.refused) {
        EXPECT_EQ(result, 0);
        ASSERT_NE(out, nullptr);
        ASSERT_NE(out, typed_box.text);
        EXPECT_TRUE(posted_texts().empty());
        object_free(out);
        return;
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(posted_texts(), std::vector<std::string>{c.error});
}

// The defined name counts as an atom: "target" with 1499 arguments makes exactly 1500 and passes,
// one more makes 1501 and is refused. The "@" counts in the word: with 510 letters it is 511 bytes
// long and passes, with 511 it is 512 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BoundTest,
    testing::Values(BoundCase{"AtomsAtTheBound", "target", 1499, false, ""},
                    BoundCase{"AtomsPastTheBound", "target", 1500, true,
                              "bounded: definition makes more than 1500 atoms"},
                    BoundCase{"AttributeWordAtTheBound", "target @" + std::string(510, 'a') + " 1", 0, false, ""},
                    BoundCase{"AttributeWordPastTheBound", "target @" + std::string(511, 'a') + " 1", 0, true,
                              "bounded: attribute name " + std::string(511, 'a') + " longer than 510 bytes"}),
    CaseName());

TEST_F(SubstituteTest, ARefusedDefinitionLeavesThePlaceholder)
{
    define("toolong", "int @" + std::string(600, 'b') + " 1");
    _jpatcher *p = with_box("toolong");
    EXPECT_EQ(box(p)->box.bogus, 1);
    EXPECT_TRUE(constructions().empty()) << "nothing was made of the refused text";
    object_free(p);
}

TEST_F(SubstituteTest, CansubstituteAnswersTheDefinition)
{
    define("asked", "target 1 @arg1 5 @x 2");
    TypedBox asked("asked 3");
    symbol *name = nullptr;
    _dictionary *d = nullptr;
    // The answer describes the definition, not the typed text: arg1 is the default 5 although 3
    // was typed. The object name and the plain arguments have keys of their own, and attributes
    // are stored without their "@".
    ASSERT_EQ(jnewobj_cansubstitute(&asked.box, &name, &d), 1);
    EXPECT_EQ(name, gensym("asked"));
    ASSERT_NE(d, nullptr);
    symbol *object_name = nullptr;
    dictionary_getsym(d, gensym("substitution_object"), &object_name);
    EXPECT_EQ(object_name, gensym("target"));
    long arg1 = 0;
    dictionary_getlong(d, gensym("arg1"), &arg1);
    EXPECT_EQ(arg1, 5);
    EXPECT_TRUE(dictionary_hasentry(d, gensym("substitution_arguments")));
    object_free(d);

    define("bare", "target");
    TypedBox bare("bare");
    // The name may be left out by passing null.
    ASSERT_EQ(jnewobj_cansubstitute(&bare.box, nullptr, &d), 1);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("substitution_arguments"))) << "no arguments were defined";
    object_free(d);

    TypedBox plain("undefinedname 1");
    // d still points to the dictionary just freed. It is cleared so that the check below shows
    // that nothing was answered, while the typed name is given even without a definition.
    d = nullptr;
    EXPECT_EQ(jnewobj_cansubstitute(&plain.box, &name, &d), 0);
    EXPECT_EQ(name, gensym("undefinedname"));
    EXPECT_EQ(d, nullptr);
}

TEST_F(SubstituteTest, TextSubstitutionsAreStoredAndReplaced)
{
    // The last argument 1 stores a replacement text, kept apart from the object definitions stored
    // with 0.
    auto store = [](const char *name, std::vector<atom> atoms) {
        substitute_set(gensym(name), static_cast<long>(atoms.size()), atoms.data(), 1);
    };
    EXPECT_FALSE(jnewobj_textsubstitution(gensym("sub_a")).has_value());
    store("sub_a", {sym_atom("int"), long_atom(5)});
    EXPECT_EQ(jnewobj_textsubstitution(gensym("sub_a")), "int 5");
    store("sub_a", {sym_atom("keeper")});
    EXPECT_EQ(jnewobj_textsubstitution(gensym("sub_a")), "keeper");
    store("sub_b", {});
    EXPECT_FALSE(jnewobj_textsubstitution(gensym("sub_b")).has_value()) << "nothing to store";
}

// Definitions made on one thread while another applies them: each application sees a whole
// definition, the old one or the new one.
TEST_F(SubstituteTest, DefinitionsMayBeMadeWhileOthersAreApplied)
{
    // Defined before the thread starts, so that even the first application finds a definition.
    define("racing", "target 0");
    std::thread definer([] {
        for (int i = 0; i < 200; ++i)
            define("racing", i % 2 ? "target 1" : "target 0");
    });
    for (int i = 0; i < 200; ++i) {
        const std::string message = substituted("racing");
        ASSERT_TRUE(message == "target 0" || message == "target 1") << message;
    }
    definer.join();
}

}  // namespace
}  // namespace vorl::test
