// jpatchline_paint.h: painting a cord into its view's drawing context: by default in the cord colour,
// or by the paint method registered for the type of data its outlet carries (signals are striped,
// matrices dashed), with the loose end's dot and the selection line over it.
#pragma once

#include <cstdint>
#include <vector>

#include "patcher/model/jpatchline_record.h"
#include "vorl/jpatcher_api.h"

// An entry of the paint-method registry; cords point at their entry, which lives as long as the process.
struct jpatchline_paintmethod {
    jpatchline_paint_fn fn;
    double a;
    double b;
};

// The entry registered for the type, or null.
const jpatchline_paintmethod *jpatchline_findpaintmethod(symbol *type);
// Registers the built-in methods "signal", "multichannelsignal", "plq_matrix", "plq_gl_texture" and
// "plq_geometry".
void jpatchline_addbuiltinpaintmethods();

// "initpaintmethod": the method of the outlet's type (without an outlet, the inlet's), else of
// "defpaintmethod"; none means default painting.
void jpatchline_initpaintmethod(_jpatchline *x);
// The "defpaintmethod" setter: stores the symbol (none without an argument) and chooses again.
long jpatchline_attrsetdefpaintmethod(_jpatchline *x, void *attr, long argc, atom *argv);
// The read-only "paintcolor": the colour the cord is painted in, four atoms.
long jpatchline_attrgetpaintcolor(_jpatchline *x, void *attr, long *argc, atom **argv);

// The dash list of a signal cord's stripes: 4 on and 4 off; while a probe runs (a phase other than 0),
// 32 dashes whose first and last share 8 units by the phase modulo 16, so that the stripes travel.
std::vector<double> jpatchline_stripes(int8_t phase);

// "paint": paints the cord into the view's current context (nothing without one).
void jpatchline_paint(_jpatchline *x, object *view, long selected, long mouseover);

// The type the outlet carries (without an outlet, the inlet's), or null.
symbol *jpatchline_gettype(_jpatchline *x);
bool jpatchline_istype(_jpatchline *x, symbol *type);
// Whether the cord is painted as a signal (either signal method), or as a multichannel one.
bool jpatchline_issignaltype(const _jpatchline *x);
bool jpatchline_ismultichannelsignal(const _jpatchline *x);
