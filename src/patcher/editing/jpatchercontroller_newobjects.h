// jpatchercontroller_newobjects.h: the controller's edits that make and remove boxes: "newobjects" from
// box-holder dictionaries ({"box": box dictionary}) with what happens to fresh boxes (the creation
// flags), "removeobjects", "createobject" for one box, and the records that remove and re-create boxes
// with their cords and stacking order, which undo, redo and typing replay.
#pragma once

#include "patcher/controller/undoable_command.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/object.h"

// The creation flags: what happens to freshly made boxes (paste, duplicate, replace and drops pass them).
enum {
    NEWOBJECTS_FRONT = 0x1,         // brought to the front (not while replaying)
    NEWOBJECTS_SCROLL = 0x2,        // the view scrolls to show them
    NEWOBJECTS_OFFSET = 0x4,        // their top-left corner goes to the patcher's paste offset point
    NEWOBJECTS_FIXWIDTH = 0x8,      // each fits its width to its text
    NEWOBJECTS_SELECT = 0x10,       // they become the view's selection
    NEWOBJECTS_AVOID = 0x20,        // moved right until they touch no other box
    NEWOBJECTS_PLACE = 0x40,        // put into the view's visible area when outside it
    NEWOBJECTS_NOUNDO = 0x200,      // the caller records their removal itself
    NEWOBJECTS_AUTOCONNECT = 0x400, // connected to the selected box or put into the selected cord
    NEWOBJECTS_RECENT = 0x800,      // added to the "recent" object collection
    NEWOBJECTS_FROMOTHER = 0x1000,  // (paste) the dictionary may come from another patcher
};

// "newobjects" (flags, box-holder dictionaries): the patcher makes a box of each, as one edit named
// "insertobject" or "insertobjects". -1 without atoms (or while a "createobject" reads the log), else
// the result of ending the transaction.
long jpatchercontroller_newobjects_imp(object *controller, symbol *s, long argc, atom *argv);
// With NEWOBJECTS_AUTOCONNECT among the flags, remembers the view's selected boxes and cords, which the
// auto-connection of the new boxes reads; forgetting drops them.
void jpatchercontroller_rememberselection(object *controller, long flags);
void jpatchercontroller_forgetselection(object *controller);
// What the flags ask of the boxes the patcher logged as new, done in the view (may be null); records
// their removal to undo and their re-creation to do into the open command unless NEWOBJECTS_NOUNDO.
void jpatchercontroller_processnewobjects(object *controller, object *view, long flags);
// "removeobjects" (optional refresh flag, default 1, then boxes or monikers): frees the boxes as one edit
// named "removeobject" or "removeobjects". Refused with "%s: object in use by debugger" when the
// debugger holds one of their objects. The patcher's result, -1 on failure.
long jpatchercontroller_removeobjects_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_removeobjects(object *controller, long count, atom *boxes);
// One box made from a box dictionary, jpatchercontroller_createobject, is exported (vorl/jpatcher_edits.h).

// A "newobjects" call re-creating the boxes, front to back, each with its place in the stacking order;
// with a lines pointer also the "newlines" call of every cord touching them (null when there is none).
_invocation *jpatchercontroller_create_newobjects_invocation(object *controller, long flags, long count, atom *boxes,
                                                             _invocation **lines);
// A "removeobjects" call with the boxes' monikers.
_invocation *jpatchercontroller_create_removeobjects_invocation(object *controller, long count, atom *boxes);
// Records the re-creation of the boxes and their cords into one list of the command, boxes made before
// their cords either way. -1 when no box was found.
long jpatchercontroller_saveboxes(object *controller, _undoable_command *command, undoable_list list, long flags,
                                  long count, atom *boxes);
// Brings the command's recorded re-creation of these boxes up to date: in a do list the recorded one
// takes the boxes' present state, in an undo list the recorded one stays; one not recorded is added.
long jpatchercontroller_refreshboxes(object *controller, _undoable_command *command, undoable_list list, long flags,
                                     long count, atom *boxes);
// Whether two "newobjects" calls concern the same boxes (the same ids at every dictionary position).
long jpatchercontroller_match_newobjects(_invocation *a, _invocation *b);

// Moves the boxes right, past every other box their rectangle (grown by 3) touches; the offset comes
// back. 0 when moved or nothing to do, -1 when no test could be made.
long jpatchercontroller_movetoavoidcollision(object *controller, long count, atom *boxes, object *view, double *dx,
                                             double *dy);
// Connects the first new box to the one selected box (above or below it by the mouse when the
// preference "autoconnectusesmouseposition" is on), or puts it into the one selected cord.
void jpatchercontroller_autoconnectnewobjects(object *controller);

// When the preference "loadbangonpaste" is on and no workspace restore is under way, the boxes the
// controller's patcher logged as new join the controller's load-bang queue.
void jpatchercontroller_queueloadbangfornewobjects(object *controller);

// Adds "newobjects" and "removeobjects" to the controller class.
void jpatchercontroller_addboxedits(vorlclass *c);
