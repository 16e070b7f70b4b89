// jsvg.h: what lies behind the SVG handles: the toolkit drawable a handle owns, the recolouring class
// that makes recoloured copies of a drawable, the cache's drawables for views that draw with the
// toolkit directly, and drawables read from files holding an image or an SVG document.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <optional>

#include "vorl/jsvg.h"

struct t_jsvg {
    // Null when parsing gave nothing.
    std::unique_ptr<juce::Drawable> drawable;
};

// Paints chosen colours of a drawable in others, in copies: the drawable is referred to, not copied,
// and must outlive the remapper. Solid fills, strokes, gradient stops and text are recoloured; colours
// match exactly, alpha included. A remapper can be reused for other drawables with the same colours.
class DrawableRemapper {
public:
    explicit DrawableRemapper(const juce::Drawable *source) : source_(source) {}

    void setDrawable(const juce::Drawable *source) { source_ = source; }
    // Paint from in to; every mapping applies to the source's own colours, so mappings never chain. A
    // later mapping of the same colour replaces the earlier one.
    void setMapColor(juce::Colour from, juce::Colour to);
    // Paint every visible solid colour in this one; fully transparent fills stay transparent, and
    // gradients keep following the mappings alone (a gradient in one colour would lose its shape).
    void setSingleMapColor(juce::Colour colour);
    // Forgets the mappings; the single colour, once set, stays.
    void clear() { map_.clear(); }
    // A recoloured copy of the source; null without a source.
    std::unique_ptr<juce::Drawable> createRemappedCopy() const;

private:
    juce::Colour remapped(juce::Colour colour) const;
    juce::Colour mapped(juce::Colour colour) const;
    void remap(juce::Drawable &drawable) const;
    juce::FillType remapped(const juce::FillType &fill) const;

    const juce::Drawable *source_;
    std::map<juce::uint32, juce::Colour> map_;
    std::optional<juce::Colour> single_;
};

struct t_jsvg_remap {
    DrawableRemapper remapper;
};

// The drawable of the cached handle of that name (loaded when needed), which stays the cache's; *out is
// left alone when there is none.
void jsvg_load_drawable(symbol *name, juce::Drawable **out);

namespace vorl::graphics {

// The drawable of a file holding an image (by its content) or an SVG document, as the toolkit makes one
// of either, but read through the checked decoders and the bounded SVG reader: a refused image is
// posted and drawn as the missing-image picture; null for a file that is neither or a refused SVG.
std::unique_ptr<juce::Drawable> drawable_from_file(const juce::File &file);

}  // namespace vorl::graphics
