// color_values_test.cpp: colours, rectangles and points in atoms and dictionaries, the accessors of
// colour attributes, and fill specifications read from fill dictionaries and painted as sources.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "graphics/context/jpattern.h"
#include "graphics/interface/interface_themes.h"
#include "graphics_test_support.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/atom_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/object.h"

namespace vorl::test {
namespace {

struct DictDeleter {
    // Dictionaries are objects and have to be released with object_free, not delete. unique_ptr
    // does not call this for a null pointer.
    void operator()(_dictionary *d) const { object_free(d); }
};
using Dict = std::unique_ptr<_dictionary, DictDeleter>;

// Makes atoms of float type; longs below makes integer ones. The type travels with the atom, so
// the two let a test check how a reader treats either kind.
std::vector<atom> floats(std::initializer_list<double> values)
{
    std::vector<atom> atoms;
    for (double v : values)
        atoms.push_back(float_atom(v));
    return atoms;
}

std::vector<atom> longs(std::initializer_list<long> values)
{
    std::vector<atom> atoms;
    for (long v : values)
        atoms.push_back(long_atom(v));
    return atoms;
}

void expect_colour(const t_jrgba &c, double r, double g, double b, double a)
{
    // EXPECT_DOUBLE_EQ allows a few units in the last place, far less than one 8-bit level. A
    // colour that had been quantised would fail: 0.1 would turn into 26 / 255, about 0.102.
    EXPECT_DOUBLE_EQ(c.red, r);
    EXPECT_DOUBLE_EQ(c.green, g);
    EXPECT_DOUBLE_EQ(c.blue, b);
    EXPECT_DOUBLE_EQ(c.alpha, a);
}

// Two readers face the same atoms. The strict atoms_to_jrgba wants at least three values, while
// atomstojrgba takes what there is, fills missing colour channels with 0 and a missing alpha with
// 1. Both ignore a fifth value.
TEST(ColourAtoms, ReadersCompleteShortColoursOrRefuseThem)
{
    const struct {
        std::vector<atom> atoms;
        long strict_result;
        t_jrgba lenient;
    } cases[] = {
        {{}, -1, {0, 0, 0, 1}},
        {floats({0.5, 0.25}), -1, {0.5, 0.25, 0, 1}},
        {floats({0.1, 0.2, 0.3}), 0, {0.1, 0.2, 0.3, 1}},
        {floats({0.1, 0.2, 0.3, 0.4, 0.9}), 0, {0.1, 0.2, 0.3, 0.4}},
        {longs({1, 0, 1}), 0, {1, 0, 1, 1}},
    };
    for (const auto &c : cases) {
        // 9 is outside the range of a channel, so it shows whether a refused read left the output
        // alone.
        t_jrgba strict{9, 9, 9, 9};
        const long argc = static_cast<long>(c.atoms.size());
        EXPECT_EQ(atoms_to_jrgba(argc, c.atoms.data(), &strict), c.strict_result);
        if (c.strict_result != 0)
            expect_colour(strict, 9, 9, 9, 9);
        else
            expect_colour(strict, c.lenient.red, c.lenient.green, c.lenient.blue, c.lenient.alpha);
        t_jrgba lenient{};
        atomstojrgba(argc, c.atoms.data(), &lenient);
        expect_colour(lenient, c.lenient.red, c.lenient.green, c.lenient.blue, c.lenient.alpha);
    }
}

TEST(ColourAtoms, WrittenAsFourFloatsAndComparedExactly)
{
    const t_jrgba c{0.1, 0.2, 0.3, 0.4};
    atom out[4];
    jrgbatoatoms(&c, out);
    for (const atom &a : out)
        EXPECT_EQ(atom_gettype(&a), AT_FLOAT);
    t_jrgba back{};
    ASSERT_EQ(atoms_to_jrgba(4, out, &back), 0);
    EXPECT_EQ(jrgba_compare(&c, &back), 1);
    // The compare answers 1 for equal, and it goes by numeric value: NaN is unequal to itself, so
    // a colour holding one does not even match its own address. A comparison of raw bytes would
    // answer 1 here.
    t_jrgba nan{};
    jrgba_set(&nan, std::nan(""), 0.2, 0.3, 0.4);
    EXPECT_EQ(jrgba_compare(&nan, &nan), 0);
    EXPECT_EQ(jrgba_compare(&c, nullptr), 0);
    // Copying from null leaves the destination as it was, which the compare below confirms.
    jrgba_copy(&back, nullptr);
    EXPECT_EQ(jrgba_compare(&c, &back), 1);
}

// gtest builds a new fixture for each test, so the entries one test adds are not seen by another,
// and d frees the dictionary when the fixture goes.
class DictionaryValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        d.reset(dictionary_new());
    }
    // Stores atoms without checking their number, which lets a test make entries too short for
    // their type, such as a rectangle of three values.
    void put(const char *key, const std::vector<atom> &atoms)
    {
        dictionary_appendatoms(d.get(), gensym(key), static_cast<long>(atoms.size()), atoms.data());
    }
    Dict d;
};

TEST_F(DictionaryValues, ColoursRectanglesAndPointsRoundTrip)
{
    const t_jrgba c{0.1, 0.2, 0.3, 0.4};
    const t_rect r{1, 2, 3, 4};
    const t_pt pt{5, 6};
    dictionary_appendjrgba(d.get(), gensym("c"), &c);
    dictionary_appendtrect(d.get(), gensym("r"), &r);
    dictionary_appendtpt(d.get(), gensym("p"), &pt);
    t_jrgba c2{};
    t_rect r2{};
    t_pt pt2{};
    // Differs from c in all channels, so a read that fell back to the default would show.
    const t_jrgba def{1, 1, 1, 1};
    EXPECT_EQ(dictionary_getdefjrgba(d.get(), gensym("c"), &c2, &def), 0);
    EXPECT_EQ(dictionary_gettrect(d.get(), gensym("r"), &r2), 0);
    EXPECT_EQ(dictionary_gettpt(d.get(), gensym("p"), &pt2), 0);
    expect_colour(c2, 0.1, 0.2, 0.3, 0.4);
    EXPECT_DOUBLE_EQ(r2.height, 4);
    EXPECT_DOUBLE_EQ(pt2.y, 6);
}

// Colours are completed, rectangles and points are not. A colour of two values reads as success
// with blue 0 and alpha 1, taking nothing from the default. A missing colour answers an error yet
// still writes the default.
TEST_F(DictionaryValues, ShortOrMissingEntries)
{
    put("two", floats({0.5, 0.25}));
    put("three", floats({1, 2, 3}));
    put("one", floats({1}));
    const t_jrgba def{0.7, 0.7, 0.7, 0.7};
    t_jrgba c{};
    EXPECT_EQ(dictionary_getdefjrgba(d.get(), gensym("two"), &c, &def), 0);
    expect_colour(c, 0.5, 0.25, 0, 1);
    EXPECT_NE(dictionary_getdefjrgba(d.get(), gensym("absent"), &c, &def), 0);
    expect_colour(c, 0.7, 0.7, 0.7, 0.7);

    // Checked after both failing reads: neither the entry with three of four values nor the absent
    // one may change the rectangle.
    t_rect r{9, 9, 9, 9};
    EXPECT_EQ(dictionary_gettrect(d.get(), gensym("three"), &r), -1);
    EXPECT_NE(dictionary_gettrect(d.get(), gensym("absent"), &r), 0);
    EXPECT_DOUBLE_EQ(r.x, 9);
    t_pt pt{9, 9};
    EXPECT_EQ(dictionary_gettpt(d.get(), gensym("one"), &pt), -1);
    EXPECT_DOUBLE_EQ(pt.x, 9);
}

// An object with two colours kept inside it and a fill dictionary, with the colour attributes that
// keep them: "color" and "other" as four floats, "rgb" as integers 0..255 into "color", and
// "rgbstyled" as integers whose style alias sends them to "other".
struct Holder {
    // Has to stay the first member, so that the address of a Holder is also the address of its
    // object header, as the cast of object_alloc's result assumes.
    object ob;
    t_jrgba color;
    t_jrgba other;
    // Null means no fill. Tests that do not use it still have it read in TearDown, so it has to
    // start out null.
    _dictionary *fill;
};

// Answers the fill as a single atom that points at the Holder's own dictionary. The caller gets no
// copy and must not free the dictionary, though the atom array is the caller's. Without a fill it
// answers -1 before allocating.
long holder_getfill(Holder *x, object *, long *ac, atom **av)
{
    if (!x->fill)
        return -1;
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setobj(*av, &x->fill->ob);
    return 0;
}

void *holder_new()
{
    // A function-local static, so the class is built and registered on the first call and shared
    // by the holders made later.
    static vorlclass *const c = [] {
        // The class gets a constructor that makes nothing, because holders come from object_alloc
        // below. It also gets no free function, so whoever fills in the fill dictionary has to
        // free it.
        vorlclass *made = class_new("rgbaholder", vorl::as_method(+[]() -> void * { return nullptr; }), nullptr,
                                    sizeof(Holder), nullptr, 0);
        // The attributes differ in name, type, count, setter and place, but share one getter. The
        // offset says where in the Holder the t_jrgba lies, not where values of the declared type
        // lie.
        auto colour_attr = [made](const char *name, symbol *type, long size, method setter, size_t offset) {
            auto *attr = static_cast<object *>(attr_offset_array_new(
                name, type, size, 0, vorl::as_method(jgraphics_attr_getrgba), setter, 0, static_cast<long>(offset)));
            class_addattr(made, attr);
        };
        const method rgba = vorl::as_method(jgraphics_attr_setrgba);
        const method rgb = vorl::as_method(jgraphics_attr_setrgb_alias);
        colour_attr("color", _common_symbols->s_float64, 4, rgba, offsetof(Holder, color));
        colour_attr("other", _common_symbols->s_float64, 4, rgba, offsetof(Holder, other));
        // Declared as three integers, yet it points at the four doubles of color. This works
        // because the setter converts the integers instead of storing them as they are.
        colour_attr("rgb", _common_symbols->s_long, 3, rgb, offsetof(Holder, color));
        colour_attr("rgbstyled", _common_symbols->s_long, 3, rgb, offsetof(Holder, color));
        // The attribute is looked up by name, so it has to be in the class already. The alias
        // outweighs the attribute's own offset, which points at color.
        class_attr_addattr_parse(made, "rgbstyled", "stylealias", _common_symbols->s_symbol, 0, "other");
        // Has no setter: tests put the dictionary straight into the fill member.
        class_addattr(made, static_cast<object *>(attribute_new("bgfill", _common_symbols->s_atom, 0,
                                                                vorl::as_method(holder_getfill), nullptr)));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return object_alloc(c);
}

class ColourAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        x = static_cast<Holder *>(holder_new());
    }
    void TearDown() override
    {
        // The class has no free function that would do this, so the dictionary goes before the
        // object that points at it.
        if (x->fill)
            object_free(x->fill);
        object_free(x);
    }
    long set(const char *name, const std::vector<atom> &atoms)
    {
        // The attribute call takes atoms that are not const, hence the cast. The result is 0 on
        // success.
        return object_attr_setvalueof(x, gensym(name), static_cast<long>(atoms.size()),
                                      const_cast<atom *>(atoms.data()));
    }
    Holder *x = nullptr;
};

TEST_F(ColourAttributes, SetterCompletesWhatIsMissing)
{
    const struct {
        std::vector<atom> atoms;
        t_jrgba stored;
    } cases[] = {
        {{}, {0, 0, 0, 1}},
        {floats({0.5}), {0.5, 0, 0, 1}},
        {floats({0.5, 0.5}), {0.5, 0.5, 0, 1}},
        {floats({0.1, 0.2, 0.3}), {0.1, 0.2, 0.3, 1}},
        {floats({0.1, 0.2, 0.3, 0.4, 0.5}), {0.1, 0.2, 0.3, 0.4}},
    };
    for (const auto &c : cases) {
        // Refilled for each case, so a channel the setter skips shows up as 9 instead of keeping a
        // plausible value from the case before.
        x->color = {9, 9, 9, 9};
        set("color", c.atoms);
        expect_colour(x->color, c.stored.red, c.stored.green, c.stored.blue, c.stored.alpha);
    }
}

TEST_F(ColourAttributes, GetterAnswersFourFloats)
{
    x->color = {0.1, 0.2, 0.3, 0.4};
    // A count of 0 and a null pointer ask the getter to allocate the atoms, which is why the test
    // frees them with sysmem_freeptr.
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(x, gensym("color"), &ac, &av), 0);
    ASSERT_EQ(ac, 4);
    t_jrgba back{};
    atomstojrgba(ac, av, &back);
    expect_colour(back, 0.1, 0.2, 0.3, 0.4);
    sysmem_freeptr(av);
    EXPECT_EQ(jgraphics_attr_getrgba(nullptr, nullptr, &ac, &av), -1);
}

TEST_F(ColourAttributes, IntegerChannelsAreScaledAndClamped)
{
    set("rgb", longs({255, 128, 0}));
    // 255 is the divisor: 128 becomes 128 / 255 and the absent alpha becomes 1. Next, 300 is cut
    // to 1, -4 to 0, and the absent blue becomes 0.
    expect_colour(x->color, 1, 128.0 / 255, 0, 1);
    set("rgb", longs({300, -4}));
    expect_colour(x->color, 1, 0, 0, 1);
    // Both colours are cleared so the checks can tell which one was written. color has to keep
    // even its alpha of 0, since a setter that touched it would leave 1 there.
    x->other = {};
    x->color = {};
    set("rgbstyled", longs({0, 255, 0}));
    expect_colour(x->other, 0, 1, 0, 1);
    expect_colour(x->color, 0, 0, 0, 0);
}

TEST_F(ColourAttributes, SetJrgbaGoesThroughTheAttribute)
{
    const t_jrgba c{0.25, 0.5, 0.75, 1};
    object_attr_setjrgba(&x->ob, gensym("color"), &c);
    EXPECT_EQ(jrgba_compare(&c, &x->color), 1);
}

// Dynamic colours that take the one name "themed" for any attribute, recording what they were offered.
struct TakesThemed : interface_themes {
    long dynamiccolor_setsym_setup(object *, symbol *attrname, long argc, atom *argv) override
    {
        // Recorded before the decision, so an offer that is turned down counts as well. The count
        // is tested before the atom is read. A non-zero answer means the value was taken and the
        // setter must not store it.
        offered_to = attrname;
        return argc == 1 && atom_getsym(argv) == gensym("themed");
    }
    symbol *offered_to = nullptr;
};

TEST_F(ColourAttributes, ThemeColourNamesGoToTheDynamicColoursFirst)
{
    TakesThemed themes;
    // The interface is global while themes lives on this test's stack, so the earlier one has to
    // be put back before the test returns.
    interface_themes *const before = set_themes_interface(&themes);
    x->color = {9, 9, 9, 9};
    // A name that was taken counts as success, and the stored colour keeps its 9s.
    EXPECT_EQ(set("color", {sym_atom("themed")}), 0);
    EXPECT_EQ(themes.offered_to, gensym("color"));
    expect_colour(x->color, 9, 9, 9, 9);
    set("color", floats({0.5, 0.5}));
    // Two floats are not the name themed, so the offer is refused and the setter reads them as
    // usual.
    expect_colour(x->color, 0.5, 0.5, 0, 1);
    set_themes_interface(before);
}

// The gradient a pattern holds, for its points and stops.
const juce::ColourGradient &gradient_of(t_jpattern *p) { return static_cast<t_jpattern_gradient *>(p)->gradient; }

// Adds an empty fill dictionary to the Holder. The inherited SetUp has to run first because it
// creates x, and the inherited TearDown frees the dictionary.
class FillSpecs : public ColourAttributes {
protected:
    void SetUp() override
    {
        ColourAttributes::SetUp();
        x->fill = dictionary_new();
    }
    void put(const char *key, const std::vector<atom> &atoms)
    {
        dictionary_appendatoms(x->fill, gensym(key), static_cast<long>(atoms.size()), atoms.data());
    }
    // Describes a gradient from opaque white to opaque black. Some tests call it once per case on
    // the same dictionary, so a later value has to replace the earlier one under its key.
    void gradient(double angle)
    {
        dictionary_appendsym(x->fill, gensym("type"), gensym("gradient"));
        put("color1", floats({1, 1, 1, 1}));
        put("color2", floats({0, 0, 0, 1}));
        dictionary_appendfloat(x->fill, gensym("angle"), angle);
    }
    t_fillspec spec() const
    {
        t_fillspec s{};
        fillspec_fromdictionary(x->fill, &s);
        return s;
    }
};

TEST_F(FillSpecs, DefaultsOfAnEmptyDictionaryAndOfNone)
{
    // The points are fractions of the area. 270 degrees runs from (0.5, 0.05) down to (0.5, 0.95),
    // as y grows downwards.
    t_fillspec s = spec();
    EXPECT_EQ(s.isgradient, 0);
    EXPECT_DOUBLE_EQ(s.angle, 270);
    EXPECT_DOUBLE_EQ(s.proportion, 0.5);
    EXPECT_NEAR(s.pt1.x, 0.5, 1e-12);
    EXPECT_NEAR(s.pt1.y, 0.05, 1e-12);
    EXPECT_NEAR(s.pt2.y, 0.95, 1e-12);
    // Set away from the defaults first, so the read from a null dictionary has to reset them and
    // cannot pass by doing nothing.
    s.isgradient = 1;
    s.color = {1, 1, 1, 1};
    fillspec_fromdictionary(nullptr, &s);
    EXPECT_EQ(s.isgradient, 0);
    expect_colour(s.color, 0, 0, 0, 1);
}

TEST_F(FillSpecs, PointsDecideTheAngle)
{
    gradient(10);
    // From the bottom left to the top right. With y growing downwards that is 45 degrees, and it
    // overrides the 10 given above.
    put("pt1", floats({0, 1}));
    put("pt2", floats({1, 0}));
    const t_fillspec s = spec();
    EXPECT_EQ(s.haspoints, 1);
    EXPECT_NEAR(s.angle, 45, 1e-9);
}

TEST_F(FillSpecs, ASpecificationWrittenToADictionaryReadsBackTheSame)
{
    struct Case {
        bool points;
        double angle;
    };
    // The case without points has to come first. Both share one dictionary, so points added in one
    // round would still be there in the next.
    for (const Case each : {Case{false, 30}, Case{true, 0}}) {
        gradient(each.angle);
        put("color", floats({0.1, 0.2, 0.3, 0.4}));
        dictionary_appendfloat(x->fill, gensym("proportion"), 0.25);
        if (each.points) {
            put("pt1", floats({0, 1}));
            put("pt2", floats({1, 0}));
        }
        const t_fillspec before = spec();
        _dictionary *written = dictionary_new();
        fillspec_setdictionary(&before, written);
        t_fillspec after{};
        fillspec_fromdictionary(written, &after);
        // The specification read from it holds its own values, so the dictionary can go before the
        // checks.
        object_free(written);
        EXPECT_EQ(after.isgradient, 1);
        EXPECT_EQ(after.haspoints, before.haspoints);
        EXPECT_NEAR(after.angle, before.angle, 1e-9);
        EXPECT_NEAR(after.proportion, 0.25, 1e-12);
        EXPECT_NEAR(after.pt2.x, before.pt2.x, 1e-12);
        expect_colour(after.color, 0.1, 0.2, 0.3, 0.4);
        expect_colour(after.color2, 0, 0, 0, 1);
    }
}

TEST_F(FillSpecs, GradientRunsAlongItsAngle)
{
    const struct {
        double angle;
        float x1, y1, x2, y2;
    } cases[] = {
        {0, 0, 50, 200, 50},
        {270, 100, 0, 100, 100},
        {90, 100, 100, 100, 0},
        {-90, 100, 0, 100, 100},
    };
    // The expected points leave out the corner (10, 10): they count from the rectangle's own
    // corner. At angle 0 they run from (0, 50) to (200, 50), the full width, not from 0.05 to 0.95
    // of it.
    const t_rect rect{10, 10, 200, 100};
    for (const auto &c : cases) {
        gradient(c.angle);
        t_fillspec s = spec();
        // No context is needed for a gradient. The pattern belongs to the caller, and Pattern
        // destroys it.
        Pattern p(jgraphics_setfill_fromfillspec(nullptr, &s, &rect));
        ASSERT_NE(p, nullptr);
        const auto &g = gradient_of(p.get());
        EXPECT_NEAR(g.point1.x, c.x1, 1e-3) << c.angle;
        EXPECT_NEAR(g.point1.y, c.y1, 1e-3) << c.angle;
        EXPECT_NEAR(g.point2.x, c.x2, 1e-3) << c.angle;
        EXPECT_NEAR(g.point2.y, c.y2, 1e-3) << c.angle;
    }
}

TEST_F(FillSpecs, ProportionAddsTheMidColourThere)
{
    gradient(0);
    dictionary_appendfloat(x->fill, gensym("proportion"), 0.25);
    t_fillspec s = spec();
    const t_rect rect{0, 0, 10, 10};
    Pattern p(jgraphics_setfill_fromfillspec(nullptr, &s, &rect));
    const auto &g = gradient_of(p.get());
    ASSERT_EQ(g.getNumColours(), 3);
    EXPECT_DOUBLE_EQ(g.getColourPosition(1), 0.25);
    EXPECT_NEAR(g.getColour(1).getRed(), 128, 1);
}

TEST_F(FillSpecs, AutogradientScalesTheFirstColour)
{
    gradient(0);
    // Halving color1 gives (0.4, 0.2, 0.1) with alpha still 0.5, and the black color2 is passed
    // over. At the default proportion there is no middle stop, so index 1 is the end colour.
    put("color1", floats({0.8, 0.4, 0.2, 0.5}));
    dictionary_appendfloat(x->fill, gensym("autogradient"), 0.5);
    t_fillspec s = spec();
    const t_rect rect{0, 0, 10, 10};
    Pattern p(jgraphics_setfill_fromfillspec(nullptr, &s, &rect));
    const t_jrgba end = jrgba_from_juce_color(gradient_of(p.get()).getColour(1));
    EXPECT_NEAR(end.red, 0.4, 1.0 / 255);
    EXPECT_NEAR(end.green, 0.2, 1.0 / 255);
    EXPECT_NEAR(end.alpha, 0.5, 1.0 / 255);
}

TEST_F(FillSpecs, SolidSetsTheSourceColour)
{
    put("color", floats({1, 0, 0, 1}));
    Canvas canvas(4, 4);
    t_fillspec s = spec();
    const t_rect rect{0, 0, 4, 4};
    // A solid fill goes straight into the context as its source colour, so there is no pattern to
    // return and null is not a failure here.
    EXPECT_EQ(jgraphics_setfill_fromfillspec(canvas.g.get(), &s, &rect), nullptr);
    jgraphics_paint(canvas.g.get());
    EXPECT_EQ(canvas.pixel(2, 2), juce::Colours::red);
}

TEST_F(FillSpecs, FillRectPaintsTheGradientAndKeepsTheTransform)
{
    gradient(0);
    Canvas canvas(40, 20);
    t_jgraphics_matrix before{};
    jgraphics_get_matrix(canvas.g.get(), &before);
    const t_rect rect{20, 0, 20, 20};
    jgraphics_attr_fillrect(&x->ob, canvas.g.get(), gensym("bgfill"), &rect);
    t_jgraphics_matrix after{};
    jgraphics_get_matrix(canvas.g.get(), &after);
    const double before_fields[] = {before.xx, before.yx, before.xy, before.yy, before.x0, before.y0};
    const double after_fields[] = {after.xx, after.yx, after.xy, after.yy, after.x0, after.y0};
    for (size_t i = 0; i < std::size(before_fields); ++i)
        EXPECT_DOUBLE_EQ(after_fields[i], before_fields[i]) << "matrix field " << i;
    EXPECT_EQ(canvas.pixel(10, 10).getAlpha(), 0);
    // The gradient starts at the rectangle's left edge, x = 20: pixel 21 is 1.5 / 20 of the way,
    // about 236, and pixel 38 about 19. Measured from the canvas edge, pixel 21 would be near 118.
    EXPECT_GT(canvas.pixel(21, 10).getRed(), 230);
    EXPECT_LT(canvas.pixel(38, 10).getRed(), 25);
}

TEST_F(FillSpecs, TransformedFillChangesBothGradientColours)
{
    gradient(0);
    Dict changes(dictionary_new());
    dictionary_appendfloat(changes.get(), gensym("withalpha"), 0.5);
    const t_rect rect{0, 0, 10, 10};
    Pattern p(jgraphics_attr_setfill_transformed(&x->ob, nullptr, gensym("bgfill"), &rect, changes.get()));
    ASSERT_NE(p, nullptr);
    const auto &g = gradient_of(p.get());
    EXPECT_EQ(g.getColour(0).getAlpha(), 128);
    EXPECT_EQ(g.getColour(1).getAlpha(), 128);
}

TEST_F(FillSpecs, ColourAtPosition)
{
    gradient(0);
    t_fillspec s = spec();
    t_jrgba c{};
    fillspec_getfillcolor_atposition(&s, &c, 0.25);
    // A quarter of the way from 1 to 0 is 0.75, with no 8-bit rounding on the way. For a solid
    // fill the position does not matter.
    expect_colour(c, 0.75, 0.75, 0.75, 1);
    s.isgradient = 0;
    s.color = {0.1, 0.2, 0.3, 0.4};
    fillspec_getfillcolor_atposition(&s, &c, 0.25);
    expect_colour(c, 0.1, 0.2, 0.3, 0.4);
}

TEST_F(FillSpecs, ToolkitFillFollowsThePointsAndTheDictionarySize)
{
    gradient(0);
    // The width in the dictionary wins over the 50 passed below, so the points lie at 10 + 5 and
    // 10 + 95. With 50 they would be 12.5 and 57.5.
    dictionary_appendfloat(x->fill, gensym("width"), 100.0);
    juce::FillType fill;
    jgraphics_filltype_from_dictionary(x->fill, 10, 0, 50, 50, fill);
    ASSERT_TRUE(fill.isGradient());
    EXPECT_NEAR(fill.gradient->point1.x, 10 + 0.05 * 100, 1e-3);
    EXPECT_NEAR(fill.gradient->point2.x, 10 + 0.95 * 100, 1e-3);
    // A specification with the defaults is solid, so the gradient left in fill has to be replaced
    // by a colour.
    t_fillspec s{};
    fillspec_fromdictionary(nullptr, &s);
    jgraphics_filltype_from_fillspec(&s, 0, 0, 1, 1, fill);
    EXPECT_TRUE(fill.isColour());
}

TEST_F(FillSpecs, AttributeWithoutFillGivesNothing)
{
    object_free(x->fill);
    // Cleared so that TearDown does not free the dictionary a second time.
    x->fill = nullptr;
    t_fillspec s{};
    EXPECT_EQ(object_attr_getfillspec(&x->ob, gensym("bgfill"), &s), -1);
    // This attribute exists but answers four floats and no dictionary, which counts as no fill.
    EXPECT_EQ(object_attr_getfillspec(&x->ob, gensym("color"), &s), -1);
    const t_rect rect{0, 0, 10, 10};
    EXPECT_EQ(jgraphics_attr_setfill(&x->ob, nullptr, gensym("bgfill"), &rect), nullptr);
}

}  // namespace
}  // namespace vorl::test
