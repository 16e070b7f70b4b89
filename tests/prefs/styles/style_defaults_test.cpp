// style_defaults_test.cpp: the global style's defaults: the built-in ones put back, one default set from
// outside (a colour, which moves its theme colour along, or a gradient), and the exchange with the
// "styledefaults" dictionary of themes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_defaults.h"
#include "prefs/styles/style_values.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"

namespace vorl::test {
namespace {

using vorl::prefs::style_getdefaultcolor;

// The global style's own value of the attribute.
atom *global_value(const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    // Null stands for no value. The count is dropped, so callers look at the first atom alone, and
    // they do not free it.
    return vorl::prefs::style_peekvalue(style_getglobal(), gensym(attribute), nullptr, ac, av) ? av : nullptr;
}

// The global style is shared by the tests of the process, so it is put back both before and after
// each one; a test that stops halfway leaves nothing to the next. send sets a default, colour
// reads one back, and fill with fill_number look into the dictionary behind bgfillcolor.
class StyleDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        style_resetdefault();
    }
    void TearDown() override { style_resetdefault(); }
    // The components start at -1, which no expected colour has, so a lookup that fills in nothing
    // also fails the comparison. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    static t_jrgba colour(const char *attribute)
    {
        t_jrgba c{-1, -1, -1, -1};
        EXPECT_EQ(style_getdefaultcolor(gensym(attribute), &c), 0) << attribute;
        return c;
    }
    // Null when there is no value or the value is not a dictionary. Fetch it anew after a set,
    // which may have put another value in its place.
    static _dictionary *fill()
    {
        atom *value = global_value("bgfillcolor");
        return value && atomisdictionary(value) ? static_cast<_dictionary *>(atom_getobj(value)) : nullptr;
    }
    // Use it while bgfillcolor is a gradient; the -1 it starts from matches no angle or proportion
    // expected below.
    static double fill_number(const char *key)
    {
        double value = -1;
        dictionary_getfloat(fill(), gensym(key), &value);
        return value;
    }
    // An empty list sends a count of 0, which is how a default without a value is tried.
    static void send(const char *attribute, const std::vector<AtomValue> &values)
    {
        std::vector<atom> atoms = make_atoms(values);
        style_setdefaultvalue(gensym(attribute), static_cast<long>(atoms.size()), atoms.data());
    }
};

// Compares within 1e-9, since fractions such as 74 / 255.0 have no exact binary form.
void expect_colour(const t_jrgba &c, const t_jrgba &wanted, const std::string &what = "")
{
    EXPECT_NEAR(c.red, wanted.red, 1e-9) << what;
    EXPECT_NEAR(c.green, wanted.green, 1e-9) << what;
    EXPECT_NEAR(c.blue, wanted.blue, 1e-9) << what;
    EXPECT_NEAR(c.alpha, wanted.alpha, 1e-9) << what;
}

TEST_F(StyleDefaults, ResetPutsBackTheBuiltInFontsColoursAndGradient)
{
    // A colour and a number are moved off their defaults, so the reset has something to undo: red
    // goes from 1 back to 74 / 255, about 0.29. patchlinecolor and the fill are not touched here,
    // so their checks pin the built-in values themselves.
    send("bgcolor", {F(1), F(0), F(0), F(1)});
    send("fontsize", {F(30)});
    style_resetdefault();
    expect_colour(colour("bgcolor"), {74 / 255.0, 79 / 255.0, 77 / 255.0, 1});
    expect_colour(colour("patchlinecolor"), {0.65, 0.65, 0.65, 0.9});
    // Asserted because the next line passes the pointer on to atom_getfloat.
    ASSERT_NE(global_value("fontsize"), nullptr);
    EXPECT_EQ(atom_getfloat(global_value("fontsize")), 12.0);
    symbol *type = nullptr;
    dictionary_getsym(fill(), gensym("type"), &type);
    EXPECT_EQ(type, gensym("gradient"));
    EXPECT_EQ(fill_number("angle"), 270.0);
    EXPECT_EQ(fill_number("proportion"), 0.39);
}

TEST_F(StyleDefaults, AColourDefaultMovesItsThemeColourOnlyWhenTheRegistryHasOne)
{
    const t_jrgba white{1, 1, 1, 1};
    // Registered as white beforehand, so the change seen below is made to an entry that already
    // exists.
    jcolor_new(gensym("theme_bubble_bgcolor"), &white, &white, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    send("bubble_bgcolor", {F(0.5), F(0.25), F(0), F(1)});
    expect_colour(colour("bubble_bgcolor"), {0.5, 0.25, 0, 1});
    t_jrgba themed{};
    ASSERT_EQ(jcolor_getcolor(gensym("theme_bubble_bgcolor"), &themed, nullptr), 0);
    expect_colour(themed, {0.5, 0.25, 0, 1});

    // With no theme_ entry of that name the default is still set, and none is created along the
    // way.
    send("test_unthemedcolor", {F(0.1), F(0.2), F(0.3), F(1)});
    expect_colour(colour("test_unthemedcolor"), {0.1, 0.2, 0.3, 1});
    EXPECT_EQ(jcolor_lookup(gensym("theme_test_unthemedcolor")), nullptr);
    // No value sets nothing.
    send("bubble_bgcolor", {});
    expect_colour(colour("bubble_bgcolor"), {0.5, 0.25, 0, 1});
}

TEST_F(StyleDefaults, GradientDefaultsTakeTheirAngleAndProportionOrTheDefaults)
{
    // The first row has nine atoms, the word and two colours of four numbers, and gets 270 and
    // 0.39. The second adds an angle and a proportion, eleven in all.
    const struct {
        std::vector<AtomValue> values;
        double angle, proportion;
    } cases[] = {
        {{S("gradient"), F(1), F(0), F(0), F(1), F(0), F(0), F(1), F(1)}, 270.0, 0.39},
        {{S("gradient"), F(1), F(0), F(0), F(1), F(0), F(0), F(1), F(1), F(90), F(0.5)}, 90.0, 0.5},
    };
    for (const auto &c : cases) {
        send("bgfillcolor", c.values);
        EXPECT_EQ(fill_number("angle"), c.angle);
        EXPECT_EQ(fill_number("proportion"), c.proportion);
        t_jrgba from{}, to{};
        // The zeroed colour is both the fallback and the result, so a missing key reads as alpha 0
        // and fails against the expected 1.
        dictionary_getdefjrgba(fill(), gensym("color1"), &from, &from);
        dictionary_getdefjrgba(fill(), gensym("color2"), &to, &to);
        expect_colour(from, {1, 0, 0, 1});
        expect_colour(to, {0, 0, 1, 1});
    }
    // Eight atoms are no gradient but a value like any other.
    send("bgfillcolor", {S("gradient"), F(1), F(0), F(0), F(1), F(0), F(0), F(1)});
    // The plain value has taken the place of the dictionary, so fill finds none.
    EXPECT_EQ(fill(), nullptr);
}

TEST_F(StyleDefaults, ThemesWriteEveryColourThenTheFlattenedFillAndReadBackAllButDarkAndLight)
{
    _dictionary *written = dictionary_new();
    style_defaultcolors_appendtodictionary(written);
    long count = 0;
    symbol **keys = nullptr;
    ASSERT_EQ(dictionary_getkeys_ordered(written, &count, &keys), 0);
    // The names are copied into strings, because the key list is given back before they are
    // checked.
    std::vector<std::string> names;
    for (long i = 0; i < count; ++i)
        names.emplace_back(keys[i]->name);
    dictionary_freekeys(written, count, keys);
    // Twenty colours at 0 to 19, then the six parts of the fill at 20 to 25. The order is part of
    // what is checked.
    ASSERT_EQ(names.size(), 26u);
    // The type is a single symbol, while a colour is a list of four numbers.
    EXPECT_FALSE(dictionary_entryisatomarray(written, gensym("bgfillcolor_type")));
    EXPECT_TRUE(dictionary_entryisatomarray(written, gensym("bgfillcolor_color1")));
    EXPECT_EQ(names.front(), "bgcolor");
    EXPECT_EQ(names[6], "darkcolor");
    EXPECT_EQ(names[19], "syntax_objargcolor");
    EXPECT_EQ((std::vector<std::string>(names.begin() + 20, names.end())),
              (std::vector<std::string>{"bgfillcolor_type", "bgfillcolor_color1", "bgfillcolor_color2",
                                        "bgfillcolor_color", "bgfillcolor_angle", "bgfillcolor_proportion"}));
    object_free(written);

    // darkcolor is given as white so that skipping it shows: it stays black. The fill has a type
    // and an angle but no proportion, which falls back to 0.39.
    _dictionary *theme = dictionary_sprintf(
        "@darkcolor 1 1 1 1 @color 0.1 0.2 0.3 1 @bgfillcolor_type gradient @bgfillcolor_angle 90");
    style_defaultcolors_fromdictionary(theme);
    object_free(theme);
    expect_colour(colour("darkcolor"), {0, 0, 0, 1}, "darkcolor");
    expect_colour(colour("color"), {0.1, 0.2, 0.3, 1}, "color");
    // Reading a theme leaves a registry entry for color, complete with label and category; the
    // skipped darkcolor gets none.
    const t_jcolor *made = jcolor_lookup(gensym("theme_color"));
    ASSERT_NE(made, nullptr);
    // Masked, so other flags on the entry do not matter.
    EXPECT_EQ(made->flags & JCOLOR_FLAG_NO_OFFCOLOR, JCOLOR_FLAG_NO_OFFCOLOR);
    EXPECT_EQ(made->category, gensym("Vorl Theme Colors"));
    EXPECT_EQ(made->visibility, gensym("essential"));
    EXPECT_EQ(made->label, gensym("Object Color"));
    EXPECT_EQ(jcolor_lookup(gensym("theme_darkcolor")), nullptr);
    EXPECT_EQ(fill_number("angle"), 90.0);
    EXPECT_EQ(fill_number("proportion"), 0.39);

    // Without an angle the fill runs at 270; without "bgfillcolor_type" the fill stays.
    theme = dictionary_sprintf("@bgfillcolor_type gradient");
    style_defaultcolors_fromdictionary(theme);
    object_free(theme);
    // The 90 of the theme before does not carry over.
    EXPECT_EQ(fill_number("angle"), 270.0);
    // The type is what announces a fill, so this 45 is ignored.
    theme = dictionary_sprintf("@bgfillcolor_angle 45");
    style_defaultcolors_fromdictionary(theme);
    object_free(theme);
    EXPECT_EQ(fill_number("angle"), 270.0);
}

}  // namespace
}  // namespace vorl::test
