// The frame's layout without a window: the toolbar modes, which bars push the canvas and which lie over
// it (the find bar and the format palette under an unpinned top toolbar), the room the frame adds around
// the canvas both ways, the click screen's sides, the message bar following the patcher's obtrusive
// errors (its close button clearing the error), and the file browser's side bar with its controller.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "patcher/views/jpatcher_errors.h"
#include "support/graphics/display_environment.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/filebrowser/patcherbrowsercontroller.h"
#include "views/frame/bar_container.h"
#include "views/frame/frame_view.h"
#include "views/frame/patcherframecomponent.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/widgets/find_component.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherFrameComponent;
using views::PatcherToolbarComponent;
using Frame = PatcherFrameComponent;

class FrameLayout : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        canvas.setSize(400, 300);
    }
    void TearDown() override
    {
        frame.reset();
        if (view)
            object_free(view);
        BuiltinPatcherRun::TearDown();
    }
    Frame &make(const char *toolbarid, long toolbarvisible)
    {
        view = frameview_new(canvas, gensym(toolbarid), toolbarvisible);
        frame = std::make_unique<Frame>(&view->ob);
        frame->setBounds(0, 0, 600, 400);
        return *frame;
    }
    // In mode 1, toolbars 30 high at the top, 20 at the bottom, 10 wide on the left and 15 on the right.
    Frame &makeWithFourToolbars()
    {
        Frame &f = make("debugger", 0);
        f.setToolbarMode(1, false);
        showToolbar(f, PatcherToolbarComponent::top, 30, false);
        showToolbar(f, PatcherToolbarComponent::bottom, 20, false);
        showToolbar(f, PatcherToolbarComponent::left, 10, false);
        showToolbar(f, PatcherToolbarComponent::right, 15, false);
        return f;
    }
    // A toolbar with items of its own, as the toolbar definitions will make it.
    static void showToolbar(Frame &f, int position, int thickness, bool pinned)
    {
        PatcherToolbarComponent &t = f.getToolbar(position);
        t.setSize(t.isVertical() ? thickness : 600, t.isVertical() ? 400 : thickness);
        t.setPinned(pinned);
        t.setVisible(true);
        f.layout(0);
    }

    // Every bar slid to where it is going, and the frame laid out there.
    static void finishSlides(Frame &f)
    {
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
        f.layout(0);
    }

    juce::Component canvas;
    frameview *view = nullptr;
    std::unique_ptr<Frame> frame;
};

TEST_F(FrameLayout, ToolbarModeTwoIsKeptOnlyForTheEditorToolbarSets)
{
    struct Case {
        const char *toolbarid;
        int asked, kept;
    };
    const Case cases[] = {
        {"patchereditor", 2, 2}, {"zarneditor9", 2, 2}, {"", 2, 1},  {"PatcherEditor", 2, 1},
        {"debugger", 2, 1},      {"debugger", 1, 1},    {"debugger", 0, 0},
    };
    for (const Case &c : cases) {
        frame.reset();
        if (view)
            object_free(view);
        Frame &f = make(c.toolbarid, 0);
        EXPECT_EQ(f.getToolbarMode(), 0) << "no toolbars while the view's \"toolbarvisible\" is off";
        f.setToolbarMode(c.asked, false);
        EXPECT_EQ(f.getToolbarMode(), c.kept) << c.toolbarid << " asked " << c.asked;
    }
    frame.reset();
    object_free(view);
    EXPECT_EQ(make("patchereditor", 1).getToolbarMode(), 2) << "made with toolbars visible";
}

TEST_F(FrameLayout, UnderAnUnpinnedTopToolbarTheFindBarLiesOverTheCanvasWhileOtherBarsPushIt)
{
    Frame &f = make("patchereditor", 1);
    ASSERT_EQ(f.getToolbarMode(), 2);
    showToolbar(f, PatcherToolbarComponent::top, 40, false);
    EXPECT_EQ(canvas.getBounds(), juce::Rectangle<int>(0, 0, 600, 400)) << "an unpinned toolbar takes no room";

    f.setFindVisible(true, true);
    EXPECT_TRUE(f.isFindBarVisible());
    EXPECT_EQ(canvas.getY(), 0) << "the find bar lies over the canvas";
    f.setFormatPaletteVisible(true);
    EXPECT_TRUE(f.isFormatPaletteVisible());
    EXPECT_EQ(canvas.getY(), 0) << "so does the format palette";
    const int palette = f.getBarContainer(Frame::formatPaletteContainer).getHeight();
    EXPECT_GT(palette, 0);

    f.getMessageBar().setMessage("", "a message", "", "", nullptr, {});
    f.getBarContainer(Frame::messageContainer).animateBar(true, 0);
    f.layout(0);
    const int message = f.getBarContainer(Frame::messageContainer).getHeight();
    EXPECT_EQ(message, 26);
    EXPECT_EQ(canvas.getY(), message) << "the message bar pushes it down";

    f.setTransportBarVisible(true);
    EXPECT_TRUE(f.isTransportBarVisible());
    EXPECT_EQ(canvas.getY(), message + 26) << "so does the transport bar";
    EXPECT_EQ(canvas.getHeight(), 400 - message - 26);

    // Pinned, the toolbar and every bar under it take room.
    f.getToolbar(PatcherToolbarComponent::top).setPinned(true);
    f.layout(0);
    const int find = f.getFindBar()->getHeight();
    EXPECT_EQ(canvas.getY(), 40 + palette + find + message + 26);
    EXPECT_EQ(f.getToolbar(PatcherToolbarComponent::top).getY(), 0);
    EXPECT_EQ(f.getBarContainer(Frame::formatPaletteContainer).getY(), 40) << "the column starts under the toolbar";

    f.setFindVisible(false, false);
    EXPECT_FALSE(f.isFindBarVisible());
    f.setFormatPaletteVisible(false);
    EXPECT_FALSE(f.isFormatPaletteVisible());
    EXPECT_EQ(canvas.getY(), 40 + message + 26);
}

TEST_F(FrameLayout, InModeOneEveryToolbarTakesRoomAndTheConversionsAgree)
{
    Frame &f = makeWithFourToolbars();
    EXPECT_EQ(canvas.getBounds(), juce::Rectangle<int>(10, 30, 575, 350));
    EXPECT_EQ(f.getToolbar(PatcherToolbarComponent::right).getBounds(), juce::Rectangle<int>(585, 30, 15, 350));
    EXPECT_EQ(f.getToolbar(PatcherToolbarComponent::bottom).getBounds(), juce::Rectangle<int>(0, 380, 600, 20));

    const juce::Rectangle<int> inner(100, 100, 200, 150);
    const juce::Rectangle<int> outer = f.getBoundsForPatcherComponentBounds(inner);
    EXPECT_EQ(outer, juce::Rectangle<int>(90, 70, 225, 200));
    EXPECT_EQ(f.getPatcherComponentBoundsForPatcherFrameComponentBounds(outer), inner);
    EXPECT_EQ(f.getBoundsForPatcherAndVisibleBars(), f.getLocalBounds());
    // Never a negative size either way.
    EXPECT_EQ(f.getPatcherComponentBoundsForPatcherFrameComponentBounds({0, 0, 5, 5}).getWidth(), 0);

    f.setToolbarMode(0, false);
    f.layout(0);
    EXPECT_EQ(canvas.getBounds(), f.getLocalBounds()) << "mode 0 shows no toolbar's room";
}

TEST_F(FrameLayout, AClickScreenSideOfZeroCoversThatSidesToolbar)
{
    Frame &f = makeWithFourToolbars();
    struct Case {
        std::array<int, 4> sides;  // top, left, bottom, right
        juce::Rectangle<int> covered;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 600, 400}},
        {{1, 0, 0, 0}, {0, 30, 600, 370}},
        {{0, 1, 0, 0}, {10, 0, 590, 400}},
        {{0, 0, 1, 0}, {0, 0, 600, 380}},
        {{0, 0, 0, 1}, {0, 0, 585, 400}},
        {{1, 1, 1, 1}, {10, 30, 575, 350}},
    };
    for (const Case &c : cases) {
        f.addClickScreen(&view->ob, c.sides);
        ASSERT_NE(f.getClickScreen(), nullptr);
        EXPECT_EQ(f.getClickScreen()->getBounds(), c.covered)
            << c.sides[0] << c.sides[1] << c.sides[2] << c.sides[3];
        EXPECT_EQ(f.getIndexOfChildComponent(f.getClickScreen()), f.getNumChildComponents() - 1);
    }
    f.removeClickScreen();
    EXPECT_EQ(f.getClickScreen(), nullptr);
}

TEST_F(FrameLayout, TheMessageBarShowsThePatchersFirstObtrusiveErrorAndItsCloseButtonClearsIt)
{
    object *patcher = load("views/p4_open.vorlpat");
    ASSERT_NE(patcher, nullptr);
    Frame &f = make("patchereditor", 0);
    view->patcher = patcher;
    auto *p = reinterpret_cast<_jpatcher *>(patcher);

    f.updateObtrusiveErrors();
    EXPECT_FALSE(f.getBarContainer(Frame::messageContainer).isSlidIn()) << "no error, no bar";

    jpatcher_error_obtrusive_owner_options(p, patcher, "cannot find the file", nullptr, 0, "Learn more",
                                           "https://vorl.example.org/learn", gensym("frametest_noshow"), 1);
    f.updateObtrusiveErrors();
    views::MessageBarComponent &bar = f.getMessageBar();
    EXPECT_TRUE(f.getBarContainer(Frame::messageContainer).isSlidIn());
    EXPECT_TRUE(f.getBarContainer(Frame::messageContainer).showsBar());
    EXPECT_EQ(bar.getMessage(), "cannot find the file");
    EXPECT_EQ(bar.getTitle(), juce::String(object_classname(patcher)->name));
    ASSERT_NE(bar.getLink(), nullptr);
    EXPECT_NE(bar.getCheckBox(), nullptr);
    EXPECT_EQ(canvas.getY(), 26);

    f.messageBarClearButtonClicked(&bar);
    EXPECT_EQ(jpatcher_obtrusiveerror_count(p), 0);
    f.updateObtrusiveErrors();
    EXPECT_FALSE(f.getBarContainer(Frame::messageContainer).isSlidIn());
    EXPECT_EQ(bar.getLink(), nullptr);
    EXPECT_EQ(canvas.getY(), 0);
}

// The file browser's side bar: it opens 300 wide right of the left toolbar with its divider at its right
// edge, both pushing the canvas; the divider sizes it, never under 100; closed, the divider goes out of
// sight and the width is kept for the next opening. No browser is open in it, so no command is active.
TEST_F(FrameLayout, TheBrowserBarOpensBesideItsDividerAtTheWidthItLastClosedWith)
{
    patcherbrowser_initclass();
    Frame &f = makeWithFourToolbars();
    auto &left = f.getBarContainer(Frame::leftContainer);
    EXPECT_EQ(f.getActiveBrowserCommand(), _common_symbols->s_empty);

    f.setBrowserBarVisible(true);
    finishSlides(f);
    ASSERT_NE(f.getBrowserBar(), nullptr);
    ASSERT_NE(f.getBrowserDivider(), nullptr);
    EXPECT_EQ(f.getBrowserBar()->getName(), "browser");
    EXPECT_TRUE(left.showsBar());
    EXPECT_EQ(left.getBounds(), juce::Rectangle<int>(10, 30, 300, 350)) << "between the toolbars";
    EXPECT_EQ(f.getBrowserDivider()->getBounds(), juce::Rectangle<int>(310, 30, 3, 350));
    EXPECT_EQ(f.getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace(), 303);
    EXPECT_EQ(canvas.getBounds(), juce::Rectangle<int>(313, 30, 272, 350));
    EXPECT_EQ(f.getActiveBrowserCommand(), _common_symbols->s_empty);

    EXPECT_EQ(f.getBrowserDivider()->widthForDrag(-500), 100) << "never narrower than 100";
    f.dividerBarDragged(&left, 250, left.getHeight());
    EXPECT_EQ(f.getBrowserDivider()->getX(), 260);
    EXPECT_EQ(canvas.getX(), 263);

    f.setBrowserBarVisible(false);
    finishSlides(f);
    EXPECT_EQ(f.getBrowserBar(), nullptr);
    EXPECT_FALSE(left.showsBar());
    EXPECT_EQ(f.getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace(), 0);
    EXPECT_EQ(f.getBrowserDivider()->getX(), -3) << "out of sight";
    EXPECT_EQ(canvas.getX(), 10);

    f.setBrowserBarVisible(true);
    finishSlides(f);
    ASSERT_NE(f.getBrowserBar(), nullptr);
    EXPECT_EQ(f.getBrowserBar()->getWidth(), 250) << "the width it closed with";
    EXPECT_EQ(canvas.getX(), 263);
}

// The controller follows the view the side bar opens for and forgets a view that goes.
TEST_F(FrameLayout, TheBrowserControllerFollowsTheViewTheBarOpensForAndForgetsAViewThatGoes)
{
    patcherbrowser_initclass();
    juce::Component otherCanvas;
    frameview *first = frameview_new(canvas), *second = frameview_new(otherCanvas);
    atom a;
    atom_setobj(&a, &first->ob);
    auto *controller = static_cast<object *>(
        object_new_typed(_common_symbols->s_nobox, gensym("patcherbrowsercontroller"), 1, &a));
    ASSERT_NE(controller, nullptr);
    long width = 300;
    object_method(controller, gensym("browserbaropened"), &second->ob, &width);
    EXPECT_EQ(width, 300);
    object_free(second);  // the controller forgets it; freeing the controller must not reach it
    object_method(controller, gensym("browserbarclosed"), &first->ob);
    EXPECT_EQ(object_method(controller, gensym("getactivecommand"), reinterpret_cast<void *>(1)),
              _common_symbols->s_empty);
    object_free(controller);
    object_free(first);
}

}  // namespace
}  // namespace vorl::test
