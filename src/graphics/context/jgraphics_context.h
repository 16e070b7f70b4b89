// jgraphics_context.h: the drawing context and its drawing state. The context owns the current path
// (device space), the current state and the stack of saved states; a state holds where drawing goes,
// the base transform (device to toolkit space), the user transform (user to device space) and its
// inverse, the source and the line settings.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "vorl/jgraphics.h"

struct t_jgraphics_state {
    t_jgraphics_state(t_jsurface *s, const juce::AffineTransform &base_transform);
    // A copy holds its own references to the surface and the source.
    t_jgraphics_state(const t_jgraphics_state &other);
    ~t_jgraphics_state();
    t_jgraphics_state &operator=(const t_jgraphics_state &) = delete;

    juce::Graphics *graphics() const;
    // The user transform and its inverse together.
    void set_user(const juce::AffineTransform &u, const juce::AffineTransform &inv)
    {
        user = u;
        inverse = inv;
    }
    // Replaces the surface drawing goes to, taking a reference to the new one.
    void set_surface(t_jsurface *s);
    // Replaces the source, taking a reference to the new one (null allowed).
    void set_source(t_jpattern *p);
    // Hands the source, with its opacity times alpha, to the Graphics, placed as user space was when it
    // became the source; without a source the Graphics keeps its fill.
    void apply_source(juce::Graphics &graphics, double alpha) const;

    t_jsurface *surface = nullptr;
    juce::AffineTransform base;
    juce::AffineTransform user;
    juce::AffineTransform inverse;
    juce::AffineTransform source_transform;
    // Scale and offset of red, green, blue and alpha, each pair in that order.
    std::array<double, 8> source_color_scale_offset{1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0};
    int32_t fill_rule = JGRAPHICS_FILL_RULE_WINDING;
    int32_t line_cap = JGRAPHICS_LINE_CAP_BUTT;
    int32_t line_join = JGRAPHICS_LINE_JOIN_MITER;
    double line_width = 1.0;
    std::vector<float> dash_lengths;
    double dash_offset = 0.0;
    juce::Font font;
    t_jpattern *source = nullptr;
    juce::Colour colour{juce::Colours::black};
};

struct t_jgraphics {
    t_jgraphics(t_jsurface *target_surface, const juce::AffineTransform &base);
    // On a Graphics borrowed for one paint callback.
    t_jgraphics(juce::Graphics *borrowed, const juce::AffineTransform &base, double width, double height);
    ~t_jgraphics();
    t_jgraphics(const t_jgraphics &) = delete;
    t_jgraphics &operator=(const t_jgraphics &) = delete;

    std::unique_ptr<t_jgraphics_state> state;
    juce::Path path;
    // The outline a stroke fills, kept so that its storage serves the next stroke.
    juce::Path stroke_outline;
    std::vector<std::unique_ptr<t_jgraphics_state>> saved;
    t_jsurface *target = nullptr;
    int64_t refcount = 1;
};
