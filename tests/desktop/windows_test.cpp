// The order of windows on the display server, front to back, each named by its content component.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop_environment.h"
#include "desktop/desktop.h"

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

}  // namespace
}  // namespace vorl::test
