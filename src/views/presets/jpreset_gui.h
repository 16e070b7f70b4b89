// jpreset_gui.h: how the preset box shows its slots and is played with the mouse, which the views add
// to the model's class while it registers: the slot grid, its painting and the mouse methods.
#pragma once

#include "presets/preset/jpreset.h"
#include "vorl/class.h"

// The class-registration hook of "preset": "paint", "mousedown", "mouseup", "mousemove" and
// "mouseleave". Installed at start-up, before the class is made.
void jpreset_register_gui(vorlclass *c);

namespace vorl::views {

// The grid in a box of w by h: columns and rows of slot squares (at least one of each).
struct PresetGrid {
    long columns;
    long rows;
    double step;  // slot size plus spacing
};
PresetGrid preset_grid(const t_jpreset *x, double w, double h);
// The top-left corner of slot k's square (1-based).
t_pt preset_slot_origin(const t_jpreset *x, const PresetGrid &grid, long k);
// The slot under a point; points in the margins and beyond the grid give the nearest edge slot.
long preset_slot_at(const t_jpreset *x, const PresetGrid &grid, t_pt pt);

void jpreset_paint(t_jpreset *x, object *view);
void jpreset_mousedown(t_jpreset *x, object *view, t_pt pt, long modifiers);
void jpreset_mouseup(t_jpreset *x, object *view, t_pt pt, long modifiers);
void jpreset_mousemove(t_jpreset *x, object *view, t_pt pt, long modifiers);
void jpreset_mouseleave(t_jpreset *x, object *view, t_pt pt, long modifiers);

}  // namespace vorl::views
