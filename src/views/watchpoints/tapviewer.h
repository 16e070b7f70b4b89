// tapviewer.h: the Watchpoints window's table: the box "tapviewer", one row per wiretap, each row a
// "tapdisplay" that follows its tap. The most recently made viewer is the current one, which new taps
// join; freeing it leaves no current viewer.
#pragma once

#include <vector>

#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"

struct t_tapdisplay;

namespace vorl::views {
class RowRedraws;
}

struct t_tapviewer {
    t_jbox box;
    t_jdataview *dv;  // the table, owned
    t_jrgba brgba;
    t_jrgba frgba;
    t_jrgba frgba2;
    double rowheight;
    std::vector<t_tapdisplay *> *displays;  // one per row, owned
    vorl::views::RowRedraws *redraws;       // owned
};

// Registers "tapviewer" in "box" and "tapdisplay" in "nobox", once.
void tapviewer_initclass();
// Adds a row for the tap to the viewer (null: the current one); nothing without a viewer.
void tapviewer_addwiretap(object *tap, t_tapviewer *viewer);
// The current viewer, null when none.
t_tapviewer *tapviewer_current();
// Draws every row of the current viewer again when it is shown.
void tapviewer_redraw();

namespace vorl::views {

// The row of the tap in the viewer, null when it has none.
t_tapdisplay *tapviewer_display_of(t_tapviewer *x, object *tap);
// Draws the display's row again at the next display frame.
void tapviewer_redrawrow(t_tapviewer *x, t_tapdisplay *display);
// Removes the display's row from its viewer and forgets it there; the display is not freed.
void tapviewer_forget(t_tapviewer *x, t_tapdisplay *display);

}  // namespace vorl::views
