// The small services asked of patchers: their kind by class namespace and assoc object, the quick
// reference, the send-context counter, the drag target of a box, the legacy palette's colours and the
// system font.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/object/object_test_support.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/jpatcher_api.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

class PatcherServices : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        jpatcher_initclass();
        p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        p->assoc = nullptr;
        object_free(p);
    }

    // A plain object of the named class, standing in for an assoc object.
    static object *object_of_class(const char *name)
    {
        vorlclass *c = class_new(name, nullptr, nullptr, sizeof(object), nullptr, 0);
        return static_cast<object *>(object_alloc(c));
    }

    _jpatcher *p = nullptr;
};

TEST_F(PatcherServices, TheBoxNamespaceIsMissingEmptyOrBox)
{
    const struct {
        symbol *space;
        long box_namespace;
    } cases[] = {{nullptr, 1}, {gensym(""), 1}, {gensym("box"), 1}, {gensym("dsp.joxa"), 0}};
    for (const auto &c : cases) {
        p->classnamespace = c.space;
        EXPECT_EQ(jpatcher_is_box_namespace(&p->p_ob), c.box_namespace) << (c.space ? c.space->name : "(none)");
        EXPECT_EQ(jpatcher_wantsquickref(&p->p_ob), c.box_namespace) << "the patcher class answers no quick reference";
    }
    EXPECT_EQ(jpatcher_is_box_namespace(nullptr), 0);
}

TEST_F(PatcherServices, TheKindFollowsTheClassOfTheAssocObject)
{
    const struct {
        const char *assoc_class;
        long joxa;
        long nolt;
    } cases[] = {{"joxa.patcher", 1, 0}, {"noltpatcher", 0, 1}, {"servicestestother", 0, 0}};
    for (const auto &c : cases) {
        object *assoc = object_of_class(c.assoc_class);
        p->assoc = assoc;
        EXPECT_EQ(jpatcher_is_joxa_patcher(&p->p_ob), c.joxa) << c.assoc_class;
        EXPECT_EQ(jpatcher_is_nolt_patcher(&p->p_ob), c.nolt) << c.assoc_class;
        p->assoc = nullptr;
        object_free(assoc);
    }
    EXPECT_EQ(jpatcher_is_joxa_patcher(&p->p_ob), 0) << "without an assoc object";
}

TEST(PatcherSendContext, EachCallAnswersTheNextNumber)
{
    const int64_t first = jpatcher_inc_vorlsendcontext();
    EXPECT_GE(first, 1);
    EXPECT_EQ(jpatcher_inc_vorlsendcontext(), first + 1);
}

class PatcherDragTarget : public vorl::test::PatcherRun {};

TEST_F(PatcherDragTarget, ABoxWithoutATargetOfItsOwnGivesItsObject)
{
    object *patcher = load("patcher/inletoutlet/unheld.vorlpat");
    ASSERT_NE(patcher, nullptr);
    t_jbox *box = jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym("in"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(jbox_get_dragtarget(box, 0), jbox_getobject(box));
    EXPECT_EQ(jbox_get_dragtarget(nullptr, 0), nullptr);
}

struct PaletteCase {
    long index;
    t_rgbcolor wide;  // the entry in 16-bit components
};

// The constant palette: 48 colours; set_jrgba_from_palette_index gives the first for any other index,
// and palette_getcolor copies nothing then.
TEST(BoxPalette, TheConstantPaletteGivesItsEntriesAsColoursWithAlphaOne)
{
    const PaletteCase cases[] = {{0, {0xffff, 0xffff, 0xffff}}, {5, {0x0000, 0xbbbb, 0x0000}},
                                 {39, {0x7000, 0x1c69, 0x4d6b}}, {47, {0x5eb3, 0xcddd, 0xcddd}},
                                 {-1, {0xffff, 0xffff, 0xffff}}, {48, {0xffff, 0xffff, 0xffff}}};
    for (const auto &c : cases) {
        const bool inside = c.index >= 0 && c.index < 48;
        t_rgbcolor wide{1, 2, 3};
        palette_getcolor(nullptr, c.index, &wide);
        const t_rgbcolor expected = inside ? c.wide : t_rgbcolor{1, 2, 3};
        EXPECT_EQ(wide.red, expected.red) << c.index;
        EXPECT_EQ(wide.green, expected.green) << c.index;
        EXPECT_EQ(wide.blue, expected.blue) << c.index;
        t_jrgba colour{};
        set_jrgba_from_palette_index(c.index, &colour);
        EXPECT_DOUBLE_EQ(colour.red, c.wide.red / 65535.0) << c.index;
        EXPECT_DOUBLE_EQ(colour.green, c.wide.green / 65535.0) << c.index;
        EXPECT_DOUBLE_EQ(colour.blue, c.wide.blue / 65535.0) << c.index;
        EXPECT_EQ(colour.alpha, 1.0) << c.index;
    }
}

// The one-based box colour index: 1 to 16, anything else the first (white).
TEST(BoxPalette, TheOneBasedIndexGivesItsSixteenColours)
{
    const struct {
        long index;
        double red, green, blue;
    } cases[] = {{0, 255, 255, 255}, {1, 255, 255, 255}, {17, 255, 255, 255},
                 {6, 255, 227, 23},  {2, 204, 156, 97},  {16, 255, 138, 215}};
    for (const auto &c : cases) {
        t_jrgba colour{};
        set_jrgba_from_boxcolor_index(c.index, &colour);
        EXPECT_DOUBLE_EQ(colour.red, c.red / 255) << c.index;
        EXPECT_DOUBLE_EQ(colour.green, c.green / 255) << c.index;
        EXPECT_DOUBLE_EQ(colour.blue, c.blue / 255) << c.index;
        EXPECT_EQ(colour.alpha, 1.0) << c.index;
    }
}

// A colour names the box colour whose 16-bit components equal its rounded ones.
TEST(BoxPalette, AColourFindsTheBoxColourOnlyWhenItsRoundedComponentsMatchExactly)
{
    const double grey = 0xaaaa / 65535.0;
    const struct {
        t_jrgba colour;
        long index;
        const char *why;
    } cases[] = {
        {{grey, grey, grey, 0}, 0, "alpha is ignored"},
        {{1, 0, 0, 1}, -1, "no entry is 65535, 0, 0"},
        {{1, 1, 1, 1}, -1, "white is no box colour"},
        {{1, 58326 / 65535.0, 5898 / 65535.0, 1}, 5, "exact"},
        {{1, (58326 - 0.4) / 65535.0, 5898 / 65535.0, 1}, 5, "rounds to the entry"},
        {{1, (58326 - 0.6) / 65535.0, 5898 / 65535.0, 1}, -1, "rounds to the next value"},
        {{0x9c28 / 65535.0, 0xb332 / 65535.0, 7, 1}, 9, "components above 1 count as 1"},
        {{-0.5, 1, 1, 1}, -1, "components below 0 count as 0"},
        {{std::nan(""), 1, 1, 1}, -1, "a component that is no number counts as 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(get_boxcolor_index_from_jrgba(&c.colour), c.index) << c.why;
    EXPECT_EQ(get_boxcolor_index_from_jrgba(nullptr), -1);
    const t_rgbcolor red{65535, 0, 0};
    EXPECT_EQ(boxcolor_rgb2index(&red), -1);
    EXPECT_EQ(boxcolor_rgb2index(nullptr), -1);
}

// The preferences of a test, installed while it lives: the system font set in it (null: the patcher
// layer's own answer).
class PreferencesDouble final : public interface_preferences {
public:
    PreferencesDouble() : previous_(set_preferences_interface(this)) {}
    ~PreferencesDouble() override { set_preferences_interface(previous_); }
    PreferencesDouble(const PreferencesDouble &) = delete;
    PreferencesDouble &operator=(const PreferencesDouble &) = delete;
    symbol *systemfontname() override { return systemfont ? systemfont : interface_preferences::systemfontname(); }
    symbol *systemfont = nullptr;

private:
    interface_preferences *previous_;
};

TEST(SystemFont, IsThePreferencesFontQuotedWhenItHoldsBlanks)
{
    PreferencesDouble preferences;
    const struct {
        const char *preferred;  // null: the default
        const char *symbol;
        const char *text;
    } cases[] = {{nullptr, "Arial", "Arial"}, {"Lato", "Lato", "Lato"},
                 {"Strando Sans Medium", "Strando Sans Medium", "\"Strando Sans Medium\""}};
    for (const auto &c : cases) {
        preferences.systemfont = c.preferred ? gensym(c.preferred) : nullptr;
        EXPECT_EQ(systemfontsym(), gensym(c.symbol));
        EXPECT_STREQ(systemfontname(), c.text);
    }
}

}  // namespace
