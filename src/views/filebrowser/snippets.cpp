// snippets.cpp: the snippet saving and showing of a build without a snippet database.
#include "views/filebrowser/snippets.h"

long patcherview_savesnippetwithname(object *, const char *, long, int64_t *) { return -1; }

// No save answers an id, so no caller has one to show.
void snippet_showbrowserforid(int64_t) {}
