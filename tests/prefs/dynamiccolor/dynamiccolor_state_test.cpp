// dynamiccolor_state_test.cpp: the state of dynamic colours: a new entry (off with no name when the
// default is a colour of the global style), what loading makes of a saved colour (kept following when it
// is the theme colour, off with the saved colour as its regular one otherwise), the saved form
// "expression", the message named after the attribute, and the partner host's own colours (a host double
// answers for the host).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/object/object_test_support.h"
#include "patcher/interface/interface_parameters.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "prefs/styles/style_core.h"
#include "support/files/json_text.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/core_double.h"
#include "support/patcher/patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The header comes first, so a pointer can be cast between this type and object in both
// directions. Two classes share the layout, and each declares attributes only for the fields it
// uses.
struct DynamicThing {
    object ob;
    t_jrgba themed;   // follows "test_dyn_theme" by default
    t_jrgba styled;   // its default names the global style's "bgcolor": it follows the style
    t_jrgba hosted;   // follows the host's "zarn_test_surface", inside the host only
};

// Components that binary floating point holds exactly, so a colour read from JSON text compares
// equal to the registered theme colour.
constexpr t_jrgba k_theme{0.25, 0.5, 0.75, 1};
constexpr t_jrgba k_other{0.9, 0.1, 0.1, 1};
constexpr t_jrgba k_host_now{0.3, 0.3, 0.3, 1};
// Differs from the current host colour on purpose: a saved 0.6 can then be recognised only through
// the legacy lookup, and ending at 0.3 shows that the current colour was applied.
constexpr t_jrgba k_host_legacy{0.6, 0.6, 0.6, 1};

// Adds a colour attribute and makes it dynamic. The t_jrgba field is treated as an array of four
// doubles at the given offset, and reads and writes go through the library's rgba accessors.
void dynamic_colour_attr(vorlclass *c, const char *name, size_t offset, const char *dflt, long flags)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(
                         name, _common_symbols->s_float64, 4, 0, vorl::as_method(jgraphics_attr_getrgba),
                         vorl::as_method(jgraphics_attr_setrgba), 0, static_cast<long>(offset))));
    atom a = sym_atom(dflt);
    // The default has to be on the attribute before the init call below, which turns the attribute
    // into a dynamic one.
    class_attr_addattr_atoms(c, name, "dynamiccolor_default", _common_symbols->s_symbol, 0, 1, &a);
    class_attr_dynamiccolor_init(c, gensym(name), flags);
}

vorlclass *dynamic_thing_class()
{
    // Built once per process. The constructor gives null because the fixture allocates its objects
    // directly from the class and never calls it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("test_dynamicthing", vorl::as_method(+[]() -> void * { return nullptr; }), nullptr,
                                    sizeof(DynamicThing), nullptr, 0);
        dynamic_colour_attr(made, "themed", offsetof(DynamicThing, themed), "test_dyn_theme", 0);
        dynamic_colour_attr(made, "styled", offsetof(DynamicThing, styled), "bgcolor", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// A host-only class, as the host's own boxes are.
vorlclass *hosted_thing_class()
{
    // Uses the same struct, but only "hosted" becomes an attribute; the other two fields are
    // merely memory in these objects.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("test_hostedthing", vorl::as_method(+[]() -> void * { return nullptr; }), nullptr,
                                    sizeof(DynamicThing), nullptr, 0);
        dynamic_colour_attr(made, "hosted", offsetof(DynamicThing, hosted), "zarn_test_surface", 2);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The host's panel: a background fill that follows the host's "zarn_test_panel" inside the host only.
struct HostPanel {
    object ob;
    double bgfillcolor[4];
};

vorlclass *host_panel_class()
{
    static vorlclass *const c = [] {
        const auto *cs = _common_symbols;
        vorlclass *made = class_new("panel", vorl::as_method(+[]() -> void * { return nullptr; }), nullptr,
                                    sizeof(HostPanel), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_array_new("bgfillcolor", cs->s_float64, 4, 0, nullptr,
                                                                        nullptr, 0, offsetof(HostPanel, bgfillcolor))));
        class_attr_addattr_parse(made, "bgfillcolor", "style", cs->s_symbol, 0, "rgba");
        // Style and fill are set up before the dynamic default, so the attribute can hold a
        // gradient as well as a single colour. The panel test turns on which of the two it ends
        // with.
        class_attr_setstyle(made, "bgfillcolor");
        class_attr_setfill(made, "bgfillcolor", 0);
        atom a = sym_atom("zarn_test_panel");
        class_attr_addattr_atoms(made, "bgfillcolor", "dynamiccolor_default", cs->s_symbol, 0, 1, &a);
        class_attr_dynamiccolor_init(made, gensym("bgfillcolor"), 2);
        class_register(cs->s_nobox, made);
        return made;
    }();
    return c;
}

// The host double: everything runs inside it, and it kept a legacy colour for "test_surface".
class FakeHost final : public interface_parameters {
public:
    // Answers yes for any object, so being in the host depends only on whether this double is
    // installed.
    long in_host(object *) override { return 1; }
    long legacy_rgba(symbol *name, t_jrgba *rgba) override
    {
        // The lookup comes with the plain name, although the attribute's default is
        // "zarn_test_surface"; matching the prefixed name here would leave the legacy colour
        // unfound. For other names -1 is returned and rgba is not written.
        if (name != gensym("test_surface"))
            return -1;
        *rgba = k_host_legacy;
        return 0;
    }
};

// Turns a colour into a vector so that one assertion compares all four parts and prints them when
// they differ.
std::vector<double> parts_of(const t_jrgba &c) { return {c.red, c.green, c.blue, c.alpha}; }

// Objects made by make or loaded are owned by the fixture through made_. Dictionaries are not:
// each test frees those it gets from saved_attributes.
class DynamicState : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        style_initclass();
        // Installs the fixture's own core with the style calls in it, after objects and the style
        // class are up. TearDown puts the usual double back while core_ still exists, since
        // members are destroyed only after it.
        vorlcore_set_interface(&core_);
        jcolor_new(gensym("test_dyn_theme"), &k_theme, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, "Test Dyn Theme", nullptr,
                   nullptr);
        jcolor_new(gensym("test_dyn_other"), &k_other, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, "Test Dyn Other", nullptr,
                   nullptr);
        jcolor_new(gensym("zarn_test_surface"), &k_host_now, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr,
                   nullptr);
    }
    void TearDown() override
    {
        // Objects go before the theme colour is restored, so none of them is left to follow that
        // change.
        for (object *x : made_)
            object_free(x);
        // The loading test changes this colour and the others are never changed, so this is the
        // one to put back.
        jcolor_setcolor(gensym("test_dyn_theme"), &k_theme, nullptr);
        core_double().install();
    }
    DynamicThing *make(vorlclass *c = nullptr)
    {
        // Allocates without running a constructor, so the object has only what the class and its
        // attributes give it. A null class means the one with "themed" and "styled".
        auto *x = static_cast<object *>(object_alloc(c ? c : dynamic_thing_class()));
        made_.push_back(x);
        return reinterpret_cast<DynamicThing *>(x);
    }
    // An object made from a saved dictionary, as a box is.
    DynamicThing *loaded(const std::string &json, vorlclass *c = nullptr)
    {
        DynamicThing *x = make(c);
        _dictionary *d = json_dictionary(json);
        // Two passes over one dictionary: first the saved attribute-attributes, which hold the
        // expressions, then the attribute values. The dictionary is freed only after both.
        object_process_saved_attr_attributes(x, d);
        attr_dictionary_process(x, d);
        object_free(d);
        return x;
    }
    // The caller owns the returned dictionary and frees it.
    static _dictionary *saved_attributes(DynamicThing *x)
    {
        _dictionary *d = dictionary_new();
        object_append_saved_attr_attributes(x, d);
        return d;
    }
    // Walks "saved_attribute_attributes", then the attribute's name, then "expression". Null means
    // that nothing was saved at some level, which differs from the empty symbol, saved for a
    // colour that is off. The symbol may be used after the dictionary is freed.
    static symbol *saved_expression(_dictionary *d, const char *attribute)
    {
        object *all = nullptr, *one = nullptr;
        symbol *s = nullptr;
        if (dictionary_getdictionary(d, gensym("saved_attribute_attributes"), &all) == 0 &&
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(all), gensym(attribute), &one) == 0)
            dictionary_getsym(reinterpret_cast<_dictionary *>(one), gensym("expression"), &s);
        return s;
    }

    vorl::prefs::StyleCalls<interface_vorlcore> core_;
    std::vector<object *> made_;
};

TEST_F(DynamicState, ANewEntryFollowsItsDefaultUnlessTheStyleGivesTheColour)
{
    DynamicThing *x = make();
    // Nothing has been set on this object, so the answers come from the class default alone.
    EXPECT_EQ(object_attr_dynamiccolor_supported(&x->ob, gensym("themed")), 1);
    EXPECT_EQ(object_attr_dynamiccolor_geton(&x->ob, gensym("themed")), 1);
    EXPECT_EQ(object_attr_dynamiccolor_getname(&x->ob, gensym("themed")), gensym("test_dyn_theme"));
    EXPECT_EQ(object_attr_dynamiccolor_gethumanname(&x->ob, gensym("themed")), gensym("Test Dyn Theme"));
    // "bgcolor" is a colour of the global style: followed through the style, not as a theme colour.
    EXPECT_EQ(object_attr_dynamiccolor_geton(&x->ob, gensym("styled")), 0);
    EXPECT_EQ(object_attr_dynamiccolor_getname(&x->ob, gensym("styled")), _common_symbols->s_empty);
    // Attributes that may not be dynamic answer -1 and nothing.
    EXPECT_EQ(object_attr_dynamiccolor_geton(&x->ob, gensym("nosuchattribute")), -1);
    EXPECT_EQ(object_attr_dynamiccolor_getname(&x->ob, gensym("nosuchattribute")), nullptr);
}

TEST_F(DynamicState, LoadingKeepsASavedThemeColourFollowingAndTurnsAnotherColourOff)
{
    // Equal to k_theme in all four parts, so the saved colour is taken as the theme colour and
    // goes on following it. The next object's colour matches nothing and becomes a regular colour,
    // and the third has no saved colour and stays at its default.
    DynamicThing *same = loaded(R"({"themed":[0.25,0.5,0.75,1]})");
    DynamicThing *differs = loaded(R"({"themed":[0.1,0.2,0.3,1]})");
    DynamicThing *missing = loaded(R"({})");
    EXPECT_EQ(object_attr_dynamiccolor_geton(&same->ob, gensym("themed")), 1);
    EXPECT_EQ(object_attr_dynamiccolor_geton(&differs->ob, gensym("themed")), 0);
    EXPECT_EQ(object_attr_dynamiccolor_geton(&missing->ob, gensym("themed")), 1);
    t_jrgba regular{};
    // Getting 0 back means the colour was written to regular; it is the saved one, unchanged.
    ASSERT_EQ(object_attr_dynamiccolor_getregularrgba(&regular, &differs->ob, gensym("themed")), 0);
    EXPECT_EQ(parts_of(regular), (std::vector<double>{0.1, 0.2, 0.3, 1}));

    // A theme change reaches the ones that follow, not the one that is off.
    const t_jrgba changed{0, 1, 0, 1};
    jcolor_setcolor(gensym("test_dyn_theme"), &changed, nullptr);
    // Read straight from the object's field: the change of theme is written into each following
    // object, not merely worked out when someone asks.
    EXPECT_EQ(parts_of(same->themed), parts_of(changed));
    EXPECT_EQ(parts_of(missing->themed), parts_of(changed));
    EXPECT_EQ(parts_of(differs->themed), (std::vector<double>{0.1, 0.2, 0.3, 1}));
}

TEST_F(DynamicState, OnlyAColourOtherThanTheDefaultIsSavedAsAnExpression)
{
    DynamicThing *following = loaded(R"({"themed":[0.25,0.5,0.75,1]})");
    // Written from the object's present state; the same variable is used again below, and each
    // dictionary is freed before or after its own checks.
    _dictionary *d = saved_attributes(following);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("saved_attribute_attributes"))) << "the default saves nothing";
    object_free(d);

    atom other = sym_atom("Test Dyn Other");  // a label, taken as its colour's id
    // Sending a message with the attribute's name is another way to set it: a symbol selects a
    // colour to follow, numbers give a regular one.
    object_method_typed(following, gensym("themed"), 1, &other, nullptr);
    EXPECT_EQ(object_attr_dynamiccolor_getname(&following->ob, gensym("themed")), gensym("test_dyn_other"));
    EXPECT_EQ(parts_of(following->themed), parts_of(k_other));
    d = saved_attributes(following);
    // Holds the colour's id behind the "themecolor." prefix, not the label that was sent, so a
    // renamed label would not break a saved file.
    EXPECT_EQ(saved_expression(d, "themed"), gensym("themecolor.test_dyn_other"));
    object_free(d);

    // Three numbers: an opaque regular colour of its own, off, saved as the empty expression.
    std::vector<atom> rgb{float_atom(0.5), float_atom(0.25), float_atom(0.125)};
    object_method_typed(following, gensym("themed"), 3, rgb.data(), nullptr);
    EXPECT_EQ(object_attr_dynamiccolor_geton(&following->ob, gensym("themed")), 0);
    // Only three parts were sent; alpha was filled in as 1.
    EXPECT_EQ(parts_of(following->themed), (std::vector<double>{0.5, 0.25, 0.125, 1}));
    d = saved_attributes(following);
    EXPECT_EQ(saved_expression(d, "themed"), _common_symbols->s_empty);

    // Read back: off stays off with its colour, another colour is followed again.
    DynamicThing *back = loaded(R"({"themed":[0.5,0.25,0.125,1],"saved_attribute_attributes":{"themed":{"expression":""}}})");
    EXPECT_EQ(object_attr_dynamiccolor_geton(&back->ob, gensym("themed")), 0);
    EXPECT_EQ(parts_of(back->themed), (std::vector<double>{0.5, 0.25, 0.125, 1}));
    // The saved numbers equal k_other, but it is the expression that names the colour to follow,
    // so the entry is on with that name and not with the default's.
    DynamicThing *other_back = loaded(
        R"({"themed":[0.9,0.1,0.1,1],"saved_attribute_attributes":{"themed":{"expression":"themecolor.test_dyn_other"}}})");
    EXPECT_EQ(object_attr_dynamiccolor_geton(&other_back->ob, gensym("themed")), 1);
    EXPECT_EQ(object_attr_dynamiccolor_getname(&other_back->ob, gensym("themed")), gensym("test_dyn_other"));
    object_free(d);
}

TEST_F(DynamicState, ExpressionsNameAKnownColourOrAreIgnored)
{
    const struct {
        const char *expression;
        long answer;
        bool on;
        const char *name;
    } cases[] = {
        {"themecolor.test_dyn_other", 0, true, "test_dyn_other"},
        {"themecolor.Test Dyn Other", 0, true, "test_dyn_other"},  // a label resolves to its id
        {"themecolor.", -1, true, "test_dyn_theme"},               // refused
        {"themecolor.test_no_such_colour", 0, true, "test_dyn_theme"},
        {"1 + 1", 0, true, "test_dyn_theme"},                       // never evaluated
        {"", 0, false, "test_dyn_theme"},
    };
    // A fresh object for every row, so a name set by one expression can't pass for the result of
    // the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        DynamicThing *x = make();
        atom dummy = sym_atom("test_dyn_theme");
        // Gives the object its own attribute-attributes, naming the default colour, so there is an
        // entry for the expression to be written into and a known name to fall back on.
        object_attr_dynamiccolor_setsym_setup(&x->ob, gensym("themed"), 1, &dummy);
        atom text = sym_atom(c.expression);
        // The return value says whether the text was accepted, not whether it had an effect. An
        // unknown colour and "1 + 1" both answer 0 and change nothing; only the prefix with no
        // name behind it gives -1.
        EXPECT_EQ(object_attr_attr_setvalueof(x, gensym("themed"), gensym("expression"), 1, &text), c.answer);
        EXPECT_EQ(object_attr_dynamiccolor_geton(&x->ob, gensym("themed")), c.on ? 1 : 0);
        // Switching off keeps the name: the last row is off and still names "test_dyn_theme",
        // unlike a new entry whose default comes from the style, which has no name.
        EXPECT_EQ(object_attr_dynamiccolor_getname(&x->ob, gensym("themed")), gensym(c.name));
    }
}

TEST_F(DynamicState, TheExtendedAccessorsCarryTheWholeState)
{
    DynamicThing *x = make();
    // Six atoms make the whole state: four parts of the regular colour, the name of the colour
    // followed, and 1 for on.
    std::vector<atom> state{float_atom(0.1), float_atom(0.2), float_atom(0.3), float_atom(1),
                            sym_atom("test_dyn_other"), long_atom(1)};
    ASSERT_EQ(object_attr_setvalueof_ext(x, gensym("themed"), 6, state.data()), 0);
    // With the entry on, the object shows the named colour; the regular colour sent along is kept
    // but not shown.
    EXPECT_EQ(parts_of(x->themed), parts_of(k_other));
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof_ext(x, gensym("themed"), &ac, &av), 0);
    ASSERT_EQ(ac, 6);
    EXPECT_EQ(atom_getsym(av + 4), gensym("test_dyn_other"));
    EXPECT_EQ(atom_getlong(av + 5), 1);
    // The second part is 0.2, from the regular colour, not the 0.1 of k_other, so both colours
    // survive a round trip.
    EXPECT_DOUBLE_EQ(atom_getfloat(av + 1), 0.2);
    // The block was allocated by the getter, as ac and av went in as 0 and null, so it is freed
    // here.
    sysmem_freeptr(av);
    std::vector<atom> plain{float_atom(0), float_atom(0), float_atom(1), float_atom(1)};
    // Four atoms carry a colour alone, with no name or flag. It becomes the regular colour and the
    // entry goes off, so the object shows blue.
    object_attr_setvalueof_ext(x, gensym("themed"), 4, plain.data());
    EXPECT_EQ(object_attr_dynamiccolor_geton(&x->ob, gensym("themed")), 0);
    EXPECT_EQ(parts_of(x->themed), (std::vector<double>{0, 0, 1, 1}));
}

// A caller that brings an array too short for the whole state is refused, its array left as it is,
// rather than handed a new block it does not know to free; one long enough is filled.
TEST_F(DynamicState, ACallersArrayTooShortForTheStateIsRefusedAndLeftAlone)
{
    DynamicThing *x = make();
    atom name = sym_atom("test_dyn_other");
    // With the per-object entry in place the state takes 6 atoms in the first call and 12 in the
    // inspector's, so an array of four is too short for both.
    object_attr_dynamiccolor_setsym_setup(&x->ob, gensym("themed"), 1, &name);
    atom four[4];
    atom *av = four;
    long ac = 4;
    EXPECT_NE(object_attr_getvalueof_ext(x, gensym("themed"), &ac, &av), 0);
    // The pointer still being the caller's array shows that no new block was swapped in.
    EXPECT_EQ(av, four);
    EXPECT_NE(object_attr_dynamiccolor_getatomsforinspector(&x->ob, gensym("themed"), &ac, &av), 0);
    EXPECT_EQ(av, four);
    atom twelve[12];
    av = twelve;
    ac = 12;
    // Twelve is exactly the length needed, so the array is used as it is and must not be freed
    // afterwards.
    ASSERT_EQ(object_attr_dynamiccolor_getatomsforinspector(&x->ob, gensym("themed"), &ac, &av), 0);
    EXPECT_EQ(av, twelve);
    EXPECT_EQ(ac, 12);
    EXPECT_EQ(atom_getsym(av + 4), gensym("test_dyn_other"));
}

TEST_F(DynamicState, TheInspectorReadsTheDefaultAndTheWholeState)
{
    DynamicThing *x = make();
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_dynamiccolor_getdefaultatoms(&x->ob, gensym("themed"), &ac, &av), 0);
    // The default has the form of a whole state, six atoms with the name at index 4; index 2 is
    // the theme's blue, 0.75.
    ASSERT_EQ(ac, 6);
    EXPECT_EQ(atom_getsym(av + 4), gensym("test_dyn_theme"));
    EXPECT_DOUBLE_EQ(atom_getfloat(av + 2), 0.75);
    sysmem_freeptr(av);
    // Both have to be cleared after the free. A count and pointer left from the last call would be
    // taken for an array the caller brings.
    ac = 0;
    av = nullptr;
    EXPECT_EQ(object_attr_dynamiccolor_getdefaultatoms(&x->ob, gensym("styled"), &ac, &av), -1) << "no default";

    // Before the per-object attribute-attributes: the value and the marker; after: the whole state.
    ASSERT_EQ(object_attr_dynamiccolor_getatomsforinspector(&x->ob, gensym("themed"), &ac, &av), 0);
    // Four parts of the value and one marker symbol where the name would otherwise be.
    ASSERT_EQ(ac, 5);
    EXPECT_EQ(atom_getsym(av + 4), gensym("dynamiccolor"));
    sysmem_freeptr(av);
    atom name = sym_atom("test_dyn_other");
    object_attr_dynamiccolor_setsym_setup(&x->ob, gensym("themed"), 1, &name);
    ac = 0;
    av = nullptr;
    ASSERT_EQ(object_attr_dynamiccolor_getatomsforinspector(&x->ob, gensym("themed"), &ac, &av), 0);
    // The first six atoms are the state as the extended accessors give it. From index 6 comes the
    // named colour itself, checked by its red of 0.9, and index 10 holds its label for display.
    ASSERT_EQ(ac, 12);
    EXPECT_EQ(atom_getsym(av + 4), gensym("test_dyn_other"));
    EXPECT_EQ(atom_getlong(av + 5), 1);
    EXPECT_DOUBLE_EQ(atom_getfloat(av + 6), k_other.red);
    EXPECT_EQ(atom_getsym(av + 10), gensym("Test Dyn Other"));
    EXPECT_EQ(atom_getlong(av + 11), -1);
    sysmem_freeptr(av);
}

TEST_F(DynamicState, AHostColourSavedAtItsLegacyValueKeepsFollowingInsideTheHost)
{
    FakeHost host;
    // The previous interface is kept and put back before the last object is made, which is how
    // that object comes to be outside the host.
    interface_parameters *before = set_parameters_interface(&host);
    // Compared with the current colour of 0.3 alone, a saved 0.6 would turn the entry off; the
    // host's legacy colour matches it, so it stays on. The next object's 0.1 matches neither.
    DynamicThing *legacy = loaded(R"({"hosted":[0.6,0.6,0.6,1]})", hosted_thing_class());
    DynamicThing *changed = loaded(R"({"hosted":[0.1,0.1,0.1,1]})", hosted_thing_class());
    EXPECT_EQ(object_attr_dynamiccolor_geton(&legacy->ob, gensym("hosted")), 1);
    EXPECT_EQ(parts_of(legacy->hosted), parts_of(k_host_now)) << "it follows the host's current colour";
    EXPECT_EQ(object_attr_dynamiccolor_geton(&changed->ob, gensym("hosted")), 0);
    set_parameters_interface(before);
    // Outside the host its default does not apply.
    DynamicThing *outside = make(hosted_thing_class());
    EXPECT_EQ(object_attr_dynamiccolor_geton(&outside->ob, gensym("hosted")), 0);
    EXPECT_EQ(object_attr_dynamiccolor_getname(&outside->ob, gensym("hosted")), _common_symbols->s_empty);
}

TEST_F(DynamicState, AHostPanelFromBefore82KeepsItsGradientAndFrom82FollowsItsDefault)
{
    patcher_classes_up();
    const t_jrgba panel_colour{0.2, 0.4, 0.6, 1};
    jcolor_new(gensym("zarn_test_panel"), &panel_colour, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    FakeHost host;
    interface_parameters *before = set_parameters_interface(&host);
    _dictionary *empty = dictionary_new();
    atom a;
    atom_setobj(&a, empty);
    // A real patcher made from an empty dictionary, which is freed right after the patcher exists.
    object *patcher = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    object_free(empty);
    jpatcher_initstyle(patcher);
    const struct {
        const char *appversion;
        bool keeps_gradient;
    } cases[] = {{R"({"major":8,"minor":1})", true}, {R"({"major":8,"minor":2})", false}, {R"({"major":9})", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.appversion);
        _dictionary *version = json_dictionary(c.appversion);
        // The loader's version is found through this symbol's thing, so binding a dictionary to it
        // makes the object below load as if from a file saved by that version.
        symbol *binding = gensym("##loader_appversion##");
        binding->thing = version;
        auto *x = static_cast<object *>(object_alloc(host_panel_class()));
        object_style_init(x);
        // Tells the object which patcher it is in. It has to be stored before the attributes are
        // processed, as the style and the host question are settled during that step.
        object_obex_store(x, _common_symbols->s_pound_P, patcher);
        _dictionary *d = json_dictionary("{}");
        attr_dictionary_process(x, d);
        // Cleared before the dictionary is freed below, so the symbol never points at freed
        // memory.
        binding->thing = nullptr;
        t_fillspec spec{};
        ASSERT_EQ(object_attr_getfillspec(x, gensym("bgfillcolor"), &spec), 0);
        // Following and the gradient exclude each other: a row that keeps the gradient must be
        // off, and one that doesn't must be on.
        EXPECT_EQ(object_attr_dynamiccolor_geton(x, gensym("bgfillcolor")), c.keeps_gradient ? 0 : 1);
        EXPECT_EQ(spec.isgradient != 0, c.keeps_gradient);
        EXPECT_EQ(object_attr_getinherited(x, gensym("bgfillcolor")), 0);
        // Freed before the patcher, which the object still refers to through its obex entry.
        object_free(x);
        object_free(d);
        object_free(version);
    }
    object_free(patcher);
    // The host is a local variable, so the earlier interface must be back before it goes out of
    // scope.
    set_parameters_interface(before);
}

}  // namespace
}  // namespace vorl::test
