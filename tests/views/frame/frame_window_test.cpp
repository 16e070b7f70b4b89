// The frame in a real window under a window manager: showing the drawer never moves a full-screen window
// nor resizes one whose view keeps an aspect, and resizes the canvas instead; with under 290 pixels free
// right of the window the canvas gives way, with more a wide drawer opens narrowed to the room less 10;
// an oversized window is brought onto the monitor; in kiosk mode no toolbar takes room and the drawer
// hides; while the window grows from the centre the canvas holds still on the screen and the toolbars
// stay joined around it; focus coming into the frame activates its view and returns where it was; an
// obtrusive error slides the message bar in over 250 ms and its close button clears it; the drawer's
// divider released under 50 pixels closes the drawer, at 50 or more stores its width, and never makes it
// wider than the frame leaves room for.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <utility>

#include "patcher/views/jpatcher_errors.h"
#include "prefs/preferences/preferences.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/peer_mouse.h"
#include "support/graphics/window_manager.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "views/frame/bar_container.h"
#include "views/frame/frame_view.h"
#include "views/frame/patcherframecomponent.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/windows/drawercontroller.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherFrameComponent;
using views::VorlTopLevelWindow;

class FrameWindows : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        jwind_initclass();
        folder.emplace("views");
        openbox.emplace(folder->path());
        ASSERT_TRUE(openbox->ready());
    }
    void TearDown() override
    {
        juce::Desktop::getInstance().setKioskModeComponent(nullptr, false);
        hide();
        openbox.reset();
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    // A window showing a frame around a canvas of that size, its content at (x, y) of the screen.
    void show(int x, int y, int w, int h)
    {
        canvas.setSize(w, h);
        view = frameview_new(canvas, gensym("patchereditor"), 0);
        frame = std::make_unique<PatcherFrameComponent>(&view->ob);
        frame->setSize(w, h);
        view->frame = frame.get();
        view->windowrect[0] = x;
        view->windowrect[1] = y;
        atom a;
        atom_setobj(&a, view);
        window = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("jwind"), 1, &a));
        ASSERT_NE(window, nullptr);
        object_method(window, gensym("vis"));
        run_toolkit(300);
    }
    // The window, the frame and the view go.
    void hide()
    {
        if (window)
            object_free(std::exchange(window, nullptr));
        frame.reset();
        if (view && view->drawercontroller)
            object_free(view->drawercontroller);
        if (view)
            object_free(std::exchange(view, nullptr));
    }
    VorlTopLevelWindow &topLevel() const { return *reinterpret_cast<_jwind *>(window)->component; }
    // Runs the toolkit until nothing is animated any more.
    static void settle()
    {
        for (int i = 0; i < 200 && juce::Desktop::getInstance().getAnimator().isAnimating(); ++i)
            run_toolkit(10);
        run_toolkit(100);
    }
    // Free pixels right of the frame on the monitor, as the frame measures them.
    int roomRight() const
    {
        const juce::Rectangle<int> screen = frame->getScreenBounds();
        juce::Rectangle<int> area =
            juce::Desktop::getInstance().getDisplays().getDisplayForRect(screen)->userArea;
        area = views::native_frame_size(*topLevel().getPeer()).subtractedFrom(area);
        area = topLevel().getContentComponentBorder().subtractedFrom(area);
        return area.getRight() - screen.getRight();
    }

    // Moves the window sideways until the room right of the frame is within [least, most): the window
    // manager may place a new window elsewhere than asked, most often when the machine is busy.
    void moveUntilRoomRightIsIn(int least, int most)
    {
        int seenRunning = 0;
        ASSERT_TRUE(run_toolkit_until([&] {
            const int room = roomRight();
            if (room >= least && room < most) {
                ++seenRunning;
            } else {
                seenRunning = 0;
                topLevel().setTopLeftPosition(topLevel().getX() + room - (least + most) / 2, topLevel().getY());
            }
            run_toolkit(20);
            return seenRunning >= 3;
        }, 10000)) << "room " << roomRight();
    }

    std::optional<ScratchFolder> folder;
    std::optional<WindowManager> openbox;
    juce::Component canvas, drawerContent;
    frameview *view = nullptr;
    std::unique_ptr<PatcherFrameComponent> frame;
    object *window = nullptr;
};

TEST_F(FrameWindows, InFullScreenTheDrawerNeverMovesTheWindowAndTheCanvasGivesWay)
{
    show(100, 100, 500, 300);
    topLevel().setFullScreen(true);
    settle();
    const juce::Rectangle<int> before = topLevel().getBounds();
    const int canvasWidth = canvas.getWidth();
    frame->openDrawer(&drawerContent);
    EXPECT_TRUE(frame->isResizingCanvasInstead());
    EXPECT_FALSE(frame->isAnimatingWindow());
    settle();
    EXPECT_EQ(topLevel().getBounds(), before);
    EXPECT_LT(canvas.getWidth(), canvasWidth);
    ASSERT_NE(frame->getDrawer(), nullptr);
    EXPECT_EQ(canvas.getWidth() + 3 + frame->getDrawer()->getWidth(), frame->getWidth());
}

TEST_F(FrameWindows, AViewKeepingAnAspectNeverHasItsWindowResized)
{
    show(100, 100, 400, 300);
    view->aspectcmd = gensym("aspect_fixed");
    const juce::Rectangle<int> before = topLevel().getBounds();
    frame->openDrawer(&drawerContent);
    EXPECT_TRUE(frame->isResizingCanvasInstead());
    settle();
    EXPECT_EQ(topLevel().getBounds(), before);
}

TEST_F(FrameWindows, TheDrawerResizesTheCanvasUnder290PixelsOfRoomElseOpensWithinTheRoom)
{
    const int screenRight = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getRight();
    struct Case {
        int right;  // where the canvas should end on the screen
        bool canvasGivesWay;
        int leastRoom, mostRoom;  // the room right of the frame the case is about
    };
    for (const Case &c : {Case{screenRight - 200, true, 100, 290}, Case{screenRight - 350, false, 290, 410}}) {
        show(c.right - 300, 100, 300, 200);
        moveUntilRoomRightIsIn(c.leastRoom, c.mostRoom);
        const int room = roomRight();
        const juce::Rectangle<int> before = topLevel().getBounds();
        frame->openDrawer(&drawerContent);
        EXPECT_EQ(frame->isResizingCanvasInstead(), c.canvasGivesWay) << "room " << room;
        settle();
        if (c.canvasGivesWay) {
            ASSERT_LT(room, 290);
            EXPECT_EQ(topLevel().getBounds(), before);
        } else {
            ASSERT_GE(room, 290);
            ASSERT_LT(room, 410);
            EXPECT_EQ(frame->getDrawer()->getWidth(), room - 10) << "room " << room;
            EXPECT_EQ(topLevel().getX(), before.getX());
            EXPECT_EQ(topLevel().getWidth(), before.getWidth() + 3 + room - 10);
            EXPECT_EQ(canvas.getWidth(), 300);
        }
        hide();
    }
}

TEST_F(FrameWindows, AnOversizedWindowIsClampedToTheMonitorSizeFirstThenPlace)
{
    const juce::Rectangle<int> user = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    show(200, 150, user.getWidth() + 300, user.getHeight() + 200);
    frame->setToolbarMode(1, true);
    EXPECT_TRUE(frame->isAnimatingWindow());
    settle();
    const juce::Rectangle<int> now = topLevel().getBounds();
    EXPECT_LE(now.getWidth(), user.getWidth());
    EXPECT_LE(now.getHeight(), user.getHeight());
    // The whole window, title bar included, lies on the monitor.
    EXPECT_TRUE(user.contains(now)) << now.toString() << " in " << user.toString();
}

TEST_F(FrameWindows, WhileTheWindowGrowsFromTheCentreTheToolbarsStayJoinedAroundTheCanvas)
{
    show(300, 200, 400, 300);
    using views::PatcherToolbarComponent;
    PatcherToolbarComponent &top = frame->getToolbar(PatcherToolbarComponent::top);
    PatcherToolbarComponent &left = frame->getToolbar(PatcherToolbarComponent::left);
    top.setSize(400, 30);
    left.setSize(40, 300);
    top.setVisible(true);
    left.setVisible(true);
    // Away from the monitor's edges, so that the window can grow on every side (a busy window manager
    // may first place it elsewhere than asked).
    ASSERT_TRUE(run_toolkit_until([&] {
        if (frame->getScreenX() >= 100 && frame->getScreenY() >= 100)
            return true;
        topLevel().setTopLeftPosition(300, 200);
        run_toolkit(50);
        return false;
    }, 10000)) << frame->getScreenBounds().toString();
    const juce::Point<int> still = canvas.getScreenPosition();
    frame->setToolbarMode(1, true);
    ASSERT_TRUE(frame->isAnimatingWindow());
    // Laid out as each step of the growth lays it out (here before the first, whose time a busy machine
    // may let pass whole): the focus container is shifted to hold the canvas still on the screen, and
    // the top toolbar still begins where the left one does, not at the frame's edge.
    frame->layout(0);
    EXPECT_NE(frame->getFocusContainer()->getX(), 0);
    EXPECT_EQ(canvas.getScreenPosition(), still);
    EXPECT_EQ(top.getX(), left.getX());
    EXPECT_EQ(top.getRight(), canvas.getRight());
    settle();
    EXPECT_EQ(frame->getFocusContainer()->getX(), 0);
    EXPECT_EQ(top.getBounds(), juce::Rectangle<int>(0, 0, 440, 30));
    EXPECT_EQ(canvas.getBounds(), juce::Rectangle<int>(40, 30, 400, 300));
}

TEST_F(FrameWindows, InKioskModeNoToolbarTakesRoomAndTheDrawerHides)
{
    show(100, 100, 400, 300);
    frame->setToolbarMode(1, false);
    views::PatcherToolbarComponent &top = frame->getToolbar(views::PatcherToolbarComponent::top);
    top.setSize(400, 30);
    top.setVisible(true);
    frame->layout(0);
    frame->openDrawer(&drawerContent);
    settle();
    ASSERT_TRUE(frame->getDrawer()->isVisible());
    EXPECT_GE(canvas.getY(), 30);
    juce::Desktop::getInstance().setKioskModeComponent(&topLevel(), false);
    settle();
    frame->layout(0);
    EXPECT_TRUE(frame->isInKioskMode());
    EXPECT_EQ(canvas.getY(), 0);
    EXPECT_FALSE(frame->getDrawer()->isVisible());
    juce::Desktop::getInstance().setKioskModeComponent(nullptr, false);
    settle();
    frame->layout(0);
    EXPECT_FALSE(frame->isInKioskMode());
    EXPECT_TRUE(frame->getDrawer()->isVisible());
}

TEST_F(FrameWindows, AnObtrusiveErrorSlidesTheBarInOver250msAndItsCloseButtonClearsIt)
{
    object *patcher = load("views/p4_open.vorlpat");
    ASSERT_NE(patcher, nullptr);
    show(100, 100, 500, 300);
    view->patcher = patcher;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    jpatcher_error_obtrusive_owner_options(p, patcher, "a message to read", nullptr, 0, nullptr, nullptr, nullptr, 1);
    auto &container = frame->getBarContainer(PatcherFrameComponent::messageContainer);
    const juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator();
    const juce::uint32 start = juce::Time::getMillisecondCounter();
    frame->updateObtrusiveErrors();
    EXPECT_TRUE(animator.isAnimating(&container));
    EXPECT_TRUE(container.isSlidIn());
    // A 250 ms slide is still under way after 120 ms (unless a busy machine held the loop up for longer)
    // and over within a second.
    run_toolkit(120);
    if (juce::Time::getMillisecondCounter() - start < 200) {
        EXPECT_TRUE(animator.isAnimating(&container));
    }
    for (int i = 0; i < 100 && animator.isAnimating(&container); ++i)
        run_toolkit(10);
    EXPECT_FALSE(animator.isAnimating(&container));
    EXPECT_EQ(container.getY(), 0);
    EXPECT_EQ(canvas.getY(), 26);

    views::MessageBarComponent &bar = frame->getMessageBar();
    click_through_peer(bar, bar.getWidth() - bar.getHeight() / 2, bar.getHeight() / 2);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0);
    run_toolkit(100);
    frame->updateObtrusiveErrors();
    settle();
    EXPECT_FALSE(container.isSlidIn());
    EXPECT_EQ(canvas.getY(), 0);
}

TEST_F(FrameWindows, FocusInsideTheFrameActivatesItsViewAndComesBackToWhereItWas)
{
    show(100, 100, 400, 300);
    ASSERT_TRUE(bring_to_front_until(topLevel(), [&] { return topLevel().isActiveWindow(); }))
        << "the window manager activates it";
    canvas.setWantsKeyboardFocus(true);
    juce::Component::unfocusAllComponents();
    run_toolkit(50);
    view->active = 0;
    canvas.grabKeyboardFocus();
    EXPECT_TRUE(run_toolkit_until([&] { return view->active == 1; }))
        << "focus coming into the frame sent the view \"activate\" 1";
    frame->getFocusContainer()->grabKeyboardFocus();
    EXPECT_TRUE(run_toolkit_until([&] { return canvas.hasKeyboardFocus(false); }))
        << "the container hands the focus back to the canvas";
}

// A press at the middle of the component, a drag of dx pixels to the right and the release, through
// its window's peer.
void drag_through_peer(juce::Component &c, int dx)
{
    juce::ComponentPeer *peer = c.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto at = peer->getComponent().getLocalPoint(&c, c.getLocalBounds().getCentre().toFloat());
    const auto to = at + juce::Point<float>(static_cast<float>(dx), 0.0f);
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    const juce::int64 time = juce::Time::currentTimeMillis();
    send_mouse_through_peer(*peer, at, {}, time);
    send_mouse_through_peer(*peer, at, left, time + 10);
    send_mouse_through_peer(*peer, (at + to) / 2.0f, left, time + 20);
    send_mouse_through_peer(*peer, to, left, time + 30);
    send_mouse_through_peer(*peer, to, {}, time + 40);
}

TEST_F(FrameWindows, TheDividerReleasedUnder50PixelsClosesTheDrawerElseTheDrawerKeepsAndStoresItsWidth)
{
    struct Case {
        int dx;        // the drawer opens 300 wide; dragging right narrows it
        bool open;
        int width;     // the width kept; -1: all the room the frame has beside the divider
    };
    for (const Case &c : {Case{251, false, 0}, Case{250, true, 50}, Case{60, true, 240}, Case{-3000, true, -1}}) {
        show(100, 100, 400, 300);
        view->drawercontroller = drawercontroller_new(&view->ob);
        preferences_setlong("drawerwidth", 300);
        frame->openDrawer(&drawerContent);
        settle();
        ASSERT_EQ(frame->getDrawer()->getWidth(), 300);
        const int room = frame->getWidth() - 3;
        drag_through_peer(*frame->getDivider(), c.dx);
        settle();
        const int width = c.width < 0 ? room : c.width;
        EXPECT_EQ(frame->isDrawerOpen(), c.open) << "dx " << c.dx;
        EXPECT_EQ(preferences_getlong("drawerwidth"), c.open ? width : 300) << "dx " << c.dx;
        if (c.open) {
            EXPECT_EQ(frame->getDrawer()->getWidth(), width) << "dx " << c.dx;
            EXPECT_EQ(frame->getDrawer()->getRememberedWidth(), width) << "dx " << c.dx;
        }
        hide();
    }
    preferences_setlong("drawerwidth", 400);
}

}  // namespace
}  // namespace vorl::test
