// disc_fill.h: filling small discs and half discs, as the views draw thousands alike (the inlets and
// outlets of boxes), from a rasterised copy per shape, size, colour and sub-pixel place instead of
// building and rasterising a path each time.
#pragma once

#include "vorl/jgraphics.h"

namespace vorl::graphics {

enum class DiscPart { whole, upper, lower };

// Fills the disc, or its upper or lower half, in the square (x, y, size) of user space with the colour,
// as filling the path of jgraphics_ellipse, or of jgraphics_arc closed, would; the colour is left as the
// context's source and its path empty. Where a copy cannot stand in for the fill (a transform that turns,
// shears or stretches, a renderer other than the software one at one pixel per unit, a disc too large) the
// path is filled.
void fill_disc(t_jgraphics *g, double x, double y, double size, DiscPart part, const t_jrgba &colour);

}  // namespace vorl::graphics
