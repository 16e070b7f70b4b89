// The hosted edition's window object without a display: it is made only for an owner, in the mode the
// second argument names; the host's device rectangles and scale factor lay the device out at once, and a
// short list of rectangles is refused; the rectangle, point and owner messages answer as a window
// object's do; the owner's going leaves the window object inert; a patcher view names it as its window
// class and shows its frame in it.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/frame/patcherframecomponent.h"
#include "views/hosted/zarn_device_component.h"
#include "views/hosted/zarnwind.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_fixture.h"
#include "views/support/device_owner.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using R = juce::Rectangle<int>;

// Drives the window object mostly by messages and attributes and reads the results back from its
// fields and from the juce component behind it. The fixture registers the class on top of the
// patcher view fixture and wraps the calls that need casts. Most tests get their window from a
// DeviceOwner, which also supplies the content and records the messages passed on to it. Tests
// that look at the content first set a native handle and then send "vis", since that showing is
// what puts the content into the device.
class Zarnwind : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        zarnwind_initclass();
    }
    static juce::Component &device(_zarnwind *w) { return *reinterpret_cast<juce::Component *>(w->component); }
    static void message(_zarnwind *w, const char *name) { object_method(w, gensym(name)); }
    static void set_handle(_zarnwind *w, unsigned long id)
    {
        // The attribute takes an object pointer, so the window id travels as the pointer's value;
        // it is a number and must not be followed as an object.
        object_attr_setobj(w, gensym("nativehandle"), reinterpret_cast<object *>(id));
    }
    // The point messages take doubles, so they are called in their own shape, as the patcher interface
    // calls them.
    static void canvastoscreen(_zarnwind *w, double x, double y, long *sx, long *sy)
    {
        using call = void (*)(_zarnwind *, double, double, long *, long *);
        vorl::as_fn<call>(zgetfn(w, gensym("canvastoscreen")))(w, x, y, sx, sy);
    }
    static void screentocanvas(_zarnwind *w, long x, long y, double *cx, double *cy)
    {
        using call = void (*)(_zarnwind *, long, long, double *, double *);
        vorl::as_fn<call>(zgetfn(w, gensym("screentocanvas")))(w, x, y, cx, cy);
    }
    // Asks by message and rounds x, y, width and height each to the nearest whole number. The
    // message's own result goes to answer when the caller wants it: -1 for a filled rectangle, 0
    // when no rectangle was passed.
    static R getrect(_zarnwind *w, long *answer = nullptr)
    {
        t_rect r{};
        const long a = reinterpret_cast<long>(object_method(w, gensym("getrect"), &r));
        if (answer)
            *answer = a;
        return juce::Rectangle<double>(r.x, r.y, r.width, r.height).toNearestInt();
    }
};

TEST_F(Zarnwind, IsMadeOnlyForAnOwnerInTheModeItsSecondArgumentNames)
{
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("zarnwind"), 0, nullptr), nullptr);
    // An object atom holding null has to be refused just like an empty argument list.
    atom none;
    atom_setobj(&none, nullptr);
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("zarnwind"), 1, &none), nullptr);

    DeviceOwner owner;
    struct Case {
        const char *what;
        std::vector<long> second;
        char viewmode;
    } const cases[] = {{"no second argument", {}, 0}, {"0", {0}, 0}, {"1", {1}, 1}, {"any other number", {5}, 1}};
    for (const Case &c : cases) {
        // The owner is always the first argument; the mode follows only if the case has one, so
        // the count is 1 or 2. The 5 shows that the mode is normalized: the field becomes 1, not
        // 5.
        std::vector<atom> args(1 + c.second.size());
        atom_setobj(args.data(), owner.get());
        for (size_t i = 0; i < c.second.size(); ++i)
            atom_setlong(&args[i + 1], c.second[i]);
        auto *w = reinterpret_cast<_zarnwind *>(
            object_new_typed(_common_symbols->s_nobox, gensym("zarnwind"), static_cast<long>(args.size()), args.data()));
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(w->viewmode, c.viewmode) << c.what;
        EXPECT_EQ(w->scalefactor, 1.0) << c.what;
        EXPECT_EQ(object_attr_getobj(w, gensym("assoc")), owner.get()) << c.what;
        EXPECT_EQ(object_attr_getobj(w, gensym("nativehandle")), nullptr) << c.what;
        // Filled with ones so that the zeros expected below can only come from the attribute, not
        // from an array left untouched.
        long rects[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(object_attr_getlong_array(w, gensym("devicerects"), 8, rects), 8) << c.what;
        EXPECT_EQ(std::vector<long>(rects, rects + 8), std::vector<long>(8, 0)) << c.what;
        EXPECT_EQ(device(w).isVisible(), c.viewmode == 1) << c.what << ": a view-mode device is visible at once";
        object_free(w);
    }
    // The owner is read-only.
    _zarnwind *w = owner.makeWindow(false);
    // Writing null must leave the owner in place; the result of the set itself is not checked.
    object_attr_setobj(w, gensym("assoc"), nullptr);
    EXPECT_EQ(object_attr_getobj(w, gensym("assoc")), owner.get());
}

TEST_F(Zarnwind, AWindowModeDeviceStartsAtItsOwnersWindowRectangleOrOnlyAtItsSize)
{
    struct Case {
        const char *what;
        double rect[4];
        R bounds;
    } const cases[] = {
        {"a placed window", {30, 40, 200, 100}, R(30, 40, 200, 100)},
        {"placed on one axis only", {0, 12.6, 200.4, 99.6}, R(0, 13, 200, 100)},
        {"at the origin: its size", {0, 0, 250, 150}, R(0, 0, 250, 150)},
    };
    for (const Case &c : cases) {
        DeviceOwner owner(c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        EXPECT_EQ(device(owner.makeWindow(false)).getBounds(), c.bounds) << c.what;
    }
}

TEST_F(Zarnwind, TheDeviceRectanglesLayTheDeviceOutAtOnceInEitherMode)
{
    DeviceOwner windowOwner, viewOwner;
    _zarnwind *window = windowOwner.makeWindow(false);
    _zarnwind *view = viewOwner.makeWindow(true);
    // The handle has to be set before "vis", and the content has to be in place before the
    // rectangles arrive, or there would be no content bounds to check.
    set_handle(window, 7);
    set_handle(view, 7);
    message(window, "vis");
    message(view, "vis");
    ASSERT_EQ(window->component->getContent(), &windowOwner.content());
    ASSERT_EQ(view->component->getContent(), &viewOwner.content());

    // In window mode the device goes to 100 + 20, 50 + 10 with the visible size 200 by 100, and
    // the content to -20, -10 at its full 400 by 300. The view-mode device ignores the visible
    // part and takes 400 by 300.
    EXPECT_EQ(set_device_rects(window, {100, 50, 400, 300, 20, 10, 200, 100}), 0);
    EXPECT_EQ(set_device_rects(view, {100, 50, 400, 300, 20, 10, 200, 100}), 0);
    EXPECT_EQ(device(window).getBounds(), R(120, 60, 200, 100));
    EXPECT_EQ(windowOwner.content().getBounds(), R(-20, -10, 400, 300));
    EXPECT_EQ(device(view).getLocalBounds(), R(0, 0, 400, 300));
    EXPECT_EQ(viewOwner.content().getBounds(), R(0, 0, 400, 300));
    long answer = 0;
    EXPECT_EQ(getrect(window, &answer), R(120, 60, 200, 100));
    EXPECT_EQ(answer, -1);

    // A short list is refused and changes neither the rectangles nor the layout.
    EXPECT_NE(set_device_rects(window, {0, 0, 10, 10}), 0);
    // Read back after the refused list of four: all eight earlier values must survive, not just
    // those past the fourth.
    long kept[8] = {};
    object_attr_getlong_array(window, gensym("devicerects"), 8, kept);
    EXPECT_EQ(std::vector<long>(kept, kept + 8), (std::vector<long>{100, 50, 400, 300, 20, 10, 200, 100}));
    EXPECT_EQ(device(window).getBounds(), R(120, 60, 200, 100));
}

TEST_F(Zarnwind, AScaleFactorBecomesTheOwnersZoomAtOnce)
{
    for (const bool viewMode : {false, true}) {
        DeviceOwner owner;
        _zarnwind *w = owner.makeWindow(viewMode);
        EXPECT_EQ(object_attr_setfloat(w, gensym("scalefactor"), 2.0), 0);
        EXPECT_EQ(owner.zoomfactor(), 2.0) << (viewMode ? "view mode" : "window mode");
    }
}

TEST_F(Zarnwind, PointsAndRectanglesAreRoundedToTheDevicesPixels)
{
    DeviceOwner owner(120, 60, 200, 100);
    _zarnwind *w = owner.makeWindow(false);
    struct Case {
        double x, y;
        long sx, sy;
    } const cases[] = {{1.4, 2.6, 121, 63}, {-0.6, 0.4, 119, 60}, {0, 0, 120, 60}, {199.7, 99.2, 320, 159}};
    for (const Case &c : cases) {
        long sx = 0, sy = 0;
        canvastoscreen(w, c.x, c.y, &sx, &sy);
        EXPECT_EQ(sx, c.sx) << c.x << ", " << c.y;
        EXPECT_EQ(sy, c.sy) << c.x << ", " << c.y;
        double cx = 0, cy = 0;
        // The way back starts from the rounded screen pixel, so it gives whole numbers: 121, 63
        // returns 1, 3 and not the 1.4, 2.6 it came from.
        screentocanvas(w, c.sx, c.sy, &cx, &cy);
        EXPECT_EQ(cx, static_cast<double>(c.sx - 120));
        EXPECT_EQ(cy, static_cast<double>(c.sy - 60));
    }
    t_rect r{10.4, 20.6, 99.6, 50.2};
    // A rectangle that was taken answers -1. Its values are rounded singly: 10.4, 20.6, 99.6, 50.2
    // become 10, 21, 100, 50. A null rectangle answers 0.
    EXPECT_EQ(reinterpret_cast<long>(object_method(w, gensym("setrect"), &r)), -1);
    EXPECT_EQ(getrect(w), R(10, 21, 100, 50));
    EXPECT_EQ(reinterpret_cast<long>(object_method(w, gensym("setrect"), nullptr)), 0);
    EXPECT_EQ(reinterpret_cast<long>(object_method(w, gensym("getrect"), nullptr)), 0);
}

TEST_F(Zarnwind, PassesCloseAndScrollingToItsOwnerAndAnswersForItself)
{
    DeviceOwner owner;
    _zarnwind *w = owner.makeWindow(false);
    object_method_typed(w, gensym("close"), 0, nullptr, nullptr);
    t_pt point{3, 4};
    // The point goes by address and the number in a pointer-sized argument; the owner must hear
    // both unchanged.
    object_method(w, gensym("scrollto"), &point, reinterpret_cast<void *>(1L));
    EXPECT_EQ(owner.heard(), (std::vector<std::string>{"close", "scrollto 3 4 1"}));
    EXPECT_EQ(object_method(w, gensym("getassoc")), owner.get());
    EXPECT_EQ(object_method(w, gensym("getwind")), w);
    // Without a display the device has no native window.
    EXPECT_EQ(object_method(w, gensym("getsyswind")), nullptr);
    // Starts as a non-null dummy, so the null checked afterwards proves that the message wrote to
    // it.
    juce::ComponentPeer *peer = reinterpret_cast<juce::ComponentPeer *>(1);
    EXPECT_EQ(object_method(w, gensym("getcomponentpeer"), &peer), nullptr);
    EXPECT_EQ(peer, nullptr);
}

// Visitor for "iterate": notes each owner and returns 0 to go on. The second visit returns 7,
// which must end the walk and become its result.
long record_owner(object *owner, void *arg, object *)
{
    auto *seen = static_cast<std::vector<object *> *>(arg);
    seen->push_back(owner);
    return seen->size() == 2 ? 7 : 0;
}

TEST_F(Zarnwind, IteratesTheOwnersInOrderOfMakingUntilOneAnswers)
{
    DeviceOwner first, gone, second, third;
    first.makeWindow(false);
    gone.makeWindow(true);
    second.makeWindow(true);
    third.makeWindow(false);
    // Freed between making and walking, this owner must be skipped. The second visit is then to
    // second, and third is never reached.
    gone.freeOwnerFirst();
    std::vector<object *> seen;
    method iterate = zgetfn(first.window(), gensym("iterate"));
    ASSERT_NE(iterate, nullptr);
    using visit = long (*)(object *, void *, object *);
    // This method takes the visitor and its argument directly, with no window object in front, so
    // it is called through a cast to that shape.
    const long answer = vorl::as_fn<long (*)(visit, void *)>(iterate)(record_owner, &seen);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(seen, (std::vector<object *>{first.get(), second.get()}));
}

TEST_F(Zarnwind, AnOwnerGoingFirstLeavesTheWindowObjectWithNothingToShow)
{
    DeviceOwner owner;
    _zarnwind *w = owner.makeWindow(false);
    owner.freeOwnerFirst();
    EXPECT_EQ(object_method(w, gensym("getassoc")), nullptr);
    set_handle(w, 7);
    message(w, "vis");
    EXPECT_EQ(w->component->getContent(), nullptr);
    // The rectangles are still accepted with 0 although there is no content to lay out. The calls
    // after this one have no expectations: they only have to return without an owner to pass
    // anything to.
    EXPECT_EQ(set_device_rects(w, {100, 50, 400, 300, 20, 10, 200, 100}), 0);
    object_attr_setfloat(w, gensym("scalefactor"), 2.0);
    object_method_typed(w, gensym("close"), 0, nullptr, nullptr);
    message(w, "invis");
}

TEST_F(Zarnwind, PaintsTheOwnersBackgroundOpaqueOrWheat)
{
    DeviceOwner owner(0, 0, 8, 8);
    _zarnwind *w = owner.makeWindow(false);
    const juce::Colour half = juce::Colour::fromFloatRGBA(0.2f, 0.4f, 0.6f, 0.5f);
    owner.setBackground(0.2, 0.4, 0.6, 0.5);
    // The background has alpha 0.5, yet the painted pixel must have the same colour at alpha 1.
    // With the background cleared, the pixel is wheat.
    EXPECT_EQ(device(w).createComponentSnapshot(device(w).getLocalBounds()).getPixelAt(4, 4), half.withAlpha(1.0f));
    owner.clearBackground();
    EXPECT_EQ(device(w).createComponentSnapshot(device(w).getLocalBounds()).getPixelAt(4, 4), juce::Colours::wheat);
}

TEST_F(Zarnwind, APatcherViewShowsItsFrameInTheWindowObjectItNames)
{
    object *patcher = make_patcher();
    for (const long viewMode : {0L, 1L}) {
        atom after[2];
        atom_setsym(after, gensym("zarnwind"));
        atom_setlong(after + 1, viewMode);
        // The window class name and the mode follow the view's usual arguments; the view then
        // makes the window object itself and keeps it in holder, with itself as the owner.
        object *view = make_view_with(patcher, {after[0], after[1]});
        ASSERT_NE(view, nullptr);
        auto *x = reinterpret_cast<_patcherview *>(view);
        ASSERT_NE(x->holder, nullptr);
        EXPECT_EQ(object_classname(x->holder), gensym("zarnwind"));
        auto *w = reinterpret_cast<_zarnwind *>(x->holder);
        EXPECT_EQ(w->viewmode, viewMode);
        EXPECT_EQ(object_attr_getobj(w, gensym("assoc")), view);
        object_attr_setfloat(w, gensym("scalefactor"), 2.0);
        // Here the owner is a real patcher view, so the scale factor has to arrive in its
        // zoomfactor attribute.
        EXPECT_EQ(object_attr_getfloat(view, gensym("zoomfactor")), 2.0);
        set_handle(w, 7);
        message(w, "vis");
        EXPECT_EQ(w->component->getContent(), static_cast<juce::Component *>(x->framecomponent));
        // Both turns use the same patcher, so each view is freed within its turn and the patcher
        // only after the last.
        object_free(view);
    }
    object_free(patcher);
}

}  // namespace
}  // namespace vorl::test
