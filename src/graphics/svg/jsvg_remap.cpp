// jsvg_remap.cpp: recoloured copies of SVG images: the drawable recolouring class and the remap handles
// of the drawing interface built on it.
#include "graphics/context/jgraphics_juce.h"
#include "graphics/svg/jsvg.h"

// The key is the packed ARGB value, so alpha takes part in the match: an entry for 0xffff0000
// leaves 0x80ff0000 alone. Adding the same colour again replaces its earlier target.
void DrawableRemapper::setMapColor(juce::Colour from, juce::Colour to) { map_[from.getARGB()] = to; }

void DrawableRemapper::setSingleMapColor(juce::Colour colour) { single_ = colour; }

juce::Colour DrawableRemapper::mapped(juce::Colour colour) const
{
    const auto found = map_.find(colour.getARGB());
    return found == map_.end() ? colour : found->second;
}

juce::Colour DrawableRemapper::remapped(juce::Colour colour) const
{
    // A single colour takes precedence over the map. Fully transparent colours stay as they are,
    // since replacing them would paint fills and strokes that are meant to be invisible.
    if (single_)
        return colour.isTransparent() ? colour : *single_;
    return mapped(colour);
}

juce::FillType DrawableRemapper::remapped(const juce::FillType &fill) const
{
    juce::FillType out(fill);
    if (fill.isColour()) {
        out.setColour(remapped(fill.colour));
    } else if (fill.isGradient()) {
        // Gradient stops go through the map alone, so a single colour leaves gradients unchanged.
        // An image fill matches neither branch and comes back as it was.
        juce::ColourGradient gradient(*fill.gradient);
        for (int i = 0; i < gradient.getNumColours(); ++i)
            gradient.setColour(i, mapped(gradient.getColour(i)));
        out.setGradient(gradient);
    }
    return out;
}

void DrawableRemapper::remap(juce::Drawable &drawable) const
{
    if (auto *shape = dynamic_cast<juce::DrawableShape *>(&drawable)) {
        shape->setFill(remapped(shape->getFill()));
        shape->setStrokeFill(remapped(shape->getStrokeFill()));
    } else if (auto *text = dynamic_cast<juce::DrawableText *>(&drawable)) {
        text->setColour(remapped(text->getColour()));
    }
    // Groups hold their shapes as child components, so the walk recurses; children that are not
    // drawables are skipped.
    for (auto *child : drawable.getChildren())
        if (auto *d = dynamic_cast<juce::Drawable *>(child))
            remap(*d);
}

std::unique_ptr<juce::Drawable> DrawableRemapper::createRemappedCopy() const
{
    // The colours are applied to a fresh copy, so the source keeps its own and can be remapped
    // again.
    if (!source_)
        return nullptr;
    auto copy = source_->createCopy();
    remap(*copy);
    return copy;
}

t_jsvg_remap *jsvg_remap_create(t_jsvg *svg)
{
    if (!svg)
        return nullptr;
    return new t_jsvg_remap{DrawableRemapper(svg->drawable.get())};
}

void jsvg_remap_destroy(t_jsvg_remap *remap) { delete remap; }

void jsvg_remap_addcolor(t_jsvg_remap *remap, const t_jrgba *from, const t_jrgba *to)
{
    if (remap && from && to)
        remap->remapper.setMapColor(juce_color_from_jrgba(from), juce_color_from_jrgba(to));
}

void jsvg_remap_addsinglecolor(t_jsvg_remap *remap, const t_jrgba *color)
{
    if (remap && color)
        remap->remapper.setSingleMapColor(juce_color_from_jrgba(color));
}

void jsvg_remap_perform(t_jsvg_remap *remap, t_jsvg **out)
{
    // The caller owns the new handle. A remapper without a source still yields a handle, whose
    // drawable is null.
    if (remap && out)
        *out = new t_jsvg{remap->remapper.createRemappedCopy()};
}
