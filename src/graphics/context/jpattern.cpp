// jpattern.cpp: making, placing and releasing patterns.
#include "graphics/context/jpattern.h"

#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jsurface.h"

using vorl::graphics::to_matrix;
using vorl::graphics::to_transform;

// Creates patterns, edits them through null-tolerant functions and turns them into toolkit fills.
// Painting enters at getFillType, which asks the subclass's make_fill for a placed fill and keeps
// the result keyed by matrix, transform and alpha. Matrix edits therefore need no invalidation:
// the next call sees the difference and rebuilds. A change to a pattern's content is not in that
// key, so it must call changed().
juce::FillType *t_jpattern::getFillType(const juce::AffineTransform &transform, double alpha)
{
    if (!fill_cache || fill_cache->matrix != matrix || fill_cache->transform != transform ||
        fill_cache->alpha != alpha) {
        // The matrix maps user space to pattern space while a fill needs the way back, hence the
        // inverse first. With a matrix scaling by 2, pattern x 10 lands at user x 5, and transform
        // places that.
        auto fill = make_fill(matrix.inverted().followedBy(transform));
        // Multiplies, so a pattern's own opacity survives: 0.5 painted at alpha 0.5 comes out near
        // 0.25.
        if (alpha < 1.0)
            fill.setOpacity(static_cast<float>(fill.getOpacity() * alpha));
        fill_cache = KeptFill{matrix, transform, alpha, std::move(fill)};
    }
    return &fill_cache->fill;
}

// One colour looks the same under every placement, so the transform is ignored; alpha here is the
// pattern's own.
juce::FillType t_jpattern_solid::make_fill(const juce::AffineTransform &) const
{
    const t_jrgba colour{red, green, blue, alpha};
    return juce::FillType(juce_color_from_jrgba(&colour));
}

// Dereferences s, so callers must rule out null first. The counted reference keeps the surface
// alive as long as the pattern.
t_jpattern_image::t_jpattern_image(t_jsurface *s) : surface(jgraphics_surface_reference(s)), image(s->image) {}

t_jpattern_image::~t_jpattern_image() { jgraphics_surface_destroy(surface); }

juce::FillType t_jpattern_image::make_fill(const juce::AffineTransform &placement) const
{
    return juce::FillType(image, placement);
}

juce::FillType t_jpattern_gradient::make_fill(const juce::AffineTransform &placement) const
{
    // The fill takes its own copy of the gradient, which is why a later stop has to drop the kept
    // fill.
    juce::FillType fill(gradient);
    fill.transform = placement;
    return fill;
}

namespace {

// Null for a null pattern as well as for another kind, so one test covers both.
t_jpattern_gradient *as_gradient(t_jpattern *p) { return dynamic_cast<t_jpattern_gradient *>(p); }

}  // namespace

t_jpattern *jgraphics_pattern_create_rgba(double r, double g, double b, double a)
{
    return new t_jpattern_solid(r, g, b, a);
}

t_jpattern *jgraphics_pattern_create_for_surface(t_jsurface *surface)
{
    return surface ? new t_jpattern_image(surface) : nullptr;
}

t_jpattern *jgraphics_pattern_create_linear(double x0, double y0, double x1, double y1)
{
    juce::ColourGradient gradient;
    gradient.point1 = {static_cast<float>(x0), static_cast<float>(y0)};
    gradient.point2 = {static_cast<float>(x1), static_cast<float>(y1)};
    gradient.isRadial = false;
    return new t_jpattern_gradient(std::move(gradient), 0.0, 0.0);
}

t_jpattern *jgraphics_pattern_create_radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1)
{
    // The toolkit's radial gradient is centred on its first point and ends on the circle through its
    // second.
    juce::ColourGradient gradient;
    gradient.point1 = {static_cast<float>(cx0), static_cast<float>(cy0)};
    gradient.point2 = {static_cast<float>(cx1), static_cast<float>(cy1)};
    gradient.isRadial = true;
    // The radii are only stored: centre (10, 10) and second point (40, 50) paint a radius of 50
    // whatever r0 and r1 say.
    return new t_jpattern_gradient(std::move(gradient), r0, r1);
}

void jgraphics_pattern_add_color_stop_rgba(t_jpattern *p, double offset, double r, double g, double b, double a)
{
    if (auto *gradient = as_gradient(p)) {
        const t_jrgba colour{r, g, b, a};
        gradient->add_stop(offset, juce_color_from_jrgba(&colour));
    }
}

void jgraphics_pattern_add_color_for_proportion(t_jpattern *p, double proportion)
{
    if (auto *gradient = as_gradient(p))
        gradient->add_stop(proportion, gradient->gradient.getColourAtPosition(0.5));
}

t_jpattern *jgraphics_pattern_reference(t_jpattern *p)
{
    if (p)
        ++p->refcount;
    return p;
}

void jgraphics_pattern_destroy(t_jpattern *p)
{
    // A pattern starts with a count of 1 for its creator, so each added reference needs one more
    // destroy.
    if (p && --p->refcount == 0)
        delete p;
}

t_jgraphics_pattern_type jgraphics_pattern_get_type(t_jpattern *p)
{
    return p ? p->getType() : static_cast<t_jgraphics_pattern_type>(-1);
}

void jgraphics_pattern_set_extend(t_jpattern *p, t_jgraphics_extend extend)
{
    if (p)
        p->extend = extend;
}

t_jgraphics_extend jgraphics_pattern_get_extend(t_jpattern *p)
{
    return p ? p->extend : static_cast<t_jgraphics_extend>(-1);
}

void jgraphics_pattern_set_matrix(t_jpattern *p, const t_jgraphics_matrix *matrix)
{
    if (p && matrix)
        p->matrix = to_transform(*matrix);
}

void jgraphics_pattern_get_matrix(t_jpattern *p, t_jgraphics_matrix *matrix)
{
    if (p && matrix)
        *matrix = to_matrix(p->matrix);
}

void jgraphics_pattern_translate(t_jpattern *p, double tx, double ty)
{
    // Applied after the existing matrix, in pattern space: from identity, tx 10 makes user x 0
    // show pattern x 10, so the picture shifts 10 left.
    if (p)
        p->matrix = p->matrix.translated(static_cast<float>(tx), static_cast<float>(ty));
}

void jgraphics_pattern_scale(t_jpattern *p, double sx, double sy)
{
    // Earlier translation is scaled too: translating by 10, then scaling by 2, maps x to 2x + 20.
    if (p)
        p->matrix = p->matrix.scaled(static_cast<float>(sx), static_cast<float>(sy));
}

void jgraphics_pattern_rotate(t_jpattern *p, double angle)
{
    if (p)
        p->matrix = p->matrix.rotated(static_cast<float>(angle));
}

void jgraphics_pattern_identity_matrix(t_jpattern *p)
{
    if (p)
        p->matrix = juce::AffineTransform();
}

t_jsurface *jgraphics_pattern_get_surface(t_jpattern *p)
{
    auto *image = dynamic_cast<t_jpattern_image *>(p);
    // Borrowed: no reference is added, so a caller keeping it beyond the pattern must take its
    // own.
    return image ? image->surface : nullptr;
}
