// barextension.h: the engine shared by the side-bar and top-bar extensions (and by the file browser's
// extensions): a patcher file loaded into a hidden patcher that cannot be edited, the patcher views that
// show it, and the toolbar buttons that open them. The patcher's registry of its extensions is in
// views/windows/barextension_registry.h.
#pragma once

#include "views/windows/barextension_registry.h"
#include "vorl/path.h"
#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

// The record of both extension box classes. The top-bar extension uses "height" where the side-bar
// extension uses "width", and has no "attrs".
struct _barextension {
    object ob;
    void *obex;
    symbol *name;          // "name": the extension patcher's file
    symbol *label;         // "label": label and caption of the toolbar button
    symbol *toolbaricon;   // "toolbaricon": the button's icon file
    symbol *cmd;           // "cmd": registry key, toolbar item and view command
    symbol *before;        // "before": the toolbar item the button goes before (empty: the class's default)
    char spaceafter;       // "spaceafter": a spacer between the button and "before"
    char scrollbars;       // "scrollbars": the extension patcher scrolls
    double width;          // "width" (side bar): the owner's drawer width when the view is made; 0 leaves it
    double height;         // "height" (top bar): the bar's height; 0 reads as 26
    long attrcount;        // "attrs" (side bar): patcher attributes taken from the file
    symbol **attrs;
    object *parentpatcher;   // the patcher holding the box
    object *patcher;         // the extension patcher (owned), made at the first opening
    object *patcherview;     // its view shown by the owner; attached to
    object *retainedview;    // a second view that keeps the patcher when the shown one closes
    object *owner;           // the patcher view that opened the extension; attached to
    object *ownerpatcher;    // the owner's patcher
    char installed;          // "bang" registered the extension
    char spacerinserted;     // "bang" put a spacer after the button
};

// Finds the file of that name on the search path: a single name, never a path of its own (a name with a
// "/" is not found). Whether it was found, with its name as found and its folder.
bool barextension_locate(symbol *filename, char (&found)[VORL_PATH_CHARS], short *path);
// A new hidden patcher that cannot be edited, for the rectangle, in the format palette's background
// colour, scrolling both ways; the extension is attached to it.
object *barextension_makepatcher(_barextension *x, const t_rect &rect);
// Fills the patcher from the file found on the search path: its boxes replace the patcher's, the listed
// patcher attributes ("bgcolor" as "locked_bgcolor") and the presentation mode come from the file, then
// the scroll bars are set and the patcher gets "loadbang". A missing or unreadable file changes nothing.
void barextension_load(object *patcher, symbol *filename, long attrcount, symbol **attrs, char scrollbars);
// A view of the patcher inside another component, owned by the extension, which is attached to it.
object *barextension_createpatcherview(_barextension *x, object *patcher);
// A second view of the patcher, never shown.
object *barextension_makeretainedpatcherview(object *patcher);

// Adds the command's button to the toolbar definition before the "before" entry (a spacer between them
// when asked; at the end without spacer when the toolbar does not list "before"), making the command
// when there is none, and shows it in the patcher's windows only. Whether a spacer was inserted; false
// (and nothing added) when the icon cannot be found.
bool barextension_maketoolbaritem(_barextension *x, object *patcher, symbol *command, symbol *icon, symbol *label,
                                  symbol *toolbar, symbol *before, symbol *colour, bool spaceafter);
// Takes the button (and the spacer after it, when it inserted one) out of the toolbar definition and out
// of the patcher's windows.
void barextension_deletefromtoolbar(object *patcher, symbol *toolbar, symbol *command, bool spacerinserted);
// Brings the command's check state to open (non-zero) or closed by sending the command to the view, else
// to the patcher's first view; nothing when it is so already or there is no view.
void barextension_setopen(object *patcher, object *view, symbol *command, long open);

// The "attrs" list: get answers a new atom array of the names (none when empty); set frees the old list
// and keeps the symbols of the atoms; init clears; free frees.
long barextension_getattrs(long count, symbol **names, long *ac, atom **av);
void barextension_setattrs(long *count, symbol ***names, long ac, const atom *av);
void barextension_initattrs(long *count, symbol ***names);
void barextension_freeattrs(long *count, symbol ***names);
