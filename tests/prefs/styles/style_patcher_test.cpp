// style_patcher_test.cpp: a patcher's local styles travel with its dictionary: those of "styles" are
// merged in when it is made or pasted into, and written back as "styles" when it is saved.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/interface/interface_vorlcore.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/editing/jpatchercontroller_paste.h"
#include "patcher/model/jpatcher.h"
#include "prefs/styles/style_core.h"
#include "prefs/styles/style_library.h"
#include "prefs/styles/style_support.h"
#include "prefs/styles/style_values.h"
#include "support/files/json_text.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/style.h"

namespace vorl::test {
namespace {

// The kernel's table with the style calls answered by the styles, as the application's is.
using StyleCore = vorl::prefs::StyleCalls<interface_vorlcore>;

object *patcher_from(const char *json)
{
    _dictionary *d = json_dictionary(json);
    atom a;
    atom_setobj(&a, d);
    auto *p = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    object_free(d);
    return p;
}

class PatcherStyles : public ::testing::Test {
protected:
    void SetUp() override
    {
        object_free(styled_patcher());
        vorlcore_set_interface(&core_);
    }
    void TearDown() override { core_double().install(); }

    StyleCore core_;
};

TEST_F(PatcherStyles, LocalStylesLoadWithThePatcherAndAreSavedBack)
{
    object *p = patcher_from(R"({"patcher": {"boxes": [], "lines": [], "styles": [
        {"name": "test_saved_red", "default": {"bgcolor": [1.0, 0.0, 0.0, 1.0]}, "parentstyle": "", "multi": 0},
        {"name": "test_saved_big", "default": {"fontsize": 30.0}, "parentstyle": "test_saved_red", "multi": 0}
    ]}})");
    ASSERT_NE(p, nullptr);
    t_style *red = style_lookup(p, gensym("test_saved_red"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->context, p);
    EXPECT_EQ(style_lookup(nullptr, gensym("test_saved_red")), nullptr) << "local, not in the library";
    ASSERT_NE(style_lookup(p, gensym("test_saved_big")), nullptr);
    EXPECT_EQ(style_lookup(p, gensym("test_saved_big"))->parentstyle, gensym("test_saved_red"));
    object *box = styled_new("test_styled", p);
    object_attr_setsym(box, _common_symbols->s_style, gensym("test_saved_big"));
    EXPECT_EQ(numbers(box, "bgcolor"), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(numbers(box, "fontsize"), std::vector<double>{30});
    object_free(box);

    _dictionary *saved = dictionary_new();
    ASSERT_EQ(jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), saved), 0);
    object *inner = nullptr;
    ASSERT_EQ(dictionary_getdictionary(saved, _common_symbols->s_patcher, &inner), 0);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(dictionary_getatoms(reinterpret_cast<_dictionary *>(inner), gensym("styles"), &ac, &av), 0);
    ASSERT_EQ(ac, 2);
    symbol *first = nullptr;
    dictionary_getsym(static_cast<_dictionary *>(atom_getobj(av)), gensym("name"), &first);
    EXPECT_EQ(first, gensym("test_saved_big")) << "in name order";
    t_style *back = style_fromdictionary(static_cast<_dictionary *>(atom_getobj(av + 1)));
    EXPECT_EQ(style_equal(back, red), 1);
    object_free(back);
    object_free(saved);
    object_free(p);

    // A patcher without local styles writes none.
    object *plain = patcher_from(R"({"patcher": {"boxes": [], "lines": []}})");
    _dictionary *none = dictionary_new();
    jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(plain), none);
    dictionary_getdictionary(none, _common_symbols->s_patcher, &inner);
    EXPECT_FALSE(dictionary_hasentry(reinterpret_cast<_dictionary *>(inner), gensym("styles")));
    object_free(none);
    object_free(plain);
}

// The box of that id in the patcher, or null.
object *box_with_id(object *p, const char *id)
{
    for (object *box = jpatcher_get_firstobject(p); box; box = jbox_get_nextobject(reinterpret_cast<t_jbox *>(box)))
        if (jbox_get_id(reinterpret_cast<t_jbox *>(box)) == gensym(id))
            return box;
    return nullptr;
}

// A paste bringing a style whose name the patcher already gives to another: the patcher's style stays
// and so does the look of its boxes, while the pasted boxes naming it keep the look they were copied
// with, as their own values; a pasted box naming no style, or a style equal to the patcher's, keeps
// following its style. Object boxes take style attributes when their class is made, so the styles must
// answer before that: in a process of its own.
TEST(PatcherStylePaste, AClashingStyleStaysThePatchersAndThePastedBoxesKeepTheLookTheyCameWith)
{
    in_fresh_process([] {
        static StyleCore core;
        vorlcore_set_interface(&core);
        object_free(styled_patcher());
        object *p = patcher_from(R"({"patcher": {"lines": [], "boxes": [
            {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "", "style": "test_clash",
                     "patching_rect": [10.0, 10.0, 50.0, 22.0]}}],
            "styles": [{"name": "test_clash", "default": {"bgcolor": [0.0, 0.0, 1.0, 1.0]}, "parentstyle": "",
                        "multi": 0},
                       {"name": "test_same", "default": {"bgcolor": [0.0, 1.0, 0.0, 1.0]}, "parentstyle": "",
                        "multi": 0},
                       {"name": "test_unused_older", "default": {"fontsize": 9.0}, "parentstyle": "",
                        "multi": 0}]}})");
        ASSERT_NE(p, nullptr);
        _dictionary *paste = json_dictionary(R"({"lines": [], "boxes": [
            {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "", "style": "test_clash", "fontsize": 20.0,
                     "patching_rect": [10.0, 40.0, 50.0, 22.0]}},
            {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "", "style": "test_same",
                     "patching_rect": [10.0, 70.0, 50.0, 22.0]}},
            {"box": {"id": "obj-4", "vorlclass": "newobj", "text": "", "patching_rect": [10.0, 100.0, 50.0, 22.0]}}],
            "styles": [{"name": "test_clash", "default": {"bgcolor": [1.0, 0.0, 0.0, 1.0]}, "parentstyle": "",
                        "multi": 0},
                       {"name": "test_same", "default": {"bgcolor": [0.0, 1.0, 0.0, 1.0]}, "parentstyle": "",
                        "multi": 0}]})");
        ASSERT_EQ(jpatcher_pastefromdictionary(reinterpret_cast<_jpatcher *>(p), paste), 0);
        object_free(paste);
        const std::vector<double> blue{0, 0, 1, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
        const struct {
            const char *id;
            std::vector<double> bgcolor;
            long inherited;
        } cases[] = {{"obj-1", blue, 1}, {"obj-2", red, 0}, {"obj-3", green, 1}, {"obj-4", {}, 1}};
        for (const auto &c : cases) {
            object *box = box_with_id(p, c.id);
            ASSERT_NE(box, nullptr) << c.id;
            if (!c.bgcolor.empty())
                EXPECT_EQ(numbers(box, "bgcolor"), c.bgcolor) << c.id;
            else
                EXPECT_NE(numbers(box, "bgcolor"), red) << c.id;
            EXPECT_EQ(object_attr_getinherited(box, gensym("bgcolor")), c.inherited) << c.id;
        }
        object *own = box_with_id(p, "obj-2");
        EXPECT_EQ(numbers(own, "fontsize"), std::vector<double>{20}) << "its own value stays";
        EXPECT_EQ(object_attr_getinherited(own, gensym("fontsize")), 0);
        t_style *kept = style_lookup(p, gensym("test_clash"));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->context, p);
        // Pasted through the editor, a style that no pasted box uses is dropped, while the patcher's own
        // unused style stays.
        _dictionary *unused = json_dictionary(R"({"boxes": [], "lines": [], "styles": [
            {"name": "test_unused_pasted", "default": {"fontsize": 10.0}, "parentstyle": "", "multi": 0}]})");
        EXPECT_EQ(jpatchercontroller_pastefromdictionary(reinterpret_cast<_jpatcher *>(p)->controller, unused, 0), 0);
        object_free(unused);
        EXPECT_EQ(style_lookup(p, gensym("test_unused_pasted")), nullptr);
        EXPECT_NE(style_lookup(p, gensym("test_unused_older")), nullptr);
        // The incoming version lent its values for the paste only: the patcher saves its own styles.
        _dictionary *saved = dictionary_new();
        jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), saved);
        object *inner = nullptr;
        dictionary_getdictionary(saved, _common_symbols->s_patcher, &inner);
        long ac = 0;
        atom *av = nullptr;
        dictionary_getatoms(reinterpret_cast<_dictionary *>(inner), gensym("styles"), &ac, &av);
        EXPECT_EQ(ac, 3);
        object_free(saved);
        object_free(p);
    });
}

// A loaded patcher's style named as a factory style: an equal one adds nothing and its boxes follow the
// factory's; a different one leaves the factory's in place (a patcher finds factory styles), and the
// boxes naming it keep the look the file gave them, as their own values, which the patcher saves.
TEST(PatcherStyleLoad, AStyleClashingWithAFactoryStyleLeavesItAndItsBoxesKeepTheLookTheFileGave)
{
    in_fresh_process([] {
        static StyleCore core;
        vorlcore_set_interface(&core);
        object_free(styled_patcher());
        vorl::prefs::style_setstore(vorl::prefs::StyleSet::factory,
                                    style_with("test_factory_clash", {{"bgcolor", {0, 0, 1, 1}}}));
        vorl::prefs::style_setstore(vorl::prefs::StyleSet::factory,
                                    style_with("test_factory_same", {{"bgcolor", {0, 1, 0, 1}}}));
        object *p = patcher_from(R"({"patcher": {"lines": [], "boxes": [
            {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "", "style": "test_factory_clash",
                     "patching_rect": [10.0, 10.0, 50.0, 22.0]}},
            {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "", "style": "test_factory_same",
                     "patching_rect": [10.0, 40.0, 50.0, 22.0]}}],
            "styles": [{"name": "test_factory_clash", "default": {"bgcolor": [1.0, 0.0, 0.0, 1.0]},
                        "parentstyle": "", "multi": 0},
                       {"name": "test_factory_same", "default": {"bgcolor": [0.0, 1.0, 0.0, 1.0]},
                        "parentstyle": "", "multi": 0}]}})");
        ASSERT_NE(p, nullptr);
        const struct {
            const char *id, *style;
            std::vector<double> bgcolor;
            long inherited;
        } cases[] = {{"obj-1", "test_factory_clash", {1, 0, 0, 1}, 0}, {"obj-2", "test_factory_same", {0, 1, 0, 1}, 1}};
        for (const auto &c : cases) {
            object *box = box_with_id(p, c.id);
            ASSERT_NE(box, nullptr) << c.id;
            EXPECT_EQ(numbers(box, "bgcolor"), c.bgcolor) << c.id;
            EXPECT_EQ(object_attr_getinherited(box, gensym("bgcolor")), c.inherited) << c.id;
            t_style *found = style_lookup(p, gensym(c.style));
            ASSERT_NE(found, nullptr) << c.id;
            EXPECT_EQ(found->context, nullptr) << c.id << ": the factory's, not a local copy";
        }
        _dictionary *saved = dictionary_new();
        jpatcher_appendtodictionary(reinterpret_cast<_jpatcher *>(p), saved);
        object *inner = nullptr;
        dictionary_getdictionary(saved, _common_symbols->s_patcher, &inner);
        EXPECT_FALSE(dictionary_hasentry(reinterpret_cast<_dictionary *>(inner), gensym("styles")));
        object_free(saved);
        object_free(p);
    });
}

}  // namespace
}  // namespace vorl::test
