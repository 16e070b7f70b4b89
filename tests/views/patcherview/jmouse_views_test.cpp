// jmouse_views_test.cpp: cursors set on a patcher view's canvas by type and from an image, with the
// types outside the table showing the normal arrow, and the mouse calls given no view or no box.
#include <juce_events/juce_events.h>

#include "patcherview_fixture.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jgraphics.h"
#include "vorl/jmouse.h"

namespace vorl::test {
namespace {

class ViewCursors : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        patcher = make_patcher();
        view = make_view(patcher);
    }
    void TearDown() override
    {
        object_free(view);
        object_free(patcher);
        Patcherview::TearDown();
    }
    // The cursor of the canvas itself, which covers the patcher component where the mouse can be.
    juce::MouseCursor canvas_cursor() const
    {
        return reinterpret_cast<_patcherview *>(view)->patchercomponent->getContentComponent()->getMouseCursor();
    }
    juce::ScopedJuceInitialiser_GUI gui;
    object *patcher = nullptr;
    object *view = nullptr;
};

TEST_F(ViewCursors, TypesSelectTheToolkitCursorOneHigher)
{
    const struct {
        long type;
        juce::MouseCursor::StandardCursorType expected;
    } cases[] = {
        {JMOUSE_CURSOR_NONE, juce::MouseCursor::NoCursor},
        {JMOUSE_CURSOR_IBEAM, juce::MouseCursor::IBeamCursor},
        {JMOUSE_CURSOR_RESIZE_BOTTOMRIGHTCORNER, juce::MouseCursor::BottomRightCornerResizeCursor},
        {19, juce::MouseCursor::NormalCursor},
        {-1, juce::MouseCursor::NormalCursor},
    };
    for (const auto &c : cases) {
        jmouse_setcursor(view, nullptr, static_cast<t_jmouse_cursortype>(c.type));
        EXPECT_TRUE(canvas_cursor() == juce::MouseCursor(c.expected)) << c.type;
    }
}

TEST_F(ViewCursors, ImageCursorReplacesTheStandardOne)
{
    jmouse_setcursor(view, nullptr, JMOUSE_CURSOR_CROSSHAIR);
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 32, 32);
    jmouse_setcursor_surface(view, nullptr, s, 16, 16);
    jgraphics_surface_destroy(s);
    EXPECT_FALSE(canvas_cursor() == juce::MouseCursor(juce::MouseCursor::CrosshairCursor));
    EXPECT_FALSE(canvas_cursor() == juce::MouseCursor(juce::MouseCursor::NormalCursor));
}

TEST_F(ViewCursors, NoViewAndNoBoxChangeNothing)
{
    jmouse_setcursor(view, nullptr, JMOUSE_CURSOR_WAIT);
    jmouse_setcursor(nullptr, nullptr, JMOUSE_CURSOR_IBEAM);
    jmouse_setposition_view(nullptr, 1, 1);
    jmouse_setposition_box(view, nullptr, 1, 1);
    EXPECT_TRUE(canvas_cursor() == juce::MouseCursor(juce::MouseCursor::WaitCursor));
    EXPECT_EQ(jmouse_getobject(), nullptr);
}

}  // namespace
}  // namespace vorl::test
