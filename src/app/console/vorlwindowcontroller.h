// vorlwindowcontroller.h: the controller of one place the console is shown (class "vorlwindowcontroller"
// in "nobox"): the stand-alone console window or the sidebar of a patcher window. It builds the console
// as a small locked patcher (viewer box, command line, search rows), runs the console's commands, keeps
// the "Console" preferences, lays the boxes out and hands typed lines to the dispatcher. Main thread.
#pragma once

#include <vector>

#include "vorl/object.h"

typedef struct _dictionary _dictionary;
struct t_vorlviewerbox;
struct t_searchrow;
struct t_repler;

namespace juce {
class ComponentListener;
}

struct t_vorlwindowcontroller {
    object ob;
    object *patcher;          // the console patcher
    object *patcherview;      // the view that shows it
    object *rootpatcher;      // in a sidebar: the patcher of the window whose drawer holds it
    object *rootpatcherview;  // that window's root view
    object *activepatcher;    // what the command line and the patcher-following filters refer to
    t_vorlviewerbox *viewer;
    t_repler *repler;  // null while the command line is hidden
    _dictionary *replstate;  // the hidden command line's shortcuts
    char showonlyerrors;
    char followsidebarpatcher;
    char now;
    char showtimestamps;
    char showrepl;
    char settingfont;
    long insidebar;
    std::vector<t_searchrow *> *searchrows;  // top to bottom
    juce::ComponentListener *windowlistener;
};

// Registers the classes of the console window (controller, command line, search rows, dispatcher) and
// the "Console" preferences; once.
void vorlwindowcontroller_initclass();

// A controller with its console patcher built (in-sidebar flag 1 or 0).
t_vorlwindowcontroller *vorlwindowcontroller_new(long insidebar);
// A sidebar controller for the drawer of the view's window; the console view it shows.
object *vorlwindowcontroller_drawer(object *patcherview);
// Shows the stand-alone console, making it first; its view (null under the development target).
object *vorlwindowcontroller_doshowstandalone(char movetomainscreen);
void vorlwindowcontroller_showstandalone_frominterface();
object *vorlwindowcontroller_getstandalonepatcher();
t_vorlwindowcontroller *vorlwindowcontroller_standalone();
void vorlwindowcontroller_clearall();
// Replaces every search row by one with the criterion (1 class, 2 patcher, 3 object, 4 device) and value.
void vorlwindowcontroller_filter_helper(t_vorlwindowcontroller *x, long criterion, object *value);
// The quit task: the stand-alone controller is freed and forgotten.
void vorlwindowcontroller_shutdown();

// Lays the boxes out in the view; re-applies the search rows to the viewer.
void vorlwindowcontroller_resized(t_vorlwindowcontroller *x);
void vorlwindowcontroller_searchchanged(t_vorlwindowcontroller *x);
// Adds a row after the given one (null: at the top); null when the given row is not one of the rows.
t_searchrow *vorlwindowcontroller_insertsearchrow(t_vorlwindowcontroller *x, t_searchrow *after);
long vorlwindowcontroller_deletesearchrow(t_vorlwindowcontroller *x, t_searchrow *row);
// The viewer's refresh after what it shows changed.
void vorlwindowcontroller_refreshviewer(t_vorlwindowcontroller *x);

// The console patcher's title for the current target flags.
const char *vorlwindowcontroller_title(bool insidebar);
