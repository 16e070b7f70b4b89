// The partner host's default colours by number and name: the table's entries as fractions of 255, a
// zero colour for any number outside it, the names and texts of the rows, and the current colours a
// "colors_changed" sets, which the theme colour "zarn_" + name carries too.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "parameters/colors/param_global.h"
#include "parameters/colors/zarn_default_colors.h"
#include "kernel/base/method_cast.h"
#include "patcher/prototypes/class_prototype.h"
#include "support/parameters/parameter_start.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"
#include "vorl/defaults.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

TEST(ZarnDefaultColors, EntriesAreTheTablesColoursAndNumbersOutsideItGiveZero)
{
    // Each test here starts the parameter system itself, so it can also be run alone.
    vorl::test::start_parameters();
    // With 72 entries the valid numbers are 0 to 71, which is why the rows below try 71, 72 and
    // -1.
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
        // Starts at 0.5 in each channel, so a zero colour in the result has really been written
        // and is not the initial state.
        t_jrgba colour{0.5, 0.5, 0.5, 0.5};
        // Returns the pointer it was given, also for a number outside the table.
        EXPECT_EQ(zarn_default_color_rgba(&colour, c.index), &colour);
        // The table holds bytes, so 135 becomes 135 / 255, about 0.529.
        EXPECT_DOUBLE_EQ(colour.red, c.red / 255);
        EXPECT_DOUBLE_EQ(colour.green, c.green / 255);
        EXPECT_DOUBLE_EQ(colour.blue, c.blue / 255);
        EXPECT_DOUBLE_EQ(colour.alpha, c.alpha / 255);
    }
    // A null target is answered with null even though 42 is a valid number.
    EXPECT_EQ(zarn_default_color_rgba(nullptr, 42), nullptr);
}

TEST(ZarnDefaultColors, RowsHaveNamesTextsAndDynamicNames)
{
    vorl::test::start_parameters();
    // Outside the table the strings are empty, not null, so callers can print or compare them.
    // Entry 46 shows the difference: its zero colour still has a name and a text of zeros.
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
        // The text has fifteen decimals, so a change of its precision fails the test although the
        // colour stays the same.
        EXPECT_STREQ(zarn_default_color_rgbastring(c.index), c.rgba);
    }
    // "zarn_" and 400 letters would be 405 bytes; the result stops at 255, that is the prefix and
    // 250 letters.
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
    // The one instance is also reachable through this symbol, for code that does not call
    // param_global_getinstance.
    EXPECT_EQ(gensym("param_global_instance")->thing, instance);
    EXPECT_EQ(object_attr_getlong(instance, gensym("apply_modulation")), 1);

    t_jrgba colour{};
    // With a null object the answer comes from the host's colours alone.
    EXPECT_EQ(object_parameter_color_get(nullptr, gensym("midi_assignment"), &colour), 0);
    EXPECT_DOUBLE_EQ(colour.red, 64 / 255.0);
    EXPECT_DOUBLE_EQ(colour.green, 52 / 255.0);
    EXPECT_DOUBLE_EQ(colour.blue, 239 / 255.0);
    EXPECT_DOUBLE_EQ(colour.alpha, 1.0);

    // One entry per colour: the colour's name as key and red, green, blue and alpha as four
    // floats.
    _dictionary *sent = dictionary_new();
    atom rgba[4];
    atom_setfloat(&rgba[0], 0.1);
    atom_setfloat(&rgba[1], 0.2);
    atom_setfloat(&rgba[2], 0.3);
    atom_setfloat(&rgba[3], 0.4);
    dictionary_appendatoms(sent, gensym("midi_assignment"), 4, rgba);
    object_method(instance, gensym("colors_changed"), sent);
    // Freed before the colours are read back, so the checks below also show that the instance does
    // not depend on the sender's dictionary.
    object_free(sent);

    t_jrgba current{};
    zarn_default_color_rgba_from_symbol(&current, gensym("midi_assignment"));
    EXPECT_DOUBLE_EQ(current.red, 0.1);
    EXPECT_DOUBLE_EQ(current.alpha, 0.4);
    t_jrgba themed{};
    ASSERT_EQ(jcolor_getcolor(gensym("zarn_midi_assignment"), &themed, nullptr), 0);
    EXPECT_DOUBLE_EQ(themed.blue, 0.3);
    t_jrgba by_index{};
    // 15 is the number of midi_assignment, so a current colour goes before the table's entry by
    // number as well as by name.
    zarn_default_color_rgba(&by_index, 15);
    EXPECT_DOUBLE_EQ(by_index.green, 0.2);

    // For an unknown name the error is -1 and red stays as it was, but alpha is still set to 1. A
    // caller that ignores the error thus draws its own colour opaque.
    t_jrgba unknown{0.5, 0.5, 0.5, 0.5};
    EXPECT_EQ(object_parameter_color_get(nullptr, gensym("no_such_colour"), &unknown), -1);
    EXPECT_DOUBLE_EQ(unknown.red, 0.5);
    EXPECT_DOUBLE_EQ(unknown.alpha, 1.0);

    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(instance, gensym("colorname_to_index"), gensym("play"))), 69);
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(instance, gensym("colorname_to_index"), gensym("nope"))), -1);
    // The number is passed as a pointer-sized argument; the result is the reverse of a name lookup
    // for entry 15.
    EXPECT_EQ(object_method(instance, gensym("index_to_colorname"), reinterpret_cast<void *>(15)),
              gensym("midi_assignment"));

    // Without current colours the table answers again.
    param_global_reset_current_colors();
    // The reset matters beyond this test too: the current colours belong to the process and would
    // be seen by the tests that follow.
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
    // 250 / 255 is the table's green for "play", so no current colour has been set by the refused
    // request.
    EXPECT_DOUBLE_EQ(colour.green, 250 / 255.0);

    // The defaults object is one of the style system's class, not its global one; nothing sets a
    // style-override object.
    auto *defaults = static_cast<object *>(object_method(instance, gensym("getdefaults")));
    ASSERT_NE(defaults, nullptr);
    // Two separate objects of one class: what the host's colours change in the first must not show
    // in the global one.
    EXPECT_NE(defaults, defaults_getinstance());
    EXPECT_EQ(object_classname(defaults), gensym("defaults"));
    EXPECT_EQ(object_method(instance, gensym("getstyleoverride")), nullptr);

    // An override entry for a colour the table has, without an object to take it, changes nothing; one
    // for a name outside the table is skipped.
    _hashtab *overrides = vorl::parameters::style_overrides();
    ASSERT_NE(overrides, nullptr);
    for (const auto &[key, colour_name] : {std::pair{"live_value_bar", "value_bar"}, {"live_nothing", "nothing"}}) {
        // An entry is plain cleared memory, not an object; the cast in hashtab_store merely fits
        // it to the table's value type.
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
    // The theme colour follows the sent colour whatever the override entries say: red is 0.25 * 1.
    ASSERT_EQ(jcolor_getcolor(gensym("zarn_value_bar"), &bar, nullptr), 0);
    EXPECT_DOUBLE_EQ(bar.red, 0.25);
    // The next test expects no transaction as long as there are no entries, so leftovers from this
    // one would break it.
    hashtab_clear(overrides);
    param_global_reset_current_colors();
}

// Counts the "defaultupdatetransaction" notifications the defaults object sends its clients.
long s_param_global_transactions = 0;
// A free function with a counter outside it, as the listener is a bare object without fields of
// its own. A test sets the counter to 0 after attaching.
void param_global_listener_notify(object *, symbol *, symbol *message, void *, void *)
{
    if (message == gensym("defaultupdatetransaction"))
        ++s_param_global_transactions;
}

// The two fields are four doubles wide to match the float64 arrays of four declared for them; the
// attributes find them by offset.
struct param_global_tinted {
    object ob;
    double bar[4];
    double knob[4];
};

// A class with two colour attributes that have named defaults, as box classes declare them.
void param_global_tinted_class()
{
    // The static makes the body run once, however often the function is called, since a class may
    // not be registered again under its name.
    static const bool made = [] {
        const auto *cs = _common_symbols;
        vorlclass *c = class_new("paramglobaltinted", nullptr, nullptr, sizeof(param_global_tinted), nullptr, 0);
        for (const auto &[name, offset] : {std::pair{"barcolor", offsetof(param_global_tinted, bar)},
                                           {"knobcolor", offsetof(param_global_tinted, knob)}}) {
            class_addattr(c, static_cast<object *>(
                                 attr_offset_array_new(name, cs->s_float64, 4, 0, nullptr, nullptr, 0, offset)));
            // Gives the attribute a default of black, opaque. Its blue of 0 is the value later
            // expected from the untouched global defaults.
            class_attr_addattr_parse(c, name, "defaultname", cs->s_float64, 0, "0 0 0 1.");
            class_attr_addattr_parse(c, name, "style", cs->s_symbol, 0, "rgba");
        }
        class_register(cs->s_nobox, c);
        class_buildprototype(c);
        // Comes after the attributes are declared and the class is registered: this is what makes
        // keys such as "paramglobaltinted_barcolor" known to the defaults.
        defaults_registerclass(c);
        return true;
    }();
    (void)made;
}

TEST(ParamGlobal, DefaultsFollowingHostColoursChangeInOneTransaction)
{
    vorl::test::start_parameters();
    param_global_tinted_class();
    object *instance = param_global_getinstance();
    auto *defaults = static_cast<object *>(object_method(instance, gensym("getdefaults")));
    ASSERT_NE(defaults, nullptr);
    // Made once and kept for the life of the process; the test detaches it at the end instead of
    // freeing it.
    static object *const listener = [] {
        vorlclass *c = class_new("paramgloballistener", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(param_global_listener_notify), "notify", AT_DIRECT, 0);
        class_register(gensym("nobox"), c);
        return static_cast<object *>(object_alloc(c));
    }();
    object_attach_byptr(listener, defaults);
    s_param_global_transactions = 0;

    _dictionary *sent = dictionary_new();
    atom rgba[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(&rgba[i], 0.25 * (i + 1));
    dictionary_appendatoms(sent, gensym("value_bar"), 4, rgba);
    // Without override entries the defaults hear nothing.
    param_global_colors_changed(instance, sent);
    // The first sending is the counterpart of the second: the dictionary is the same and just the
    // override entries are missing.
    EXPECT_EQ(s_param_global_transactions, 0);

    // Two named defaults following one host colour: both set in the object's own copies, the global
    // defaults untouched, and the boxes told once.
    _hashtab *overrides = vorl::parameters::style_overrides();
    // Both attributes name the same host colour, so a notification for each attribute would count
    // 2, where one transaction counts 1.
    for (const char *attribute : {"barcolor", "knobcolor"}) {
        auto *entry = static_cast<param_style_override *>(sysmem_newptrclear(sizeof(param_style_override)));
        *entry = {gensym("paramglobaltinted"), gensym(attribute), gensym("value_bar"), 0};
        hashtab_store(overrides, gensym((std::string("paramglobaltinted_") + attribute).c_str()),
                      reinterpret_cast<object *>(entry));
    }
    param_global_colors_changed(instance, sent);
    object_free(sent);
    EXPECT_EQ(s_param_global_transactions, 1);
    for (const char *key : {"paramglobaltinted_barcolor", "paramglobaltinted_knobcolor"}) {
        // Asks both holders for the same key, so a write to the wrong one fails as surely as a
        // missing write.
        for (object *holder : {defaults, defaults_getinstance()}) {
            long ac = 0;
            atom *av = nullptr;
            object_attr_getvalueof(holder, gensym(key), &ac, &av);
            // Stops the test before av + 2 is read if the attribute has fewer than four values.
            ASSERT_EQ(ac, 4) << key;
            // Atom 2 is blue: 0.25 * 3 = 0.75 in the instance's own defaults, and 0 from "0 0 0
            // 1." in the global ones.
            EXPECT_DOUBLE_EQ(atom_getfloat(av + 2), holder == defaults ? 0.75 : 0.0) << key;
            sysmem_freeptr(av);
        }
    }
    // The defaults object outlives the test, so the listener is detached or it would go on
    // counting in later ones.
    object_detach_byptr(listener, defaults);
    hashtab_clear(overrides);
    param_global_reset_current_colors();
}

}  // namespace
