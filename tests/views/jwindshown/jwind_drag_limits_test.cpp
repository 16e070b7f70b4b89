// jwind_drag_limits_test.cpp: the patcher area's size limits while the user drags a window's edge,
// when the room around the canvas changes: the window's own border changing in the middle of a drag,
// and the window manager's frame, which arrives after the window is shown without the window hearing
// of it. The checks are asked directly for the bounds of a drag and compared with what the room then
// is, so nothing waits on where a window manager puts a window.
#include <gtest/gtest.h>

#include <chrono>

#include "support/graphics/display_environment.h"
#include "support/graphics/toolkit_events.h"
#include "support/graphics/window_manager.h"
#include "support/platform/scratch_folder.h"
#include "views/jwindshown/shown_windows.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::VorlTopLevelWindow;

class DragLimits : public ShownWindows {
protected:
    // A shown 400 x 300 patcher area at (300, 300), at least 200 x 100.
    VorlTopLevelWindow &shown_window()
    {
        _jwind *w = window_at(300, 300, true);
        object_method(w, gensym("vis"));
        VorlTopLevelWindow &window = *w->component;
        window.setBounds(window.getBoundsForContentComponentBounds({300, 300, 400, 300}));
        window.getBoundsConstrainer().setSizeLimits(200, 100, 32768, 32768);
        return window;
    }
    // The top left corner of the window dragged past both minimums, as the check gets it: the native
    // window's outer bounds. The content stops at 200 x 100 with its bottom right corner held.
    static void expect_corner_stops_at_the_minimum(VorlTopLevelWindow &window)
    {
        const juce::BorderSize<int> frame = views::native_frame_size(*window.getPeer());
        const juce::Rectangle<int> content = window.getContentBoundsForWindowBounds(window.getBounds());
        const juce::Rectangle<int> wanted =
            window.getBoundsForContentComponentBounds(content.withTrimmedLeft(350).withTrimmedTop(250));
        juce::Rectangle<int> bounds = frame.addedTo(wanted);
        window.getBoundsConstrainer().checkBounds(bounds, frame.addedTo(window.getBounds()), {}, true, true, false,
                                                  false);
        const juce::Rectangle<int> after = window.getContentBoundsForWindowBounds(frame.subtractedFrom(bounds));
        EXPECT_EQ(after.getWidth(), 200);
        EXPECT_EQ(after.getHeight(), 100);
        EXPECT_EQ(after.getBottomRight(), content.getBottomRight());
    }
};

// Changes of the window's own border around the patcher area while a drag is under way; each is seen
// by the drag's next check.
struct BorderChange {
    const char *name;
    void (*apply)(VorlTopLevelWindow &);
};

class BorderChangesDuringADrag : public DragLimits, public ::testing::WithParamInterface<BorderChange> {};

TEST_P(BorderChangesDuringADrag, AreSeenByItsNextCheck)
{
    VorlTopLevelWindow &window = shown_window();
    const juce::BorderSize<int> before = window.getContentComponentBorder();
    window.getBoundsConstrainer().resizeStart();
    expect_corner_stops_at_the_minimum(window);
    GetParam().apply(window);
    ASSERT_NE(window.getContentComponentBorder(), before);
    expect_corner_stops_at_the_minimum(window);
    window.getBoundsConstrainer().resizeEnd();
    expect_corner_stops_at_the_minimum(window);
}

INSTANTIATE_TEST_SUITE_P(
    ShownWindows, BorderChangesDuringADrag,
    ::testing::Values(
        BorderChange{"ATallerTitleBar", [](VorlTopLevelWindow &window) { window.setTitleBarHeight(40); }},
        BorderChange{"AMenuBarShown", [](VorlTopLevelWindow &window) { window.setMenuBarComponent(new juce::Component); }},
        BorderChange{"ARecreationWithoutATitleBar", [](VorlTopLevelWindow &window) { window.setPlainBorder(true); }},
        BorderChange{"TheNativeTitleBar", [](VorlTopLevelWindow &window) { window.setUsingNativeTitleBar(true); }}),
    [](const ::testing::TestParamInfo<BorderChange> &p) { return p.param.name; });

// Under a window manager the frame of a window with a native title bar comes some time after the window
// is shown, and the window hears nothing of it; the next drag counts it all the same. The toolkit learns
// of the frame from an event the window manager sends once, which can be read and left waiting while
// the toolkit makes the window: the wait wakes it.
TEST_F(DragLimits, TheWindowManagersFrameIsCountedByTheNextDrag)
{
    ScratchFolder folder("jwinddrag");
    WindowManager openbox(folder.path());
    ASSERT_TRUE(openbox.ready());
    VorlTopLevelWindow &window = shown_window();
    window.setUsingNativeTitleBar(true);
    const auto framed = [&] {
        return window.getPeer() && views::native_frame_size(*window.getPeer()).getTopAndBottom() > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!framed() && std::chrono::steady_clock::now() < deadline) {
        if (const juce::ComponentPeer *peer = window.getPeer())
            wake_toolkit_events(*peer);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    }
    ASSERT_TRUE(framed()) << "the window manager framed the window within 60 seconds";
    window.getBoundsConstrainer().resizeStart();
    expect_corner_stops_at_the_minimum(window);
    window.getBoundsConstrainer().resizeEnd();
}

}  // namespace
}  // namespace vorl::test
