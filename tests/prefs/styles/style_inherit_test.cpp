// style_inherit_test.cpp: style attributes of objects: reads resolved through the object's style and
// its parents, the patcher and the global style; sets that keep a value inherited; the "style"
// attribute; defining a style from objects; and sets from another thread applied on the main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "prefs/styles/style_defaults.h"
#include "prefs/styles/style_support.h"
#include "support/platform/scratch_folder.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/sched.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/style.h"

namespace vorl::test {
namespace {

using Numbers = std::vector<double>;

// Builds a box inside a patcher and checks where a read of a style attribute finds its value and
// when a set makes that value the box's own. local stores a style in the patcher and name_style
// attaches one to the box, so a style is stored before it is named. Values go through numbers and
// set_numbers, and object_attr_getinherited tells whether the box still takes its value from a
// style. global_colour supplies the last resort to compare with.
Numbers global_colour(const char *attribute)
{
    t_jrgba c{};
    EXPECT_EQ(vorl::prefs::style_getdefaultcolor(gensym(attribute), &c), 0);
    return {c.red, c.green, c.blue, c.alpha};
}

class StyleAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        patcher_ = styled_patcher();
        box_ = styled_new("test_styled", patcher_);
    }
    // The box goes before the patcher it was made in, and the global style is put back for the
    // tests that follow.
    void TearDown() override
    {
        object_free(box_);
        object_free(patcher_);
        style_resetdefault();
    }
    // The context is set before the style is stored. Tests do not free a style they pass in here.
    // A failed ASSERT leaves this function only, not the test that called it.
    void local(t_style *s)
    {
        s->context = patcher_;
        ASSERT_EQ(style_store(patcher_, s->name, s), 0);
    }
    // Goes through the attribute, unlike object_obex_storesym, which the tests use to give the
    // patcher its style.
    void name_style(object *x, const char *name) { object_attr_setsym(x, _common_symbols->s_style, gensym(name)); }

    object *patcher_ = nullptr;
    object *box_ = nullptr;
};

TEST_F(StyleAttributes, AReadWalksTheStyleItsParentsThePatcherAndTheGlobalStyle)
{
    local(style_with("test_parent", {{"bgcolor", {0, 0, 1, 1}}, {"fontsize", {20}}}));
    t_style *child = style_with("test_child", {{"fontsize", {16}}});
    // The link is a name and not a pointer, so the parent has to be stored under exactly this
    // name.
    child->parentstyle = gensym("test_parent");
    local(child);
    EXPECT_EQ(numbers(box_, "bgcolor"), global_colour("bgcolor")) << "no style: the global style";
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{12});
    // The child has fontsize 16 and the parent 20, so 16 wins; bgcolor is missing from the child
    // and comes from the parent. Before this line the same reads gave the global 12 and the global
    // colour.
    name_style(box_, "test_child");
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{16});
    EXPECT_EQ(numbers(box_, "bgcolor"), (Numbers{0, 0, 1, 1})) << "from the parent";
    set_numbers(box_, "fontsize", {30});
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{30}) << "its own value first";
    EXPECT_EQ(object_attr_getinherited(box_, gensym("fontsize")), 0);
    // The patcher's style comes after the box's chain.
    local(style_with("test_patcher_style", {{"accentcolor", {0.2, 0.2, 0.2, 1}}}));
    object_obex_storesym(patcher_, _common_symbols->s_style, gensym("test_patcher_style"));
    EXPECT_EQ(numbers(box_, "color"), (Numbers{0.2, 0.2, 0.2, 1})) << "mapped onto accentcolor, from the patcher";
    // The empty symbol detaches the style, so the same read falls through to the global
    // accentcolor.
    object_obex_storesym(patcher_, _common_symbols->s_style, _common_symbols->s_empty);
    EXPECT_EQ(numbers(box_, "color"), global_colour("accentcolor"));
}

TEST_F(StyleAttributes, AParentNamedGlobalReachesTheGlobalStyleOnlyAfterThePatcher)
{
    t_style *s = style_with("test_to_global", {});
    // Were this name followed like an ordinary parent, the read would end at the global bgcolor.
    // The patcher's green shows that the global style is left until last.
    s->parentstyle = gensym("global");
    local(s);
    local(style_with("test_patcher_bg", {{"bgcolor", {0, 1, 0, 1}}}));
    object_obex_storesym(patcher_, _common_symbols->s_style, gensym("test_patcher_bg"));
    name_style(box_, "test_to_global");
    EXPECT_EQ(numbers(box_, "bgcolor"), (Numbers{0, 1, 0, 1}));
}

TEST_F(StyleAttributes, SettingTheShownValueKeepsItInheritedAnotherMakesItOwn)
{
    // 12 is what the global style already gives, so setting it leaves the value inherited; 13
    // differs and becomes the object's own.
    const struct {
        double size;
        long inherited;
    } cases[] = {{12, 1}, {13, 0}};
    for (const auto &c : cases) {
        // A new object for each row, because a value once made its own stays so even when it is
        // set back.
        object *x = styled_new("test_styled", patcher_);
        set_numbers(x, "fontsize", {c.size});
        EXPECT_EQ(object_attr_getinherited(x, gensym("fontsize")), c.inherited) << c.size;
        EXPECT_EQ(numbers(x, "fontsize"), Numbers{c.size});
        object_free(x);
    }
}

TEST_F(StyleAttributes, AFoundStyleClearsOwnValuesAnUnknownOneKeepsThem)
{
    set_numbers(box_, "fontsize", {40});
    // No style of this name is stored. The name is remembered all the same, as parentstyle shows,
    // but the box keeps its own 40.
    name_style(box_, "test_nowhere");
    EXPECT_EQ(object_attr_getinherited(box_, gensym("fontsize")), 0);
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{40});
    EXPECT_EQ(object_attr_getsym(box_, gensym("parentstyle")), gensym("test_nowhere"));
    local(style_with("test_found", {{"fontsize", {18}}}));
    // This style exists, so the own 40 is dropped and the style's 18 shows.
    name_style(box_, "test_found");
    EXPECT_EQ(object_attr_getinherited(box_, gensym("fontsize")), 1);
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{18});
    EXPECT_EQ(object_attr_allinherited(box_), 1);
    EXPECT_EQ(object_attr_getsym(box_, _common_symbols->s_style), gensym("test_found"));
}

TEST_F(StyleAttributes, AMappedAttributeReadsItsMappedNameOnlyWhileInherited)
{
    EXPECT_EQ(object_attr_stylemapname(box_, gensym("color")), gensym("accentcolor"));
    EXPECT_EQ(object_attr_attrname_forstylemap(box_, gensym("accentcolor")), gensym("color"));
    // An attribute that nothing maps onto comes back under its own name.
    EXPECT_EQ(object_attr_attrname_forstylemap(box_, gensym("bgcolor")), gensym("bgcolor"));
    // Holds a different grey under each name, so the result tells which was looked up: 0.3 for
    // accentcolor, 0.9 for color.
    local(style_with("test_mapped", {{"accentcolor", {0.3, 0.3, 0.3, 1}}, {"color", {0.9, 0.9, 0.9, 1}}}));
    name_style(box_, "test_mapped");
    EXPECT_EQ(numbers(box_, "color"), (Numbers{0.3, 0.3, 0.3, 1}));
    set_numbers(box_, "color", {0.5, 0.5, 0.5, 1});
    EXPECT_EQ(numbers(box_, "color"), (Numbers{0.5, 0.5, 0.5, 1}));
    // Held as its own, the attribute's own name is looked for along the chain as well.
    object_attr_setinherited(box_, gensym("color"), 0, 0);
    // The 0.9 the style holds under color is not reached, because the box's own 0.5 comes first.
    EXPECT_EQ(numbers(box_, "color"), (Numbers{0.5, 0.5, 0.5, 1}));
}

TEST_F(StyleAttributes, AnOwnValueEqualToTheInheritedOneIsDefaultAndStaysOwn)
{
    set_numbers(box_, "fontsize", {14});
    EXPECT_EQ(object_attr_style_isdefault(box_, gensym("fontsize")), 0);
    // Back to the global 12, but the 14 before has already made the value the box's own. On a
    // fresh object the same set would leave it inherited.
    set_numbers(box_, "fontsize", {12});
    EXPECT_EQ(object_attr_getinherited(box_, gensym("fontsize")), 0);
    EXPECT_EQ(object_attr_style_isdefault(box_, gensym("fontsize")), 1);
    // Asked again because the query for the default must not change the inherited state.
    EXPECT_EQ(object_attr_getinherited(box_, gensym("fontsize")), 0);
    EXPECT_EQ(object_attr_style_isdefault(box_, gensym("bgcolor")), 1);
}

TEST_F(StyleAttributes, DefiningAStyleFromTwoObjectsOfAClassMakesAMultiStyle)
{
    object *other = styled_new("test_styled", patcher_);
    // Each object brings one value of its own, 22 from the first and red from the second. The
    // style gathers both, so afterwards each object shows the pair.
    set_numbers(box_, "fontsize", {22});
    set_numbers(other, "bgcolor", {1, 0, 0, 1});
    object *both[] = {box_, other};
    EXPECT_EQ(object_style_identical(2, both), 0) << "they hold different own values";
    t_style *made = style_define(2, both, gensym("test_defined"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->multi, 1);
    EXPECT_EQ(style_lookup(box_, gensym("test_defined")), made);
    long ac = 0;
    atom *av = nullptr;
    // Values are held by class: the same name is found for test_styled and not for another class.
    EXPECT_TRUE(vorl::prefs::style_peekvalue(made, gensym("fontsize"), gensym("test_styled"), ac, av));
    EXPECT_FALSE(vorl::prefs::style_peekvalue(made, gensym("fontsize"), gensym("test_other_class"), ac, av));
    for (object *x : both) {
        EXPECT_EQ(object_attr_getsym(x, _common_symbols->s_style), gensym("test_defined"));
        // Defining the style also attaches it and clears the own values, so both objects now read
        // through it.
        EXPECT_EQ(object_attr_allinherited(x), 1);
        EXPECT_EQ(numbers(x, "fontsize"), Numbers{22});
        EXPECT_EQ(numbers(x, "bgcolor"), (Numbers{1, 0, 0, 1}));
    }
    // One object has nothing to differ from.
    object *single[] = {box_};
    EXPECT_EQ(object_style_identical(1, single), 1);
    object_free(other);
}

TEST_F(StyleAttributes, ASetFromAnotherThreadAppliesOnTheMainThreadAfterTheQueue)
{
    std::thread timer([this] { set_numbers(box_, "fontsize", {33}); });
    // Once joined, the set has been made in full, so the old 12 read next is due to the queue and
    // not to timing.
    timer.join();
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{12}) << "not yet";
    // Several passes, so work queued by one pass can still run in a later one.
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    EXPECT_EQ(numbers(box_, "fontsize"), Numbers{33});
    EXPECT_EQ(object_attr_getinherited(box_, gensym("fontsize")), 0);
}

TEST_F(StyleAttributes, TheClassHasStyleAttributesAndTheirProperties)
{
    EXPECT_EQ(object_attr_isstyleattr(box_, gensym("fontsize")), 1);
    // style and parentstyle steer the lookup and are not style attributes themselves; a name the
    // class does not have answers 0 too.
    EXPECT_EQ(object_attr_isstyleattr(box_, _common_symbols->s_style), 0);
    EXPECT_EQ(object_attr_isstyleattr(box_, gensym("parentstyle")), 0);
    EXPECT_EQ(object_attr_isstyleattr(box_, gensym("nosuchattribute")), 0);
    EXPECT_EQ(object_attr_attr_getlong(box_, gensym("bgcolor"), gensym("paint")), 1);
    EXPECT_EQ(object_attr_attr_getlong(box_, gensym("bgcolor"), gensym("save")), 1);
    EXPECT_EQ(object_hasstyle(box_), 1);
    EXPECT_EQ(object_attr_getsym(box_, _common_symbols->s_style), _common_symbols->s_empty);
}

TEST_F(StyleAttributes, DumpColorsWritesOnlyAPlainFileNameOfTheDefaultFolder)
{
    ScratchFolder scratch("dumpcolors");
    short folder = 0;
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, nullptr), 0);
    // File names are resolved against this folder, so it is set before the first message.
    path_setdefault(folder, 0);
    // The subfolder really exists, so the missing sub/inner.txt comes from refusing the name and
    // not from a folder that is not there.
    std::filesystem::create_directory(scratch.path() / "sub");
    for (const char *refused : {"../escaped.txt", "sub/inner.txt"}) {
        object_method(box_, gensym("dumpcolors"), gensym(refused));
        EXPECT_FALSE(std::filesystem::exists(scratch.path() / refused)) << refused;
    }
    // The same box and folder accept a plain name, which shows that the message works and the two
    // names above were turned down.
    object_method(box_, gensym("dumpcolors"), gensym("colours.txt"));
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "colours.txt"));
}

}  // namespace
}  // namespace vorl::test
