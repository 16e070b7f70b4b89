// onscreen_test.cpp: the displays and the pointer as a real window system gives them, on the program's
// own Xvfb of one 1024 by 768 screen: its rectangles and scale, and the pointer moved and read back.
#include <gtest/gtest.h>

#include "support/graphics/display_environment.h"
#include "vorl/jgraphics.h"
#include "vorl/jmouse.h"

namespace vorl::test {
namespace {

void expect_screen(const t_rect &r, const char *what)
{
    EXPECT_EQ(r.x, 0.0) << what;
    EXPECT_EQ(r.y, 0.0) << what;
    EXPECT_EQ(r.width, 1024.0) << what;
    EXPECT_EQ(r.height, 768.0) << what;
}

TEST(OnScreen, TheDisplayIsTheWholeScreenAtScaleOne)
{
    ASSERT_EQ(jmonitor_getnumdisplays(), 1);
    t_rect r{};
    jmonitor_getdisplayrect(0, 0, &r);
    expect_screen(r, "display 0");
    jmonitor_getdisplayrect_foralldisplays(0, &r);
    expect_screen(r, "all displays");
    jmonitor_getdisplayrect_forpoint(0, {500, 400}, &r);
    expect_screen(r, "display at a point");
    // A point off the screen is on the nearest display.
    jmonitor_getdisplayrect_forpoint(0, {5000, -20}, &r);
    expect_screen(r, "display nearest a point");
    EXPECT_DOUBLE_EQ(jmonitor_getdisplayscalefactor(0), 1.0);
    EXPECT_DOUBLE_EQ(jmonitor_getdisplayscalefactor_forpoint({500, 400}), 1.0);
    const t_pt p = jmonitor_scale_pt({300, 200});
    EXPECT_EQ(p.x, 300.0);
    EXPECT_EQ(p.y, 200.0);
}

TEST(OnScreen, ThePointerGoesWhereItIsSent)
{
    const struct {
        int x, y;
    } places[] = {{100, 200}, {0, 0}, {1023, 767}, {512, 384}};
    for (const auto &place : places) {
        jmouse_setposition_global(place.x, place.y);
        int x = -1;
        int y = -1;
        jmouse_getposition_global(&x, &y);
        EXPECT_EQ(x, place.x);
        EXPECT_EQ(y, place.y);
    }
}

}  // namespace
}  // namespace vorl::test
