// windows.cpp: the order of the application's windows and what is done to them all. The toolkit keeps
// its desktop windows back to front, each brought to the front moving to the end; a window is named by
// its content component.
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "desktop/desktop.h"
#include "graphics/fonts/jfont.h"

namespace {

int s_cursor_hides = 0;

// The visible desktop windows, front first.
std::vector<juce::Component *> windows_front_to_back()
{
    std::vector<juce::Component *> windows;
    juce::Desktop &desktop = vorl::graphics::desktop();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (juce::Component *c = desktop.getComponent(i); c && c->isVisible())
            windows.push_back(c);
    return windows;
}

void *content_of(juce::Component *window)
{
    if (!window)
        return nullptr;
    if (auto *resizable = dynamic_cast<juce::ResizableWindow *>(window); resizable && resizable->getContentComponent())
        return resizable->getContentComponent();
    return window;
}

// The index of the view's window among the windows, or -1.
long index_of(const std::vector<juce::Component *> &windows, void *view)
{
    juce::Component *component = vorl::graphics::view_component(view);
    juce::Component *window = component ? component->getTopLevelComponent() : nullptr;
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i] == window)
            return static_cast<long>(i);
    return -1;
}

}  // namespace

void *cocoa_utils_nextwindow(void *view)
{
    const auto windows = windows_front_to_back();
    const long index = index_of(windows, view);
    if (index < 0 || index + 1 >= static_cast<long>(windows.size()))
        return nullptr;
    return content_of(windows[static_cast<size_t>(index + 1)]);
}

void *cocoa_utils_prevwindow(void *view)
{
    const auto windows = windows_front_to_back();
    const long index = index_of(windows, view);
    if (index < 0)
        return nullptr;
    return content_of(index == 0 ? windows.back() : windows[static_cast<size_t>(index - 1)]);
}

void *cocoa_utils_topwindow(void)
{
    const auto windows = windows_front_to_back();
    return windows.empty() ? nullptr : content_of(windows.front());
}

void *cocoa_utils_bottomwindow(void)
{
    const auto windows = windows_front_to_back();
    return windows.empty() ? nullptr : content_of(windows.back());
}

void cocoa_utils_bringalltofront(void)
{
    // From the back, each raised in turn: the last raised, the one in front before, ends in front.
    const auto windows = windows_front_to_back();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        juce::ComponentPeer *peer = (*it)->getPeer();
        if (peer && !peer->isMinimised())
            (*it)->toFront(*it == windows.front());
    }
}

void cocoa_utils_zoom(void *view)
{
    juce::Component *component = vorl::graphics::view_component(view);
    if (auto *window = component ? dynamic_cast<juce::ResizableWindow *>(component->getTopLevelComponent()) : nullptr)
        window->setFullScreen(!window->isFullScreen());
}

void cocoa_utils_miniaturizeall(void)
{
    for (juce::Component *window : windows_front_to_back())
        if (juce::ComponentPeer *peer = window->getPeer())
            peer->setMinimised(true);
}

void cocoa_utils_hidecursor(void)
{
    if (s_cursor_hides++ == 0)
        vorl::graphics::desktop().getMainMouseSource().hideCursor();
}

void cocoa_utils_showcursor(void)
{
    if (s_cursor_hides > 0 && --s_cursor_hides == 0)
        vorl::graphics::desktop().getMainMouseSource().revealCursor();
}
