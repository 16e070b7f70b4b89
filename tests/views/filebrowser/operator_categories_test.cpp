// The operator categories over class namespaces and dictionaries bound as the extensions bind them: the
// code-generation operators' tabs from the operator dictionary (in its order, "All" sorted), the names a
// search keeps (the start, or anywhere from three letters), "Recent" the recent drags, a namespace
// holding only "newobj" listing nothing, the error when the operator dictionary is missing; the export
// product's objects by the categories of its reference dictionary (an object without one only under
// "All"), and their details with the digest.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "category_probe.h"
#include "database/browser/categoryowner.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/filebrowser/categoryowner_operators.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// Registers classes of these names in the namespace, once each.
void operators_register(const char *space, std::initializer_list<const char *> names)
{
    // SetUp runs for each test while registered classes stay for the whole program, so a name
    // already present is skipped.
    for (const char *name : names)
        if (!class_findbyname(gensym(space), gensym(name))) {
            // Neither a constructor nor a free function is given: the tests list these classes by
            // name and make no objects of them.
            vorlclass *c = class_new(name, nullptr, nullptr, sizeof(object), nullptr, 0);
            class_register(gensym(space), c);
        }
}

// The names are the keys and the value 1 is a filler. The order of the names matters, as a
// category's tab lists them in it.
_dictionary *operators_keys(std::initializer_list<const char *> names)
{
    _dictionary *d = dictionary_new();
    for (const char *name : names)
        dictionary_appendlong(d, gensym(name), 1);
    return d;
}

// The owners find their dictionaries through the symbols they are bound to, so the fixture binds
// its own to those symbols for each test and must unbind them afterwards. It also keeps the owners
// it makes, to free them before the dictionaries.
class OperatorCategories : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        internal_categoryowner_initclass();
        // "abacus" and "xabcx" are in no category below, so they can show only under "All";
        // "newobj" must not show anywhere.
        operators_register("joxaoptest", {"abs", "abacus", "cabs", "newobj", "zed", "xabcx"});
        operators_register("joxaoponly", {"newobj"});
        operators_register("nolttest", {"nolt.a", "nolt.b", "nolt.c", "newobj"});
        operators_ = dictionary_new();
        // "zed" comes before "abs" on purpose, to tell the dictionary's order from a sorted one.
        dictionary_appenddictionary(operators_, gensym("Math"), &operators_keys({"zed", "abs"})->ob);
        dictionary_appenddictionary(operators_, gensym("Other things"), &operators_keys({"cabs"})->ob);
        reference_ = dictionary_new();
        // Covers the three cases of a category: given, empty and absent. The first pair fixes the
        // element type, which lets the null pointer stand as a text in the last one.
        for (const auto &[name, category] : {std::pair{"nolt.a", "Gen"}, {"nolt.b", ""}, {"nolt.c", nullptr}}) {
            _dictionary *entry = dictionary_new();
            if (category)
                dictionary_appendsym(entry, gensym("category"), gensym(category));
            dictionary_appenddictionary(reference_, gensym(name), &entry->ob);
        }
        digests_ = dictionary_new();
        _dictionary *digest = dictionary_new();
        dictionary_appendsym(digest, gensym("digest"), gensym("makes <a>"));
        dictionary_appenddictionary(digests_, gensym("nolt.a"), &digest->ob);
        // The operator dictionary is bound to the symbol that also names the class namespace. For
        // the export objects that symbol holds the digests instead, and the reference dictionary
        // has a symbol of its own.
        gensym("joxaoptest")->thing = operators_;
        // No member keeps this empty dictionary; TearDown reaches it through the symbol, so a test
        // must not unbind it.
        gensym("joxaoponly")->thing = operators_keys({});
        gensym("nolttest")->thing = digests_;
        gensym("##nolt_refdict##")->thing = reference_;
    }
    void TearDown() override
    {
        // The owners go first, while the dictionaries they read are still bound and alive.
        for (object *owner : owners_)
            object_free(owner);
        // Must come before the loop below, which clears the only pointer to this dictionary.
        object_free(gensym("joxaoponly")->thing);
        // The symbols outlive the test, so none may be left pointing to a dictionary freed here.
        for (const char *name : {"joxaoptest", "joxaoponly", "nolttest", "##nolt_refdict##"})
            gensym(name)->thing = nullptr;
        for (_dictionary *d : {operators_, reference_, digests_})
            object_free(d);
        BuiltinPatcherRun::TearDown();
    }
    object *owner(const char *command, const char *space)
    {
        object *made = categoryowner_create(gensym(command), gensym(space));
        if (made) {
            // Kept for TearDown to free, so a test never frees an owner itself. An unknown command
            // gives null, which is returned without being kept.
            owners_.push_back(made);
            object_method(made, gensym("finalize"), reinterpret_cast<void *>(0L));
            object_method(made, gensym("finalize"), reinterpret_cast<void *>(1L));
        }
        return made;
    }
    // The names the owner offers for the text in the tab, in its order.
    static Names listed(object *who, const char *text, long row)
    {
        _dictionary *selection = nullptr;
        // The row travels as a pointer-sized argument, and the null after it is subcategory 0.
        object_method(who, gensym("ouc_dictionary"), reinterpret_cast<void *>(row), nullptr, &selection);
        // Starts as a text so that a null afterwards proves the query set it; these owners offer
        // their rows themselves and give no statement to run.
        const char *sql = "unset";
        object_method(who, gensym("query"), gensym(text), selection, &sql);
        // Freed before the results are asked for, so the owner has to take what it needs from the
        // selection during the query.
        if (selection)
            object_free(selection);
        EXPECT_EQ(sql, nullptr) << "no statement";
        // If the owner leaves the count untouched, the loop below does not run and the names come
        // back empty.
        long count = -1, fields = -1;
        object_method(who, gensym("results"), &count, &fields);
        Names names;
        for (long i = 0; i < count; ++i) {
            char *field[1] = {nullptr};
            object_method(who, gensym("nthresult"), reinterpret_cast<void *>(i), field);
            names.push_back(field[0] ? field[0] : "?");
        }
        return names;
    }
    static std::string details(object *who, const char *name)
    {
        _dictionary *result = dictionary_new();
        dictionary_appendsym(result, gensym("filename"), gensym(name));
        const char *markup = nullptr;
        object_method(who, gensym("makedetails"), result, &markup, nullptr);
        // The markup is read after this dictionary is gone, so it has to be stored somewhere else
        // than in it.
        object_free(result);
        return markup ? markup : "(none)";
    }

    _dictionary *operators_ = nullptr, *reference_ = nullptr, *digests_ = nullptr;
    std::vector<object *> owners_;
};

TEST_F(OperatorCategories, TheOperatorsAreTheNamespacesClassesInTheDictionarysCategories)
{
    EXPECT_EQ(categoryowner_create(gensym("browsejoxaop_none"), gensym("joxaoptest")), nullptr);
    object *joxa = owner("browsejoxaop_dsp", "joxaoptest");
    ASSERT_NE(joxa, nullptr);
    EXPECT_EQ(object_attr_getsym(joxa, gensym("description")), gensym("Joxa DSP Operators"));
    // "All" and "Recent" take rows 0 and 1, so the dictionary's categories start at row 2.
    EXPECT_EQ(category_tabs(joxa), (Names{"All", "Recent", "Math", "Other things"}));
    // Two letters match at the start alone: "ab" finds "abacus" and "abs" but not "cabs". Three
    // match anywhere, so "abc" finds "xabcx". Row 0 is sorted, while row 2 gives "zed" before
    // "abs" as the dictionary does.
    const struct {
        const char *text;
        long row;
        Names names;
    } cases[] = {
        {"", 0, {"abacus", "abs", "cabs", "xabcx", "zed"}},
        {"ab", 0, {"abacus", "abs"}},
        {"abc", 0, {"xabcx"}},
        {"", 2, {"zed", "abs"}},
        {"a", 2, {"abs"}},
        {"", 3, {"cabs"}},
        {"", 1, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(joxa, c.text, c.row), c.names) << "\"" << c.text << "\" in tab " << c.row;
    // Comes after the loop, whose last case needs "Recent" to be empty. The drag is filed under
    // the command and namespace the owner was created with, which is how its row 1 finds it.
    categoryowner_addrecentdrag(gensym("browsejoxaop_dsp"), gensym("joxaoptest"), gensym("zed"), gensym("zed"),
                                gensym("object"));
    EXPECT_EQ(listed(joxa, "", 1), (Names{"zed"}));
    // The name needs no class behind it: the details are built from the text given, with its "<"
    // escaped.
    EXPECT_EQ(details(joxa, "a<b"), "<b>a&#0060;b</b>");
    EXPECT_TRUE(listed(owner("browsejoxaop_plq", "joxaoponly"), "", 0).empty()) << "only newobj: nothing";
}

TEST_F(OperatorCategories, WithoutAnOperatorDictionaryTheErrorIsPostedAndNothingChanges)
{
    object *joxa = owner("browsejoxaop_plq", "joxaoptest");
    // The owner has already filled its tabs from the dictionary. The fixture still holds the
    // dictionary, so TearDown can free it though it is unbound.
    gensym("joxaoptest")->thing = nullptr;
    // Drops what was posted while the fixture and the owner were set up, since the lines are
    // counted exactly below.
    clear_console();
    object_method(joxa, gensym("finalize"), reinterpret_cast<void *>(1L));
    EXPECT_EQ(category_tabs(joxa), (Names{"All", "Recent", "Math", "Other things"})) << "the tabs stay";
    long count = -1, fields = -1;
    object_method(joxa, gensym("results"), &count, &fields);
    // The results must be set to 0 and not left at -1.
    EXPECT_EQ(count, 0);
    const std::vector<ConsoleLine> lines = console();
    // The two lines are all that was posted since the console was cleared, and both carry the same
    // error.
    ASSERT_EQ(lines.size(), 2u);
    for (const ConsoleLine &line : lines) {
        EXPECT_EQ(line.text, "can't get operator dictionary");
        EXPECT_EQ(line.kind, 1);
    }
}

TEST_F(OperatorCategories, TheExportProductsObjectsFollowTheReferenceDictionary)
{
    object *nolt = owner("browsenolt", "nolttest");
    ASSERT_NE(nolt, nullptr);
    EXPECT_EQ(object_attr_getsym(nolt, gensym("label")), gensym("Objects"));
    // An empty category makes no tab, just as an absent one does not.
    EXPECT_EQ(category_tabs(nolt), (Names{"All", "Recent", "Gen"}));
    EXPECT_EQ(listed(nolt, "", 0), (Names{"nolt.a", "nolt.b", "nolt.c"}));
    EXPECT_EQ(listed(nolt, "", 2), (Names{"nolt.a"})) << "objects without a category only under All";
    EXPECT_EQ(listed(nolt, "lt.", 0), (Names{"nolt.a", "nolt.b", "nolt.c"}));
    // The digest comes from the dictionary bound to the namespace's symbol and is escaped like the
    // name. "nolt.b" has none, so its details end after the name, without a dash.
    EXPECT_EQ(details(nolt, "nolt.a"), "<b>nolt.a</b> - makes &#0060;a&#0062;");
    EXPECT_EQ(details(nolt, "nolt.b"), "<b>nolt.b</b>");
    // Finalizing again rebuilds the tabs, so "Gen" goes away; the operator owners, in contrast,
    // keep their tabs when their dictionary is missing.
    gensym("##nolt_refdict##")->thing = nullptr;
    object_method(nolt, gensym("finalize"), reinterpret_cast<void *>(1L));
    EXPECT_EQ(category_tabs(nolt), (Names{"All", "Recent"})) << "no reference dictionary: no categories";
}

}  // namespace
}  // namespace vorl::test
