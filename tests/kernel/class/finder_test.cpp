// finder_test.cpp: the catalogue of class categories: ordering ignoring case, names listed as often
// as they are added, and its report.
#include <string>
#include <vector>

#include "class_support.h"
#include "support/kernel/core_double.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Adds names to the finder's categories and checks the order in which finder_getclasses and the
// finder_test report give them back. classes_of copies the names into strings and then frees the
// array, which the call leaves to its caller.
std::vector<std::string> classes_of(const char *category)
{
    long count = -1;
    symbol **names = nullptr;
    finder_getclasses(gensym(category), &count, &names);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.push_back(names[i]->name);
    sysmem_freeptr(names);
    return texts;
}

TEST(Finder, KeepsCategoriesAndClassesInOrderIgnoringCase)
{
    start_obex();
    // Mixes case and repeats "beta" on purpose, out of order, to show how ties are settled.
    const std::vector<std::pair<const char *, const char *>> added = {
        {"Math", "zeta"}, {"math", "Alpha"}, {"Math", "beta"}, {"Math", "alpha"},
        {"Math", "Beta"}, {"Lists", "zl"},   {"Math", "beta"},
    };
    for (const auto &[category, name] : added)
        EXPECT_EQ(finder_symaddclass(nullptr, gensym(category), gensym(name)), 0);

    // Names equal but for case stay in the order they were added: beta third, Beta fifth, beta
    // seventh. zeta came first and still sorts last.
    EXPECT_EQ(classes_of("Math"), (std::vector<std::string>{"alpha", "beta", "Beta", "beta", "zeta"}));
    EXPECT_EQ(classes_of("math"), (std::vector<std::string>{"Alpha"})) << "categories are told apart by symbol";
    EXPECT_EQ(classes_of("Lists"), (std::vector<std::string>{"zl"}));
    EXPECT_TRUE(classes_of("Nothing").empty());

    core_double().clear();
    finder_test();
    // Math comes before math for the same reason: the two tie, and Math was added first.
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"cat: Lists", " zl", "cat: Math", " alpha", " beta", " Beta",
                                                        " beta", " zeta", "cat: math", " Alpha"}));
}

TEST(Finder, AnUnknownCategoryHasNoClasses)
{
    start_obex();
    long count = -1;
    // Starts as a pointer that is not null, so the null found afterwards must have been written by
    // the call.
    symbol **names = reinterpret_cast<symbol **>(&count);
    finder_getclasses(gensym("Unknown"), &count, &names);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, nullptr);
}

}  // namespace
}  // namespace vorl::test
