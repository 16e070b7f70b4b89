// mgraphics_methods.h: the drawing object's messages outside its table, registered on its class by the
// file that holds each group.
#pragma once

#include "vorl/class.h"

namespace vorl::graphics::mgraphics {

// Queries of the context: points, matrices, line settings, extents, fonts and text measures.
void add_query_methods(vorlclass *c);
// Patterns, paths, images and SVG drawings, which cross the message boundary as objects.
void add_source_methods(vorlclass *c);

}  // namespace vorl::graphics::mgraphics
