// fill_test.cpp: fills: the solid colour or gradient drawing reads from a fill dictionary, the attributes a fill
// attribute brings (its dictionary, its entries, the "bgcolor" of a class with only "bgfillcolor"),
// colours set on fills, the flattened form fills are saved in and restored from, and which of a colour
// and a dictionary a loaded box keeps.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "patcher/model/jpatcher_versions.h"
#include "prefs/fills/fill.h"
#include "prefs/styles/style_defaults.h"
#include "support/files/json_text.h"
#include "support/patcher/patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Numbers = std::vector<double>;

// The object header comes first, which lets the allocated block be handled as an object pointer.
// Each colour is four doubles stored inside the object, reached through the offsets handed to
// class_addattr. Both classes reserve room for bgcolor, though the plain one declares no attribute
// over it.
struct FilledThing {
    object ob;
    double bgfillcolor[4];
    double bgcolor[4];
};

// "test_filled" has only "bgfillcolor"; "test_filled_bg" has "bgcolor" too; both save their fills.
vorlclass *filled_class(const char *name, bool with_bgcolor)
{
    // A class is built and registered on the first request for its name and found again
    // afterwards, so with_bgcolor matters just on that first call. A given name must therefore be
    // paired with the same flag each time, as filled_new does.
    if (vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(name)))
        return c;
    const auto *cs = _common_symbols;
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(FilledThing), nullptr, 0);
    class_addattr(c, static_cast<object *>(attr_offset_array_new("bgfillcolor", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                 offsetof(FilledThing, bgfillcolor))));
    class_attr_addattr_parse(c, "bgfillcolor", "style", cs->s_symbol, 0, "rgba");
    class_attr_setstyle(c, "bgfillcolor");
    if (with_bgcolor) {
        // The class's own "bgcolor" is declared before class_attr_setfill runs below, so the class
        // already has one when the fill's companion attributes are set up.
        class_addattr(c, static_cast<object *>(attr_offset_array_new("bgcolor", cs->s_float64, 4, 0, nullptr, nullptr,
                                                                     0, offsetof(FilledThing, bgcolor))));
        class_attr_setstyle(c, "bgcolor");
    }
    // This turns the four-number colour into a fill. The tests then use names such as
    // "bgfillcolor_color1", "bgfillcolor_angle" and "bgfillcolor_dictionary" that are declared
    // nowhere in this function.
    class_attr_setfill(c, "bgfillcolor", 1);
    class_register(cs->s_nobox, c);
    return c;
}

// The patcher the objects are placed in, through which their reads reach the global style.
object *g_fill_patcher = nullptr;

// The new object has no fill of its own, so "bgfillcolor" starts out inherited. The fixture must
// have set g_fill_patcher beforehand, and the caller frees the result.
object *filled_new(bool with_bgcolor = false)
{
    auto *x = static_cast<object *>(
        object_alloc(filled_class(with_bgcolor ? "test_filled_bg" : "test_filled", with_bgcolor)));
    object_style_init(x);
    // The patcher is stored with the object under the #P symbol, which is the link that reads of
    // inherited values depend on.
    object_obex_store(x, _common_symbols->s_pound_P, g_fill_patcher);
    return x;
}

// A null dictionary or a missing key gives an empty list, so a comparison in expect_near fails on
// the size instead of reading through a bad pointer.
Numbers entry_numbers(_dictionary *d, const char *key)
{
    long ac = 0;
    atom *av = nullptr;
    Numbers values;
    if (d && dictionary_getatoms(d, gensym(key), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    return values;
}

// The result of the lookup is not checked: s starts as null, and that is what comes back if the
// call writes nothing.
symbol *entry_symbol(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    dictionary_getsym(d, gensym(key), &s);
    return s;
}

// A zero count and a null pointer ask the getter to supply the atoms itself, and the array is
// released here once the numbers are copied out. A failed read gives an empty list.
Numbers attribute_numbers(object *x, const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    Numbers values;
    if (object_attr_getvalueof(x, gensym(attribute), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return values;
}

void set_attribute(object *x, const char *attribute, const std::vector<AtomValue> &values)
{
    std::vector<atom> atoms = make_atoms(values);
    object_attr_setvalueof(x, gensym(attribute), static_cast<long>(atoms.size()), atoms.data());
}

// The value read as a caller's four atoms, as colour readers ask.
Numbers four_numbers(object *x, const char *attribute)
{
    // The getter is offered room for four atoms on the stack. It may still hand back another array
    // by changing av, which is why the pointer is compared before anything is freed: freeing the
    // stack array would corrupt the heap.
    atom four[4];
    atom *av = four;
    long ac = 4;
    Numbers values;
    if (object_attr_getvalueof(x, gensym(attribute), &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    if (av != four)
        sysmem_freeptr(av);
    return values;
}

Numbers as_numbers(const t_jrgba &c) { return {c.red, c.green, c.blue, c.alpha}; }

// Expected colours are looked up when the test runs, so the comparisons follow the style defaults
// instead of repeating their numbers.
Numbers default_colour(const char *attribute)
{
    t_jrgba c{};
    vorl::prefs::style_getdefaultcolor(gensym(attribute), &c);
    return as_numbers(c);
}

void expect_near(const Numbers &got, const Numbers &want, const std::string &what)
{
    // The sizes must match before the loop indexes both lists. A fatal assertion leaves just this
    // helper, so the calling test carries on with its later checks.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-6) << what << " [" << i << "]";
}

// Each test gets a fresh patcher and a reset default style, so a fill changed in one test cannot
// show up as an inherited value in the next.
class Fills : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        patcher_classes_up();
        style_initclass();
        style_resetdefault();
        _dictionary *d = dictionary_new();
        atom a;
        atom_setobj(&a, d);
        // The patcher is created from an atom holding an empty dictionary. That dictionary remains
        // the fixture's to free, and it is released once the constructor has returned.
        g_fill_patcher =
            static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
        object_free(d);
        jpatcher_initstyle(g_fill_patcher);
    }
    void TearDown() override
    {
        // Tests free their own objects before this point, since those objects refer to the
        // patcher. Clearing the pointer keeps a stale patcher from being stored in a later object.
        object_free(g_fill_patcher);
        g_fill_patcher = nullptr;
        style_resetdefault();
    }
};

// Angles turn counterclockwise while y grows downwards: pt1 [0,0] to pt2 [1,0] runs rightwards and
// gives 0, and [0,0] to [0,1] runs downwards and gives 270. With neither points nor angle the
// result is 270. Angles outside one turn are wrapped: -90 + 360 = 270 and 450 - 360 = 90.
TEST_F(Fills, TheGradientTakesItsAngleFromThePointsOrTheAngle)
{
    const struct {
        const char *json;
        double angle;
        bool haspoints;
    } cases[] = {
        {R"({"type":"gradient","pt1":[0,0],"pt2":[1,0]})", 0.0, true},
        {R"({"type":"gradient","pt1":[0,0],"pt2":[0,1]})", 270.0, true},
        {R"({"type":"gradient","angle":90})", 90.0, false},
        {R"({"type":"gradient"})", 270.0, false},
        {R"({"type":"gradient","angle":-90})", 270.0, false},  // within one turn
        {R"({"type":"gradient","angle":450})", 90.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        _dictionary *d = json_dictionary(c.json);
        // A zeroed spec for each case means a field left unwritten cannot pass on the strength of
        // the previous case's value.
        t_fillspec spec{};
        fillspec_fromdictionary(d, &spec);
        EXPECT_EQ(spec.isgradient, 1);
        EXPECT_NEAR(spec.angle, c.angle, 1e-9);
        EXPECT_EQ(spec.haspoints != 0, c.haspoints);
        object_free(d);
    }
    // 270 runs from the top down; a colour beyond 0 to 1 is brought back.
    _dictionary *d = json_dictionary(R"({"type":"color","color":[1.5,-0.5,0.5,1]})");
    t_fillspec spec{};
    fillspec_fromdictionary(d, &spec);
    EXPECT_EQ(spec.isgradient, 0);
    expect_near(as_numbers(spec.color), {1, 0, 0.5, 1}, "clamped");
    t_pt top{}, bottom{};
    // For 270 the ends lie on the vertical centre line, 0.05 in from the top and bottom of a unit
    // square: (0.5, 0.05) to (0.5, 0.95).
    fillspec_pointsfromangle(&top, &bottom, 270.0);
    EXPECT_NEAR(top.y, 0.05, 1e-9);
    EXPECT_NEAR(bottom.y, 0.95, 1e-9);
    EXPECT_NEAR(top.x, 0.5, 1e-9);
    object_free(d);
}

TEST_F(Fills, AFillAttributeReadsThroughStylesAndItsEntriesChangeOneEntryEach)
{
    object *x = filled_new();
    // Inherited: the global style's default gradient.
    EXPECT_EQ(object_attr_getinherited(x, gensym("bgfillcolor")), 1);
    t_fillspec spec{};
    ASSERT_EQ(object_attr_getfillspec(x, gensym("bgfillcolor"), &spec), 0);
    EXPECT_EQ(spec.isgradient, 1);
    EXPECT_NEAR(spec.angle, 270.0, 1e-9);
    expect_near(attribute_numbers(x, "bgfillcolor_color1"), default_colour("elementcolor"), "color1");
    // The fill attribute itself counts as a fill, while an attribute for one of its entries does
    // not.
    EXPECT_NE(object_attr_getfill(x, gensym("bgfillcolor")), 0);
    EXPECT_EQ(object_attr_getfill(x, gensym("bgfillcolor_color1")), 0);

    // One entry makes the fill the object's own, the rest as it was.
    set_attribute(x, "bgfillcolor_angle", {F(90)});
    EXPECT_EQ(object_attr_getinherited(x, gensym("bgfillcolor")), 0);
    ASSERT_EQ(object_attr_getfillspec(x, gensym("bgfillcolor"), &spec), 0);
    EXPECT_NEAR(spec.angle, 90.0, 1e-6);
    // No color2 was set on this object, so finding the default "bgcolor" here shows that the
    // inherited gradient's other entries were carried into the new fill along with the angle.
    expect_near(as_numbers(spec.color2), default_colour("bgcolor"), "color2 kept");
    set_attribute(x, "bgfillcolor_color1", {F(2), F(0.5), F(0), F(1)});
    expect_near(attribute_numbers(x, "bgfillcolor_color1"), {1, 0.5, 0, 1}, "clamped on the way in");
    // The global style's fill is untouched.
    object *other = filled_new();
    // This object is created after the first one was changed to 90 degrees. Still reading 270
    // shows that the change went into the first object's own fill and not into the shared style.
    ASSERT_EQ(object_attr_getfillspec(other, gensym("bgfillcolor"), &spec), 0);
    EXPECT_NEAR(spec.angle, 270.0, 1e-9);
    object_free(other);
    object_free(x);
}

TEST_F(Fills, PlainColoursOnFills)
{
    // A colour set on an object without its own fill starts from the default gradient's colours.
    object *x = filled_new();
    set_attribute(x, "bgfillcolor", {F(1), F(0), F(0), F(1)});
    // own_fill gives the dictionary the object itself holds, so the entries can be checked
    // directly, including color1 and color2, which a plain colour does not display.
    _dictionary *fill = vorl::prefs::own_fill(x, gensym("bgfillcolor"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(entry_symbol(fill, "type"), gensym("color"));
    expect_near(entry_numbers(fill, "color"), {1, 0, 0, 1}, "color");
    expect_near(entry_numbers(fill, "color1"), default_colour("elementcolor"), "color1");
    expect_near(entry_numbers(fill, "color2"), default_colour("bgcolor"), "color2");
    expect_near(four_numbers(x, "bgfillcolor"), {1, 0, 0, 1}, "read as four numbers");

    // "bgcolor" of a class with only "bgfillcolor" makes a gradient plain and keeps its colours.
    object *y = filled_new();
    set_attribute(y, "bgfillcolor_color1", {F(0), F(0), F(1), F(1)});
    // Reading "bgcolor" while the fill is a gradient gives one colour, the gradient's value at
    // position 0.5. The expected value is built from blue as color1 and the default as color2,
    // since only color1 was set on this object.
    expect_near(attribute_numbers(y, "bgcolor"), as_numbers([] {
                    t_jrgba mid{};
                    const t_jrgba blue{0, 0, 1, 1};
                    t_jrgba bg{};
                    vorl::prefs::style_getdefaultcolor(gensym("bgcolor"), &bg);
                    t_fillspec s{};
                    s.isgradient = 1;
                    s.color1 = blue;
                    s.color2 = bg;
                    fillspec_getfillcolor_atposition(&s, &mid, 0.5);
                    return mid;
                }()),
                "the middle of the gradient");
    // Writing "bgcolor" goes through to the fill: its type becomes plain with green as the colour,
    // while both gradient colours stay stored and can be read from the spec below.
    set_attribute(y, "bgcolor", {F(0), F(1), F(0), F(1)});
    t_fillspec spec{};
    ASSERT_EQ(object_attr_getfillspec(y, gensym("bgfillcolor"), &spec), 0);
    EXPECT_EQ(spec.isgradient, 0);
    expect_near(as_numbers(spec.color), {0, 1, 0, 1}, "plain");
    expect_near(as_numbers(spec.color1), {0, 0, 1, 1}, "color1 kept");
    expect_near(as_numbers(spec.color2), default_colour("bgcolor"), "color2 kept");
    // A class with its own "bgcolor" keeps it apart from the fill.
    object *z = filled_new(true);
    set_attribute(z, "bgcolor", {F(0), F(1), F(0), F(1)});
    // The write landed in the class's separate attribute, so the fill was never made the object's
    // own and is still inherited.
    EXPECT_EQ(object_attr_getinherited(z, gensym("bgfillcolor")), 1);
    object_free(z);
    object_free(y);
    object_free(x);
}

TEST_F(Fills, DictionariesReplaceTheFillAndUnknownNamesChangeNothing)
{
    object *x = filled_new();
    _dictionary *d = json_dictionary(R"({"type":"gradient","color1":[1,0,0,1],"color2":[0,0,1,1],"angle":0})");
    atom a;
    atom_setobj(&a, d);
    object_attr_setvalueof(x, gensym("bgfillcolor_dictionary"), 1, &a);
    _dictionary *own = vorl::prefs::own_fill(x, gensym("bgfillcolor"));
    ASSERT_NE(own, nullptr);
    // Because the object holds a copy, the test still owns d and frees it separately at the end.
    EXPECT_NE(own, d) << "a copy is kept";
    expect_near(entry_numbers(own, "color1"), {1, 0, 0, 1}, "color1");
    // Read back as one dictionary atom: the fill itself.
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(x, gensym("bgfillcolor_dictionary"), &ac, &av), 0);
    ASSERT_EQ(ac, 1);
    // The atom points at the very dictionary the object holds, not at a copy. The caller therefore
    // releases the atom array alone and must leave the dictionary to the object.
    EXPECT_EQ(atom_getobj(av), own);
    sysmem_freeptr(av);
    // A name no dictionary is registered under stores nothing.
    set_attribute(x, "bgfillcolor", {S("dictionary"), S("test_fill_nobody_registered_this")});
    // Comparing pointers shows that the fill was neither replaced nor rebuilt by the failed
    // lookup.
    EXPECT_EQ(vorl::prefs::own_fill(x, gensym("bgfillcolor")), own);
    object_free(d);
    object_free(x);
}

TEST_F(Fills, FlattenedSavingLeavesOutDynamicColourAndDefaults)
{
    object *x = filled_new();
    _dictionary *saved = dictionary_new();
    // The save method writes the object's entries into the dictionary passed to it. Each fill
    // entry gets its own key, made of the attribute name, an underscore and the entry name.
    object_method(x, gensym("jsave"), saved);
    EXPECT_FALSE(dictionary_hasentry(saved, gensym("bgfillcolor_type"))) << "an inherited fill is its default";
    object_free(saved);

    _dictionary *d = json_dictionary(
        R"({"type":"gradient","color1":[1,0,0,1],"color2":[0,0,1,1],"angle":45,"dynamiccolor":["x",1]})");
    atom a;
    atom_setobj(&a, d);
    // A dictionary atom given to "bgfillcolor" itself is accepted as a fill, just as it is through
    // "bgfillcolor_dictionary" in the test above.
    object_attr_setvalueof(x, gensym("bgfillcolor"), 1, &a);
    saved = dictionary_new();
    object_method(x, gensym("jsave"), saved);
    EXPECT_EQ(entry_symbol(saved, "bgfillcolor_type"), gensym("gradient"));
    expect_near(entry_numbers(saved, "bgfillcolor_color1"), {1, 0, 0, 1}, "color1");
    expect_near(entry_numbers(saved, "bgfillcolor_angle"), {45}, "angle");
    EXPECT_FALSE(dictionary_hasentry(saved, gensym("bgfillcolor_dynamiccolor")));

    // Restored into a new object, every entry its current fill has comes back as its own.
    object *y = filled_new();
    // The last argument turns on the check for a template's old default gradient. It does not hold
    // this fill back, as the saved colours and the angle of 45 are not that gradient.
    fill_fromdictionary(y, gensym("bgfillcolor"), saved, 1);
    EXPECT_EQ(object_attr_getinherited(y, gensym("bgfillcolor")), 0);
    _dictionary *own = vorl::prefs::own_fill(y, gensym("bgfillcolor"));
    expect_near(entry_numbers(own, "color1"), {1, 0, 0, 1}, "color1");
    expect_near(entry_numbers(own, "angle"), {45}, "angle");
    EXPECT_FALSE(dictionary_hasentry(own, gensym("dynamiccolor")));
    object_free(y);
    object_free(saved);
    object_free(d);
    object_free(x);
}

// A fill is skipped when three things hold together: the check is on, a non-empty template name is
// present, and the entries match the old default gradient. The last case has a template name but a
// red color1, so it is restored.
TEST_F(Fills, ATemplatesOldDefaultGradientLeavesTheTemplatesFill)
{
    const std::string old_default = R"("bgfillcolor_type":"gradient","bgfillcolor_color1":[0.376471,0.384314,0.4,1],)"
                                    R"("bgfillcolor_color2":[0.290196,0.309804,0.301961,1],"bgfillcolor_angle":270.0,)"
                                    R"("bgfillcolor_proportion":0.39)";
    const struct {
        std::string json;
        bool restored;
    } cases[] = {
        {"{" + old_default + R"(,"subpatcher_template":"mytemplate"})", false},
        {"{" + old_default + "}", true},                                    // no template
        {"{" + old_default + R"(,"subpatcher_template":""})", true},        // an empty name
        {R"({"bgfillcolor_type":"gradient","bgfillcolor_color1":[1,0,0,1],"subpatcher_template":"t"})", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        _dictionary *d = json_dictionary(c.json);
        object *x = filled_new();
        fill_fromdictionary(x, gensym("bgfillcolor"), d, 1);
        // A restored fill becomes the object's own, so "not inherited" stands for "restored". A
        // skipped one leaves the attribute inherited.
        EXPECT_EQ(object_attr_getinherited(x, gensym("bgfillcolor")) == 0, c.restored);
        // Without the check, it is restored.
        object *y = filled_new();
        fill_fromdictionary(y, gensym("bgfillcolor"), d, 0);
        EXPECT_EQ(object_attr_getinherited(y, gensym("bgfillcolor")), 0);
        object_free(y);
        object_free(x);
        object_free(d);
    }
}

TEST_F(Fills, ALoadedBoxKeepsTheDictionaryOfAModernFileAndTheColourOfAnOldOne)
{
    // The box being loaded names both a colour and a dictionary, which is the conflict under test.
    // The fill dictionary inside it is empty; the values actually set come from the calls below.
    _dictionary *box = json_dictionary(R"({"bgfillcolor":[1,0,0,1],"bgfillcolor_dictionary":{}})");
    const struct {
        const char *patcher;
        bool colour_wins;
    } cases[] = {
        {R"({"appversion":{"major":8,"minor":5,"modernui":1}})", false},
        {R"({"appversion":{"major":5,"minor":1}})", true},
    };
    _dictionary *gradient = json_dictionary(R"({"type":"gradient","color1":[0,0,1,1],"color2":[0,1,0,1]})");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patcher);
        _dictionary *patcher = json_dictionary(c.patcher);
        object *x = filled_new();
        {
            // The loading state lasts for this block alone, so the patcher's version is in force
            // during the three sets and no longer when the result is read.
            const vorl::patcher::LoadingDictionary loading(patcher);
            // The symbol's current binding is saved and put back after the sets, so the box is
            // bound to #D only while attributes are being set, and nothing refers to it once it is
            // freed.
            void *outer = _common_symbols->s_pound_D->thing;
            _common_symbols->s_pound_D->thing = box;
            // The file's order: the colour, then the dictionary; and the other way round.
            set_attribute(x, "bgfillcolor", {F(1), F(0), F(0), F(1)});
            atom a;
            atom_setobj(&a, gradient);
            object_attr_setvalueof(x, gensym("bgfillcolor_dictionary"), 1, &a);
            // Setting the colour a second time covers both orders in one run. For the version 8
            // patcher the gradient must survive this later colour, so color1 reads blue; for the
            // version 5 patcher the fill ends as plain red.
            set_attribute(x, "bgfillcolor", {F(1), F(0), F(0), F(1)});
            _common_symbols->s_pound_D->thing = outer;
        }
        t_fillspec spec{};
        ASSERT_EQ(object_attr_getfillspec(x, gensym("bgfillcolor"), &spec), 0);
        EXPECT_EQ(spec.isgradient == 0, c.colour_wins);
        if (c.colour_wins)
            expect_near(as_numbers(spec.color), {1, 0, 0, 1}, "the colour");
        else
            expect_near(as_numbers(spec.color1), {0, 0, 1, 1}, "the dictionary");
        object_free(x);
        object_free(patcher);
    }
    object_free(gradient);
    object_free(box);
}

}  // namespace
}  // namespace vorl::test
