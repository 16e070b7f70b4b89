// jcolor_registry.h: what the registry's other parts (links, the themecolor class, colour files, the
// categorised lists) share of it: its id table, the name under which clients attach to it, and the
// change notification.
#pragma once

#include "vorl/hashtab.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

namespace vorl::prefs {

// The id table, colour id to record (made on first use).
_hashtab *jcolor_idtable();
// The id table's name in "nobox", under which clients attach to it; registered on first use.
symbol *jcolor_idtable_name();
// Notifies "color_modified" with the id through the id table.
void jcolor_notify_modified(symbol *id);
// Each component held to 0 to 1.
t_jrgba clamped_colour(const t_jrgba &c);

}  // namespace vorl::prefs
