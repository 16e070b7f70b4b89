// jgraphics_context.cpp: making and releasing drawing contexts, saving and restoring their state, and
// groups (drawing into an offscreen surface that then becomes a pattern).
#include "graphics/context/jgraphics_context.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/context/jpattern.h"
#include "graphics/context/jsurface.h"
#include "graphics/fonts/jfont.h"

t_jgraphics_state::t_jgraphics_state(t_jsurface *s, const juce::AffineTransform &base_transform)
    : base(base_transform), source(jgraphics_pattern_create_rgba(0, 0, 0, 1))
{
    set_surface(s);
}

// Each copy takes its own references, so either state can be destroyed first. The Graphics behind
// the surface is still shared, which is why jgraphics_save also saves the Graphics' own state.
t_jgraphics_state::t_jgraphics_state(const t_jgraphics_state &other)
    : surface(jgraphics_surface_reference(other.surface)), base(other.base), user(other.user), inverse(other.inverse),
      source_transform(other.source_transform), source_color_scale_offset(other.source_color_scale_offset),
      fill_rule(other.fill_rule), line_cap(other.line_cap), line_join(other.line_join), line_width(other.line_width),
      dash_lengths(other.dash_lengths), dash_offset(other.dash_offset), font(other.font),
      source(jgraphics_pattern_reference(other.source)), colour(other.colour)
{}

t_jgraphics_state::~t_jgraphics_state()
{
    jgraphics_pattern_destroy(source);
    jgraphics_surface_destroy(surface);
}

juce::Graphics *t_jgraphics_state::graphics() const { return surface ? surface->graphics : nullptr; }

void t_jgraphics_state::set_surface(t_jsurface *s)
{
    if (s)
        s->ensure_graphics();
    // The new reference is taken before the old one is dropped: if s is already the surface and
    // this state holds its last reference, the other order would free it.
    jgraphics_surface_reference(s);
    jgraphics_surface_destroy(surface);
    surface = s;
}

void t_jgraphics_state::set_source(t_jpattern *p)
{
    // Referenced first for the same reason as in set_surface: p may be the present source.
    jgraphics_pattern_reference(p);
    jgraphics_pattern_destroy(source);
    source = p;
}

void t_jgraphics_state::apply_source(juce::Graphics &graphics, double alpha) const
{
    if (source)
        graphics.setFillType(*source->getFillType(source_transform.followedBy(base), alpha));
}

t_jgraphics::t_jgraphics(t_jsurface *target_surface, const juce::AffineTransform &base)
    : target(jgraphics_surface_reference(target_surface))
{
    vorl::graphics::use_font_matching();
    // Made in the body, not the initialiser list: target is declared after state, so it isn't set
    // yet when state is initialised. The state takes a reference of its own beside the context's.
    state = std::make_unique<t_jgraphics_state>(target, base);
}

// The surface wrapping the borrowed Graphics is created here, so target takes over that reference
// instead of adding one.
t_jgraphics::t_jgraphics(juce::Graphics *borrowed, const juce::AffineTransform &base, double width, double height)
    : target(new t_jsurface(*borrowed, width, height))
{
    vorl::graphics::use_font_matching();
    state = std::make_unique<t_jgraphics_state>(target, base);
}

t_jgraphics::~t_jgraphics()
{
    // The states go before the context's own reference to the target, so the target surface
    // outlives them.
    state.reset();
    saved.clear();
    jgraphics_surface_destroy(target);
}

t_jgraphics *jgraphics_create(t_jsurface *target)
{
    if (target)
        return new t_jgraphics(target, {});
    // A private surface: the context's reference becomes its only one.
    auto *own = vorl::graphics::new_image_surface(juce::Image::ARGB, 1, 1);
    auto *g = new t_jgraphics(own, {});
    jgraphics_surface_destroy(own);
    return g;
}

// Replaces the base transform rather than the user transform, so the zoom lies beneath whatever
// transform the caller sets and is copied into each saved state.
t_jgraphics *jgraphics_create_zoomed(t_jsurface *target, double zoom)
{
    auto *g = jgraphics_create(target);
    g->state->base = juce::AffineTransform::scale(static_cast<float>(zoom));
    return g;
}

t_jgraphics *jgraphics_create_internal(juce::Graphics &graphics, const juce::AffineTransform &base, double width,
                                       double height)
{
    return new t_jgraphics(&graphics, base, width, height);
}

t_jgraphics *jgraphics_reference(t_jgraphics *g)
{
    if (g)
        ++g->refcount;
    return g;
}

void jgraphics_destroy(t_jgraphics *g)
{
    if (g && --g->refcount == 0)
        delete g;
}

t_jsurface *jgraphics_get_target(t_jgraphics *g) { return g->target; }

// Between a push and its pop this is the group's surface; outside groups it is the target. No
// reference is added for the caller.
t_jsurface *jgraphics_get_group_target(t_jgraphics *g) { return g->state->surface; }

// Saves the drawing state and the Graphics' state as a pair, which jgraphics_restore undoes
// together. The path belongs to the context and isn't saved.
void jgraphics_save(t_jgraphics *g)
{
    g->saved.push_back(std::make_unique<t_jgraphics_state>(*g->state));
    if (auto *graphics = g->state->graphics())
        graphics->saveState();
}

void jgraphics_restore(t_jgraphics *g)
{
    // A restore without a matching save does nothing, so the Graphics' own stack isn't popped
    // either.
    if (g->saved.empty())
        return;
    // The state is swapped before the Graphics is restored. When a group ends, this makes
    // graphics() the outer Graphics, the one jgraphics_save saved, and not the group's.
    g->state = std::move(g->saved.back());
    g->saved.pop_back();
    if (auto *graphics = g->state->graphics())
        graphics->restoreState();
}

namespace {

// One side of a group surface: at least one pixel (also for a size that is not a number).
int group_side(float mapped) { return jgraphics_round(std::max(1.0f, mapped)); }

}  // namespace

void jgraphics_push_group(t_jgraphics *g)
{
    // Saved before the surface changes, so that popping the group returns to the outer surface.
    jgraphics_save(g);
    // The group covers the drawing area in toolkit pixels, from the toolkit origin.
    auto w = static_cast<float>(g->target->drawing_width);
    auto h = static_cast<float>(g->target->drawing_height);
    // Only the base is applied: a target of 100 × 50 units under a base scale of 2 gets a group of
    // 200 × 100 pixels. The base stays in force, so drawing falls on the same pixels as it would
    // outside.
    g->state->base.transformPoint(w, h);
    auto *previous = g->state->graphics();
    auto *group = vorl::graphics::new_image_surface(juce::Image::ARGB, group_side(w), group_side(h));
    g->state->set_surface(group);
    // Drops the creating reference; the state's reference keeps the group alive, so it can still
    // be used below.
    jgraphics_surface_destroy(group);
    // The group's Graphics is new and would otherwise start with the toolkit's default font.
    if (previous)
        group->graphics->setFont(previous->getCurrentFont());
}

t_jpattern *jgraphics_pop_group(t_jgraphics *g)
{
    // The pattern is made before the restore, which destroys the group's state and its reference
    // to the surface.
    auto *pattern = jgraphics_pattern_create_for_surface(g->state->surface);
    jgraphics_restore(g);
    // The group holds toolkit pixels: placed back through the restored user and base transforms.
    pattern->matrix = g->state->user.followedBy(g->state->base);
    return pattern;
}

void jgraphics_pop_group_to_source(t_jgraphics *g)
{
    auto *pattern = jgraphics_pop_group(g);
    // Set after the pop has restored the outer state; a source set inside the group would be
    // dropped with it.
    jgraphics_set_source(g, pattern);
    jgraphics_pattern_destroy(pattern);
}

t_jsurface *jgraphics_pop_group_surface(t_jgraphics *g)
{
    // This reference keeps the surface alive through the restore and passes to the caller, who
    // must destroy it.
    auto *surface = jgraphics_surface_reference(g->state->surface);
    jgraphics_restore(g);
    return surface;
}
