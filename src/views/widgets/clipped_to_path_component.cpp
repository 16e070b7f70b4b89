// clipped_to_path_component.cpp: the holder with its stand-in window peer, and the painting and mouse
// forwarding of the path-clipped component.
#include "views/widgets/clipped_to_path_component.h"

#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// A window peer that is no window: the holder's window questions are answered by the clipped
// component, and what would change a real window does nothing.
class ClippedToPathPeer : public juce::ComponentPeer {
public:
    ClippedToPathPeer(juce::Component &holder, juce::Component &c) : juce::ComponentPeer(holder, 0), clipped(c) {}

    void *getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String &) override {}
    void setBounds(const juce::Rectangle<int> &, bool) override {}
    juce::Rectangle<int> getBounds() const override { return clipped.getScreenBounds(); }
    juce::Point<float> localToGlobal(juce::Point<float> p) override { return clipped.localPointToGlobal(p); }
    juce::Point<float> globalToLocal(juce::Point<float> p) override { return clipped.getLocalPoint(nullptr, p); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image &) override {}
    bool contains(juce::Point<int> p, bool) const override { return clipped.hitTest(p.x, p.y); }
    juce::ComponentPeer::OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return true; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer *) override {}
    bool isFocused() const override { return clipped.hasKeyboardFocus(true); }
    void grabFocus() override
    {
        if (auto *real = clipped.getPeer())
            real->grabFocus();
    }
    void repaint(const juce::Rectangle<int> &area) override { clipped.repaint(area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override
    {
        auto *real = clipped.getPeer();
        return real ? real->getAvailableRenderingEngines() : juce::StringArray();
    }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget &) override
    {
        if (auto *real = clipped.getPeer())
            real->refreshTextInputTarget();
    }

private:
    juce::Component &clipped;
};

}  // namespace

class ClippedToPathComponent::PeerHolderComp : public juce::Component {
public:
    explicit PeerHolderComp(ClippedToPathComponent &c) : clipped(c) {}

    juce::ComponentPeer *createNewPeer(int, void *) override { return new ClippedToPathPeer(*this, clipped); }
    void mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel) override
    {
        if (auto *parent = clipped.getParentComponent())
            parent->mouseWheelMove(e.getEventRelativeTo(parent), wheel);
    }

private:
    ClippedToPathComponent &clipped;
};

ClippedToPathComponent::ClippedToPathComponent() : holder(std::make_unique<PeerHolderComp>(*this))
{
    holder->setVisible(true);
    holder->addToDesktop(0);
    holderPeer = holder->getPeer();
    resized();
}

ClippedToPathComponent::~ClippedToPathComponent() { setContentComponent(nullptr); }

void ClippedToPathComponent::setContentComponent(juce::Component *c)
{
    if (content)
        holder->removeChildComponent(content);
    content = c;
    if (content)
        holder->addAndMakeVisible(content);
    resized();
}

void ClippedToPathComponent::setClippingPath(const juce::Path &path)
{
    clipPath = path;
    rimOutline.clear();
    juce::PathStrokeType(kRimWidth).createStrokedPath(rimOutline, clipPath);
    insideValid = false;
    repaint();
}

bool ClippedToPathComponent::isComponentContentComponentOrHolderComponent(juce::Component *c) const
{
    return c && (c == content || c == holder.get());
}

bool ClippedToPathComponent::hitTest(int x, int y)
{
    return juce::Component::hitTest(x, y) && clipPath.contains(static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void ClippedToPathComponent::resized()
{
    insideValid = false;
    holder->setSize(getWidth(), getHeight());
    if (content)
        content->setBounds(holder->getLocalBounds());
}

// The pixels whose centres lie inside the path. A pixel the path's edge crosses lies within a pixel's
// diagonal of the edge and so wholly under the 5-px rim, which leaves every pixel not under an opaque
// rim exactly as the path itself would clip it; rectangles clip far faster than a path does.
juce::RectangleList<int> ClippedToPathComponent::pixelsInsidePath() const
{
    juce::RectangleList<int> pixels;
    const juce::Rectangle<int> area =
        clipPath.getBounds().getSmallestIntegerContainer().getIntersection(getLocalBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y) {
        int start = -1;
        for (int x = area.getX(); x <= area.getRight(); ++x) {
            const bool in =
                x < area.getRight() && clipPath.contains(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (in && start < 0)
                start = x;
            else if (!in && start >= 0) {
                pixels.addWithoutMerging({start, y, x - start, 1});
                start = -1;
            }
        }
    }
    pixels.consolidate();
    return pixels;
}

void ClippedToPathComponent::paint(juce::Graphics &g)
{
    if (holder->getWidth() <= 0 || holder->getHeight() <= 0)
        return;
    juce::Colour rim;
    jcolor_getjucecolor(gensym("formatpalette_background"), rim);
    // The holder paints straight through the clip: an image of it filled into the path would be drawn
    // twice, once into the image and once out of it.
    {
        const juce::Graphics::ScopedSaveState state(g);
        if (rim.isOpaque()) {
            if (!insideValid) {
                inside = pixelsInsidePath();
                insideValid = true;
            }
            g.reduceClipRegion(inside);
        } else {
            g.reduceClipRegion(clipPath);
        }
        holder->paintEntireComponent(g, false);
    }
    g.setColour(rim);
    g.fillPath(rimOutline);
}

void ClippedToPathComponent::forward(const juce::MouseEvent &e, juce::ModifierKeys mods)
{
    if (holderPeer)
        holderPeer->handleMouseEvent(e.source.getType(), e.position, mods, e.pressure, e.orientation,
                                     e.eventTime.toMilliseconds());
}

void ClippedToPathComponent::mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel)
{
    if (holderPeer)
        holderPeer->handleMouseWheel(e.source.getType(), e.position, e.eventTime.toMilliseconds(), wheel);
    else
        juce::Component::mouseWheelMove(e, wheel);
}

}  // namespace vorl::views
