// style_patcher_test.cpp: a patcher's local styles travel with its dictionary: those of "styles" are
// merged in when it is made, and written back as "styles" when it is saved.
#include <gtest/gtest.h>

#include "kernel/interface/interface_vorlcore.h"
#include "patcher/document/jpatcher_file.h"
#include "prefs/styles/style_core.h"
#include "prefs/styles/style_support.h"
#include "prefs/styles/style_values.h"
#include "support/files/json_text.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/style.h"

namespace vorl::test {
namespace {

// The kernel's table with the style calls answered by the styles, as the application's is.
using StyleCore = vorl::prefs::StyleCalls<interface_vorlcore>;

class PatcherStyles : public ::testing::Test {
protected:
    void SetUp() override
    {
        object_free(styled_patcher());
        vorlcore_set_interface(&core_);
    }
    void TearDown() override { core_double().install(); }
    static object *patcher_from(const char *json)
    {
        _dictionary *d = json_dictionary(json);
        atom a;
        atom_setobj(&a, d);
        auto *p = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
        object_free(d);
        return p;
    }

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

}  // namespace
}  // namespace vorl::test
