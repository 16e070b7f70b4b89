// fileicons.h: the holders of the file kinds' icons, besides the exported filekind_nametoicon.
#pragma once

#include "vorl/filekindicon.h"

struct t_filekind_ui;

// Makes the icon holder of a kind from the icon file registered for it, or null.
t_filekind_ui *filekind_ui_new(symbol *kind);
// Releases the holder's surface.
void filekind_ui_free(t_filekind_ui *holder);
// Frees the icon map and its holders and forgets the icon folder: at quit (a quit task installed when
// the map is made), and between tests.
void filekind_ui_shutdown();
