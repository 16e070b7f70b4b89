// jpatchercontroller.h: the patcher controller, made by every patcher and freed with it. Until the
// editing layer's controller (undo, transactions, crash-recovery log) is built, this stand-in holds only
// what the controller is made with, under the real class name, so the real one replaces it unchanged.
#pragma once

#include <cstdint>

#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

struct _jpatchercontroller {
    object ob;
    object *patcher;
    int16_t logfile_path;    // the crash-recovery log file's path id; 0 while there is none
    char logfile_name[512];  // its file name; empty while there is none
    object *currentview;
};

// Registers the class "jpatchercontroller" in "nobox", once.
void jpatchercontroller_initclass();

// The box-group edits, made on the controller's current view (else its patcher's first view). Until
// the undo history exists they only do the edit: create makes a group of the boxes, append adds them
// to the one group they touch, remove and delete take them out of their groups. 0, or -1 on failure.
long jpatchercontroller_jboxgroup_create(object *controller, long count, atom *boxes);
long jpatchercontroller_jboxgroup_append(object *controller, long count, atom *boxes);
long jpatchercontroller_jboxgroup_remove(object *controller, long count, atom *boxes);
long jpatchercontroller_jboxgroup_delete(object *controller, long count, atom *boxes);

// The union of the boxes' rectangles as the view shows them (presentation or patching); all zeros
// when no box is given. 0, or -1 without an out rectangle.
long jpatcher_boxspan(object *patcher, object *view, long count, atom *boxes, t_rect *span);
