// What a view answers about its document and its canvas: the default extension (".vorlpat" for a type
// without suffix, ".vorlhelp" for help files), the type list and default type from the patcher, the
// owner's answers where it has the method, the reference-count override of embedded patchers without a
// folder; screen points to canvas and back, points quantised to the zoom, the zoom steps; the progress
// bar's colours and extent.
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/class_stand_in.h"
#include "views/patcherview/patcherview_document.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/patcherview/patcherview_progress.h"
#include "views/patcherview/patcherview_rects.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;

constexpr uint32_t kJSON = 0x4A534F4E;

// An owner that answers two of the document questions itself.
vorlclass *owner_class()
{
    // Built once, on the first call. The owner test calls this function twice, to register the
    // class and to allocate from it, and both calls must get the same class.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("docowner", nullptr, nullptr, sizeof(object), nullptr, 0);
        // The method is given no buffer length, so the caller's buffer has to hold the extension
        // and its terminator: five bytes here, out of the 64 in defext().
        class_addmethod(made, vorl::as_method(+[](object *, object *, char *ext) {
                            std::strcpy(ext, ".own");
                            return 0L;
                        }),
                        "getdefext", AT_DIRECT, 0);
        // 7 is neither 0 nor the -1 a view without an owner gives, so a 7 can only be the owner's
        // answer passed through. The list itself is left untouched.
        class_addmethod(made, vorl::as_method(+[](object *, object *, filetypelist *) { return 7L; }),
                        "getfiletypelist", AT_DIRECT, 0);
        // Non-zero means the rectangle is answered and the view must keep it. The getwindowrect
        // method below returns 0 to show the other branch.
        class_addmethod(made, vorl::as_method(+[](object *, object *, t_rect *r) {
                            *r = {1, 2, 3, 4};
                            return 1L;
                        }),
                        "getrect", AT_DIRECT, 0);
        // Looks, and lets the view go on.
        class_addmethod(made, vorl::as_method(+[](object *, object *, t_rect *) { return 0L; }), "getwindowrect",
                        AT_DIRECT, 0);
        return made;
    }();
    return c;
}

class ViewDocument : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{20, 20, 60, 22}}, 200, 100);
    }
    _patcherview *pv() const { return reinterpret_cast<_patcherview *>(view); }
    std::string defext()
    {
        // Zeroed, so a call that writes nothing yields an empty string and not stray bytes. The
        // check after it is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        char ext[64] = {};
        EXPECT_EQ(vorl::views::patcherview_getdefext(pv(), ext), 0);
        return ext;
    }
};

TEST_F(ViewDocument, AnswersFromThePatcher)
{
    EXPECT_EQ(defext(), ".vorlpat") << "the patcher's type has no suffix here";
    // Written straight into the patcher's struct. The ending of the name alone changes the next
    // answer, with the patcher's type as before.
    reinterpret_cast<_jpatcher *>(patcher)->filename = gensym("counter.help");
    EXPECT_EQ(defext(), ".vorlhelp");
    // The call allocates the type array and the caller frees it. The two ASSERTs keep a failed
    // call from being followed by a read of types[0].
    long count = 0;
    uint32_t *types = nullptr;
    ASSERT_EQ(vorl::views::patcherview_gettypelist(pv(), &count, &types), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(types[0], kJSON);
    sysmem_freeptr(types);
    uint32_t type = 0;
    EXPECT_EQ(vorl::views::patcherview_getdeftype(pv(), &type), 0);
    EXPECT_EQ(type, kJSON);
    EXPECT_EQ(vorl::views::patcherview_refcountoverride(pv()), 0) << "not embedded";
    // The pointer is not null, so this -1 comes from having no owner to ask. The two checks after
    // it get their -1 from a null argument.
    EXPECT_EQ(vorl::views::patcherview_getfiletypelist(pv(), reinterpret_cast<filetypelist *>(&count)), -1);
    EXPECT_EQ(vorl::views::patcherview_gettypelist(pv(), nullptr, &types), -1);
    EXPECT_EQ(vorl::views::patcherview_getdefext(pv(), nullptr), -1);
}

TEST_F(ViewDocument, TheOwnerAnswersWhereItHasTheMethod)
{
    ASSERT_EQ(vorl::test::stand_in_class(_common_symbols->s_nobox, owner_class()), VORL_ERR_NONE);
    object *owner = static_cast<object *>(object_alloc(owner_class()));
    object_attr_setobj(view, gensym("owner"), owner);
    EXPECT_EQ(defext(), ".own");
    filetypelist list{};
    EXPECT_EQ(vorl::views::patcherview_getfiletypelist(pv(), &list), 7);
    // The fallback is decided for each question, not for each owner: this one lacks the method, so
    // the patcher's type is used although the owner answered the questions before.
    uint32_t type = 0;
    EXPECT_EQ(vorl::views::patcherview_getdeftype(pv(), &type), 0);
    EXPECT_EQ(type, kJSON) << "the owner has no getdeftype";
    t_rect r{};
    vorl::views::patcherview_getrect(pv(), &r);
    EXPECT_EQ(juce::Rectangle<double>(r.x, r.y, r.width, r.height), juce::Rectangle<double>(1, 2, 3, 4));
    // r still holds 1, 2, 3, 4 from the call before, so the check also fails if the view writes
    // nothing after the owner's 0.
    vorl::views::patcherview_getwindowrect(pv(), &r);
    EXPECT_EQ(juce::Rectangle<double>(r.x, r.y, r.width, r.height), pc->getScreenBounds().toDouble())
        << "answered 0: the view's own";
    // Detached before it is freed, or the view would keep a pointer to a dead object into the
    // fixture's teardown.
    object_attr_setobj(view, gensym("owner"), nullptr);
    object_free(owner);
}

TEST_F(ViewDocument, ScreenAndCanvasPointsAtAZoom)
{
    // At 200 % the canvas point 30, 40 lies 60 and 80 whole pixels from the origin, so passing
    // through long screen coordinates loses nothing and the way back is exact.
    ASSERT_TRUE(pc->ZoomTo(2.0, {0, 0}));
    long sx = 0, sy = 0;
    ASSERT_EQ(vorl::views::patcherview_canvastoscreen(pv(), 30, 40, &sx, &sy), 0);
    double cx = 0, cy = 0;
    ASSERT_EQ(vorl::views::patcherview_screentocanvas(pv(), sx, sy, &cx, &cy), 0);
    EXPECT_DOUBLE_EQ(cx, 30);
    EXPECT_DOUBLE_EQ(cy, 40);
    // Either coordinate may be left out by passing null.
    EXPECT_EQ(vorl::views::patcherview_screentocanvas(pv(), sx, sy, nullptr, &cy), 0);
    double qx = 10.3, qy = 10.2;
    // Changes both values in place. The step is 1 / zoom = 0.5: 10.3 * 2 = 20.6 rounds to 21,
    // giving 10.5, and 10.2 * 2 = 20.4 rounds to 20, giving 10.0.
    vorl::views::patcherview_quantizetozoom(pv(), &qx, &qy);
    EXPECT_DOUBLE_EQ(qx, 10.5) << "the nearest half unit at 200 %";
    EXPECT_DOUBLE_EQ(qy, 10.0);
    int count = 0;
    int *steps = nullptr;
    vorl::views::patcherview_get_zoomtable(view, &count, &steps);
    // Must hold before the vector is built, which reads count ints from the pointer.
    ASSERT_EQ(count, 9);
    EXPECT_EQ(std::vector<int>(steps, steps + count), (std::vector<int>{25, 50, 75, 100, 125, 150, 200, 300, 400}));
    EXPECT_EQ(patcherview_findpatcherview(-100000, -100000), nullptr);
}

TEST_F(ViewDocument, TheProgressBarFillsItsShareOfTheTrack)
{
    juce::Image image(juce::Image::ARGB, 100, 40, true);
    {
        // The block ends the Graphics before any pixel is read, so that all drawing has reached
        // the image.
        juce::Graphics g(image);
        vorl::views::patcherview_drawprogress(pv(), nullptr, g, 100, 40, 50, nullptr);
    }
    // The bar (cyan at 0.9) lies over the track (sky blue, 135 206 235, at 0.8).
    const juce::Colour bar = image.getPixelAt(30, 31), track = image.getPixelAt(80, 31);
    EXPECT_NEAR(bar.getFloatAlpha(), 0.9f + 0.1f * 0.8f, 0.02f);
    // Cyan has no red, so what is left is the track's share: 0.1 * 0.8 * 135 / 0.98 = 11. Green is
    // (0.9 * 255 + 0.08 * 206) / 0.98 = 251.
    EXPECT_NEAR(bar.getRed(), 11, 3);
    EXPECT_NEAR(bar.getGreen(), 251, 4);
    EXPECT_NEAR(track.getFloatAlpha(), 0.8f, 0.01f);
    EXPECT_NEAR(track.getRed(), 135, 2);
    EXPECT_NEAR(track.getGreen(), 206, 2);
    EXPECT_NEAR(track.getBlue(), 235, 2);
    EXPECT_TRUE(image.getPixelAt(5, 31).isTransparent()) << "the track starts at 10 %";
    // 72.5 % of 40 is 29, so the track covers rows 29 to 32: row 31, used above, is inside it and
    // row 20 is well above it.
    EXPECT_TRUE(image.getPixelAt(30, 20).isTransparent()) << "4 high at 72.5 % of the height";
}

}  // namespace
