// jbox_quickref.h: the box's menu helpers: a new box that drives one message or attribute of a box,
// connected to it (quick reference), and the context menu of a box in a locked view.
#pragma once

#include <string>
#include <vector>

#include "vorl/class.h"
#include "vorl/jpatcher_api.h"

extern "C" {

// The "jbox" hook of the box views: "boxcontextmenu".
void jbox_register_gui(vorlclass *c);

// Makes a box that sends the item (a message or attribute name) to the inlet (from 0) of the box, 30
// units above it at that inlet, connected to it, as one undoable insertion: a button for "bang", a
// number box for "int", a float box for "float", an attribute control for an attribute and otherwise a
// message box with a placeholder per argument, opened for typing with the placeholders selected.
void jbox_quickref_makeobject(t_jbox *box, object *view, long inlet, symbol *item);
// Shows the context menu of the box in a locked view: its parameter's items, then what its
// "locked_contextmenu" adds. The number of items offered, 0 when there is none to show.
long jbox_boxcontextmenu(t_jbox *box, object *view);

}  // extern "C"

namespace vorl::views {

// The box dictionary text that quick reference makes for the item at (x, y), and the message text that
// is typed into it afterwards (empty when nothing is typed).
struct QuickrefBox {
    std::string dictionary;
    std::string edited;
};
QuickrefBox quickref_box(t_jbox *box, symbol *item, double x, double y);

// The items of a box's locked context menu: the parameter's first, then those its "locked_contextmenu"
// adds into the room left (what it claims beyond that room is dropped).
struct ContextMenuItems {
    std::vector<symbol *> names;
    std::vector<symbol *> shortcuts;
    std::vector<char> checks;
    long parameterItems = 0;
};
ContextMenuItems jbox_contextmenu_items(t_jbox *box);

}  // namespace vorl::views
