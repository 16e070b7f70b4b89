// mgraphics_companions.h: what the drawing object asks of its companions: wrapping a pattern or a path
// it made, and loading an SVG drawing from a message's atoms.
#pragma once

#include "graphics/mgraphics/mgraphics.h"

namespace vorl::graphics::mgraphics {

// A new companion owning the value, or null (and the value released) when none can be made.
object *wrap_pattern(t_jpattern *pattern);
object *wrap_path(t_jpath *path);

// Loads the drawing that the first atom names (markup or a file on the search path) in place of the
// one held; 1 when a drawing is now held, else 0.
long svg_load(t_mgraphics_svg *x, long argc, atom *argv);

// Registers the three companion classes in "nobox"; once.
void companions_initclass();

}  // namespace vorl::graphics::mgraphics
