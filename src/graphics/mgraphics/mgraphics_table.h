// mgraphics_table.h: the drawing object's table of messages named after the drawing calls, and the
// conversions between its relative coordinates and the device's.
#pragma once

#include "graphics/mgraphics/mgraphics.h"
#include "graphics/mgraphics/mgraphics_relative.h"
#include "vorl/class.h"

namespace vorl::graphics::mgraphics {

inline Relative relative_of(const t_mgraphics *x)
{
    return {static_cast<double>(x->size[0]), static_cast<double>(x->size[1])};
}

// Fills the table once and registers each of its messages on the class.
void add_table_methods(vorlclass *c);

}  // namespace vorl::graphics::mgraphics

// Every table message: checks the count and the context, converts, draws, and fills when asked.
void mgraphics_call_jgraphics_method(t_mgraphics *x, symbol *s, long argc, atom *argv);
