// The hosted edition's windows on a display with a window manager, over a fake host (a plain X window):
// in window mode the device is a borderless top-level window transient for the host's window, placed over
// the host's content where the device rectangles say, and it moves there whenever the device moves, by
// "setrect" or new rectangles; showing it leaves the keyboard with the host, "unselectdevice" gives the
// keyboard back to the host only when the device has it, and every showing makes a new holder window. In
// view mode the device is a native child window inside the host's, at the device's full size.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "platform/x11_host_window.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/window_manager.h"
#include "support/platform/scratch_folder.h"
#include "views/hosted/zarn_device_comp_holder.h"
#include "views/hosted/zarn_device_component.h"
#include "views/hosted/zarnwind.h"
#include "views/hosted/zarnwind_x11.h"
#include "views/hostedwindows/fake_host.h"
#include "views/patcherview/patcherview_fixture.h"
#include "views/support/contained_view.h"
#include "views/support/device_owner.h"
#include "vorl/attribute.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using R = juce::Rectangle<int>;
using juce::Point;

const std::vector<long> kRects = {100, 50, 400, 300, 20, 10, 200, 100};

class HostedWindows : public Patcherview {
protected:
    void SetUp() override
    {
        Patcherview::SetUp();
        zarnwind_initclass();
        folder.emplace("views");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
        host.emplace(200, 150, 640, 480);
        ASSERT_TRUE(run_toolkit_until([&] { return host->viewable(); }));
    }
    void TearDown() override
    {
        owner.reset();
        host.reset();
        openbox.reset();
        folder.reset();
        Patcherview::TearDown();
    }
    // A device over the host, shown with the rectangles.
    _zarnwind *show(bool viewMode, const std::vector<long> &rects = kRects)
    {
        owner.emplace();
        _zarnwind *w = owner->makeWindow(viewMode);
        object_attr_setobj(w, gensym("nativehandle"), reinterpret_cast<object *>(host->id()));
        set_device_rects(w, rects);
        object_method(w, gensym("vis"));
        EXPECT_TRUE(run_toolkit_until([&] { return window_of(w) != 0 && host->viewable(window_of(w)); }));
        return w;
    }
    static juce::Component &device(_zarnwind *w) { return *reinterpret_cast<juce::Component *>(w->component); }
    static unsigned long window_of(_zarnwind *w)
    {
        juce::ComponentPeer *peer = device(w).getPeer();
        return peer ? views::native_window_of(*peer) : 0;
    }
    static Point<int> origin_of(unsigned long window)
    {
        const auto origin = platform::x11_window_origin(window);
        return origin ? Point<int>(origin->x, origin->y) : Point<int>(-1, -1);
    }
    // Whether the device's window lies at these bounds over the host's content, on the screen and as the
    // toolkit sees it.
    bool over_host(_zarnwind *w, R bounds) const
    {
        const R expected = bounds + host->origin();
        return origin_of(window_of(w)) == expected.getPosition() && device(w).getScreenBounds() == expected;
    }
    // Where the device's window is, for a failure's message.
    std::string where(_zarnwind *w) const
    {
        const juce::Component *holder = device(w).getParentComponent();
        return "window at " + origin_of(window_of(w)).toString().toStdString() + ", device on screen at " +
               device(w).getScreenBounds().toString().toStdString() + ", holder " +
               (holder ? holder->getBounds().toString().toStdString() +
                             (holder->isOnDesktop() ? " on the desktop" : " off the desktop")
                       : std::string("none")) +
               ", host at " + host->origin().toString().toStdString();
    }

    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    std::optional<FakeHost> host;
    std::optional<DeviceOwner> owner;
};

TEST_F(HostedWindows, AWindowModeDeviceIsABorderlessWindowAboveTheHostOverItsVisiblePart)
{
    host->takeFocus();
    _zarnwind *w = show(false);
    auto *holder = dynamic_cast<views::ZarnDeviceCompHolder *>(device(w).getParentComponent());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isOnDesktop());
    EXPECT_EQ(holder->getPeer()->getStyleFlags(), 0);
    EXPECT_EQ(platform::x11_transient_for(window_of(w)), host->id());
    EXPECT_TRUE(run_toolkit_until([&] { return over_host(w, R(120, 60, 200, 100)); })) << where(w);
    EXPECT_EQ(owner->content().getBounds(), R(-20, -10, 400, 300));
    EXPECT_EQ(reinterpret_cast<unsigned long>(object_method(w, gensym("getsyswind"))), window_of(w));
    // Showing the device leaves the keyboard with the host.
    run_toolkit(200);
    EXPECT_TRUE(host->hasFocus());
    long sx = 0, sy = 0;
    using call = void (*)(_zarnwind *, double, double, long *, long *);
    vorl::as_fn<call>(zgetfn(w, gensym("canvastoscreen")))(w, 1.4, 2.6, &sx, &sy);
    EXPECT_EQ(Point<int>(static_cast<int>(sx), static_cast<int>(sy)), host->origin() + Point<int>(121, 63));
}

TEST_F(HostedWindows, MovingTheDeviceMovesItsWindowOverTheHost)
{
    _zarnwind *w = show(false);
    struct Step {
        const char *what;
        std::vector<long> rects;  // new rectangles, or none for "setrect"
        t_rect setrect;
        R expected;
    } const steps[] = {
        {"setrect", {}, {150.2, 80.6, 220, 90}, R(150, 81, 220, 90)},
        {"new rectangles", {10, 20, 400, 300, 5, 5, 300, 200}, {}, R(15, 25, 300, 200)},
        {"setrect to the host's origin", {}, {0, 0, 300, 200}, R(0, 0, 300, 200)},
        {"rectangles scrolled further", {0, 0, 400, 300, 40, 30, 100, 100}, {}, R(40, 30, 100, 100)},
    };
    for (const Step &s : steps) {
        t_rect r = s.setrect;
        if (s.rects.empty())
            object_method(w, gensym("setrect"), &r);
        else
            set_device_rects(w, s.rects);
        EXPECT_TRUE(run_toolkit_until([&] { return over_host(w, s.expected); })) << s.what << ": " << where(w);
        t_rect answer{};
        object_method(w, gensym("getrect"), &answer);
        EXPECT_EQ(juce::Rectangle<double>(answer.x, answer.y, answer.width, answer.height).toNearestInt(), s.expected)
            << s.what;
    }
    // A host that moved has the device placed over its new position with the next rectangles.
    const Point<int> before = host->origin();
    host->moveTo(300, 260);
    ASSERT_TRUE(run_toolkit_until([&] { return host->origin() != before; }));
    set_device_rects(w, kRects);
    EXPECT_TRUE(run_toolkit_until([&] { return over_host(w, R(120, 60, 200, 100)); }));
}

TEST_F(HostedWindows, EveryShowingMakesANewHolderAndHidingTakesItAway)
{
    _zarnwind *w = show(false);
    const unsigned long first = window_of(w);
    object_method(w, gensym("invis"));
    EXPECT_EQ(device(w).getPeer(), nullptr);
    EXPECT_EQ(device(w).getParentComponent(), nullptr);
    EXPECT_EQ(w->component->getContent(), nullptr);
    object_method(w, gensym("vis"));
    ASSERT_TRUE(run_toolkit_until([&] { return window_of(w) != 0 && host->viewable(window_of(w)); }));
    EXPECT_NE(window_of(w), first);
    EXPECT_TRUE(run_toolkit_until([&] { return over_host(w, R(120, 60, 200, 100)); })) << where(w);
    // A second "vis" while shown starts over with a new holder of its own.
    const unsigned long second = window_of(w);
    object_method(w, gensym("vis"));
    ASSERT_TRUE(run_toolkit_until([&] { return window_of(w) != 0 && host->viewable(window_of(w)); }));
    EXPECT_NE(window_of(w), second);
    EXPECT_EQ(w->component->getContent(), &owner->content());
}

TEST_F(HostedWindows, UnselectingTheDeviceGivesTheKeyboardBackToTheHostOnlyWhenTheDeviceHasIt)
{
    for (const bool deviceHasFocus : {true, false}) {
        _zarnwind *w = show(false);
        FakeHost other(20, 20, 100, 100);
        ASSERT_TRUE(run_toolkit_until([&] { return other.viewable(); }));
        juce::Component &content = owner->content();
        content.setWantsKeyboardFocus(true);
        if (deviceHasFocus) {
            content.grabKeyboardFocus();
            ASSERT_TRUE(run_toolkit_until(
                [&] { return content.hasKeyboardFocus(false) && platform::x11_focused_window() == window_of(w); }));
            // The toolkit learns that its window has the focus from the display's event, a little later.
            run_toolkit(300);
            EXPECT_EQ(owner->heard(), std::vector<std::string>{"activate -1"});
        } else {
            other.takeFocus();
            ASSERT_TRUE(run_toolkit_until([&] { return other.hasFocus(); }));
        }
        owner->clearHeard();
        object_method(w, gensym("unselectdevice"));
        run_toolkit(200);
        if (deviceHasFocus) {
            EXPECT_TRUE(run_toolkit_until([&] { return host->hasFocus() && !content.hasKeyboardFocus(true); }));
            EXPECT_EQ(owner->heard(), std::vector<std::string>{"activate 0"});
        } else {
            EXPECT_TRUE(other.hasFocus());
            EXPECT_TRUE(owner->heard().empty());
        }
        owner.reset();
    }
}

TEST_F(HostedWindows, AViewModeDeviceIsANativeChildOfTheHostsViewAtItsFullSize)
{
    _zarnwind *w = show(true);
    EXPECT_EQ(host->parentOf(window_of(w)), host->id());
    EXPECT_EQ(device(w).getLocalBounds(), R(0, 0, 400, 300));
    EXPECT_EQ(owner->content().getBounds(), R(0, 0, 400, 300));
    EXPECT_EQ(host->geometry(window_of(w)), R(0, 0, 400, 300));
    // Hidden, it leaves the host's view and keeps its content; a showing without a host only hides.
    object_method(w, gensym("invis"));
    EXPECT_EQ(device(w).getPeer(), nullptr);
    EXPECT_EQ(w->component->getContent(), &owner->content());
    object_method(w, gensym("vis"));
    ASSERT_TRUE(run_toolkit_until([&] { return window_of(w) != 0; }));
    object_attr_setobj(w, gensym("nativehandle"), nullptr);
    object_method(w, gensym("vis"));
    EXPECT_EQ(device(w).getPeer(), nullptr);
}

}  // namespace
}  // namespace vorl::test
