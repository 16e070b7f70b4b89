// jpatcher_snippet.h: whether a patcher takes a snippet file dragged over it, and its drop. A snippet's
// "snippetinfo" type says which patchers it fits: a code-generation patcher of "dsp.joxa" or "plq.joxa"
// only snippets of its own type, every other patcher only snippets whose type does not begin with
// "joxa". The last answer is kept for the same patcher and item, since a drag asks at every move.
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/jdrag.h"

// Whether the patcher takes the snippet file named by the drag's first item (its name or full path).
bool jpatcher_wantsdrag_snippet(_jpatcher *p, t_jdrag *drag);
// Pastes the snippet file (a full path; a bare name is ignored) at the item's drop point moved by -10
// on both axes, through the patcher's controller pointed at the view, as one undoable edit.
void jpatcher_snippet_drop(_jpatcher *p, t_jdrag *drag, long index, object *view, const char *filename);
