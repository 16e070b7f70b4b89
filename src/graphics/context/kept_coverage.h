// kept_coverage.h: coverage tables kept with the path objects they were computed for. The software
// renderer fills a path by first working out how much of each pixel it covers (its edge table), which
// costs more than painting the pixels; a path object filled again and again at the same place (a cord
// on every repaint) keeps its table from its second fill on, and later fills paint from it; so does an
// outline a component makes once and fills at every paint. A table serves only the placement, fill rule
// and area it was computed for, so the pixels are those of computing it anew.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

#include "vorl/jgraphics.h"

namespace vorl::graphics {

// Fills path, which is the path object `object` mapped through the user transform `user`, as the
// renderer's own fillPath(path, transform) would under its present clip and fill: from the table kept
// for that object when it was computed for the same placement, rule and area, else from a table
// computed now, which is kept when the object was filled before (unless a table kept for the same
// placement covers more).
void fill_kept(juce::LowLevelGraphicsSoftwareRenderer &renderer, const t_jpath *object,
               const juce::AffineTransform &user, const juce::Path &path, const juce::AffineTransform &transform);

// The same, for a fill whose clip the caller would first cut to bounds (the path's bounds under
// transform, whole pixels with one to spare): done without cutting the clip when the clip holds them
// whole, which answers true; false, with nothing filled, otherwise.
bool fill_kept_inside_clip(juce::LowLevelGraphicsSoftwareRenderer &renderer, const t_jpath *object,
                           const juce::AffineTransform &user, const juce::Path &path,
                           const juce::AffineTransform &transform, juce::Rectangle<int> bounds);

// Drops the table kept for the path object (or outline); its destruction calls this.
void forget_kept_coverage(const void *object);

// A toolkit path made once and filled again and again, keeping its table as a path object does; its fill
// paints the pixels of Graphics::fillPath.
class KeptOutline {
public:
    KeptOutline() = default;
    ~KeptOutline();
    KeptOutline(const KeptOutline &) = delete;
    KeptOutline &operator=(const KeptOutline &) = delete;

    // Takes the outline in place of the one held, whose table goes.
    void set(juce::Path made);
    const juce::Path &path() const { return outline; }
    void fill(juce::Graphics &g) const;

private:
    juce::Path outline;
};

// How many path objects have a table kept. No more than kMostKept objects are remembered, those filled
// once among them (a cord keeps two tables, its body and its edge line; a few thousand cords' worth
// stays within tens of megabytes).
inline constexpr size_t kMostKept = 4096;
size_t kept_coverage_count();

}  // namespace vorl::graphics
