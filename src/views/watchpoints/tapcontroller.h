// tapcontroller.h: the Watchpoints window's controller ("tapcontroller" in "nobox"): it makes the
// window's locked patcher with its "tapviewer" box once, shows it, keeps the window's place across
// windows (the preference "tapwindow_rect") and the table's column widths in the preferences file
// "tapwindow.vorlpref". One controller exists at a time; closing the window frees it.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/object.h"

struct t_tapviewer;

struct t_tapcontroller {
    object ob;
    object *viewerbox;  // the "tapviewer" object in the window's patcher
    object *patcher;    // the window's patcher
    _dictionary *columnwidths;  // read from the preferences file, null when none; owned
};

// Registers "tapcontroller", the viewer's classes and the preference "tapwindow_rect", binds
// tapcontroller_show to the symbol "##tapcontroller_show##", once.
void tapcontroller_initclass();
// Shows the Watchpoints window, making it first when it does not exist.
void tapcontroller_show();

namespace vorl::views {

// The controller while the window exists, else null.
t_tapcontroller *tapcontroller_current();
// The viewer of the controller's window.
t_tapviewer *tapcontroller_viewer(t_tapcontroller *x);
// The place of the next window (x, y, width, height).
void tapcontroller_rect(double rect[4]);

}  // namespace vorl::views
