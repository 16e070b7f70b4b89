// canvas_view.h: what a patcher component asks of the view object that shows it: the flags of the
// view's record it reads, an object box typed at a point, the view's key commands, its visible canvas,
// its mapping mode and its zoom about a point. Declared here, below the component and the items of its
// canvas, and answered by the view (views/patcherview/).
#pragma once

#include "vorl/atom.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

struct _patcherview;

extern "C" {

// Makes an object box at the canvas point with the atoms as its text (empty without atoms), in front, as
// one undoable insertion, and opens it for typing; with autocomplete its completion list opens too. The
// new box, or null.
t_jbox *patcherview_inserttextobj_autocomplete(object *view, long count, atom *atoms, t_pt point, long autocomplete);
// "mappingenabled" (flag, mode, colour): the patcher's mapping mode changed; "ismappingenabled"
// becomes 1 for "midi", 2 for "key", else 0.
void patcherview_mappingenabled(_patcherview *x, long on, symbol *mode, t_jrgba *colour);

}  // extern "C"

// With zoom non-zero, zooms the view to that factor; with zoom 0, one step of the zoom table, in when
// zoomIn is non-zero. point (two canvas doubles, may be null) stays in place. Only in editor targets;
// nothing when the percentage would not change.
void patcherview_zoom_aroundpoint(object *view, long zoomIn, double *point, double zoom);

namespace vorl::views {

// The fields of the view's record that its patcher component reads: "ismappingenabled" (1 for "midi",
// 2 for "key", else 0), the object that the view's keys go to first (may be null), and whether the
// scroll bars of a locked view are shown.
unsigned char patcherview_get_ismappingenabled(object *view);
object *patcherview_get_keydelegate(object *view);
bool patcherview_get_enablehscroll(object *view);
bool patcherview_get_enablevscroll(object *view);
// "getvisiblecanvasrect": the part of the canvas visible through every component around it, in canvas
// units; zeros without patcher component.
void patcherview_getvisiblecanvasrect(_patcherview *x, t_rect *out);
// Whether the global object answers key-command lookups at all.
bool patcherview_keycommandsanswered();
// The key command record of key in the context "patcher", from the global object's "lookupcommand":
// [count, slot, message, arguments…, two spare atoms]; null when there is none.
const atom *patcherview_lookupkeycommand(symbol *key);
// Shows the instructions the global object keeps for the key's command ("lookupcommandinstructions") in
// the clue bar, when there are some.
void patcherview_showkeycommandinstructions(object *view, symbol *key);
// Runs a key command record on the view at the canvas point. Only the view's key-command and insertion
// methods run; another message is refused with an error. Whether it ran.
bool patcherview_runkeycommand(object *view, const atom *entry, t_pt point);

}  // namespace vorl::views
