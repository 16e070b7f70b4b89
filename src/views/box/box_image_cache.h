// box_image_cache.h: the image a box view is cached in. A view painted once, as every view of a patcher
// that has just been shown is, gains nothing from an image: making, clearing and then drawing one costs
// more than painting the view straight. Nor does a view painted because it changed, as it may change again
// before anything else paints it. So the first paint, and every paint after the view asked to be repainted,
// go straight through; a paint that finds the view unchanged since its last one brings the image up to
// date and draws from it. A view that lets its image go (its patcher hidden) paints straight once again.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class BoxImageCache final : public juce::CachedComponentImage {
public:
    explicit BoxImageCache(juce::Component &cached) : owner(cached) {}

    void paint(juce::Graphics &g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int> &area) override;
    void releaseResources() override;

    // Whether the view is now drawn from (or into) an image.
    bool holdsImage() const { return image.isValid(); }

private:
    juce::Component &owner;
    juce::Image image;
    // The parts of the image that show the view as it is now.
    juce::RectangleList<int> validArea;
    // The next paint goes straight through: the view was never painted since it was made or let its
    // image go, or it asked to be repainted since its last paint.
    bool paintStraight = true;
};

}  // namespace vorl::views
