// The object box's completion answers: where the caret stands in the typed text, class names of
// another namespace (exact-case prefixes first, at most 1024, later passes never repeating the first),
// outside one the registered box classes and the name table, and the text with its first word
// replaced; the names typed before, with when they were last typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/userhistory/userhistory.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/platform/process_test_path.h"
#include "views/box/newobj_completion.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// gensym returns the same symbol for the same text, and the order given is kept, which matters to
// the test that passes a sorted list.
std::vector<symbol *> symbols(const std::vector<std::string> &names)
{
    std::vector<symbol *> out;
    for (const std::string &n : names)
        out.push_back(gensym(n.c_str()));
    return out;
}

// Comparing strings instead of symbol pointers makes a failed expectation print readable names.
std::vector<std::string> texts(const std::vector<symbol *> &names)
{
    std::vector<std::string> out;
    for (symbol *s : names)
        out.emplace_back(s->name);
    return out;
}

// At the end of "metro" the caret is still in the name, but at the same place in "metro 100" it is
// in the arguments, because text follows. Leading spaces are not counted: caret 5 in "  metro 100"
// is past the name. A caret beyond the end, 99, counts as the end.
TEST(NewobjCompletion, TheCaretIsInTheNameTheArgumentsOrTheAttributes)
{
    struct Case {
        const char *text;
        long caret;
        // 0 is the name, 1 the arguments, 2 the attributes. In "metro 100 @active 1" caret 9,
        // right after 100, already gives 2 because an attribute comes next.
        long mode;
    } cases[] = {
        {"metro", 0, 0},   {"metro", 5, 0},        {"metro", 99, 0},         {"metro 100", 3, 0},
        {"metro 100", 5, 1}, {"metro 100", 9, 1},  {"  metro 100", 5, 1},    {"metro 100 @active 1", 9, 2},
        {"metro @active", 6, 2}, {"metro  100  ", 7, 1}, {"", 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vorl::views::token_mode(c.text, c.caret), c.mode) << c.text << " @" << c.caret;
}

TEST(NewobjCompletion, ANamespaceListsExactCasePrefixesFirstThenTheOthersAndLaterPassesNeverRepeatThem)
{
    // The list is in byte order, capitals before small letters, so the answer below differs from
    // the input order: the exact-case names move ahead of "Gain" and "Gate".
    const std::vector<symbol *> sorted =
        symbols({"Gain", "Gate", "gain", "gate", "gatekeeper", "ingate", "mygain", "z"});
    EXPECT_EQ(texts(vorl::views::patcherdomain_matches(sorted, "ga", 0)),
              (std::vector<std::string>{"gain", "gate", "gatekeeper", "Gain", "Gate"}));
    // Pass 1 finds the text inside a name but not at its start, so what pass 0 offered does not
    // come again.
    EXPECT_EQ(texts(vorl::views::patcherdomain_matches(sorted, "ga", 1)),
              (std::vector<std::string>{"ingate", "mygain"}));
    EXPECT_EQ(texts(vorl::views::patcherdomain_matches(sorted, "gate", 1)), (std::vector<std::string>{"ingate"}));
    // "ingate" and "mygain" both contain a g, yet a single character is matched against prefixes
    // only.
    EXPECT_TRUE(vorl::views::patcherdomain_matches(sorted, "g", 1).empty());
    for (long pass : {2L, 3L})
        EXPECT_TRUE(vorl::views::patcherdomain_matches(sorted, "ga", pass).empty());
}

TEST(NewobjCompletion, NoMoreThan1024NamesAnswer)
{
    std::vector<std::string> names;
    // Starting at 10000 keeps all numbers at five digits, so the names are already in sorted
    // order, from cls10000 to cls12999.
    for (int i = 0; i < 3000; ++i)
        names.push_back("cls" + std::to_string(10000 + i));
    const std::vector<symbol *> found = vorl::views::patcherdomain_matches(symbols(names), "cls", 0);
    ASSERT_EQ(found.size(), vorl::views::kMaxCompletions);
    // The surplus is cut from the end: the first name in order is still the first answer.
    EXPECT_STREQ(found.front()->name, "cls10000");
}

TEST(NewobjCompletion, TheFirstWordIsReplacedAndTheRestKept)
{
    struct Case {
        const char *text;
        const char *replaced;
    } cases[] = {{"  met 100 @active 1", "metro 100 @active 1"}, {"met", "metro"}, {"", "metro"}};
    for (const Case &c : cases) {
        char *out = nullptr;
        // The -1 values make sure that the call itself sets both positions.
        long start = -1, end = -1;
        ASSERT_EQ(jnewobj_replacenametext(nullptr, gensym("metro"), c.text, nullptr, &out, &start, &end), 0);
        EXPECT_STREQ(out, c.replaced);
        // Start and end are equal, so nothing is selected and the caret stands right after the
        // five letters of "metro".
        EXPECT_EQ(start, 5);
        EXPECT_EQ(end, 5);
        // The new text is allocated by the call and belongs to the caller.
        sysmem_freeptr(out);
    }
}

TEST(NewobjCompletion, QueriesSetTheSortFlagAndAnswerNoHistory)
{
    long count = -1, sort = 0;
    symbol **names = nullptr, **kinds = nullptr;
    // A pointer that is not null and is never followed: only a query that writes the result itself
    // can turn it into null.
    _hashtab *history = reinterpret_cast<_hashtab *>(1);
    ASSERT_EQ(jnewobj_autocompletion_query(nullptr, "zzqq", 0, &count, &names, &kinds, &history, &sort), 0);
    EXPECT_EQ(sort, 1);
    EXPECT_EQ(history, nullptr);
    EXPECT_EQ(count, 0);
    // Both arrays belong to the caller, even when the count is 0.
    sysmem_freeptr(names);
    sysmem_freeptr(kinds);
}

// The names one box-class query answers (no patcher: the "box" namespace).
std::vector<std::string> boxclass_answer(const char *text, long pass)
{
    long count = 0, sort = 0;
    symbol **names = nullptr, **kinds = nullptr;
    _hashtab *history = nullptr;
    EXPECT_EQ(jnewobj_autocompletion_query(nullptr, text, pass, &count, &names, &kinds, &history, &sort), 0);
    // The names are copied into strings, as the arrays are freed before returning.
    std::vector<std::string> out;
    for (long i = 0; i < count; ++i) {
        out.emplace_back(names[i]->name);
        EXPECT_EQ(kinds[i], _common_symbols->s_object) << names[i]->name;
    }
    sysmem_freeptr(names);
    sysmem_freeptr(kinds);
    return out;
}

// The classes below are registered for their names alone; no box of them is made, so the
// constructor has nothing to build.
void *no_instance() { return nullptr; }

TEST(NewobjCompletion, OutsideANamespaceTheRegisteredBoxClassesAnswerByPassAndCase)
{
    // The object system has to be up before classes can be created and registered.
    vorl::test::objects_up();
    for (const char *name : {"qzmetro", "qzmetronome", "QZMetric", "pk.qzmeter", "inqzmet", "qz"})
        class_register(_common_symbols->s_box,
                       class_new(name, vorl::as_method(no_instance), nullptr, sizeof(object), nullptr, 0));
    struct Case {
        const char *text;
        long pass;
        std::vector<std::string> names;
    } cases[] = {
        {"qzmet", 0, {"QZMetric", "qzmetro", "qzmetronome"}},  // case ignored, the popup orders them
        {"QZMET", 0, {"QZMetric", "qzmetro", "qzmetronome"}},
        {"qzmetro", 0, {"qzmetro", "qzmetronome"}},
        {"qzmet", 1, {"pk.qzmeter"}},                          // after a dot only
        {"qzmet", 2, {"inqzmet", "pk.qzmeter"}},               // anywhere but at the start
        {"q", 3, {}},  // one character matches prefixes only, which pass 0 offered
        {"zmet", 3, {"QZMetric", "inqzmet", "pk.qzmeter", "qzmetro", "qzmetronome"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> found = boxclass_answer(c.text, c.pass);
        // The registry is shared by the whole process. The name is taken by value, so lowering its
        // case for the search leaves the found name as it was, and the order of the rest is kept
        // for the comparison.
        std::erase_if(found, [](std::string n) {  // other tests' classes
            std::transform(n.begin(), n.end(), n.begin(), ::tolower);
            return n.find("qz") == std::string::npos;
        });
        EXPECT_EQ(found, c.names) << c.text << " pass " << c.pass;
    }
}

}  // namespace

TEST(NewobjCompletion, NamesTypedBeforeComeWithWhenTheyWereLastTyped)
{
    vorl::test::objects_up();
    const std::filesystem::path settings = vorl::test::process_test_path("views/newobj_history");
    // Files left by an interrupted run would add to the history and shift the numbers expected
    // below.
    std::filesystem::remove_all(settings);
    const char *given = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the pointer from getenv may no longer hold after setenv.
    const std::string saved = given ? given : "";
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    // The history is dropped after the redirection, so that counting starts afresh with the names
    // typed here.
    userhistory_free();
    // The typed names are numbered 1 to 4. "qzhistone" comes first and third and keeps the later
    // number, 3; "qzhisttwo" has 2, and "other" does not contain the text asked for.
    for (const char *typed : {"qzhistone", "qzhisttwo", "qzhistone", "other"})
        userhistory_add(_common_symbols->s_newobj, gensym(typed), gensym("object"), _common_symbols->s_empty);
    long count = 0, sort = 0;
    symbol **names = nullptr, **kinds = nullptr;
    _hashtab *history = nullptr;
    ASSERT_EQ(jnewobj_autocompletion_query(nullptr, "zhist", 0, &count, &names, &kinds, &history, &sort), 0);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(hashtab_getsize(history), 2);
    long when = 0;
    EXPECT_EQ(hashtab_lookuplong(history, gensym("qzhistone"), &when), 0);
    EXPECT_EQ(when, 3);
    EXPECT_EQ(hashtab_lookuplong(history, gensym("qzhisttwo"), &when), 0);
    EXPECT_EQ(when, 2);
    // The table is an object owned by the caller, so it goes through object_free, unlike the two
    // arrays.
    object_free(history);
    sysmem_freeptr(names);
    sysmem_freeptr(kinds);
    // Nothing typed holds the text: no table.
    ASSERT_EQ(jnewobj_autocompletion_query(nullptr, "ZHIST", 0, &count, &names, &kinds, &history, &sort), 0);
    // The variable still held the freed table's address, so null shows that the query resets it;
    // the history search, unlike the class search, minds case.
    EXPECT_EQ(history, nullptr);
    sysmem_freeptr(names);
    sysmem_freeptr(kinds);
    userhistory_free();
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    std::filesystem::remove_all(settings);
}
