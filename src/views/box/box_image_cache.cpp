// box_image_cache.cpp: a box view painted straight on its first paint and after each change, and from its
// image when painted unchanged.
#include "views/box/box_image_cache.h"

#include "graphics/context/clip_rows.h"

namespace vorl::views {

// Takes three steps for an unchanged box: the first paint goes straight to the target, the second
// fills the image and draws it, and later ones only draw the image. A box that changes before
// every paint therefore never pays for an image.
void BoxImageCache::paint(juce::Graphics &g)
{
    if (paintStraight) {
        paintStraight = false;
        owner.paintEntireComponent(g, false);
        return;
    }
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Rectangle<int> bounds = owner.getLocalBounds();
    const juce::Rectangle<int> imageBounds = bounds * scale;
    // A resize or another display scale changes the pixel size; the new image holds nothing yet,
    // so no area of it is valid.
    if (image.isNull() || image.getBounds() != imageBounds) {
        image = juce::Image(owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                            std::max(1, imageBounds.getWidth()), std::max(1, imageBounds.getHeight()),
                            !owner.isOpaque());
        validArea.clear();
    }
    if (!validArea.containsRectangle(bounds)) {
        juce::Graphics imageGraphics(image);
        juce::LowLevelGraphicsContext &context = imageGraphics.getInternalContext();
        context.addTransform(juce::AffineTransform::scale(scale));
        // The valid area is in the owner's unscaled coordinates, so the scale is applied before
        // these exclusions. What remains in the clip is just the stale part.
        for (const juce::Rectangle<int> &valid : validArea)
            context.excludeClipRectangle(valid);
        // Old pixels are replaced with transparency, not blended, or the new painting would lie
        // over the old.
        if (!owner.isOpaque()) {
            context.setFill(juce::Colours::transparentBlack);
            context.fillRect(bounds, true);
            context.setFill(juce::Colours::black);
        }
        // Painted without the owner's alpha, which is applied once when the image is drawn below.
        owner.paintEntireComponent(imageGraphics, true);
    }
    validArea = bounds;
    g.setColour(juce::Colours::black.withAlpha(owner.getAlpha()));
    graphics::draw_image(g, image, juce::AffineTransform::scale(static_cast<float>(bounds.getWidth()) /
                                                                   static_cast<float>(imageBounds.getWidth()),
                                                               static_cast<float>(bounds.getHeight()) /
                                                                   static_cast<float>(imageBounds.getHeight())));
}

bool BoxImageCache::invalidateAll()
{
    validArea.clear();
    paintStraight = true;
    return true;
}

// Invalidating the left 10 of a 100 wide box keeps the other 90 valid: the next paint is straight,
// and the one after refreshes only that strip.
bool BoxImageCache::invalidate(const juce::Rectangle<int> &area)
{
    validArea.subtract(area);
    paintStraight = true;
    return true;
}

void BoxImageCache::releaseResources()
{
    image = {};
    validArea.clear();
    paintStraight = true;
}

}  // namespace vorl::views
