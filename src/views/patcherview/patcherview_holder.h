// patcherview_holder.h: messages from a patcher view to the window or holder object that contains it,
// sent only when the holder takes them, since holders of several classes contain views; and the view
// the holder shows first.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/jgraphics.h"

namespace vorl::views {

// Sends the holder the message with the atoms when it has a method of that name; nothing otherwise.
void patcherview_tellholder(_patcherview *x, const char *message, long ac = 0, atom *av = nullptr);
// Places the holder's window with "setrect", which holders take as a rectangle, not as atoms.
void patcherview_setholderrect(_patcherview *x, const t_rect &rect);
// The view that the window holding this one shows first: the holder's "assoc" view, else this view.
_patcherview *patcherview_rootview(_patcherview *x);
// The window object of the view: its holder's "getwind" answer; null when it has none.
object *patcherview_windowobject(_patcherview *x);

}  // namespace vorl::views
