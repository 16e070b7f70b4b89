// jpatcher_dirty.h: whether a patcher holds unsaved changes, read from the editing histories of the
// patcher and its embedded subpatchers, and the patcher's "dirty" attribute that answers it.
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/class.h"

// True when the patcher can be saved, belongs to no collective, and the current position of its
// editing history, or of an embedded subpatcher's, differs from the position recorded at the last save.
bool jpatcher_isdirty(_jpatcher *p);
// After a save: the patcher and its embedded subpatchers (written with it) take their histories'
// current positions as saved, and the views of each hear of the dirty state.
void jpatcher_marksaved(_jpatcher *p);
// The attribute "dirty" of the class "jpatcher", read from the editing history; a value set from outside
// is accepted and changes nothing (under the runtime target it is read-only).
void jpatcher_dirty_addattr(vorlclass *c);
