// theme_colours_test.cpp: what the drawing interface takes from the theme colours and the style library
// above it: theme colours as toolkit colours, and the style class's registration loading the library.
#include <gtest/gtest.h>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/interface/interface_themes.h"
#include "vorl/jgraphics_values.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Theme colours of their own: "twostate" with a second colour, "single" without one.
struct OwnThemes : interface_themes {
    t_jcolor *color_lookup(symbol *id) override
    {
        if (id == gensym("twostate"))
            return &twostate;
        return id == gensym("single") ? &single : nullptr;
    }
    void restore_stylelibrary() override { ++restored; }
    t_jcolor twostate{{}, gensym("twostate"), {0.999, 0.5, 1.0, 0.5}, {0.2, 0.4, 0.6, 1.0}, 0, nullptr, nullptr, nullptr};
    t_jcolor single{{}, gensym("single"), {1.0, 0.0, 0.0, 1.0}, {}, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr};
    int restored = 0;
};

class ThemeColours : public ::testing::Test {
protected:
    void SetUp() override { before = set_themes_interface(&themes); }
    void TearDown() override { set_themes_interface(before); }
    OwnThemes themes;
    interface_themes *before = nullptr;
};

TEST_F(ThemeColours, BecomeToolkitColoursTruncatedKeepingTheCallersDefaults)
{
    const juce::Colour fallback(0x12345678);
    const struct {
        const char *name;
        juce::Colour first;
        juce::Colour second;
    } cases[] = {
        // 0.999 truncates to 254 where the drawing conversion would round to 255.
        {"twostate", juce::Colour(juce::uint8(254), juce::uint8(127), juce::uint8(255), 0.5f), juce::Colour(51, 102, 153)},
        {"single", juce::Colour(255, 0, 0), fallback},
        {"unknown", fallback, fallback},
    };
    for (const auto &c : cases) {
        juce::Colour first = fallback;
        juce::Colour second = fallback;
        jcolor_getjucecolors(gensym(c.name), first, second);
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(second, c.second) << c.name;
    }
    t_jrgba near_one{0.999, 0, 0, 1};
    EXPECT_EQ(juce_color_from_jrgba(&near_one).getRed(), 255);
}

TEST_F(ThemeColours, WithoutThePreferencesThereAreNone)
{
    set_themes_interface(nullptr);
    juce::Colour first(0xff00ff00);
    juce::Colour second(0xff0000ff);
    jcolor_getjucecolors(gensym("twostate"), first, second);
    EXPECT_EQ(first, juce::Colour(0xff00ff00));
    EXPECT_EQ(second, juce::Colour(0xff0000ff));
}

TEST_F(ThemeColours, StyleClassRegistrationLoadsTheLibrary)
{
    boxstyle_register_editor(nullptr);
    EXPECT_EQ(themes.restored, 1);
}

}  // namespace
}  // namespace vorl::test
