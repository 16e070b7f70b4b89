// glbox_component.h: the native window a GL box puts inside its owner's box view: an X11 child window
// (through the toolkit's XEmbed host) that follows the patcher view's component, tells the owner when it
// shows, hides or moves, and passes the mouse on to the box view.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "vorl/object.h"

namespace vorl::views {

struct t_jglbox;

class GLBoxComponent final : public juce::XEmbedComponent, private juce::ComponentMovementWatcher {
public:
    // Hidden, opaque, watching the view's component.
    GLBoxComponent(t_jglbox *glbox, object *view, juce::Component *viewComponent, juce::Component *boxView);

    // The native window the owner draws into: the X11 window id.
    unsigned long nativeWindow() { return getHostWindowID(); }

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void mouseDoubleClick(const juce::MouseEvent &e) override;

private:
    void componentMovedOrResized(bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override;
    // The event made relative to the box view, unless it came from there.
    template <typename Handler>
    void forward(const juce::MouseEvent &e, Handler handler);

    t_jglbox *glbox;
    object *view;
    juce::Component::SafePointer<juce::Component> boxView;
};

// Whether native windows can be made: the display opens (asked once).
bool glbox_can_make_native_windows();

}  // namespace vorl::views
