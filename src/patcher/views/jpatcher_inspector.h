// jpatcher_inspector.h: how a patcher describes itself to the attribute inspector (the inspector's
// window, title, name column, font attributes and toolbar), and progress shown in its views.
#pragma once

#include "patcher/model/jpatcher.h"

// The inspector window's rectangle (100 100 560 500) and background colour.
void jpatcher_inspector_rect(_jpatcher *p, t_rect *r);
void jpatcher_inspector_color(_jpatcher *p, t_jrgba *c);
// "<name> inspector", through the translation of the format "%s inspector".
symbol *jpatcher_inspector_title(_jpatcher *p);
// Widens the inspector's name column to 260.
void jpatcher_inspector_customize(_jpatcher *p, object *inspector);
// The names of the patcher's default font attributes (any out pointer may be null).
void jpatcher_inspector_fontattr(_jpatcher *p, symbol **name, symbol **size, symbol **face);
symbol *jpatcher_inspector_toolbarid(_jpatcher *p);

// Passes the fraction, or the colour atoms, to the direct "setprogress" ("setprogresscolor") method of
// every view, in list order.
void jpatcher_setprogress(_jpatcher *p, double fraction);
void jpatcher_setprogresscolor(_jpatcher *p, long argc, atom *argv);

// The inspector and progress messages of the class "jpatcher".
void jpatcher_inspector_addmethods(vorlclass *c);
