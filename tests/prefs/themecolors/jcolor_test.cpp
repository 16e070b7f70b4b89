// jcolor_test.cpp: the theme-colour registry: its records found by id and label, the colours copied
// out of them, and every colour id the application's code asks for by name present from the start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "vorl/jcolor.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

void expect_colour(const t_jrgba &c, const t_jrgba &wanted)
{
    EXPECT_DOUBLE_EQ(c.red, wanted.red);
    EXPECT_DOUBLE_EQ(c.green, wanted.green);
    EXPECT_DOUBLE_EQ(c.blue, wanted.blue);
    EXPECT_DOUBLE_EQ(c.alpha, wanted.alpha);
}

TEST(ThemeColours, GetColorCopiesTheOffColourOnlyWhenTheRecordHasOne)
{
    const t_jrgba on{0.1, 0.2, 0.3, 0.4};
    const t_jrgba off{0.5, 0.6, 0.7, 0.8};
    const t_jrgba untouched{9, 9, 9, 9};
    jcolor_new(gensym("test_twostate"), &on, &off, 0, nullptr, nullptr, nullptr);
    jcolor_new(gensym("test_single"), &on, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    const struct {
        const char *id;
        long result;
        t_jrgba rgba;
        t_jrgba second;
    } cases[] = {
        {"test_twostate", 0, on, off},
        {"test_single", 0, on, untouched},
        {"test_nosuchcolour", -1, untouched, untouched},
    };
    for (const auto &c : cases) {
        t_jrgba rgba = untouched;
        t_jrgba second = untouched;
        EXPECT_EQ(jcolor_getcolor(gensym(c.id), &rgba, &second), c.result) << c.id;
        expect_colour(rgba, c.rgba);
        expect_colour(second, c.second);
        EXPECT_EQ(jcolor_getcolor(gensym(c.id), nullptr, nullptr), c.result);
    }
}

TEST(ThemeColours, LabelsAreASecondKeyButNotForGetColor)
{
    const t_jrgba on{1, 0, 0, 1};
    t_jcolor *made = jcolor_new(gensym("test_labelled"), &on, nullptr, 1, "Test Label", "Patching", "essential");
    EXPECT_EQ(jcolor_lookup(gensym("test_labelled")), made);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test Label")), made);
    EXPECT_EQ(jcolor_lookup(gensym("Test Label")), nullptr);
    EXPECT_EQ(jcolor_getcolor(gensym("Test Label"), nullptr, nullptr), -1);
    EXPECT_EQ(made->visibility, gensym("essential"));
}

// A record made again under its id replaces the old one, whose label entry must not be left pointing at
// the record that went.
TEST(ThemeColours, ARecordMadeAgainReplacesTheOldOneUnderBothKeys)
{
    const t_jrgba first{0, 0, 1, 1};
    const t_jrgba second{0, 1, 0, 1};
    jcolor_new(gensym("test_remade"), &first, nullptr, 1, "Test Old Label", nullptr, nullptr);
    t_jcolor *again = jcolor_new(gensym("test_remade"), &second, nullptr, 1, "Test New Label", nullptr, nullptr);
    EXPECT_EQ(jcolor_lookup(gensym("test_remade")), again);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test Old Label")), nullptr);
    EXPECT_EQ(jcolor_lookup_label(gensym("Test New Label")), again);
    expect_colour(again->oncolor, second);
}

TEST(ThemeColours, TwoCategoriesAreStoredUnderTheirListedNames)
{
    const struct {
        const char *given;
        const char *stored;
    } cases[] = {{"Vorl Window", "Vorl Console"}, {"Zarn", "Zarn Theme Colors"}, {"Toolbar", "Toolbar"}};
    for (const auto &c : cases) {
        const t_jcolor *made = jcolor_new(gensym("test_category"), nullptr, nullptr, 1, nullptr, c.given, nullptr);
        EXPECT_EQ(made->category, gensym(c.stored)) << c.given;
        expect_colour(made->oncolor, {0, 0, 0, 1});
    }
    EXPECT_EQ(jcolor_new(nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), nullptr);
}

TEST(ThemeColours, EveryIdTheCodeAsksForHasARecord)
{
    std::ifstream ids(VORL_TEST_DATA_DIR "/prefs/theme_colour_ids.txt");
    ASSERT_TRUE(ids);
    std::string id;
    int count = 0;
    while (std::getline(ids, id)) {
        const t_jcolor *c = jcolor_lookup(gensym(id.c_str()));
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->id, gensym(id.c_str()));
        ++count;
    }
    EXPECT_GT(count, 100);
}

}  // namespace
}  // namespace vorl::test
