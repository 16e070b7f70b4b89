/* jpatcher_edits.h: the patcher editing calls open to externals beside the controller's transactions
   (vorl/jpatcher_api.h): making one box and connecting two boxes as undoable steps, and a box's
   scripting name.
   Implemented by the patcher layer. */
#ifndef VORL_JPATCHER_EDITS_H
#define VORL_JPATCHER_EDITS_H

#include "vorl/jpatcher_api.h"

VORL_BEGIN_C

/* Makes one box from the box dictionary (taken over and freed) as an undoable step of the patcher's
   controller, doing to it what the creation flags ask (0x1 front, 0x8 fit width, 0x10 select, 0x20 move
   out of the way, 0x400 connect to the selection...). The new box, or null. */
t_jbox *jpatchercontroller_createobject(object *controller, struct _dictionary *d, long flags);
/* While the flag is set, boxes the controller makes stay in the patcher's log of new boxes: the caller
   reads them (jpatcher_getnewobjects) and ends the log itself. */
void jpatchercontroller_setkeepnewobjects(object *controller, long flag);
/* The next lone new object, message or comment box the controller makes opens for typing. */
void jpatchercontroller_setautoeditnextbox(object *controller, long flag);
/* Makes a box of each box-holder dictionary ({"box": box dictionary}) with the creation flags, as one
   undoable step: the result of "newobjects", -1 without dictionaries. */
long jpatchercontroller_newobjects(object *controller, long flags, long count, atom *dictionaries);
/* Connects outlet `outlet` of the source box to inlet `inlet` of the destination as one undoable step of
   the patcher's controller, named by the localised transaction name (the localised "insertobject" when
   null); nothing when the two are connected so already. 0, or -1 when no cord could be made. */
long jpatchercontroller_connectobjects(object *controller, t_jbox *source, long outlet, t_jbox *destination,
                                       long inlet, symbol *name);
/* The box's scripting name ("varname"); -1 when the box or the out pointer is null. The first argument
   is not used. */
long patcher_boxname(void *unused, t_jbox *box, symbol **name);
/* Pastes the patcher file found by name on the search path with its boxes' corner at (x, y), as an
   undoable step of the controller: a JSON patcher or snippet, a device file's patcher, or an older
   patcher. 0, or -1 when the file is not found or holds no patcher (nothing changes then). */
long jpatchercontroller_pastefileat(object *controller, const char *file, double x, double y);
/* The same at (0, 0) into every subpatcher the object holds, each through its own controller. 0 when
   any paste succeeded. The first argument is not used. */
long jpatchercontroller_pastefileintoobject(void *unused, object *x, const char *file);
/* The common body: as_group wraps a JSON patcher as a group named after the file; with use_folder the
   file is taken from the folder instead of being searched for. */
long jpatchercontroller_dopastefileat(object *controller, const char *file, long as_group, long use_folder,
                                      short folder, double x, double y);

VORL_END_C

#endif
