// snippets.h: saving a view's selection as a snippet and showing a saved snippet in the browser. This
// build has no snippet database: nothing is saved and no snippet ever gets an id, so there is never one
// to show.
#pragma once

#include <cstdint>

#include "vorl/object.h"

// Saves the selected boxes of the view as a snippet under the name; on success the id holds the snippet's
// database id. Answers 0, or -1 when nothing was saved (always, in this build).
long patcherview_savesnippetwithname(object *view, const char *name, long flags, int64_t *id);

// Opens the snippet browser on the snippet with that database id.
void snippet_showbrowserforid(int64_t id);
