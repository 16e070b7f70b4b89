// box_table.h: the table of a box that shows one over its whole area (the Watchpoints, MIDI Setup and
// search-path tables): made with the box as its client, sized with the box at the right and the bottom,
// in the box's row height, font and size, without dragging, its colours following the theme's window
// colours; and the box's read-only "dv" attribute that names it.
#pragma once

#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views::dataview {

t_jdataview *box_table_new(t_jbox *box, double rowheight);
// The attribute "dv" of a box class whose record keeps its table at that offset.
void box_table_addattribute(vorlclass *c, long offset);

}  // namespace vorl::views::dataview
