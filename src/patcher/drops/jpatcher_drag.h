// jpatcher_drag.h: the patcher's side of drag and drop. Asked "acceptsdrag", a patcher adds to the drag
// the actions of the table its roles and class namespace call for (a locked patcher takes only
// modules; a URL is never taken) and answers 1, or answers 0; "couldacceptdrag" answers whether a
// locked patcher would take the drag once unlocked, adding nothing; "dragmove" with Option held
// unlocks a locked view and asks for the drag to be offered again; "dragdrop" performs the chosen
// action at the drop point and "insertdrag" at the view's centre, 24 units further right and down for
// each insert before. All register on the patcher class through jpatcher_register_drag, with the
// handlers.
#pragma once

#include <cstdint>

#include "patcher/model/jpatcher.h"
#include "vorl/jdrag.h"

struct jpspec;

// Adds the table's actions (iterated: run once per item; else once) with the text in place of "%s".
void jpatcher_dragadd_doiterate(_jpatcher *p, t_jdrag *drag, const jpspec *table, const char *text, bool iterated);
void jpatcher_dragadd(_jpatcher *p, t_jdrag *drag, const jpspec *table, const char *text);

long jpatcher_acceptsdrag(_jpatcher *p, t_jdrag *drag, object *view);
long jpatcher_couldacceptdrag(_jpatcher *p, t_jdrag *drag);
void jpatcher_dragenter(_jpatcher *p, t_jdrag *drag, object *view);
void jpatcher_dragmove(_jpatcher *p, t_jdrag *drag, object *view, object *source, long x, long y, int64_t *reask);
void jpatcher_dragexit(_jpatcher *p, t_jdrag *drag, object *view);
void jpatcher_dragdrop(_jpatcher *p, t_jdrag *drag, object *view, object *source, long x, long y);
void jpatcher_dragfail(_jpatcher *p);
void jpatcher_insertdrag(_jpatcher *p, t_jdrag *drag, object *view);
// 1 and the drag while a drop is being made, else 0.
long jpatcher_isindrop(_jpatcher *p, t_jdrag **drag);

// The class-registration hook of "jpatcher" that adds the drag messages and the drop handlers.
void jpatcher_register_drag(vorlclass *c);
