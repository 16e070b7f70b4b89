// jcolor_link_test.cpp: colour attributes linked to theme colours follow every later change of the
// colour, by message or theme entry, until their object is freed.
#include <gtest/gtest.h>

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/files/json_text.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"

namespace vorl::test {
namespace {

// Checks that a colour linked to two attributes of one object pushes its changes into both. The
// test creates the colour, links fill and frame to it, then changes it once by call and once by a
// theme entry, reading the struct fields directly after each step. The object is freed before the
// last change, so the colour must by then have dropped its links.
struct Painted {
    object ob;
    t_jrgba fill;
    t_jrgba frame;
};

Painted *painted_new()
{
    // The class is built and registered on the first call only; later calls reuse the pointer.
    static vorlclass *const c = [] {
        // The constructor is a stub returning null, because objects come straight from
        // object_alloc below and never through it.
        vorlclass *made = class_new("jcolorlinked", vorl::as_method(+[]() -> void * { return nullptr; }), nullptr,
                                    sizeof(Painted), nullptr, 0);
        // Both attributes share one getter and setter; only the offset tells which colour field is
        // meant.
        for (const auto &[name, offset] : {std::pair{"fill", offsetof(Painted, fill)},
                                           std::pair{"frame", offsetof(Painted, frame)}})
            class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                    name, _common_symbols->s_float64, 4, 0, vorl::as_method(jgraphics_attr_getrgba),
                                    vorl::as_method(jgraphics_attr_setrgba), 0, static_cast<long>(offset))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<Painted *>(object_alloc(c));
}

TEST(LinkedColours, AttributesFollowTheirColourUntilTheirObjectIsFreed)
{
    objects_up();
    const t_jrgba first{0.1, 0.2, 0.3, 1}, second{0.4, 0.5, 0.6, 1};
    jcolor_new(gensym("test_link_colour"), &first, nullptr, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    Painted *x = painted_new();
    ASSERT_EQ(jcolor_linkcolor(&x->ob, gensym("test_link_colour"), gensym("fill")), 0);
    ASSERT_EQ(jcolor_linkcolor(&x->ob, gensym("test_link_colour"), gensym("frame")), 0);
    // An unknown colour is refused with -1, and the check below shows that fill still holds the
    // value it took on when it was linked, before any change of the colour.
    EXPECT_EQ(jcolor_linkcolor(&x->ob, gensym("test_link_nosuchcolour"), gensym("fill")), -1);
    EXPECT_EQ(x->fill.red, first.red);

    jcolor_setcolor(gensym("test_link_colour"), &second, nullptr);
    EXPECT_EQ(x->fill.green, second.green);
    EXPECT_EQ(x->frame.green, second.green);

    // The entry gives three components and no alpha, so only red is compared afterwards.
    _dictionary *entry = json_dictionary(R"({"id": "test_link_colour", "oncolor": [1.0, 0.0, 0.0]})");
    ASSERT_NE(entry, nullptr);
    jcolor_fromdictionary(entry, 0);
    object_free(entry);
    EXPECT_EQ(x->fill.red, 1.0);
    EXPECT_EQ(x->frame.red, 1.0);

    // A freed object's links go with it.
    object_free(x);
    // If a link to the freed object remained, this change would write into released memory. The
    // colour itself must still take the new value.
    jcolor_setcolor(gensym("test_link_colour"), &first, nullptr);
    t_jrgba now{};
    ASSERT_EQ(jcolor_getcolor(gensym("test_link_colour"), &now, nullptr), 0);
    EXPECT_EQ(now.red, first.red);
}

}  // namespace
}  // namespace vorl::test
