// jgraphics_fillspec.cpp: fill specifications (a solid colour or a two-colour gradient) read from fill
// dictionaries and fill attributes, and painted as a context's source or handed to the toolkit as a fill.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/context/jgraphics_juce.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics_values.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr t_jrgba opaque_black{0.0, 0.0, 0.0, 1.0};

symbol *sym(const char *name) { return gensym(name); }

// A colour entry of the fill dictionary, opaque black when it is missing, each part within 0 to 1.
t_jrgba colour_entry(_dictionary *d, const char *key)
{
    t_jrgba c = opaque_black;
    // A present but short entry is not replaced by the default: its missing parts are filled in
    // instead, so the two atoms 0.2 0.4 give red 0.2, green 0.4, blue 0 and alpha 1.
    dictionary_getdefjrgba(d, sym(key), &c, &opaque_black);
    for (double *part : {&c.red, &c.green, &c.blue, &c.alpha})
        *part = std::clamp(*part, 0.0, 1.0);
    return c;
}

// Folds an angle into one turn counted from 0. fmod keeps the sign of its input, hence the second
// step: -90 stays -90 and becomes 270, while 725 becomes 5 at once.
double within_turn(double degrees)
{
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0.0 ? turned + 360.0 : turned;
}

double float_entry(_dictionary *d, const char *key, double def)
{
    double v = def;
    dictionary_getdeffloat(d, sym(key), &v, def);
    return v;
}

bool is_gradient(_dictionary *d)
{
    // Symbols are interned, so comparing pointers compares names. A missing type means a solid
    // colour, and a type other than "color" counts as a gradient, whatever its name.
    symbol *type = nullptr;
    return dictionary_getsym(d, sym("type"), &type) == VORL_ERR_NONE && type && type != sym("color");
}

// The gradient's second colour: color1 scaled by the autogradient factor when there is one.
t_jrgba second_colour(const t_fillspec &spec)
{
    // A factor of 0 stands for no autogradient, so color2 is used as given. Otherwise color2 is
    // ignored: a color1 of 0.8 0.4 0.2 with factor 0.5 gives 0.4 0.2 0.1 at color1's own alpha.
    if (spec.autogradient == 0.0)
        return spec.color2;
    const double k = spec.autogradient;
    return {spec.color1.red * k, spec.color1.green * k, spec.color1.blue * k, spec.color1.alpha};
}

// Where the colours' midpoint may go.
double clamped_proportion(double proportion) { return std::clamp(proportion, 0.0, 1.0); }

// Mixes two colours part by part, alpha included. Red going from 0.2 to 0.6 is 0.3 at position
// 0.25; positions outside 0 to 1 take the nearer end colour.
t_jrgba interpolated(const t_jrgba &a, const t_jrgba &b, double position)
{
    const double t = std::clamp(position, 0.0, 1.0);
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
            a.alpha + (b.alpha - a.alpha) * t};
}

// Applies one colour change to every colour the fill paints with.
template <typename Change>
void change_colours(t_fillspec &spec, Change change)
{
    if (spec.isgradient) {
        change(spec.color1);
        change(spec.color2);
    } else {
        change(spec.color);
    }
}

// The changes stack in the order written here, not in the dictionary's order, and each works on
// the result of the one before. Moving a block therefore changes the final colour when several
// keys are present.
void apply_colour_changes(t_fillspec &spec, _dictionary *d)
{
    double amount = 0.0;
    if (dictionary_getfloat(d, sym("darker"), &amount) == VORL_ERR_NONE)
        change_colours(spec, [amount](t_jrgba &c) { jgraphics_jrgba_darker(&c, &c, amount); });
    if (dictionary_getfloat(d, sym("brighter"), &amount) == VORL_ERR_NONE)
        change_colours(spec, [amount](t_jrgba &c) { jgraphics_jrgba_brighter(&c, &c, amount); });
    if (dictionary_getfloat(d, sym("contrasting"), &amount) == VORL_ERR_NONE)
        change_colours(spec, [amount](t_jrgba &c) { jgraphics_jrgba_contrasting(&c, &c, amount); });
    t_jrgba other{};
    // The key is tested first because colour_entry answers opaque black for a missing one, which
    // would then be applied as if it had been asked for.
    if (dictionary_hasentry(d, sym("contrastwith"))) {
        other = colour_entry(d, "contrastwith");
        change_colours(spec, [&other](t_jrgba &c) { jgraphics_jrgba_contrastwith(&c, &c, &other); });
    }
    if (dictionary_hasentry(d, sym("interpolated"))) {
        other = colour_entry(d, "interpolated");
        const double proportion = float_entry(d, "proportion", 0.5);
        change_colours(spec,
                       [&other, proportion](t_jrgba &c) { jgraphics_jrgba_interpolate(&c, &c, &other, proportion); });
    }
    if (dictionary_hasentry(d, sym("overlay"))) {
        other = colour_entry(d, "overlay");
        change_colours(spec, [&other](t_jrgba &c) { jgraphics_jrgba_overlay(&c, &c, &other); });
    }
    // Runs last so that the alpha given here replaces whatever the earlier changes left, rather
    // than scaling it.
    if (dictionary_getfloat(d, sym("withalpha"), &amount) == VORL_ERR_NONE)
        change_colours(spec, [amount](t_jrgba &c) { c.alpha = amount; });
}

}  // namespace

void fillspec_fromdictionary(_dictionary *d, t_fillspec *spec)
{
    if (!spec)
        return;
    if (!d) {
        // Only the kind and the colours are set here. The angle, points, proportion and
        // autogradient keep what the caller's record held, which painting a solid fill does not
        // read.
        spec->isgradient = spec->haspoints = 0;
        spec->color = spec->color1 = spec->color2 = opaque_black;
        return;
    }
    spec->isgradient = is_gradient(d) ? 1 : 0;
    spec->color = colour_entry(d, "color");
    spec->color1 = colour_entry(d, "color1");
    spec->color2 = colour_entry(d, "color2");
    // The points are read into locals, so an entry with only pt1 does not leave half a pair in the
    // spec.
    t_pt pt1{};
    t_pt pt2{};
    // The points decide the angle only when both are there; one alone leaves the angle in charge.
    if (dictionary_gettpt(d, sym("pt1"), &pt1) == VORL_ERR_NONE &&
        dictionary_gettpt(d, sym("pt2"), &pt2) == VORL_ERR_NONE) {
        spec->pt1 = pt1;
        spec->pt2 = pt2;
        // The angle is kept in step with the given points, so code that reads only the angle still
        // sees the gradient's direction.
        fillspec_anglefrompoints(&spec->angle, pt1.x, pt1.y, pt2.x, pt2.y);
        spec->haspoints = 1;
    } else {
        spec->haspoints = 0;
        // The default of 270 runs from top to bottom: fillspec_pointsfromangle turns it into (0.5,
        // 0.05) and (0.5, 0.95).
        spec->angle = within_turn(float_entry(d, "angle", 270.0));
        // The points are filled in even though haspoints is 0, because
        // jgraphics_filltype_from_fillspec places its gradient by them without looking at that
        // flag.
        fillspec_pointsfromangle(&spec->pt1, &spec->pt2, spec->angle);
    }
    spec->autogradient = float_entry(d, "autogradient", 0.0);
    spec->proportion = float_entry(d, "proportion", 0.5);
}

void fillspec_setdictionary(const t_fillspec *spec, _dictionary *d)
{
    if (!spec || !d)
        return;
    dictionary_appendsym(d, sym("type"), sym(spec->isgradient ? "gradient" : "color"));
    dictionary_appendjrgba(d, sym("color"), &spec->color);
    dictionary_appendjrgba(d, sym("color1"), &spec->color1);
    dictionary_appendjrgba(d, sym("color2"), &spec->color2);
    // Only the form in charge is written. Points derived from an angle must stay out, or
    // fillspec_fromdictionary would take them as given and set haspoints on the next read.
    if (spec->haspoints) {
        dictionary_appendtpt(d, sym("pt1"), &spec->pt1);
        dictionary_appendtpt(d, sym("pt2"), &spec->pt2);
    } else {
        dictionary_appendfloat(d, sym("angle"), spec->angle);
    }
    dictionary_appendfloat(d, sym("proportion"), spec->proportion);
    dictionary_appendfloat(d, sym("autogradient"), spec->autogradient);
}

// Angles run counter-clockwise while y grows downward, hence the negative factor. Adding 360
// before fmod keeps the result from going negative: (0.5, 0.05) to (0.5, 0.95) is 90 degrees by
// atan2, then -90, then 270. Two equal points give 0.
void fillspec_anglefrompoints(double *angle, double x1, double y1, double x2, double y2)
{
    if (angle)
        *angle = std::fmod(std::atan2(y2 - y1, x2 - x1) * -180.0 / pi + 360.0, 360.0);
}

void fillspec_pointsfromangle(t_pt *pt1, t_pt *pt2, double angle)
{
    const double t = -angle * pi / 180.0;
    if (pt1)
        *pt1 = {0.5 - 0.45 * std::cos(t), 0.5 - 0.45 * std::sin(t)};
    if (pt2)
        *pt2 = {0.5 + 0.45 * std::cos(t), 0.5 + 0.45 * std::sin(t)};
}

// Succeeds only when the attribute's value is a single atom holding a dictionary object; otherwise
// spec keeps its contents and an error comes back.
long object_attr_getfillspec(object *x, symbol *attrname, t_fillspec *spec)
{
    if (!x || !spec)
        return VORL_ERR_GENERIC;
    // The fill is read whole under the attribute lock, so that no set swaps it while it is read.
    object_attr_lock(x);
    long argc = 0;
    atom *argv = nullptr;
    long err = VORL_ERR_GENERIC;
    if (object_attr_getvalueof(x, attrname, &argc, &argv) == VORL_ERR_NONE && argc == 1 &&
        atom_gettype(argv) == AT_OBJECT) {
        auto *value = static_cast<object *>(atom_getobj(argv));
        if (value && object_classname(value) == sym("dictionary")) {
            fillspec_fromdictionary(reinterpret_cast<_dictionary *>(value), spec);
            err = VORL_ERR_NONE;
        }
    }
    // Reached on success and failure alike, as nothing returns between the lock and the unlock. An
    // early return added in between would leave x locked and the atoms unfreed.
    sysmem_freeptr(argv);
    object_attr_unlock(x);
    return err;
}

void jgraphics_gradient_with_points(void *, const t_jrgba *c1, const t_jrgba *c2, const t_rect *rect, t_jpattern **out,
                                    double x1, double y1, double x2, double y2, double proportion)
{
    if (!c1 || !c2 || !rect || !out)
        return;
    // The points are fractions of the size, so x1 of 0.05 across a width of 200 lands at 10. The
    // rect's x and y are not added: the pattern is relative to the rect's own corner, and the
    // caller must move the origin there.
    t_jpattern *p =
        jgraphics_pattern_create_linear(x1 * rect->width, y1 * rect->height, x2 * rect->width, y2 * rect->height);
    // The points may lie inside the rect, as those at 0.05 and 0.95 do; padding carries the end
    // colours on to the edges.
    jgraphics_pattern_set_extend(p, JGRAPHICS_EXTEND_PAD);
    jgraphics_pattern_add_color_stop_rgba(p, 0.0, c1->red, c1->green, c1->blue, c1->alpha);
    jgraphics_pattern_add_color_stop_rgba(p, 1.0, c2->red, c2->green, c2->blue, c2->alpha);
    // Two stops already put the colours' midpoint at 0.5, so only another proportion needs an
    // extra stop.
    if (proportion != 0.5)
        jgraphics_pattern_add_color_for_proportion(p, clamped_proportion(proportion));
    *out = p;
}

// A gradient comes back as a pattern that the caller must destroy. Null means either a solid
// colour, already set as the source when g is given, or that there was no spec or no rect for a
// gradient. With a null g the pattern is only built.
t_jpattern *jgraphics_setfill_fromfillspec(t_jgraphics *g, t_fillspec *spec, const t_rect *rect)
{
    if (!spec)
        return nullptr;
    if (!spec->isgradient) {
        if (g)
            jgraphics_set_source_jrgba(g, &spec->color);
        return nullptr;
    }
    if (!rect)
        return nullptr;
    const t_jrgba c2 = second_colour(*spec);
    t_jpattern *p = nullptr;
    if (spec->haspoints) {
        jgraphics_gradient_with_points(nullptr, &spec->color1, &c2, rect, &p, spec->pt1.x, spec->pt1.y, spec->pt2.x,
                                       spec->pt2.y, spec->proportion);
    } else {
        // Here the line reaches the edge, 0.5 from the centre, instead of the stored points' 0.45.
        // For 270, b is -1.5 pi, so it runs from (0.5, 0) to (0.5, 1).
        const double b = -std::fmod(spec->angle, 360.0) / 360.0 * 2.0 * pi;
        jgraphics_gradient_with_points(nullptr, &spec->color1, &c2, rect, &p, 0.5 + 0.5 * std::cos(b - pi),
                                       0.5 + 0.5 * std::sin(b - pi), 0.5 + 0.5 * std::cos(b), 0.5 + 0.5 * std::sin(b),
                                       spec->proportion);
    }
    if (g)
        jgraphics_set_source(g, p);
    return p;
}

void jgraphics_filltype_from_fillspec(t_fillspec *spec, double x, double y, double w, double h, juce::FillType &fill)
{
    if (!spec)
        return;
    if (!spec->isgradient) {
        fill = juce::FillType(juce_color_from_jrgba(&spec->color));
        return;
    }
    // Unlike the pattern, this gradient includes the area's position: x 10, width 200 and a pt1.x
    // of 0.05 give 20. The closing false makes it linear, not radial.
    juce::ColourGradient gradient(juce_color_from_jrgba(&spec->color1), static_cast<float>(x + spec->pt1.x * w),
                                  static_cast<float>(y + spec->pt1.y * h), juce_color_from_jrgba(&spec->color2),
                                  static_cast<float>(x + spec->pt2.x * w), static_cast<float>(y + spec->pt2.y * h),
                                  false);
    // The halfway colour is sampled before the new stop goes in and is then placed at the
    // proportion; black to white with 0.25 shows mid grey a quarter of the way along.
    if (spec->proportion != 0.5)
        gradient.addColour(clamped_proportion(spec->proportion), gradient.getColourAtPosition(0.5));
    fill = juce::FillType(gradient);
}

void jgraphics_filltype_from_dictionary(_dictionary *d, double x, double y, double w, double h, juce::FillType &fill)
{
    t_fillspec spec{};
    fillspec_fromdictionary(d, &spec);
    // Sizes in the dictionary take the place of the caller's, so a gradient can span a different
    // extent. Without a dictionary the fill is solid opaque black.
    if (d) {
        w = float_entry(d, "width", w);
        h = float_entry(d, "height", h);
    }
    jgraphics_filltype_from_fillspec(&spec, x, y, w, h, fill);
}

void fillspec_getfillcolor_atposition(t_fillspec *spec, t_jrgba *out, double position)
{
    if (!spec || !out)
        return;
    *out = spec->isgradient ? interpolated(spec->color1, spec->color2, position) : spec->color;
}

t_jpattern *jgraphics_attr_setfill(object *x, t_jgraphics *g, symbol *attrname, const t_rect *rect)
{
    t_fillspec spec{};
    if (object_attr_getfillspec(x, attrname, &spec) != VORL_ERR_NONE)
        return nullptr;
    return jgraphics_setfill_fromfillspec(g, &spec, rect);
}

t_jpattern *jgraphics_attr_setfill_transformed(object *x, t_jgraphics *g, symbol *attrname, const t_rect *rect,
                                               _dictionary *d)
{
    t_fillspec spec{};
    if (object_attr_getfillspec(x, attrname, &spec) != VORL_ERR_NONE)
        return nullptr;
    // The changes touch only the local copy, so the fill stored in the attribute stays as it was.
    if (d)
        apply_colour_changes(spec, d);
    return jgraphics_setfill_fromfillspec(g, &spec, rect);
}

void jgraphics_attr_fillrect(object *x, t_jgraphics *g, symbol *attrname, const t_rect *rect)
{
    t_fillspec spec{};
    if (!g || !rect || object_attr_getfillspec(x, attrname, &spec) != VORL_ERR_NONE)
        return;
    // The fill's coordinates leave out the rect's position, so the origin moves to its corner and
    // the rect is drawn at 0, 0. The opposite translation at the end must stay matched to this
    // one.
    jgraphics_translate(g, rect->x, rect->y);
    const t_rect local{0.0, 0.0, rect->width, rect->height};
    // A null pattern here means a solid colour that is already the source, so the rectangle can be
    // filled directly with nothing to destroy.
    if (t_jpattern *p = jgraphics_setfill_fromfillspec(g, &spec, &local)) {
        jgraphics_rectangle(g, local.x, local.y, local.width, local.height);
        jgraphics_fill(g);
        jgraphics_pattern_destroy(p);
    } else {
        jgraphics_rectangle_fill_fast(g, local.x, local.y, local.width, local.height);
    }
    jgraphics_translate(g, -rect->x, -rect->y);
}
