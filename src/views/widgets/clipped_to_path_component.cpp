// clipped_to_path_component.cpp: the holder with its stand-in window peer, and the painting and mouse
// forwarding of the path-clipped component.
#include "views/widgets/clipped_to_path_component.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    juce::Path outline;
    juce::PathStrokeType(kRimWidth).createStrokedPath(outline, clipPath);
    rim.set(std::move(outline));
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

namespace {

// How much of each pixel of the area the path covers, 0 to 255.
juce::Image coverage(const juce::Path &path, juce::Rectangle<int> area)
{
    juce::Image mask(juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    juce::Graphics g(mask);
    g.setColour(juce::Colours::white);
    g.fillPath(path, juce::AffineTransform::translation(static_cast<float>(-area.getX()), static_cast<float>(-area.getY())));
    return mask;
}

// The pixels of one row the content must show in (inside the path and not wholly under the rim) as one
// run, and the run around it it may show in (not outside the path unless wholly under the rim).
struct RowRuns {
    int mustFrom = 0, mustTo = 0, mayFrom = 0, mayTo = 0;
    bool empty() const { return mustFrom >= mustTo; }
};

}  // namespace

// Rectangles that clip the content exactly as the path does wherever the opaque rim leaves it seen: each
// covers every pixel inside the path that the rim does not wholly cover and none outside it that the rim
// does not wholly cover. Rows that a single span can serve together are one band, so the content's
// children, each clipped to its bounds and then to this, meet a rectangle or two rather than a
// rectangle per row; clips of many rectangles make every fill of a path slow. A row whose visible
// pixels fall into several runs gets a rectangle per run.
juce::RectangleList<int> ClippedToPathComponent::pixelsInsidePath() const
{
    juce::RectangleList<int> pixels;
    const juce::Rectangle<int> area =
        rim.path().getBounds().getSmallestIntegerContainer().getIntersection(getLocalBounds());
    if (area.isEmpty())
        return pixels;
    const juce::Image insideMask = coverage(clipPath, area), rimMask = coverage(rim.path(), area);
    const juce::Image::BitmapData insideBits(insideMask, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData rimBits(rimMask, juce::Image::BitmapData::readOnly);
    enum Kind { outside, hidden, seen };
    const auto kind = [&](int x, int y) {
        if (*rimBits.getPixelPointer(x, y) == 255)
            return hidden;
        return *insideBits.getPixelPointer(x, y) >= 128 ? seen : outside;
    };
    const int w = area.getWidth();
    int bandTop = 0;
    RowRuns band;
    const auto closeBand = [&](int bandBottom) {
        if (!band.empty() && bandBottom > bandTop)
            pixels.addWithoutMerging({area.getX() + band.mustFrom, area.getY() + bandTop, band.mustTo - band.mustFrom,
                                      bandBottom - bandTop});
        band = {};
    };
    for (int y = 0; y < area.getHeight(); ++y) {
        // The row's runs of seen pixels, and whether they are one.
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < w;) {
            if (kind(x, y) != seen) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < w && kind(x, y) == seen)
                ++x;
            runs.emplace_back(from, x);
        }
        if (runs.size() != 1) {
            closeBand(y);
            for (auto [from, to] : runs)
                pixels.addWithoutMerging({area.getX() + from, area.getY() + y, to - from, 1});
            bandTop = y + 1;
            continue;
        }
        // Hidden pixels on either side of a single run may take content; a gap of them inside it must.
        RowRuns row{runs[0].first, runs[0].second, runs[0].first, runs[0].second};
        while (row.mayFrom > 0 && kind(row.mayFrom - 1, y) == hidden)
            --row.mayFrom;
        while (row.mayTo < w && kind(row.mayTo, y) == hidden)
            ++row.mayTo;
        RowRuns joined{std::min(band.mustFrom, row.mustFrom), std::max(band.mustTo, row.mustTo),
                       std::max(band.mayFrom, row.mayFrom), std::min(band.mayTo, row.mayTo)};
        if (band.empty() || joined.mayFrom > joined.mustFrom || joined.mustTo > joined.mayTo) {
            closeBand(y);
            bandTop = y;
            joined = row;
        }
        band = joined;
    }
    closeBand(area.getHeight());
    return pixels;
}

void ClippedToPathComponent::paint(juce::Graphics &g)
{
    if (holder->getWidth() <= 0 || holder->getHeight() <= 0)
        return;
    juce::Colour rimColour;
    jcolor_getjucecolor(gensym("formatpalette_background"), rimColour);
    if (rimColour.isOpaque()) {
        // The holder paints straight through rectangles whose edges the rim hides: an image of it filled
        // into the path would be drawn twice, once into the image and once out of it.
        const juce::Graphics::ScopedSaveState state(g);
        if (!insideValid) {
            inside = pixelsInsidePath();
            insideValid = true;
        }
        g.reduceClipRegion(inside);
        // The holder paints nothing of its own and holds only the content: painting the content itself
        // spares the toolkit one search of everything the content holds for opaque components (it
        // makes one at each level it paints through, and a patcher's canvas holds every box and cord).
        if (content && content->isVisible() && g.reduceClipRegion(content->getBounds())) {
            g.setOrigin(content->getPosition());
            content->paintEntireComponent(g, false);
        }
    } else {
        // Through a see-through rim the path's smoothed edge shows: the holder's finished picture is
        // filled into the path, as a clip to the path would smooth each of its layers on its own.
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const juce::Image picture = holder->createComponentSnapshot(holder->getLocalBounds(), true, scale);
        const juce::Graphics::ScopedSaveState state(g);
        g.setFillType(juce::FillType(picture, juce::AffineTransform::scale(1.0f / scale)));
        g.fillPath(clipPath);
    }
    g.setColour(rimColour);
    rim.fill(g);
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
