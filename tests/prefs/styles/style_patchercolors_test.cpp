// style_patchercolors_test.cpp: the patcher's style colours: every colour of the default colour table is
// a style attribute of the patcher that follows the patcher's style and then the global style, boxes
// inherit the patcher's own colours, and the patcher's own colours (only those) are saved under their
// keys and read back as its own.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/interface/interface_vorlcore.h"
#include "patcher/document/jpatcher_file.h"
#include "prefs/styles/jpatcher_stylecolors.h"
#include "prefs/styles/style_core.h"
#include "prefs/styles/style_defaults.h"
#include "prefs/styles/style_support.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Numbers = std::vector<double>;

// The patcher class of this program gets its style colours when it registers, as in the application.
const bool g_patcher_colours_hooked = [] {
    register_class_registration_hook("jpatcher", jpatcher_class_style_init);
    return true;
}();

Numbers default_colour(const char *attribute)
{
    t_jrgba c{};
    EXPECT_EQ(vorl::prefs::style_getdefaultcolor(gensym(attribute), &c), 0) << attribute;
    return {c.red, c.green, c.blue, c.alpha};
}

class PatcherColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        object_free(styled_patcher());
        vorlcore_set_interface(&core_);
    }
    void TearDown() override
    {
        core_double().install();
        style_resetdefault();
    }
    // A patcher made from a dictionary holding "patcher", as a file's.
    static object *patcher_from(_dictionary *d)
    {
        atom a;
        atom_setobj(&a, d);
        return static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    }
    // The patcher's dictionary as it is saved.
    static _dictionary *saved(object *p, _dictionary *whole)
    {
        jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), whole);
        object *inner = nullptr;
        dictionary_getdictionary(whole, _common_symbols->s_patcher, &inner);
        return reinterpret_cast<_dictionary *>(inner);
    }
    static Numbers saved_numbers(_dictionary *d, const char *key)
    {
        long ac = 0;
        atom *av = nullptr;
        Numbers values;
        if (dictionary_getatoms(d, gensym(key), &ac, &av) == 0)
            for (long i = 0; i < ac; ++i)
                values.push_back(atom_getfloat(av + i));
        return values;
    }

    vorl::prefs::StyleCalls<interface_vorlcore> core_;
};

TEST_F(PatcherColours, EveryTableColourIsAStyleAttributeOfThePatcherReadingTheGlobalStyle)
{
    object *p = styled_patcher();
    for (const vorl::prefs::StyleColour &row : vorl::prefs::style_defaultcolors()) {
        SCOPED_TRACE(row.attribute);
        ASSERT_TRUE(object_attr_isstyleattr(p, gensym(row.attribute)));
        EXPECT_EQ(object_attr_getinherited(p, gensym(row.attribute)), 1);
        EXPECT_EQ(numbers(p, row.attribute), default_colour(row.attribute));
    }
    for (const char *name : {"textjustification", "fontname", "fontface", "fontsize"})
        EXPECT_TRUE(object_attr_isstyleattr(p, gensym(name))) << name;
    // "darkcolor" is a second name of the patcher's own "textcolor".
    object_attr_setinherited(p, gensym("textcolor"), 0, 0);
    set_numbers(p, "textcolor", {0.2, 0.3, 0.4, 1});
    object_attr_setinherited(p, gensym("darkcolor"), 0, 0);
    EXPECT_EQ(numbers(p, "darkcolor"), (Numbers{0.2, 0.3, 0.4, 1}));
    object_free(p);
}

TEST_F(PatcherColours, ABoxInheritsThePatchersOwnColourAndThePatcherItsStyles)
{
    object *p = styled_patcher();
    object *box = styled_new("test_styled", p);
    set_numbers(p, "bgcolor", {0, 0, 1, 1});
    EXPECT_EQ(object_attr_getinherited(p, _common_symbols->s_bgcolor), 0) << "a new value is the patcher's own";
    EXPECT_EQ(numbers(box, "bgcolor"), (Numbers{0, 0, 1, 1}));
    // A mapped box colour reads the patcher's colour of the mapped name.
    set_numbers(p, "accentcolor", {0, 1, 0, 1});
    EXPECT_EQ(numbers(box, "color"), (Numbers{0, 1, 0, 1}));

    t_style *green = style_with("test_patcher_green", {{"editing_bgcolor", {0, 0.5, 0, 1}}});
    green->context = p;
    ASSERT_EQ(style_store(p, green->name, green), 0);
    object_attr_setsym(p, _common_symbols->s_style, green->name);
    EXPECT_EQ(numbers(p, "editing_bgcolor"), (Numbers{0, 0.5, 0, 1}));
    t_jrgba shown{};
    ASSERT_EQ(jpatcher_get_editing_bgcolor(p, &shown), 0);
    EXPECT_DOUBLE_EQ(shown.green, 0.5) << "what the views paint";
    object_free(box);
    object_free(p);
}

TEST_F(PatcherColours, OnlyOwnColoursAreSavedUnderTheirKeysAndComeBackOwn)
{
    object *p = styled_patcher();
    const Numbers red{1, 0, 0, 1};
    const Numbers global = default_colour("bgcolor");
    const struct {
        const char *attribute;
        const char *key;
        Numbers value;
    } cases[] = {
        {"bgcolor", "default_bgcolor", global},  // own, though equal to the default
        {"locked_bgcolor", "bgcolor", red},
        {"patchlinecolor", "patchlinecolor", {0.1, 0.2, 0.3, 1}},
        {"syntax_objectcolor", "syntax_objectcolor", {0.4, 0.5, 0.6, 1}},
    };
    for (const auto &c : cases) {
        object_attr_setinherited(p, gensym(c.attribute), 0, 0);
        set_numbers(p, c.attribute, c.value);
    }
    _dictionary *whole = dictionary_new();
    _dictionary *d = saved(p, whole);
    ASSERT_NE(d, nullptr);
    for (const auto &c : cases)
        EXPECT_EQ(saved_numbers(d, c.key), c.value) << c.attribute;
    for (const char *inherited : {"elementcolor", "editing_bgcolor", "darkcolor", "lightcolor"})
        EXPECT_FALSE(dictionary_hasentry(d, gensym(inherited))) << inherited;

    // Read back, each is the new patcher's own value.
    object *back = patcher_from(whole);
    ASSERT_NE(back, nullptr);
    for (const auto &c : cases) {
        EXPECT_EQ(numbers(back, c.attribute), c.value) << c.attribute;
        EXPECT_EQ(object_attr_getinherited(back, gensym(c.attribute)), 0) << c.attribute;
    }
    EXPECT_EQ(object_attr_getinherited(back, gensym("elementcolor")), 1);
    object_free(back);
    object_free(whole);
    object_free(p);
}

// The patcher's background fill: its own is saved flattened and read back as its own; a template
// subpatcher's old default gradient leaves the patcher's fill as it inherits it.
TEST_F(PatcherColours, TheBackgroundFillIsSavedFlattenedAndATemplatesOldDefaultIsNotTaken)
{
    object *p = styled_patcher();
    EXPECT_NE(object_attr_getfill(p, gensym("bgfillcolor")), 0);
    _dictionary *whole = dictionary_new();
    EXPECT_FALSE(dictionary_hasentry(saved(p, whole), gensym("bgfillcolor_type"))) << "inherited: not saved";
    object_free(whole);

    atom angle;
    atom_setfloat(&angle, 90);
    object_attr_setvalueof(p, gensym("bgfillcolor_angle"), 1, &angle);
    whole = dictionary_new();
    _dictionary *d = saved(p, whole);
    EXPECT_EQ(saved_numbers(d, "bgfillcolor_angle"), (Numbers{90}));
    EXPECT_TRUE(dictionary_hasentry(d, gensym("bgfillcolor_color1")));
    object *back = patcher_from(whole);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(object_attr_getinherited(back, gensym("bgfillcolor")), 0);
    t_fillspec spec{};
    ASSERT_EQ(object_attr_getfillspec(back, gensym("bgfillcolor"), &spec), 0);
    EXPECT_NEAR(spec.angle, 90.0, 1e-6);
    object_free(back);
    object_free(whole);

    const struct {
        const char *template_name;
        bool taken;
    } cases[] = {{"mytemplate", false}, {"", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.template_name);
        _dictionary *file = dictionary_new();
        _dictionary *inner = dictionary_new();
        dictionary_appendsym(inner, gensym("subpatcher_template"), gensym(c.template_name));
        dictionary_appendsym(inner, gensym("bgfillcolor_type"), gensym("gradient"));
        const t_jrgba from{0.376471, 0.384314, 0.4, 1}, to{0.290196, 0.309804, 0.301961, 1};
        dictionary_appendjrgba(inner, gensym("bgfillcolor_color1"), &from);
        dictionary_appendjrgba(inner, gensym("bgfillcolor_color2"), &to);
        dictionary_appendfloat(inner, gensym("bgfillcolor_angle"), 270.0);
        dictionary_appendfloat(inner, gensym("bgfillcolor_proportion"), 0.39);
        dictionary_appenddictionary(file, _common_symbols->s_patcher, &inner->ob);
        object *made = patcher_from(file);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(object_attr_getinherited(made, gensym("bgfillcolor")) == 0, c.taken);
        object_free(made);
        object_free(file);
    }
    object_free(p);
}

}  // namespace
}  // namespace vorl::test
