// bar_container.cpp: positioners that follow a neighbour's edge, the sliding bar container, and the bar
// with its screen.
#include "views/frame/bar_container.h"

#include <algorithm>

#include "views/frame/patcherframecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Positioners.

ComponentPositioner::ComponentPositioner(juce::Component *ref, juce::Component *tgt, ReferenceEdge e,
                                         PositioningMode m, const juce::String &label)
    : reference(ref), target(tgt), edge(e), mode(m), name(label)
{
    if (ref)
        ref->addComponentListener(this);
    // The offset is still 0 here, so the target first lies flush with the reference's edge.
    updateBounds();
}

ComponentPositioner::~ComponentPositioner()
{
    // The weak reference reads as null once the neighbour is deleted, so it may go before its
    // positioner.
    if (reference)
        reference->removeComponentListener(this);
}

void ComponentPositioner::updateBounds()
{
    if (!reference || !target)
        return;
    juce::Rectangle<int> t = target->getBounds();
    const juce::Rectangle<int> r = reference->getBounds();
    int x = t.getX(), y = t.getY(), w = t.getWidth(), h = t.getHeight();
    switch (edge) {
    case left: {
        const int e = r.getX() + offset;
        if (mode == move)
            x = e - w;
        else {
            // Resizing keeps the target's left edge and ends it at e: with e = 200, a target at x
            // 50 and 100 wide becomes 150 wide. One that starts past e, say at 250, is pulled back
            // to 200 with width 0, so the width never turns negative.
            x = std::min(x, e);
            w = e - x;
        }
        break;
    }
    case right: {
        const int e = r.getRight() + offset;
        // Worked out before x is overwritten, because the old right edge x + w is what stays put:
        // x 50, width 100 and e = 80 give width 70 at x 80.
        if (mode != move)
            w = std::max(0, x + w - e);
        x = e;
        break;
    }
    case top: {
        const int e = r.getY() + offset;
        if (mode == move)
            y = e - h;
        else {
            y = std::min(y, e);
            h = e - y;
        }
        break;
    }
    case bottom: {
        const int e = r.getBottom() + offset;
        if (mode != move)
            h = std::max(0, y + h - e);
        y = e;
        break;
    }
    }
    target->setBounds(x, y, w, h);
}

// The sliding container.

PatcherFrameBarContainerComponent::PatcherFrameBarContainerComponent(
    PatcherFrameComponent *owner, juce::Component *firstBar, Edge side, juce::Component *above, Mode aboveMode,
    juce::Component *leftOf, Mode leftMode, juce::Component *below, Mode belowMode, juce::Component *rightOf,
    Mode rightMode)
    : frame(owner), slidingSide(side)
{
    using P = ComponentPositioner;
    // Each neighbour is followed by the edge that faces the container: the bottom of the one
    // above, the right edge of the one to the left.
    if (above)
        abovePositioner = std::make_unique<P>(above, this, P::bottom, aboveMode);
    if (leftOf)
        leftPositioner = std::make_unique<P>(leftOf, this, P::right, leftMode);
    if (below)
        belowPositioner = std::make_unique<P>(below, this, P::top, belowMode);
    if (rightOf)
        rightPositioner = std::make_unique<P>(rightOf, this, P::left, rightMode);
    // The side is the container's own, not the reference's edge: one that slides from the top uses
    // abovePositioner, which tracks its neighbour's bottom.
    switch (side) {
    case P::left: slidingPositioner = leftPositioner.get(); break;
    case P::right: slidingPositioner = rightPositioner.get(); break;
    case P::top: slidingPositioner = abovePositioner.get(); break;
    case P::bottom: slidingPositioner = belowPositioner.get(); break;
    }
    jassert(slidingPositioner != nullptr);
    setBarComponent(firstBar);
}

PatcherFrameBarContainerComponent::~PatcherFrameBarContainerComponent()
{
    // A slide left running would count as an animation until the animator's next tick.
    juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
    if (bar)
        removeChildComponent(bar);
}

// One whole container size towards the sliding neighbour. A container 30 high under a toolbar
// ending at y 40 sits at y 10 while out and at y 40 while in, when its positioner moves it.
int PatcherFrameBarContainerComponent::hiddenOffset() const
{
    switch (slidingSide) {
    case ComponentPositioner::left: return -getWidth();
    case ComponentPositioner::right: return getWidth();
    case ComponentPositioner::top: return -getHeight();
    case ComponentPositioner::bottom: return getHeight();
    }
    return 0;
}

void PatcherFrameBarContainerComponent::setBarComponent(juce::Component *newBar)
{
    if (bar) {
        // Taken while the bar is still a child, or the picture would lack it. A replacement bar
        // needs none and clears the old one.
        if (!newBar)
            snapshot = createComponentSnapshot(getLocalBounds(), true, 1.0f);
        removeChildComponent(bar);
    }
    bar = newBar;
    if (bar) {
        snapshot = {};
        setSize(bar->getWidth(), bar->getHeight());
        addAndMakeVisible(bar);
    }
    // Comes after setSize because hiddenOffset depends on the current size, and after bar is
    // assigned because barShown depends on it.
    if (slidingPositioner)
        placeSlidingEdge();
    // JUCE calls resized by itself only when the size changes; a new bar that matches the old size
    // gets its bounds from this call.
    resized();
    // The positioners listen to the neighbours, not to this container, so its own change of size
    // has to be followed by pinning every side again.
    for (ComponentPositioner *p : {leftPositioner.get(), abovePositioner.get(), rightPositioner.get(),
                                   belowPositioner.get()})
        if (p)
            p->updateBounds();
}

void PatcherFrameBarContainerComponent::animateBar(bool slideIn, int milliseconds)
{
    if (slideIn == slidIn || !slidingPositioner)
        return;
    slidIn = slideIn;
    const juce::Rectangle<int> from = getBounds();
    // Places the container at its goal so that the positioners work out the final bounds, then
    // puts it back and animates between the two. The offset and barShown therefore describe the
    // end state while the slide is still running.
    placeSlidingEdge();
    if (milliseconds < 1)
        return;
    const juce::Rectangle<int> to = getBounds();
    setBounds(from);
    juce::Desktop::getInstance().getAnimator().animateComponent(this, to, 1.0f, milliseconds, false, 3.0, 0.0);
}

void PatcherFrameBarContainerComponent::placeSlidingEdge()
{
    const int offset = slidIn ? 0 : hiddenOffset();
    slidingPositioner->setOffset(offset);
    barShown = bar && offset == 0;
    slidingPositioner->updateBounds();
}

void PatcherFrameBarContainerComponent::layOutFrameWhileSliding()
{
    // Without the animator check, placements made outside a slide would also start a frame layout
    // from here.
    if (frame && juce::Desktop::getInstance().getAnimator().isAnimating(this))
        frame->layout(0);
}

void PatcherFrameBarContainerComponent::resized()
{
    if (bar)
        bar->setBounds(getLocalBounds());
    layOutFrameWhileSliding();
}

void PatcherFrameBarContainerComponent::moved() { layOutFrameWhileSliding(); }

void PatcherFrameBarContainerComponent::paint(juce::Graphics &g)
{
    if (!bar && snapshot.isValid())
        g.drawImageAt(snapshot, 0, 0);
}

// Bars.

BarComponent::BarComponent(const juce::String &barName) { setName(barName); }

BarComponent::~BarComponent()
{
    // The screen is a child as well as owned by the unique_ptr, so it must go first;
    // deleteAllChildren would otherwise delete it too, and the pointer would delete it again.
    screen.reset();
    deleteAllChildren();
}

void BarComponent::disable(bool disable)
{
    if (disable == disabled)
        return;
    if (disable) {
        screen = std::make_unique<BarComponentScreen>(*this);
        screen->setOpaque(false);
        addAndMakeVisible(*screen);
        screen->setBounds(getLocalBounds());
    } else {
        screen.reset();
    }
    disabled = disable;
    repaint();
}

BarComponentScreen::BarComponentScreen(BarComponent &covered) : bar(covered) { bar.addComponentListener(this); }

BarComponentScreen::~BarComponentScreen() { bar.removeComponentListener(this); }

void BarComponentScreen::paint(juce::Graphics &g)
{
    static symbol *const background = gensym("browser_background");
    juce::Colour colour = juce::Colours::transparentBlack;
    jcolor_getjucecolor(background, colour);
    // Four fifths of the colour's own alpha: an opaque background covers the bar at 80 percent and
    // lets a fifth of it show through.
    g.fillAll(colour.withMultipliedAlpha(0.8f));
}

void BarComponentScreen::componentMovedOrResized(juce::Component &, bool, bool wasResized)
{
    if (wasResized)
        setSize(bar.getWidth(), bar.getHeight());
}

}  // namespace vorl::views
