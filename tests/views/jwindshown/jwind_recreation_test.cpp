// jwind_recreation_test.cpp: what a recreation of a window's native window leaves behind: no colormap of
// a native window the window no longer has, whether the window remade it, the toolkit remade it of its
// own accord, or the window went.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include "platform/x11_colormap.h"
#include "support/graphics/own_display.h"
#include "views/jwindshown/shown_windows.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

using views::VorlTopLevelWindow;

}  // namespace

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
