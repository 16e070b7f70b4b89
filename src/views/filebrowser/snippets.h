// snippets.h: the snippet operations that need a patcher's views: the snippet info a patcher computes
// of itself (its name, type, objects, tags, description and picture), saving a view's selection as a
// snippet under a name, and a snippet's picture. The file-database side of snippets is in
// database/snippets/snippets.h.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

typedef struct _dictionary _dictionary;

// The class-registration hook of "jpatcher": adds the method "getsnippetinfo" (not callable by message).
void jpatcher_register_snippet(vorlclass *c);
// Completes the snippet info of the patcher from the boxes (all of them without a count or array) as
// the view shows them (its first view without one): answers 0.
long jpatcher_getsnippetinfo(object *patcher, object *view, _dictionary *info, long count, atom *boxes);

// Saves the selected boxes of the view (every box when none is selected) as a snippet of that name in
// the user's snippets folder; the id gets its database id (-1 without one). 0, or -1 when nothing was
// saved.
long patcherview_savesnippetwithname(object *view, const char *name, long flags, int64_t *id);

// The picture of a snippet file (its info's "image"), a new surface; null when it has none.
t_jsurface *snippet_getimage(const char *filename, short path);
