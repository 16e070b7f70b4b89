// value_posting_test.cpp: whole strings, atom arrays and dictionaries posted to the console.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/dictionary/value_posting.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/namedvalue.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Any address stands for an object: the kernel passes it on without looking at it.
alignas(16) char g_storage[64];
// Tests only compare this address with the one that arrives with a posted line.
object *const g_object = reinterpret_cast<object *>(g_storage);

// The kernel writes an array's text through the file layer's JSON writer, which it makes by its class
// name: a stand-in of that class ("jsonwriter") writes "[ <n> atoms ]" for an array of n atoms, and its
// output goes with it.
struct stand_in_writer {
    // The header comes first so that a pointer to the writer also serves as a pointer to its
    // object.
    object ob;
    // A handle the writer owns: null until an array is written, then released by writer_free.
    char **output;
};

// Declared ahead because writer_new needs the class and the class is made with writer_new.
vorlclass *writer_class();

void *writer_new()
{
    auto *x = static_cast<stand_in_writer *>(object_alloc(writer_class()));
    // Null tells writer_free that there is nothing to release if no array was ever written.
    x->output = nullptr;
    return x;
}
void writer_free(stand_in_writer *x)
{
    // The text goes with the writer, so whoever got the handle must be done with it before the
    // writer is freed.
    if (x->output)
        sysmem_freehandle(x->output);
}
vorl_err writer_writeatomarray(stand_in_writer *x, object *array)
{
    const std::string text =
        "[ " + std::to_string(atomarray_getsize(reinterpret_cast<_atomarray *>(array))) + " atoms ]";
    // One byte more for the terminator: "[ 3 atoms ]" has 11 characters and takes 12 bytes.
    x->output = sysmem_newhandle(static_cast<long>(text.size()) + 1);
    std::memcpy(*x->output, text.c_str(), text.size() + 1);
    return VORL_ERR_NONE;
}
// Lends the handle without giving it away; it must not be freed by the receiver, since writer_free
// does that.
vorl_err writer_getoutput(stand_in_writer *x, char ***handle)
{
    *handle = x->output;
    return VORL_ERR_NONE;
}

vorlclass *writer_class()
{
    // The class is made and registered on the first call only; later calls, from each SetUp and
    // each new writer, get the same pointer.
    static vorlclass *c = [] {
        vorlclass *made = class_new("jsonwriter", vorl::as_method(writer_new), vorl::as_method(writer_free),
                                    sizeof(stand_in_writer), nullptr, AT_DIRECT, 0);
        // The methods are reached by these names, so the strings must match the messages sent to a
        // writer.
        class_addmethod(made, vorl::as_method(writer_writeatomarray), "writeatomarray", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(writer_getoutput), "getoutput", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Whole values: strings, arrays and dictionaries, named or not, posted with the flags 23 and never cut.
class ValuePosting : public ::testing::Test {
protected:
    std::vector<object *> values;

    void SetUp() override
    {
        // The order matters: writer_class uses the class functions and _common_symbols, so it
        // follows objects_up, and clearing comes last so that each test starts with no lines
        // posted.
        objects_up();
        writer_class();
        core_double().clear();
    }
    void TearDown() override
    {
        // Some values are registered under a name, so each is unregistered before it is freed and
        // no name is left leading to freed memory. Values without a name go through the same two
        // calls.
        for (object *v : values) {
            object_unregister(v);
            object_free(v);
        }
    }
    // Hands a value to TearDown for freeing and returns it, so that a constructor call can be
    // wrapped in place. It takes any type with an ob header, here strings, arrays and
    // dictionaries.
    template <typename T>
    T *kept(T *value)
    {
        values.push_back(&value->ob);
        return value;
    }
    // The one line posted, from g_object with the kind 2 and the flags of whole values.
    std::string the_line() const
    {
        const auto lines = core_double().lines();
        // With no line or several, the failure lists what was posted, and the empty string
        // returned keeps lines[0] from being read when it does not exist.
        if (lines.size() != 1u) {
            ADD_FAILURE() << "lines posted: " << testing::PrintToString(posted_texts());
            return {};
        }
        EXPECT_EQ(lines[0].x, g_object);
        EXPECT_EQ(lines[0].kind, POST_KIND_WARNING);
        EXPECT_EQ(lines[0].flags, 23);
        return lines[0].text;
    }
};

TEST_F(ValuePosting, AStringIsPostedWithItsNameAndWholeText)
{
    const std::string long_text(5000, 's');
    struct Case {
        const char *what;
        // A pointer to the constructor lets plain and thread-safe strings run through the same
        // checks.
        _string *(*make)(const char *);
        std::string text;
        const char *name;  // registered under, or null
        // Quotes and the percent sign inside the text are expected as they are, neither escaped
        // nor taken as a format.
        std::string line;
    } const cases[] = {
        {"named", string_new, "say \"hi\" 100%", "ps-str", "string ps-str = \"say \"hi\" 100%\""},
        {"unnamed", string_new, "x", nullptr, "string <unknown> = \"x\""},
        {"thread-safe", string_new_lock, "locked", "ps-locked", "string ps-locked = \"locked\""},
        {"long", string_new, long_text, nullptr, "string <unknown> = \"" + long_text + "\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case posts a line of its own, and the_line accepts exactly one.
        core_double().clear();
        _string *s = kept(c.make(c.text.c_str()));
        if (c.name) {
            symbol *name = gensym(c.name);
            stringobj_register(&s->ob, &name);
        }
        object_poststringobj(g_object, s, POST_KIND_WARNING);
        EXPECT_EQ(the_line(), c.line);
    }
    core_double().clear();
    // A string made from a null pointer counts as empty and still gives a line.
    object_poststringobj(g_object, kept(string_new(nullptr)), POST_KIND_WARNING);
    EXPECT_EQ(the_line(), "string <unknown> = \"\"");
}

// The writer's text follows the name.
TEST_F(ValuePosting, AnArrayIsPostedWithItsNameAndJsonText)
{
    std::vector<atom> atoms = make_atoms({L(1), F(2.5), S("foo")});
    _atomarray *named = kept(atomarray_new(static_cast<long>(atoms.size()), atoms.data()));
    symbol *name = gensym("ps-array");
    arrayobj_register(&named->ob, &name);
    object_postatomarray(g_object, named, POST_KIND_WARNING);
    EXPECT_EQ(the_line(), "array ps-array = [ 3 atoms ]");

    core_double().clear();
    object_postatomarray(g_object, kept(atomarray_new(0, nullptr)), POST_KIND_WARNING);
    EXPECT_EQ(the_line(), "array <unknown> = [ 0 atoms ]");
}

TEST_F(ValuePosting, ADictionaryIsPostedWholeAsItsPlainText)
{
    _dictionary *d = kept(dictionary_new());
    for (int i = 0; i < 300; ++i)
        dictionary_appendlong(d, gensym(("ps-key-" + std::to_string(i)).c_str()), i);
    char *text = nullptr;
    ASSERT_EQ(dictionary_stringify(d, &text), 0);
    // Copied before the text is freed, as the comparison comes later.
    const std::string expected = text;
    sysmem_freeptr(text);
    // Checks the test's own premise: 300 keys must make a text longer than 2047 characters, or the
    // post would prove nothing about long ones.
    ASSERT_GT(expected.size(), 2047u);
    object_postdictionary(g_object, d, POST_KIND_WARNING);
    // Unlike strings and arrays, a dictionary is posted without a kind or name in front.
    EXPECT_EQ(the_line(), expected);
}

TEST_F(ValuePosting, NothingIsPostedForNoValueOrAnEmptyDictionary)
{
    object_poststringobj(g_object, nullptr, POST_KIND_POST);
    object_postatomarray(g_object, nullptr, POST_KIND_POST);
    object_postdictionary(g_object, nullptr, POST_KIND_POST);
    // An empty dictionary posts nothing at all, whereas an empty string or array still posts its
    // line.
    object_postdictionary(g_object, kept(dictionary_new()), POST_KIND_POST);
    EXPECT_TRUE(posted_texts().empty()) << testing::PrintToString(posted_texts());
}

}  // namespace
}  // namespace vorl::test
