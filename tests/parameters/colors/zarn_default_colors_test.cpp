// The partner host's default colours by number and name: the table's entries as fractions of 255, a
// zero colour for any number outside it, the names and texts of the rows, and the current colours a
// "colors_changed" sets, which the theme colour "zarn_" + name carries too.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "parameters/colors/param_global.h"
#include "parameters/colors/zarn_default_colors.h"
#include "support/parameters/parameter_start.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

TEST(ZarnDefaultColors, EntriesAreTheTablesColoursAndNumbersOutsideItGiveZero)
{
    vorl::test::start_parameters();
    EXPECT_EQ(zarn_default_color_count(), 72);
    const struct {
        long index;
        double red, green, blue, alpha;
    } cases[] = {
        {0, 135, 135, 135, 255},   // surface_bg
        {15, 64, 52, 239, 255},    // midi_assignment
        {42, 79, 163, 252, 255},   // freeze_color
        {46, 0, 0, 0, 0},          // input_curve_outline_color, a zero colour in the table itself
        {71, 190, 152, 255, 255},  // scale_awareness, the last
        {72, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        t_jrgba colour{0.5, 0.5, 0.5, 0.5};
        EXPECT_EQ(zarn_default_color_rgba(&colour, c.index), &colour);
        EXPECT_DOUBLE_EQ(colour.red, c.red / 255);
        EXPECT_DOUBLE_EQ(colour.green, c.green / 255);
        EXPECT_DOUBLE_EQ(colour.blue, c.blue / 255);
        EXPECT_DOUBLE_EQ(colour.alpha, c.alpha / 255);
    }
    EXPECT_EQ(zarn_default_color_rgba(nullptr, 42), nullptr);
}

TEST(ZarnDefaultColors, RowsHaveNamesTextsAndDynamicNames)
{
    vorl::test::start_parameters();
    const struct {
        long index;
        const char *name;
        const char *dynamic;
        const char *rgba;
    } cases[] = {
        {0, "surface_bg", "zarn_surface_bg", "0.529411764705882 0.529411764705882 0.529411764705882 1.000000000000000"},
        {46, "input_curve_outline_color", "zarn_input_curve_outline_color",
         "0.000000000000000 0.000000000000000 0.000000000000000 0.000000000000000"},
        {71, "scale_awareness", "zarn_scale_awareness",
         "0.745098039215686 0.596078431372549 1.000000000000000 1.000000000000000"},
        {72, "", "", ""},
        {-1, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(zarn_default_color_string(c.index), c.name);
        EXPECT_EQ(zarn_default_color_symbol(c.index), gensym(c.name));
        EXPECT_STREQ(zarn_default_dynamic_color_string(c.index), c.dynamic);
        EXPECT_STREQ(zarn_default_color_rgbastring(c.index), c.rgba);
    }
    EXPECT_EQ(std::string(zarn_default_generate_dynamic_color_string(std::string(400, 'n').c_str())).size(), 255u);
    // Cut between characters: "zarn_", 249 bytes and a two-byte character would be 256.
    EXPECT_EQ(std::string(zarn_default_generate_dynamic_color_string((std::string(249, 'n') + "\xC3\xA9").c_str())),
              "zarn_" + std::string(249, 'n'));
}

TEST(ParamGlobal, CurrentColoursReplaceTheDefaultsAndReachTheThemeColour)
{
    vorl::test::start_parameters();
    object *instance = param_global_getinstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(param_global_getinstance(), instance);
    EXPECT_EQ(gensym("param_global_instance")->thing, instance);
    EXPECT_EQ(object_attr_getlong(instance, gensym("apply_modulation")), 1);

    t_jrgba colour{};
    EXPECT_EQ(object_parameter_color_get(nullptr, gensym("midi_assignment"), &colour), 0);
    EXPECT_DOUBLE_EQ(colour.red, 64 / 255.0);
    EXPECT_DOUBLE_EQ(colour.green, 52 / 255.0);
    EXPECT_DOUBLE_EQ(colour.blue, 239 / 255.0);
    EXPECT_DOUBLE_EQ(colour.alpha, 1.0);

    _dictionary *sent = dictionary_new();
    atom rgba[4];
    atom_setfloat(&rgba[0], 0.1);
    atom_setfloat(&rgba[1], 0.2);
    atom_setfloat(&rgba[2], 0.3);
    atom_setfloat(&rgba[3], 0.4);
    dictionary_appendatoms(sent, gensym("midi_assignment"), 4, rgba);
    object_method(instance, gensym("colors_changed"), sent);
    object_free(sent);

    t_jrgba current{};
    zarn_default_color_rgba_from_symbol(&current, gensym("midi_assignment"));
    EXPECT_DOUBLE_EQ(current.red, 0.1);
    EXPECT_DOUBLE_EQ(current.alpha, 0.4);
    t_jrgba themed{};
    ASSERT_EQ(jcolor_getcolor(gensym("zarn_midi_assignment"), &themed, nullptr), 0);
    EXPECT_DOUBLE_EQ(themed.blue, 0.3);
    t_jrgba by_index{};
    zarn_default_color_rgba(&by_index, 15);
    EXPECT_DOUBLE_EQ(by_index.green, 0.2);

    t_jrgba unknown{0.5, 0.5, 0.5, 0.5};
    EXPECT_EQ(object_parameter_color_get(nullptr, gensym("no_such_colour"), &unknown), -1);
    EXPECT_DOUBLE_EQ(unknown.red, 0.5);
    EXPECT_DOUBLE_EQ(unknown.alpha, 1.0);

    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(instance, gensym("colorname_to_index"), gensym("play"))), 69);
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(instance, gensym("colorname_to_index"), gensym("nope"))), -1);
    EXPECT_EQ(object_method(instance, gensym("index_to_colorname"), reinterpret_cast<void *>(15)),
              gensym("midi_assignment"));

    // Without current colours the table answers again.
    param_global_reset_current_colors();
    t_jrgba reset{};
    object_parameter_color_get(nullptr, gensym("midi_assignment"), &reset);
    EXPECT_DOUBLE_EQ(reset.red, 64 / 255.0);
}

TEST(ParamGlobal, RemoteColoursComeOnlyWithARequestAndTheHelpersAnswer)
{
    vorl::test::start_parameters();
    object *instance = param_global_getinstance();
    // Outside a request of the object server there is no content: the answer is 0 and nothing changes.
    atom result;
    atom_setlong(&result, -7);
    EXPECT_EQ(object_method_typed(instance, gensym("colors_changed_remote"), 0, nullptr, &result), 0);
    t_jrgba colour{};
    object_parameter_color_get(nullptr, gensym("play"), &colour);
    EXPECT_DOUBLE_EQ(colour.green, 250 / 255.0);

    // The defaults object is the style system's (of its class "defaults", when that exists); nothing
    // sets a style-override object.
    auto *defaults = static_cast<object *>(object_method(instance, gensym("getdefaults")));
    if (class_findbyname(gensym("nobox"), gensym("defaults")))
        EXPECT_EQ(object_classname(defaults), gensym("defaults"));
    else
        EXPECT_EQ(defaults, nullptr);
    EXPECT_EQ(object_method(instance, gensym("getstyleoverride")), nullptr);

    // An override entry for a colour the table has, without an object to take it, changes nothing; one
    // for a name outside the table is skipped.
    _hashtab *overrides = vorl::parameters::style_overrides();
    ASSERT_NE(overrides, nullptr);
    for (const auto &[key, colour_name] : {std::pair{"live_value_bar", "value_bar"}, {"live_nothing", "nothing"}}) {
        auto *entry = static_cast<param_style_override *>(sysmem_newptrclear(sizeof(param_style_override)));
        *entry = {gensym("slider"), gensym("barcolor"), gensym(colour_name), 1};
        hashtab_store(overrides, gensym(key), reinterpret_cast<object *>(entry));
    }
    _dictionary *sent = dictionary_new();
    atom rgba[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(&rgba[i], 0.25 * (i + 1));
    dictionary_appendatoms(sent, gensym("value_bar"), 4, rgba);
    param_global_colors_changed(instance, sent);
    object_free(sent);
    t_jrgba bar{};
    ASSERT_EQ(jcolor_getcolor(gensym("zarn_value_bar"), &bar, nullptr), 0);
    EXPECT_DOUBLE_EQ(bar.red, 0.25);
    hashtab_clear(overrides);
    param_global_reset_current_colors();
}

}  // namespace
