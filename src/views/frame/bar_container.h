// bar_container.h: the sliding bars of a patcher window frame. Each bar sits in a container pinned to its
// neighbours (toolbars or other containers) by positioners that follow the neighbours' edges, and slides
// in or out from one side; whatever is pinned to a container follows it in turn, so the frame places only
// the toolbars and the canvas. A disabled bar is covered by a translucent screen that takes its clicks.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorl::views {

class PatcherFrameComponent;

// Keeps one edge of the target at an edge of the reference (plus an offset), moving the target whole or
// moving only its near edge.
class ComponentPositioner : public juce::ComponentListener {
public:
    enum ReferenceEdge { left = 0, right = 1, top = 2, bottom = 3 };
    enum PositioningMode { resize = 0, move = 1 };

    // Listens to the reference and places the target at once.
    ComponentPositioner(juce::Component *reference, juce::Component *target, ReferenceEdge edge,
                        PositioningMode mode, const juce::String &name = {});
    ~ComponentPositioner() override;

    void componentMovedOrResized(juce::Component &, bool, bool) override { updateBounds(); }
    // Places the target by the reference's edge; nothing when either is gone.
    void updateBounds();
    void setOffset(int newOffset) { offset = newOffset; }
    int getOffset() const { return offset; }

private:
    juce::WeakReference<juce::Component> reference, target;
    ReferenceEdge edge;
    PositioningMode mode;
    int offset = 0;
    juce::String name;
};

// A container that slides its bar in and out from one side of the frame, lying behind the neighbour on
// that side while out.
class PatcherFrameBarContainerComponent : public juce::Component {
public:
    using Edge = ComponentPositioner::ReferenceEdge;
    using Mode = ComponentPositioner::PositioningMode;

    // Any neighbour may be null, but the one on the sliding side. Starts slid out, holding the bar.
    PatcherFrameBarContainerComponent(PatcherFrameComponent *frame, juce::Component *bar, Edge slidingSide,
                                      juce::Component *above, Mode aboveMode, juce::Component *leftOf,
                                      Mode leftMode, juce::Component *below, Mode belowMode,
                                      juce::Component *rightOf, Mode rightMode);
    ~PatcherFrameBarContainerComponent() override;

    // Puts a bar in (not owned), or with null takes the bar out, keeping a picture of it to show while
    // the container slides away.
    void setBarComponent(juce::Component *bar);
    juce::Component *getBarComponent() const { return bar; }
    // Slides in or out over the duration; nothing when already so. Under 1 ms it is placed at once.
    void animateBar(bool slideIn, int milliseconds);
    bool isSlidIn() const { return slidIn; }
    // It holds a bar and is slid fully in: only then does its size count in the frame's layout.
    bool showsBar() const { return barShown; }
    // Where the sliding neighbour's edge puts the container while it is out.
    int hiddenOffset() const;

    void paint(juce::Graphics &g) override;
    void resized() override;
    void moved() override;

private:
    // Puts the sliding edge where the slid state says, and the container with it.
    void placeSlidingEdge();
    // The frame lays itself out while the animator moves the container, so everything follows it.
    void layOutFrameWhileSliding();

    PatcherFrameComponent *frame;
    bool slidIn = false;
    juce::Component *bar = nullptr;
    std::unique_ptr<ComponentPositioner> leftPositioner, abovePositioner, rightPositioner, belowPositioner;
    ComponentPositioner *slidingPositioner = nullptr;
    // Whether it holds a bar and its sliding edge is at offset 0, kept as the two change: the frame asks
    // for every container at every layout.
    bool barShown = false;
    juce::Image snapshot;
    Edge slidingSide;
};

class BarComponentScreen;

// A named bar that owns what is put into it.
class BarComponent : public juce::Component {
public:
    explicit BarComponent(const juce::String &name);
    ~BarComponent() override;
    // A disabled bar is covered by a screen; a repeated state changes nothing.
    void disable(bool disabled);
    bool isDisabled() const { return disabled; }
    BarComponentScreen *getScreen() const { return screen.get(); }

private:
    bool disabled = false;
    std::unique_ptr<BarComponentScreen> screen;
};

// The translucent screen over a disabled bar, keeping the bar's size and taking its clicks.
class BarComponentScreen : public juce::Component, public juce::ComponentListener {
public:
    explicit BarComponentScreen(BarComponent &bar);
    ~BarComponentScreen() override;
    void paint(juce::Graphics &g) override;
    void componentMovedOrResized(juce::Component &component, bool wasMoved, bool wasResized) override;

private:
    BarComponent &bar;
};

}  // namespace vorl::views
