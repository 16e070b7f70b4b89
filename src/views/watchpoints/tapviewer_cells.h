// tapviewer_cells.h: the cell protocol of the Watchpoints table (texts, values, menus, the choices made
// in them and the painted number cell), which the box "tapviewer" answers for its table.
#pragma once

#include "vorl/class.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

// Adds the table's cell messages to the viewer's class.
void tapviewer_addcellmethods(vorlclass *c);
// The colour of a tap's number disc for its flags: with watch, the post colour when print is set too,
// else the monitor colour; without, the break colour when break is set, else the disabled colour.
t_jrgba tapviewer_number_colour(long flags);
// The action menu's item for the flags (none, watch, break, break/watch, print), and the flags an item
// stands for.
long tapviewer_action_index(long flags);
long tapviewer_action_flags(long index);

}  // namespace vorl::views
