// qd_boxcolor_test.cpp: the legacy drawing state takes its foreground from the boxes' legacy colour
// palette and makes it the context's source.
#include <gtest/gtest.h>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"
#include "kernel/object/object_test_support.h"
#include "vorl/jpatcher_api.h"
#include "vorl/qd.h"

namespace {

TEST(QdBoxcolor, ForegroundIsThePaletteColourOfTheIndex)
{
    vorl::test::objects_up();
    qd_initclass();
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 4, 4);
    t_jgraphics *g = jgraphics_create(s);
    t_qd *x = qd_new(g);
    ASSERT_NE(x, nullptr);
    // The expected colour comes from the palette function itself, so the test holds whatever the
    // palette's values are.
    for (long index : {1L, 5L, 12L}) {
        t_jrgba expected{};
        set_jrgba_from_boxcolor_index(index, &expected);
        qd_BoxcolorIndexForeColor(x, index);
        t_jrgba fore{};
        qd_GetForeJColor(x, &fore);
        EXPECT_EQ(fore.red, expected.red) << index;
        EXPECT_EQ(fore.blue, expected.blue) << index;
        // The fill names no colour, so the pixel shows the source that the call above left on the
        // context; reading the state's own foreground would not prove that.
        jgraphics_rectangle_fill_fast(g, 0, 0, 4, 4);
        EXPECT_EQ(s->image.getPixelAt(1, 1), juce_color_from_jrgba(&expected)) << index;
    }
    // The drawing state goes before the context it was made on, and the context before its
    // surface.
    object_free(x);
    jgraphics_destroy(g);
    jgraphics_surface_destroy(s);
}

}  // namespace
