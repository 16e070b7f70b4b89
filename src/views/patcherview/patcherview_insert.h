// patcherview_insert.h: inserting new boxes into the patcher a view shows, at a point of its canvas.
#pragma once

#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

extern "C" {

// Makes an object box at the canvas point, in front, as one undoable insertion; its text is the first
// atom's symbol when there are atoms, else empty. The new box, or null. Typing into it, and its list
// of completions, come with the box editing of the views.
t_jbox *patcherview_inserttextobj_autocomplete(object *view, long count, atom *atoms, t_pt point, long autocomplete);

}  // extern "C"
