// jgraphics_path.h: what the path calls share: mapping user points to device space and appending
// shapes or arcs to a context's current path under its user transform.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

#include "graphics/context/jgraphics_context.h"

namespace vorl::graphics {

// Whether every value is finite. The path calls drop a point or shape that is not (relative
// coordinates over a zero size give such values): one would spoil the whole path.
template <typename... T>
bool all_finite(T... values)
{
    return (std::isfinite(values) && ...);
}

// The point (x, y) of user space in device space, through the current user transform.
juce::Point<float> to_device(const t_jgraphics *g, double x, double y);

// Appends a shape built in user space to the current path, mapped through the user transform.
void append_user_shape(t_jgraphics *g, const juce::Path &shape);

// Lets add extend the current path in user space: under a user transform other than the identity the
// path is mapped back to user space around the call, so that what add makes (an arc) follows the
// transform; with the identity nothing is mapped.
template <typename Add>
void add_in_user_space(t_jgraphics *g, Add add)
{
    const auto &state = *g->state;
    const bool identity = state.user.isIdentity();
    if (!identity)
        g->path.applyTransform(state.inverse);
    add(g->path);
    if (!identity)
        g->path.applyTransform(state.user);
}

}  // namespace vorl::graphics
