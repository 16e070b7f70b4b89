/* jgraphics_values.h: colours, rectangles and points as atoms, dictionary entries and attribute values,
   and fill specifications (a solid colour or a two-colour gradient given by an angle or two points)
   painted as a context's source. Main thread, like the attributes and contexts they serve.
   Implemented by the graphics layer. */
#ifndef VORL_JGRAPHICS_VALUES_H
#define VORL_JGRAPHICS_VALUES_H

#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* Colours as four float atoms (red, green, blue, alpha). */
void jrgba_to_atoms(const t_jrgba *c, atom *argv);
void jrgbatoatoms(const t_jrgba *c, atom *argv);
/* -1 with fewer than three atoms (the colour untouched); alpha 1 when there is no fourth. */
long atoms_to_jrgba(long argc, const atom *argv, t_jrgba *c);
/* Never fails: missing channels are 0, a missing alpha 1. */
void atomstojrgba(long argc, const atom *argv, t_jrgba *c);
void jrgba_set(t_jrgba *c, double red, double green, double blue, double alpha);
void jrgba_copy(t_jrgba *dst, const t_jrgba *src);
/* 1 when the four channels are exactly equal; 0 otherwise or when either is null. */
long jrgba_compare(const t_jrgba *a, const t_jrgba *b);

/* Dictionary entries of four (colour, rectangle) or two (point) floats. The getters pass the
   dictionary's error on for a missing key and answer -1 for an entry too short. */
vorl_err dictionary_appendjrgba(_dictionary *d, symbol *key, const t_jrgba *c);
/* A missing key writes the default; a short entry is completed as atomstojrgba does. */
vorl_err dictionary_getdefjrgba(_dictionary *d, symbol *key, t_jrgba *out, const t_jrgba *def);
vorl_err dictionary_appendtrect(_dictionary *d, symbol *key, const t_rect *r);
vorl_err dictionary_gettrect(_dictionary *d, symbol *key, t_rect *r);
vorl_err dictionary_appendtpt(_dictionary *d, symbol *key, const t_pt *pt);
vorl_err dictionary_gettpt(_dictionary *d, symbol *key, t_pt *pt);

/* The accessors of colour attributes, which keep their t_jrgba at the attribute's byte offset. */
long jgraphics_attr_setrgba(object *x, object *attr, long argc, atom *argv);
long jgraphics_attr_getrgba(object *x, object *attr, long *argc, atom **argv);
/* Red, green and blue as integers 0..255. */
long jgraphics_attr_setrgb_alias(object *x, object *attr, long argc, atom *argv);
void object_attr_setjrgba(object *x, symbol *attrname, const t_jrgba *c);

/* A fill specification, read from a fill dictionary. */
typedef struct _fillspec {
    char isgradient;
    char haspoints;
    t_pt pt1;
    t_pt pt2;
    double angle;
    double proportion;
    t_jrgba color1;
    t_jrgba color2;
    t_jrgba color;
    double autogradient;
} t_fillspec;

/* Without a dictionary: solid, no points, every colour opaque black (the other fields kept). */
void fillspec_fromdictionary(_dictionary *d, t_fillspec *spec);
/* Writes the fill into the dictionary as fillspec_fromdictionary reads it back ("type" "color"
   or "gradient", the colours, the angle or both points, the proportion and the autogradient factor). */
void fillspec_setdictionary(const t_fillspec *spec, _dictionary *d);
/* The gradient angle, in degrees 0 to 360 counter-clockwise on the screen, of the line between two
   points of the unit square (y down); and the points 0.45 from the middle that an angle gives. */
void fillspec_anglefrompoints(double *angle, double x1, double y1, double x2, double y2);
void fillspec_pointsfromangle(t_pt *pt1, t_pt *pt2, double angle);
/* The fill dictionary of a fill attribute as a specification; -1 when the attribute gives none. */
long object_attr_getfillspec(object *x, symbol *attrname, t_fillspec *spec);
/* A solid fill sets g's source colour and answers null; a gradient becomes g's source and is answered,
   for the caller to release with jgraphics_pattern_destroy. */
t_jpattern *jgraphics_setfill_fromfillspec(t_jgraphics *g, t_fillspec *spec, const t_rect *rect);
/* The points are proportions of the rectangle's size (its x and y are not used); a proportion other
   than 0.5 moves the colours' midpoint there. */
void jgraphics_gradient_with_points(void *dummy, const t_jrgba *c1, const t_jrgba *c2, const t_rect *rect,
                                    t_jpattern **out, double x1, double y1, double x2, double y2,
                                    double proportion);
/* The solid colour, or the colour at position 0..1 from color1 to color2. */
void fillspec_getfillcolor_atposition(t_fillspec *spec, t_jrgba *out, double position);
t_jpattern *jgraphics_attr_setfill(object *x, t_jgraphics *g, symbol *attrname, const t_rect *rect);
/* The attribute's fill with its colours changed as the dictionary's keys "darker", "brighter",
   "contrasting", "contrastwith", "interpolated" (with "proportion"), "overlay" and "withalpha" ask. */
t_jpattern *jgraphics_attr_setfill_transformed(object *x, t_jgraphics *g, symbol *attrname, const t_rect *rect,
                                               _dictionary *d);
void jgraphics_attr_fillrect(object *x, t_jgraphics *g, symbol *attrname, const t_rect *rect);

/* The registration hook of the style class: loads the style library, nothing else. */
void boxstyle_register_editor(vorlclass *c);

VORL_END_C

#endif
