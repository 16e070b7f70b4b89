// patcher_content_component.h: the canvas of a patcher component, the component its viewport scrolls
// and the reference of the canvas coordinates. It holds the six layers at its full size and paints
// what lies behind and over the box and cord views: the background of the locked or editing look, the
// device frame, the grid, the rubber band and the highlight of a drag over the view.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class PatcherComponent;

class PatcherContentComponent final : public juce::Component {
public:
    explicit PatcherContentComponent(PatcherComponent &owner);

    void paint(juce::Graphics &g) override;
    void paintOverChildren(juce::Graphics &g) override;
    // Every layer takes the canvas's whole area.
    void resized() override;
    PatcherComponent &getOwner() const { return owner; }
    // Keys go to the patcher component, which decides for the canvas.
    bool keyPressed(const juce::KeyPress &key) override;
    bool keyStateChanged(bool isKeyDown) override;

private:
    // The unlocked view's frame of the device size around the canvas origin; the parts of the canvas
    // outside it are shaded, and it is outlined after the grid.
    juce::Rectangle<int> deviceFrame() const;
    void paintGrid(juce::Graphics &g, juce::Colour background) const;

    PatcherComponent &owner;
};

}  // namespace vorl::views
