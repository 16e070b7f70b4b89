/* jpatcher_edits.h: the patcher editing calls open to externals beside the controller's transactions
   (vorl/jpatcher_api.h): connecting two boxes as one undoable step, and a box's scripting name. */
#ifndef VORL_JPATCHER_EDITS_H
#define VORL_JPATCHER_EDITS_H

#include "vorl/jpatcher_api.h"

VORL_BEGIN_C

/* Connects outlet `outlet` of the source box to inlet `inlet` of the destination as one undoable step of
   the patcher's controller, named by the localised transaction name (the localised "insertobject" when
   null); nothing when the two are connected so already. 0, or -1 when no cord could be made. */
long jpatchercontroller_connectobjects(object *controller, t_jbox *source, long outlet, t_jbox *destination,
                                       long inlet, symbol *name);
/* The box's scripting name ("varname"); -1 when the box or the out pointer is null. The first argument
   is not used. */
long patcher_boxname(void *unused, t_jbox *box, symbol **name);

VORL_END_C

#endif
