// box_image_cache.h: the image a box view is cached in. A view painted once, as every view of a patcher
// that has just been shown is, gains nothing from an image: making, clearing and then drawing one costs
// more than painting the view straight. So the first paint goes straight through, and the image is made
// from the second paint on, after which the view is drawn from it until the view is repainted. A view that
// lets its image go (its patcher hidden) paints straight through once again.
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
    bool paintedOnce = false;
};

}  // namespace vorl::views
