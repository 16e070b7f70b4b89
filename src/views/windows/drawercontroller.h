// drawercontroller.h: the controller of the sidebar drawer of a patcher window (class
// "drawercontroller" in "nobox"), made by the window's root patcher view and freed with it. It knows the
// drawer's tabs, opens the tool of a tab in the drawer, remembers the active tool and keeps the drawer
// width: the view's own when it has one, else the preference "drawerwidth". It also declares the
// preferences "newpatchershowsdrawer" and "helppatchershowsdrawer".
#pragma once

#include "vorl/object.h"
#include "vorl/symbol.h"

struct _drawercontroller {
    object ob;
    void *obex;
    object *patcherview;     // the view that owns the controller; attached to
    object *consoleview;     // the console tool's view, made on first use
    object *inspector;       // the inspector of the last click on "Inspector"
    object *referenceview;   // the reference tool's view
    object *mappingsview;    // the parameter mappings tool's view
    object *searchview;      // the search tool's view
    object *snapshotwindow;  // the snapshot window shown in the drawer, made on first use; attached to
    object *activeview;      // "activeview": the tool view shown in the drawer; attached to
    symbol *activeviewname;  // "activeviewname": the tab name of the tool shown
    long drawerwidth;        // not used: "drawerwidth" reads and writes the view's width or the preference
};

// Registers the class "drawercontroller" in "nobox" and its preferences, once.
void drawercontroller_initclass();
// The drawer controller of the view's sidebar drawer, attached to the view (the class is registered on
// first use); null for a null view.
object *drawercontroller_new(object *patcherview);

// "Inspector" when the view can show an inspector (its "dialog" command is enabled), else "Vorl".
symbol *drawercontroller_defaulttab(object *controller);
// Opens the tool of the tab: the patcher's associated object may take the click itself; the built-in
// tools open in their own ways; any other name opens the sidebar extension the patcher registered
// under it (nothing for a name nobody registered).
void drawercontroller_clicked(object *controller, symbol *tabname);
// Opens the reference sidebar in the drawer: a reference window owned by the drawer's view, made on
// first use, documenting the name (empty: whatever the view's selection shows) by the reference name
// (or null).
void drawercontroller_reference(object *controller, symbol *name, symbol *refname);
// Opens the patcher-made tool registered under the tab name.
void drawercontroller_extension(object *controller, symbol *tabname);

// The parameter mappings tool and the search tool, opened as clicks on their tabs. A sidebar extension
// the patcher registered under a built-in tab's name comes first; otherwise "Mappings" shows the
// mappings window of the current tab's view (kept in its extension store under "##mappingswindow##")
// and "Snapshots" the drawer's snapshot window, for which the controller is the sidebar host: it names
// the document window ("getholder"), the current tab's view ("currenttabpatcherview") and shows the
// view it is given ("setdocwindowview"). The search tool has no maker of its own yet.
void drawercontroller_mappings(object *controller);
void drawercontroller_search(object *controller);

// The preference "drawerwidth" (400 until set).
long drawercontroller_preferredwidth();
