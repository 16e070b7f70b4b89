// jwind_recreation_test.cpp: what a recreation of a window's native window leaves behind: one new native
// window for each recreation, and no colormap of a native window the window no longer has, whether the
// window remade it, the toolkit remade it of its own accord, or the window went.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include "platform/x11_colormap.h"
#include "support/graphics/display_environment.h"
#include "views/jwindshown/shown_windows.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::VorlTopLevelWindow;

// Counts the native windows a component is given after this starts watching it.
class NativeWindowsMade final : public juce::ComponentMovementWatcher {
public:
    explicit NativeWindowsMade(juce::Component &c)
        : juce::ComponentMovementWatcher(&c), component(c), last(c.getPeer() ? c.getPeer()->getUniqueID() : 0)
    {
    }
    void componentPeerChanged() override
    {
        const juce::ComponentPeer *peer = component.getPeer();
        if (peer && peer->getUniqueID() != last) {
            ++count;
            last = peer->getUniqueID();
        }
    }
    void componentMovedOrResized(bool, bool) override {}
    void componentVisibilityChanged() override {}

    int count = 0;

private:
    juce::Component &component;
    juce::uint32 last;
};

}  // namespace

// Hiding the window while it was on the desktop had the toolkit make a native window of its own for the
// new style, which the recreation removed again at once.
TEST_F(ShownWindows, EachRecreationMakesOneNativeWindow)
{
    for (const bool withFrame : {false, true}) {
        _jwind *w = window_at(300, 300, withFrame);
        object_method(w, gensym("vis"));
        VorlTopLevelWindow &window = *w->component;
        NativeWindowsMade remade(window);
        window.setFloating(true);
        window.setPlainBorder(true);
        window.setFloating(false);
        EXPECT_EQ(remade.count, 3) << "with frame: " << withFrame;
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isPlainBorder());
        EXPECT_EQ(window.getTitleBarHeight(), 0);
    }
}

// The toolkit makes a colormap for each native window and never frees it, so the server kept one for
// every window made and removed until the program ended. Freeing a colormap that is gone fails, so a
// second free tells whether the window gave it back.
TEST_F(ShownWindows, NoColormapOutlivesItsNativeWindow)
{
    _jwind *w = window_at(300, 300, true);
    object_method(w, gensym("vis"));
    VorlTopLevelWindow &window = *w->component;
    const auto own_colormap = [&] { return platform::x11_own_colormap(native_window(w)); };
    const unsigned long first = own_colormap();
    ASSERT_NE(first, 0u) << "the toolkit gives each window a colormap of its own";
    window.setFloating(true);
    const unsigned long second = own_colormap();
    window.setAlwaysOnTop(true);
    const unsigned long third = own_colormap();
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
    EXPECT_FALSE(platform::x11_free_colormap(first)) << "remade by the window";
    EXPECT_FALSE(platform::x11_free_colormap(second)) << "remade by the toolkit";
    const auto entry = std::find_if(made.begin(), made.end(), [&](const auto &m) { return m.first == &w->ob; });
    ASSERT_NE(entry, made.end());
    object_free(entry->first);
    object_free(entry->second);
    made.erase(entry);
    EXPECT_FALSE(platform::x11_free_colormap(third)) << "gone with the window";
}

}  // namespace vorl::test
