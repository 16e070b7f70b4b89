// clipped_to_path_component.h: a component that shows another (a patcher view, under the magnifier
// lens) clipped to any path with a 5-px rim. The content lives in a holder that is a window of its own
// as far as the toolkit knows, through a peer that is no real window but answers every window
// question for this component: the content gets mouse events, focus and repaints as in a window, while
// this component paints the holder clipped to the path.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "graphics/context/kept_coverage.h"

namespace vorl::views {

class ClippedToPathComponent : public juce::Component {
public:
    ClippedToPathComponent();
    ~ClippedToPathComponent() override;

    // The content, the caller's, shown filling this component; null only takes the previous one out.
    void setContentComponent(juce::Component *c);
    void setClippingPath(const juce::Path &path);
    bool isComponentContentComponentOrHolderComponent(juce::Component *c) const;

    // Inside the path (within a pixel) as well as inside the bounds.
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics &g) override;
    void resized() override;

    void mouseDown(const juce::MouseEvent &e) override { forward(e); }
    // A release event still carries the button released: the holder must hear the buttons now up.
    void mouseUp(const juce::MouseEvent &e) override { forward(e, e.mods.withoutMouseButtons()); }
    void mouseDrag(const juce::MouseEvent &e) override { forward(e); }
    void mouseMove(const juce::MouseEvent &e) override { forward(e); }
    void mouseEnter(const juce::MouseEvent &e) override { forward(e); }
    void mouseExit(const juce::MouseEvent &e) override { forward(e); }
    void mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel) override;

    // The holder's peer, through which the content hears the mouse.
    juce::ComponentPeer *getHolderPeer() const { return holderPeer; }

private:
    class PeerHolderComp;
    void forward(const juce::MouseEvent &e) { forward(e, e.mods); }
    void forward(const juce::MouseEvent &e, juce::ModifierKeys mods);
    juce::RectangleList<int> pixelsInsidePath() const;

    static constexpr float kRimWidth = 5.0f;

    std::unique_ptr<PeerHolderComp> holder;
    juce::Component *content = nullptr;
    juce::Path clipPath;
    graphics::KeptOutline rim;  // the rim stroked once, filled at each paint
    // The rectangles the content is clipped to under an opaque rim, made again after the path or the
    // size changes.
    juce::RectangleList<int> inside;
    bool insideValid = false;
    juce::ComponentPeer *holderPeer = nullptr;
};

}  // namespace vorl::views
