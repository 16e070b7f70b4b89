// saveastemplatewindow.h: the popup that saves a patcher view's patcher as a template (class
// "saveastemplatewindow" in "box"): a small locked patcher beside the view with a field for the
// template's name, a "Make Default" switch and a "Save" button. The field tells the popup each change of
// its text ("searchtext"), the switch each change of its state; the button saves and closes, and a click
// outside the popup or its owner view's end closes it unsaved.
#pragma once

#include "app/learning/learning_popup.h"
#include "vorl/object.h"

struct t_saveastemplatewindow {
    object ob;
    void *obex;
    vorl::learning::Popup popup;  // its own patcher and view
    object *ownerview;
    object *namefield;    // the template's name ("searchentry")
    object *savebutton;   // the click screen over "Save"
    object *makedefault;  // the make-default switch
    symbol *name;         // the template name, empty until typed
    char makedefault_flag;
    char freeing;
};

// Registers "saveastemplatewindow" in "box", once.
void saveastemplatewindow_initclass();
// Opens the popup of the owner view (its patcher's future template), or closes the one open: 1 when one
// is open afterwards.
long saveastemplatewindow_toggle(object *ownerview);
// The popup of the owner view, null when none is open.
t_saveastemplatewindow *saveastemplatewindow_of(object *ownerview);
