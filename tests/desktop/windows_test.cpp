// The order of windows on the display server, front to back, each named by its content component;
// bringing them all to the front lifts the shown ones over another program's window in their order
// (the toolkit asks the window manager, so that test starts one).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "desktop_environment.h"
#include "desktop/desktop.h"
#include "support/graphics/foreign_window.h"
#include "support/graphics/window_manager.h"
#include "support/platform/scratch_folder.h"

namespace vorl::test {
namespace {

// Three windows with a content component each, brought to the front in order: the last is in front.
class WindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            auto window = std::make_unique<juce::ResizableWindow>("window " + juce::String(i), true);
            auto content = std::make_unique<juce::Component>();
            content->setSize(200, 100);
            window->setContentNonOwned(content.get(), true);
            window->setTopLeftPosition(40 * i, 40 * i);
            window->addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
            window->setVisible(true);
            window->toFront(false);
            contents_.push_back(std::move(content));
            windows_.push_back(std::move(window));
        }
    }
    void TearDown() override
    {
        windows_.clear();
        contents_.clear();
    }
    void *content(int i) const { return contents_[static_cast<size_t>(i)].get(); }

    std::vector<std::unique_ptr<juce::Component>> contents_;
    std::vector<std::unique_ptr<juce::ResizableWindow>> windows_;
};

TEST_F(WindowsTest, NextPreviousTopAndBottom)
{
    EXPECT_EQ(cocoa_utils_topwindow(), content(2));
    EXPECT_EQ(cocoa_utils_bottomwindow(), content(0));
    EXPECT_EQ(cocoa_utils_nextwindow(content(2)), content(1));
    EXPECT_EQ(cocoa_utils_nextwindow(content(1)), content(0));
    EXPECT_EQ(cocoa_utils_nextwindow(content(0)), nullptr);  // the back-most has none after it
    EXPECT_EQ(cocoa_utils_prevwindow(content(0)), content(1));
    EXPECT_EQ(cocoa_utils_prevwindow(content(2)), content(0));  // the front-most wraps to the back-most

    windows_[0]->toFront(false);
    EXPECT_EQ(cocoa_utils_topwindow(), content(0));
    EXPECT_EQ(cocoa_utils_nextwindow(content(0)), content(2));

    juce::Component stranger;
    EXPECT_EQ(cocoa_utils_nextwindow(&stranger), nullptr);
    EXPECT_EQ(cocoa_utils_prevwindow(&stranger), nullptr);
    EXPECT_EQ(cocoa_utils_nextwindow(nullptr), nullptr);
}

TEST_F(WindowsTest, NoWindowsNoneInFrontOrBehind)
{
    TearDown();
    EXPECT_EQ(cocoa_utils_topwindow(), nullptr);
    EXPECT_EQ(cocoa_utils_bottomwindow(), nullptr);
}

TEST_F(WindowsTest, ZoomTogglesFullScreenAndCursorHidesAreCounted)
{
    EXPECT_FALSE(windows_[1]->isFullScreen());
    cocoa_utils_zoom(content(1));
    EXPECT_TRUE(windows_[1]->isFullScreen());
    cocoa_utils_zoom(content(1));
    EXPECT_FALSE(windows_[1]->isFullScreen());
    cocoa_utils_zoom(nullptr);  // nothing to zoom

    cocoa_utils_hidecursor();
    cocoa_utils_hidecursor();
    cocoa_utils_showcursor();
    cocoa_utils_showcursor();
    cocoa_utils_showcursor();  // one show too many changes nothing
}

TEST_F(WindowsTest, BringingAllToTheFrontLiftsTheShownWindowsOverAnotherProgramsInTheirOrder)
{
    // The toolkit asks the window manager to raise a window.
    const ScratchFolder folder("desktop");
    const WindowManager openbox(folder.path());
    ASSERT_TRUE(openbox.ready());
    const ForeignWindow other;  // another program's window, raised over ours
    ASSERT_TRUE(other.ready());
    windows_[1]->setVisible(false);
    const auto handle = [this](int i) {
        return reinterpret_cast<unsigned long>(windows_[static_cast<size_t>(i)]->getPeer()->getNativeHandle());
    };
    const std::vector<unsigned long> watched{handle(0), handle(2), other.window()};
    EXPECT_TRUE(pump_until([&] {
        const auto places = other.stacking_places(watched);
        return places[2] > places[0] && places[2] > places[1];
    })) << "the other window starts in front";

    cocoa_utils_bringalltofront();
    EXPECT_TRUE(pump_until([&] {
        const auto places = other.stacking_places(watched);
        return places[0] > places[2] && places[1] > places[0];
    })) << "both shown windows in front of the other, the front one still in front";
    EXPECT_FALSE(windows_[1]->isVisible()) << "a hidden window stays hidden";
    EXPECT_EQ(cocoa_utils_topwindow(), content(2));
    EXPECT_EQ(cocoa_utils_nextwindow(content(2)), content(0));
}

}  // namespace
}  // namespace vorl::test
