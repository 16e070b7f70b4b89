// dynamiccolor_test.cpp: a theme colour's name set on a colour attribute: taken, by id or label, by an
// attribute with a theme colour default, through the colour setter; left to the setter otherwise.
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "prefs/interface/interface_themes_impl.h"
#include "support/kernel/atom_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"

namespace vorl::test {
namespace {

// "themed" follows a theme colour by default, "plain" does not; both keep their colour inside.
struct Holder {
    object ob;
    t_jrgba themed;
    t_jrgba plain;
};

object *holder_new()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("dynamiccolorholder", vorl::as_method(+[]() -> void * { return nullptr; }),
                                    nullptr, sizeof(Holder), nullptr, 0);
        auto colour_attr = [made](const char *name, size_t offset) {
            class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                    name, _common_symbols->s_float64, 4, 0, vorl::as_method(jgraphics_attr_getrgba),
                                    vorl::as_method(jgraphics_attr_setrgba), 0, static_cast<long>(offset))));
        };
        colour_attr("themed", offsetof(Holder, themed));
        colour_attr("plain", offsetof(Holder, plain));
        class_attr_addattr_parse(made, "themed", "dynamiccolor_default", _common_symbols->s_symbol, 0,
                                 "patcher_box_selection");
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

class DynamicColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        before = set_themes_interface(&vorl::prefs::themes_interface());
        x = reinterpret_cast<Holder *>(holder_new());
        const t_jrgba on{0.25, 0.5, 0.75, 1};
        jcolor_new(gensym("test_dynamic"), &on, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, "Test Dynamic", nullptr, nullptr);
    }
    void TearDown() override
    {
        object_free(x);
        set_themes_interface(before);
    }
    Holder *x = nullptr;
    interface_themes *before = nullptr;
};

TEST_F(DynamicColours, ANameOfAThemeColourIsTakenByAnAttributeThatMayFollowOne)
{
    const struct {
        const char *attribute;
        std::vector<atom> value;
        long taken;
    } cases[] = {
        {"themed", {sym_atom("test_dynamic")}, 1},
        {"themed", {sym_atom("Test Dynamic")}, 1},
        {"themed", {sym_atom("test_nosuchcolour")}, 0},
        {"themed", {sym_atom("test_dynamic"), sym_atom("test_dynamic")}, 0},
        {"themed", {float_atom(0.5)}, 0},
        {"plain", {sym_atom("test_dynamic")}, 0},
    };
    for (const auto &c : cases) {
        x->themed = x->plain = {9, 9, 9, 9};
        t_jrgba &slot = c.attribute == std::string_view("themed") ? x->themed : x->plain;
        EXPECT_EQ(object_attr_dynamiccolor_setsym_setup(&x->ob, gensym(c.attribute), static_cast<long>(c.value.size()),
                                                         const_cast<atom *>(c.value.data())),
                  c.taken);
        EXPECT_EQ(slot.red, c.taken ? 0.25 : 9) << c.attribute;
    }
    atom name = sym_atom("test_dynamic");
    EXPECT_EQ(object_attr_dynamiccolor_setsym_setup(nullptr, gensym("themed"), 1, &name), 0);
}

// Through the attribute's own setter: the theme colour replaces what the setter would have made of a
// symbol (black), and numbers are still a colour of its own.
TEST_F(DynamicColours, TheColourSetterOffersNamesFirst)
{
    atom name = sym_atom("test_dynamic");
    object_attr_setvalueof(x, gensym("themed"), 1, &name);
    EXPECT_EQ(x->themed.blue, 0.75);
    object_attr_setvalueof(x, gensym("plain"), 1, &name);
    EXPECT_EQ(x->plain.blue, 0.0);
    std::vector<atom> numbers{float_atom(0.5), float_atom(0.5)};
    object_attr_setvalueof(x, gensym("themed"), 2, numbers.data());
    EXPECT_EQ(x->themed.green, 0.5);
    EXPECT_EQ(x->themed.blue, 0.0);
}

}  // namespace
}  // namespace vorl::test
