// jpatchercontroller_cords.h: the controller's edits of patch cords: making and removing them, connecting
// two boxes, finishing a dragged cord, changing their paths through their midpoints (recorded as changes
// of "midpoints", the first state kept to undo and the last to do), and lining up the boxes along their
// cords.
#pragma once

#include "patcher/controller/undoable_command.h"
#include "vorl/jpatcher_edits.h"

// Connecting two boxes, jpatchercontroller_connectobjects, is exported (vorl/jpatcher_edits.h).

// "newlines" (cord dictionaries): makes the cords. 0.
long jpatchercontroller_newlines_imp(object *controller, symbol *s, long argc, atom *argv);
// "removelines" (cords or their monikers): frees them. 0.
long jpatchercontroller_removelines_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_removelines(object *controller, long count, atom *cords);
// "completeconnection" (cord, target, iolet): the cord is sent "completeconnection" and attaches its
// loose end to the target. -1 (and no transaction) unless the atoms are an object, an object and an
// integer; -1 for a cord that cannot be completed (no cord views); else what the cord answered.
long jpatchercontroller_completeconnection_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_completeconnection(object *controller, object *cord, object *target, long iolet);
// "alignlines" and "route" (cords): each cord lines up, or finds a path around the boxes, as one step.
long jpatchercontroller_alignlines_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_route_imp(object *controller, symbol *s, long argc, atom *argv);
// Moves every midpoint of the cords (monikers) by dx, dy; with record the change joins the open
// command (a box drag's). Nothing while redoing.
long jpatchercontroller_movelines(object *controller, long record, long count, atom *cords, double dx, double dy);
// Moves one middle segment of the cord (a moniker atom) by (dx, dy), as its "movesegment" does; recorded
// as movelines.
long jpatchercontroller_movesegment(object *controller, atom *cord, long record, long segment, double dx, double dy);
// Removes a corner of the cord's path as one step; -1 when the cord is not found.
long jpatchercontroller_removesegment(object *controller, atom *cord, long which);
// Moves boxes joined through outlet 0 or inlet 0 so that their cords run straight down, each chain from
// its topmost box, as one step. The selector is not used.
long jpatchercontroller_alignconnections_imp(object *controller, symbol *s, long count, atom *boxes);
// Records "newlines" with the cords' dictionaries into a list of the open command.
long jpatchercontroller_savelines(object *controller, undoable_list list, long count, atom *cords);
// A "removelines" call with the cords' monikers, for the caller to record.
_invocation *jpatchercontroller_create_removelines_invocation(object *controller, long count, atom *cords);
