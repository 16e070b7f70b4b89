// The object box's completion answers: where the caret stands in the typed text, class names of
// another namespace (exact-case prefixes first, at most 1024, later passes never repeating the first),
// and the text with its first word replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/box/newobj_completion.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

std::vector<symbol *> symbols(const std::vector<std::string> &names)
{
    std::vector<symbol *> out;
    for (const std::string &n : names)
        out.push_back(gensym(n.c_str()));
    return out;
}

std::vector<std::string> texts(const std::vector<symbol *> &names)
{
    std::vector<std::string> out;
    for (symbol *s : names)
        out.emplace_back(s->name);
    return out;
}

TEST(NewobjCompletion, TheCaretIsInTheNameTheArgumentsOrTheAttributes)
{
    struct Case {
        const char *text;
        long caret;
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
    const std::vector<symbol *> sorted =
        symbols({"Gain", "Gate", "gain", "gate", "gatekeeper", "ingate", "mygain", "z"});
    EXPECT_EQ(texts(vorl::views::patcherdomain_matches(sorted, "ga", 0)),
              (std::vector<std::string>{"gain", "gate", "gatekeeper", "Gain", "Gate"}));
    EXPECT_EQ(texts(vorl::views::patcherdomain_matches(sorted, "ga", 1)),
              (std::vector<std::string>{"ingate", "mygain"}));
    EXPECT_EQ(texts(vorl::views::patcherdomain_matches(sorted, "gate", 1)), (std::vector<std::string>{"ingate"}));
    EXPECT_TRUE(vorl::views::patcherdomain_matches(sorted, "g", 1).empty());
    for (long pass : {2L, 3L})
        EXPECT_TRUE(vorl::views::patcherdomain_matches(sorted, "ga", pass).empty());
}

TEST(NewobjCompletion, NoMoreThan1024NamesAnswer)
{
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i)
        names.push_back("cls" + std::to_string(10000 + i));
    const std::vector<symbol *> found = vorl::views::patcherdomain_matches(symbols(names), "cls", 0);
    ASSERT_EQ(found.size(), vorl::views::kMaxCompletions);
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
        long start = -1, end = -1;
        ASSERT_EQ(jnewobj_replacenametext(nullptr, gensym("metro"), c.text, nullptr, &out, &start, &end), 0);
        EXPECT_STREQ(out, c.replaced);
        EXPECT_EQ(start, 5);
        EXPECT_EQ(end, 5);
        sysmem_freeptr(out);
    }
}

TEST(NewobjCompletion, QueriesSetTheSortFlagAndAnswerNoHistory)
{
    long count = -1, sort = 0;
    symbol **names = nullptr, **kinds = nullptr;
    _hashtab *history = reinterpret_cast<_hashtab *>(1);
    ASSERT_EQ(jnewobj_autocompletion_query(nullptr, "zzqq", 0, &count, &names, &kinds, &history, &sort), 0);
    EXPECT_EQ(sort, 1);
    EXPECT_EQ(history, nullptr);
    EXPECT_EQ(count, 0);
    sysmem_freeptr(names);
    sysmem_freeptr(kinds);
}

}  // namespace
