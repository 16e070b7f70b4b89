// clip_rows.h: fills and image draws under a clip of many rectangles, and the clip to one rectangle. The
// software renderer cuts a shape to such a clip by subtracting the rectangles from the shape's bounds and
// clearing each piece that is left row by row, a slow general merge for every row of every piece; a clip
// cut by a round lens is many rectangles over every box and cord at its edge. The same clip turned into a
// table of rows (one run a row where the rectangles are stacked) cuts the shape in one quick pass over its
// rows, to the same pixels. A clip to a rectangle between pixels is made as a table straight from the
// rectangle's sides.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace vorl::graphics {

using RendererState = juce::RenderingHelpers::SoftwareRendererSavedState;

// The renderer's present state (clip, transform, fill).
RendererState &renderer_state(juce::LowLevelGraphicsSoftwareRenderer &renderer);

// Runs paint, which fills or draws only inside area (device pixels), with the renderer's clip in the
// form that cuts its shape fastest; the clip is the same clip again afterwards.
void with_clip_as_rows(RendererState &state, juce::Rectangle<int> area, const std::function<void()> &paint);

// Cuts the clip of g to the rectangle placed by transform, as Graphics::reduceClipRegion of the
// rectangle's path does. For a rectangle with sides between pixels that the transform keeps upright on a
// software renderer whose own transform only moves, the table of the rectangle's coverage is made straight
// from its fractional sides (within one level of the path's, the same where only its bottom and right
// edges fall between pixels, as a box's text height leaves them), after the clip is cut to the
// rectangle's whole pixels, so that a clip of many rectangles becomes a table of no more than that.
void clip_to_rectangle(juce::Graphics &g, juce::Rectangle<float> area, const juce::AffineTransform &transform);

// As Graphics::drawImageTransformed(image, transform, false).
void draw_image(juce::Graphics &g, const juce::Image &image, const juce::AffineTransform &transform);

}  // namespace vorl::graphics
