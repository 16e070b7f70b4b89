// dvwindow.h: "dvwindow", a developer's test object: a double click opens a locked window with a
// "dict.view" box on a sample dictionary that holds every kind of row (or on a JSON file read through
// "read"), the box filling the window as it is resized.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/object.h"

struct t_dvwindow {
    object ob;
    object *patcher;       // the window's patcher, or null while there is no window
    object *patcherview;   // its first view
    object *viewer;        // the "dict.view" box's object
    _dictionary *dictionary;  // shown by the next window; registered, this object holds the registration
};

// Registers "dvwindow" in "box", once (the viewer's start-up makes it beside "dict.view").
void dvwindow_initclass();

// The start-up step of the demonstration windows, called beside the viewer's: it registers nothing.
void demowindow_initclass();

namespace vorl::views {

// The window rectangle every dvwindow opens with (x, y, width, height): the last one a window was
// resized to, else 200 200 600 400.
void dvwindow_rect(double rect[4]);

}  // namespace vorl::views
