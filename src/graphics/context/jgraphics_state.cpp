// jgraphics_state.cpp: the settings of the current drawing state: the user transform, the clip and
// the line settings. Setters store values unchanged; the transform's values go to the toolkit in
// single precision.
#include <algorithm>

#include "graphics/context/clip_rows.h"
#include "graphics/context/jgraphics_context.h"
#include "graphics/context/jgraphics_juce.h"

using vorl::graphics::to_matrix;
using vorl::graphics::to_transform;

// Changes the current state's user transform, clip and line settings. Translating, scaling,
// rotating and transforming put the new step ahead of the existing user transform, so it acts in
// current user coordinates; each change hands over the matching inverse too. The clip goes to the
// Graphics at once, while line settings wait in the state until a path is painted.
void jgraphics_translate(t_jgraphics *g, double tx, double ty)
{
    auto &s = *g->state;
    const auto x = static_cast<float>(tx);
    const auto y = static_cast<float>(ty);
    // The inverse undoes the steps in reverse order, so the opposite move comes last. After a
    // scale of 2, translating by 10 shifts the drawing by 20.
    s.set_user(juce::AffineTransform::translation(x, y).followedBy(s.user),
               s.inverse.followedBy(juce::AffineTransform::translation(-x, -y)));
}

void jgraphics_scale(t_jgraphics *g, double sx, double sy)
{
    auto &s = *g->state;
    const auto x = static_cast<float>(sx);
    const auto y = static_cast<float>(sy);
    // Both factors must be non-zero, as the inverse takes their reciprocals.
    s.set_user(juce::AffineTransform::scale(x, y).followedBy(s.user),
               s.inverse.followedBy(juce::AffineTransform::scale(1.0f / x, 1.0f / y)));
}

void jgraphics_rotate(t_jgraphics *g, double angle)
{
    auto &s = *g->state;
    const auto a = static_cast<float>(angle);
    s.set_user(juce::AffineTransform::rotation(a).followedBy(s.user),
               s.inverse.followedBy(juce::AffineTransform::rotation(-a)));
}

void jgraphics_transform(t_jgraphics *g, const t_jgraphics_matrix *matrix)
{
    auto &s = *g->state;
    const auto user = to_transform(*matrix).followedBy(s.user);
    // An arbitrary matrix has no simple opposite step, so the inverse is worked out from the whole
    // product.
    s.set_user(user, user.inverted());
}

void jgraphics_set_matrix(t_jgraphics *g, const t_jgraphics_matrix *matrix)
{
    // Replaces the user transform rather than adding to it; the base transform still applies after
    // it.
    const auto user = to_transform(*matrix);
    g->state->set_user(user, user.inverted());
}

void jgraphics_get_matrix(t_jgraphics *g, t_jgraphics_matrix *matrix) { *matrix = to_matrix(g->state->user); }

void jgraphics_identity_matrix(t_jgraphics *g) { g->state->set_user({}, {}); }

void jgraphics_clip(t_jgraphics *g, double x, double y, double width, double height)
{
    auto *graphics = g->state->graphics();
    if (!graphics)
        return;
    const juce::Point<float> corner(static_cast<float>(x), static_cast<float>(y));
    // The far corner is summed in double and narrowed once, so x and width are not rounded
    // separately beforehand.
    const juce::Point<float> opposite(static_cast<float>(x + width), static_cast<float>(y + height));
    vorl::graphics::clip_to_rectangle(*graphics, {corner, opposite}, g->state->user.followedBy(g->state->base));
}

// Kept in user units and scaled only when stroking, so later transforms count too: width 2 under a
// scale of 3 strokes 6 wide on an identity base.
void jgraphics_set_line_width(t_jgraphics *g, double width) { g->state->line_width = width; }

double jgraphics_get_line_width(t_jgraphics *g) { return g->state->line_width; }

void jgraphics_set_line_cap(t_jgraphics *g, t_jgraphics_line_cap cap) { g->state->line_cap = cap; }

t_jgraphics_line_cap jgraphics_get_line_cap(t_jgraphics *g)
{
    return static_cast<t_jgraphics_line_cap>(g->state->line_cap);
}

void jgraphics_set_line_join(t_jgraphics *g, t_jgraphics_line_join join) { g->state->line_join = join; }

t_jgraphics_line_join jgraphics_get_line_join(t_jgraphics *g)
{
    return static_cast<t_jgraphics_line_join>(g->state->line_join);
}

// Read when the path is painted, not while it is built, so it may be set after the path's points.
void jgraphics_set_fill_rule(t_jgraphics *g, t_jgraphics_fill_rule rule) { g->state->fill_rule = rule; }

t_jgraphics_fill_rule jgraphics_get_fill_rule(t_jgraphics *g)
{
    return static_cast<t_jgraphics_fill_rule>(g->state->fill_rule);
}

void jgraphics_set_dash(t_jgraphics *g, const double *lengths, long count, double offset)
{
    auto &dashes = g->state->dash_lengths;
    // Each call replaces the whole pattern; null lengths or a count of 0 or less leave it empty,
    // and strokes are then solid. The lengths are copied, so the caller keeps its array.
    dashes.clear();
    if (lengths && count > 0)
        std::transform(lengths, lengths + count, std::back_inserter(dashes),
                       [](double length) { return static_cast<float>(length); });
    g->state->dash_offset = offset;
}
