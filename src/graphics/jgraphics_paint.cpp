// jgraphics_paint.cpp: setting a context's source and painting its current path with it: fills and
// strokes, the stroke width scaled by the transforms, dashes built in device space.
#include <algorithm>
#include <cmath>

#include "graphics/jgraphics_context.h"
#include "graphics/jgraphics_juce.h"
#include "graphics/jpattern.h"

namespace {

// Hands the source to the Graphics, placed as user space was when it became the source.
void apply_source(t_jgraphics_state &state, juce::Graphics &graphics, double alpha)
{
    if (state.source)
        graphics.setFillType(*state.source->getFillType(state.source_transform.followedBy(state.base), alpha));
}

// How much a transform widens a line: the length of its linear part applied to (√½, √½).
float stroke_scale(const juce::AffineTransform &t)
{
    if (t.isIdentity())
        return 1.0f;
    constexpr float s = 0.70710677f;
    const float x = t.mat00 * s + t.mat01 * s;
    const float y = t.mat10 * s + t.mat11 * s;
    return std::sqrt(x * x + y * y);
}

// The toolkit loops for ever on a dash pattern with no positive length, so such a pattern counts as
// none and strokes solid.
bool draws_dashes(const std::vector<float> &dashes)
{
    return std::any_of(dashes.begin(), dashes.end(), [](float length) { return length > 0; });
}

void fill_path(t_jgraphics *g, double alpha, bool preserve)
{
    auto &state = *g->state;
    if (auto *graphics = state.graphics()) {
        g->path.setUsingNonZeroWinding(state.fill_rule == JGRAPHICS_FILL_RULE_WINDING);
        apply_source(state, *graphics, alpha);
        graphics->fillPath(g->path, state.base);
    }
    if (!preserve)
        g->path.clear();
}

void stroke_path(t_jgraphics *g, double alpha, bool preserve)
{
    auto &state = *g->state;
    if (auto *graphics = state.graphics()) {
        // Dashes are laid out in device space, so only the user transform widens them there.
        const bool dashed = draws_dashes(state.dash_lengths);
        const float k = stroke_scale(dashed ? state.user : state.user.followedBy(state.base));
        const auto type = vorl::graphics::stroke_type(state.line_width * k, state.line_join, state.line_cap);
        if (!dashed) {
            g->path.setUsingNonZeroWinding(state.fill_rule == JGRAPHICS_FILL_RULE_WINDING);
            apply_source(state, *graphics, alpha);
            graphics->strokePath(g->path, type, state.base);
        } else {
            std::vector<float> dashes(state.dash_lengths);
            for (float &length : dashes)
                length *= k;
            juce::Path outline;
            type.createDashedStroke(outline, g->path, dashes.data(), static_cast<int>(dashes.size()), {}, 4.0f);
            apply_source(state, *graphics, alpha);
            graphics->fillPath(outline, state.base);
        }
    }
    if (!preserve)
        g->path.clear();
}

}  // namespace

void jgraphics_set_source(t_jgraphics *g, t_jpattern *pattern)
{
    auto &state = *g->state;
    if (pattern == state.source)
        return;
    if (state.source) {
        if (auto *graphics = state.graphics())
            graphics->setFillType({});
    }
    state.set_source(pattern);
    if (pattern)
        state.source_transform = state.user;
}

void jgraphics_set_source_rgba(t_jgraphics *g, double red, double green, double blue, double alpha)
{
    auto &state = *g->state;
    const auto &so = state.source_color_scale_offset;
    const t_jrgba colour{so[1] + red * so[0], so[3] + green * so[2], so[5] + blue * so[4], so[7] + alpha * so[6]};
    auto *solid = jgraphics_pattern_create_rgba(colour.red, colour.green, colour.blue, colour.alpha);
    jgraphics_set_source(g, solid);
    jgraphics_pattern_destroy(solid);
    state.colour = juce_color_from_jrgba(&colour);
}

void jgraphics_set_source_rgb(t_jgraphics *g, double red, double green, double blue)
{
    jgraphics_set_source_rgba(g, red, green, blue, 1.0);
}

void jgraphics_set_source_jrgba(t_jgraphics *g, const t_jrgba *color)
{
    if (g && color)
        jgraphics_set_source_rgba(g, color->red, color->green, color->blue, color->alpha);
}

void jgraphics_fill(t_jgraphics *g) { fill_path(g, 1.0, false); }

void jgraphics_fill_preserve(t_jgraphics *g) { fill_path(g, 1.0, true); }

void jgraphics_fill_with_alpha(t_jgraphics *g, double alpha) { fill_path(g, alpha, false); }

void jgraphics_fill_preserve_with_alpha(t_jgraphics *g, double alpha) { fill_path(g, alpha, true); }

void jgraphics_stroke(t_jgraphics *g) { stroke_path(g, 1.0, false); }

void jgraphics_stroke_preserve(t_jgraphics *g) { stroke_path(g, 1.0, true); }

void jgraphics_stroke_with_alpha(t_jgraphics *g, double alpha) { stroke_path(g, alpha, false); }

void jgraphics_stroke_preserve_with_alpha(t_jgraphics *g, double alpha) { stroke_path(g, alpha, true); }
