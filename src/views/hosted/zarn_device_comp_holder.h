// zarn_device_comp_holder.h: the borderless top-level window that holds a window-mode device over the
// host's window. The device component keeps its bounds in the host window's content coordinates; the
// holder takes them over, keeps the device at its own origin and places itself at the same spot over the
// host's content on the screen, again whenever the device moves or is resized. A move of the held
// component by anyone is a move over the host; a resize alone keeps the place. Only the holder moves the
// holder. It goes when the device is hidden.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class ZarnDeviceCompHolder final : public juce::Component, private juce::ComponentListener, private juce::Timer {
public:
    // Takes the held component's place and size and shows it as its only child.
    explicit ZarnDeviceCompHolder(juce::Component &held);
    ~ZarnDeviceCompHolder() override;

    // Places the holder over the host window (an X window id; 0 for none: the screen's origin).
    void preReposition(unsigned long hostWindow);
    // The same over the host window it was last placed over; nothing without a peer.
    void reposition();
    // The held component's bounds in the host window's content coordinates.
    juce::Rectangle<int> getHeldBounds() const { return heldBounds; }
    // Moves the held component to these bounds in the host window's content coordinates, and the holder
    // with it: also to the content's origin, where the held component already sits inside the holder.
    void setHeldBounds(juce::Rectangle<int> bounds);

private:
    // The window stays where it was placed: a window manager that places it elsewhere has it put back
    // once its moves have settled (while it takes the window into its frame, the window passes through
    // places it does not stay at, and a move asked for meanwhile can land it there), a few times for
    // each placing, so that a window manager that insists is not fought forever.
    void moved() override;
    void timerCallback() override;
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;
    void componentVisibilityChanged(juce::Component &c) override;

    juce::Component::SafePointer<juce::Component> held;
    juce::Rectangle<int> heldBounds;
    juce::Rectangle<int> placed;  // on the screen
    int putBacks = 0;             // since the last placing
    unsigned long host = 0;
    bool repositioning = false;
};

}  // namespace vorl::views
