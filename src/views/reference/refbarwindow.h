// refbarwindow.h: the reference window ("refbarwindow" in "nobox"): the controller of the reference
// sidebar. It owns a small locked patcher titled "Documentation" (a one-line comment, a "refbar" box,
// a markup box of the selected entry's details framed by a panel), shown in the sidebar drawer of its
// owner (a patcher view) or, without one, as a window of its own. It follows its owner's active tab,
// documents the one box selected there, shows a code-generation namespace's operator list when nothing
// is, keeps a back and forward history, opens the documents its links name and answers the sidebar's
// commands. Main thread only.
#pragma once

#include <deque>

#include "vorl/dictionary.h"
#include "vorl/object.h"

namespace vorl::views::reference {

// A step of the history: the name shown ("operators" for the operator list) and its reference name.
struct HistoryEntry {
    symbol *name;
    symbol *refname;
};

}  // namespace vorl::views::reference

struct t_refbarwindow {
    object ob;
    object *patcher;   // the window's own patcher
    object *view;      // its view ("view")
    object *refbar;    // the "refbar" box shown
    object *global;    // the global object "vorl", attached to while it follows the active window
    object *tracked;   // the view of the current tab of the owner's window
    object *holder;    // the owner's window
    object *comment;   // the one-line description
    object *panel;     // the frame of the details
    object *details;   // the markup box of the details
    char dragging;     // between "startdrag" and "enddrag" of the tracked view
    char showdetails;  // "showdetails": the details are shown
    symbol *current;   // reference name of the documented object, or null
    symbol *currentref;  // the name its class information was found under, or the empty symbol
    symbol *name_space;  // class namespace of the tracked patcher
    _dictionary *info;   // retained class information of the current name, or null
    double rect[4];      // the view's rectangle
    std::deque<vorl::views::reference::HistoryEntry> *back, *forward;  // newest first
    char goingback, goingforward;
    object *owner;  // "ownerpatcherview": the patcher view whose sidebar shows it, or null
};

// Registers the class "refbarwindow" in "nobox" (once).
void refbarwindow_initclass();
// A reference window documenting the name (empty or null: nothing yet) by the reference name (or null),
// in the sidebar of the owner view, or free without one.
t_refbarwindow *refbarwindow_new(symbol *name, symbol *refname, void *unused, object *owner);
