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

TEST(BoxPalette, EntriesAreColoursOfTheir16BitComponentsWithAlphaOne)
{
    // An index outside 0 to 15 gives the first entry.
    const PaletteCase cases[] = {{0, {65535, 65535, 65535}},  {5, {65535, 58339, 5911}},
                                 {15, {65535, 35466, 55255}}, {-1, {65535, 65535, 65535}},
                                 {16, {65535, 65535, 65535}}};
    for (const auto &c : cases) {
        t_rgbcolor wide{};
        palette_getcolor(c.index, &wide);
        EXPECT_EQ(wide.red, c.wide.red) << c.index;
        EXPECT_EQ(wide.green, c.wide.green) << c.index;
        EXPECT_EQ(wide.blue, c.wide.blue) << c.index;
        t_jrgba colour{};
        set_jrgba_from_palette_index(c.index, &colour);
        EXPECT_DOUBLE_EQ(colour.red, c.wide.red / 65535.0) << c.index;
        EXPECT_DOUBLE_EQ(colour.green, c.wide.green / 65535.0) << c.index;
        EXPECT_DOUBLE_EQ(colour.blue, c.wide.blue / 65535.0) << c.index;
        EXPECT_EQ(colour.alpha, 1.0) << c.index;
    }
    // The older one-based form names the same entries.
    for (long i = 0; i < 16; ++i) {
        t_jrgba zero_based{}, one_based{};
        set_jrgba_from_palette_index(i, &zero_based);
        set_jrgba_from_boxcolor_index(i + 1, &one_based);
        EXPECT_EQ(zero_based.red, one_based.red) << i;
        EXPECT_EQ(zero_based.green, one_based.green) << i;
        EXPECT_EQ(zero_based.blue, one_based.blue) << i;
        EXPECT_EQ(get_boxcolor_index_from_jrgba(&zero_based), i) << "each entry finds itself";
    }
}

TEST(BoxPalette, AColourFindsTheEntryOnlyWhenItsRoundedComponentsMatchExactly)
{
    const struct {
        t_jrgba colour;
        long index;
        const char *why;
    } cases[] = {
        {{1, 1, 1, 0}, 0, "alpha is ignored"},
        {{1, 0, 0, 1}, -1, "no entry is 65535, 0, 0"},
        {{1, 58339 / 65535.0, 5911 / 65535.0, 1}, 5, "exact"},
        {{1, (58339 - 0.4) / 65535.0, 5911 / 65535.0, 1}, 5, "rounds to the entry"},
        {{1, (58339 - 0.6) / 65535.0, 5911 / 65535.0, 1}, -1, "rounds to the next value"},
        {{2, 1.5, 7, 1}, 0, "components above 1 count as 1"},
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
    symbol *preferences_getsystemfontname() override
    {
        return systemfont ? systemfont : interface_preferences::preferences_getsystemfontname();
    }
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
