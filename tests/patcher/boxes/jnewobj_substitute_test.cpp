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
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

binbuf *buffer_from(const std::string &text)
{
    binbuf *b = binbuf_new();
    char *chars = const_cast<char *>(text.c_str());
    binbuf_text(b, &chars, static_cast<long>(text.size()));
    return b;
}

// The message text of a buffer, its closing semicolon left out.
std::string message_of(binbuf *b)
{
    std::vector<atom> atoms = vorl::patcher::buffer_atoms(b);
    if (!atoms.empty() && atom_gettype(&atoms.back()) == AT_SEMICOLON)
        atoms.pop_back();
    long size = 0;
    char *text = nullptr;
    atom_gettext(static_cast<long>(atoms.size()), atoms.data(), &size, &text, 0);
    std::string copy = text ? text : "";
    sysmem_freeptr(text);
    return copy;
}

void define(const char *name, const std::string &definition)
{
    binbuf *b = buffer_from(definition);
    std::vector<atom> atoms = vorl::patcher::buffer_atoms(b);
    substitute_set(gensym(name), static_cast<long>(atoms.size()), atoms.data(), 0);
    object_free(b);
}

// A box with only the text a definition is looked up by.
struct TypedBox {
    explicit TypedBox(const std::string &typed) : text(buffer_from(typed))
    {
        box.text = text;
    }
    ~TypedBox() { object_free(text); }
    binbuf *text;
    t_jbox box{};
};

std::string substituted(const std::string &typed, long mfi = 0)
{
    TypedBox typed_box(typed);
    binbuf *out = nullptr;
    jnewobj_substitute(&typed_box.box, typed_box.text, &out, mfi);
    std::string message = out == typed_box.text ? "<unchanged>" : message_of(out);
    if (out != typed_box.text)
        object_free(out);
    return message;
}

class SubstituteTest : public NewobjTest {
protected:
    void SetUp() override
    {
        NewobjTest::SetUp();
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
    const size_t space = definition.find(' ');
    define(definition.substr(0, space).c_str(), definition.substr(space + 1));
    EXPECT_EQ(substituted(c.typed), c.expected);
}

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
    EXPECT_EQ(substituted("withmfi 2", 1), "mfitarget 1 2 @mfi withmfi");
    EXPECT_EQ(substituted("withmfi 2", 0), "mfitarget 1 2");
    EXPECT_EQ(substituted("withoutmfi", 1), "int 1");
}

TEST_F(SubstituteTest, TheResultStaysWithinItsBounds)
{
    define("many", "target");
    std::string typed = "many";
    for (int i = 0; i < 2000; ++i)
        typed += " 1";
    TypedBox typed_box(typed);
    binbuf *out = nullptr;
    jnewobj_substitute(&typed_box.box, typed_box.text, &out, 0);
    ASSERT_NE(out, typed_box.text);
    std::vector<atom> atoms = vorl::patcher::buffer_atoms(out);
    EXPECT_EQ(atoms.size(), 1501u) << "1500 atoms and the closing semicolon";
    object_free(out);

    define("longattr", "target @" + std::string(600, 'a') + " 1");
    const std::string message = substituted("longattr");
    EXPECT_EQ(message, "target @" + std::string(510, 'a') + " 1") << "the @ word is cut to 511 bytes";
}

TEST_F(SubstituteTest, TextSubstitutionsAreStoredAndReplaced)
{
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
