// jpattern.h: patterns, the reference-counted sources a context paints with: a solid colour, an image
// surface or a colour gradient. Each gives the toolkit fill for a placement and an opacity and keeps
// the last one it gave, so that repeated paints with the same placement build it once.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

#include "vorl/jgraphics.h"

struct t_jpattern {
    t_jpattern() = default;
    virtual ~t_jpattern() = default;
    t_jpattern(const t_jpattern &) = delete;
    t_jpattern &operator=(const t_jpattern &) = delete;

    virtual t_jgraphics_pattern_type getType() const = 0;
    // The fill for patterns placed by transform (user space at the time the pattern became the source,
    // then the base transform), with the opacity times alpha when alpha is below 1; owned by the pattern
    // and valid until the next call.
    juce::FillType *getFillType(const juce::AffineTransform &transform, double alpha);

    int32_t refcount = 1;
    // Maps user space to pattern space.
    juce::AffineTransform matrix;
    t_jgraphics_extend extend = JGRAPHICS_EXTEND_NONE;

protected:
    virtual juce::FillType make_fill(const juce::AffineTransform &placement) const = 0;
    // Forgets the kept fill after the pattern itself changed.
    void changed() { fill_cache.reset(); }

private:
    struct KeptFill {
        juce::AffineTransform matrix;
        juce::AffineTransform transform;
        double alpha;
        juce::FillType fill;
    };
    std::optional<KeptFill> fill_cache;
};

struct t_jpattern_solid final : t_jpattern {
    t_jpattern_solid(double r, double g, double b, double a) : red(r), green(g), blue(b), alpha(a) {}
    t_jgraphics_pattern_type getType() const override { return JGRAPHICS_PATTERN_TYPE_SOLID; }
    juce::FillType make_fill(const juce::AffineTransform &placement) const override;

    double red;
    double green;
    double blue;
    double alpha;
};

struct t_jpattern_image final : t_jpattern {
    explicit t_jpattern_image(t_jsurface *s);
    ~t_jpattern_image() override;
    t_jgraphics_pattern_type getType() const override { return JGRAPHICS_PATTERN_TYPE_SURFACE; }
    juce::FillType make_fill(const juce::AffineTransform &placement) const override;

    t_jsurface *surface;
    juce::Image image;
};

struct t_jpattern_gradient final : t_jpattern {
    t_jpattern_gradient(juce::ColourGradient g, double r0, double r1)
        : gradient(std::move(g)), radius0(static_cast<float>(r0)), radius1(static_cast<float>(r1))
    {
        extend = JGRAPHICS_EXTEND_PAD;
    }
    t_jgraphics_pattern_type getType() const override
    {
        return gradient.isRadial ? JGRAPHICS_PATTERN_TYPE_RADIAL : JGRAPHICS_PATTERN_TYPE_LINEAR;
    }
    juce::FillType make_fill(const juce::AffineTransform &placement) const override;
    void add_stop(double offset, juce::Colour colour)
    {
        gradient.addColour(offset, colour);
        changed();
    }

    juce::ColourGradient gradient;
    // Kept for callers that ask; drawing follows the gradient's two points.
    double radius0;
    double radius1;
};
