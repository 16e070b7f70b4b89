// table_box.h: what the parameters table and the banks table share: the head of their box records (the
// box, its table widget, row height, colours and owner window), the class set-up of a box that hosts a
// table widget in each patcher view, and the widget made with the theme's colours.
#pragma once

#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"

struct t_param_table_box {
    t_jbox box;
    t_jdataview *dv;
    double rowheight;
    t_jrgba brgba;
    t_jrgba frgba;
    t_jrgba selectcolor;
    object *owner;  // the window that made the box; not attached
};

namespace vorl::views::parameters {

// A class of such boxes: the box header with colour, the messages that show the widget in each view and
// follow the container's size, the attributes "owner", "dv", "brgba", "frgba", "selectcolor" and
// "rowheight", and the default rectangle 0 0 200 200. Registered in "box" by the caller.
vorlclass *table_box_class(const char *name, method make, method free, long size);
// Makes the box from its dictionary (flags 71) with its attributes: 0, or -1 (the record stays the
// caller's to free).
long table_box_new(t_param_table_box *x, long argc, atom *argv);
// The widget with this box as its client, sized to the box's right and bottom, its colours linked to the
// theme's and its row height from the box.
void table_box_make_dataview(t_param_table_box *x);
// Frees the widget first (nothing asks a freed box for cells), then the box.
void table_box_free(t_param_table_box *x);

}  // namespace vorl::views::parameters
