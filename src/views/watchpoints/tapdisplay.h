// tapdisplay.h: one row of the Watchpoints table ("tapdisplay" in "nobox"): its tap, its viewer and
// the title of the tap's patcher, attached to the tap so that the row is drawn again when the tap's
// last message or flags change and goes away with the tap.
#pragma once

#include "vorl/object.h"

struct t_tapviewer;

struct t_tapdisplay {
    object ob;
    object *tap;
    t_tapviewer *viewer;
    symbol *patchertitle;
    long serial;  // never reused, unlike tap ids: tells a row from a later one for a tap of the same id
};

void tapdisplay_initclass();
// A display of the tap for the viewer, registered under a unique name and attached to the tap; null
// when the class is not there.
t_tapdisplay *tapdisplay_new(object *tap, t_tapviewer *viewer);
// Sets the "wiretap_info" of the tap's cord to the id and flags as one undoable step of the cord's
// patcher, named by the transaction table's text for the transaction.
void tapdisplay_setinfo(object *tap, long id, long flags, symbol *transaction);
// Removes the tap's watchpoint as one undoable step of its cord's patcher: the cord's "wiretap_info"
// becomes 0 0, which frees the tap and with it the display.
void tapdisplay_remove(t_tapdisplay *x);
