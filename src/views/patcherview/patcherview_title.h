// patcherview_title.h: the title a patcher view gives its window, and the object that owns the patcher
// it shows.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// The getter's answer for "title": the owner's title, else the view's own, else one composed from the
// patcher's window title: in brackets for a subpatcher in an ordinary box, and in the editor followed
// by what shows the patcher and the view's mode, as in "T (unlocked presentation)". At most 511 bytes,
// cut between characters.
symbol *patcherview_title(_patcherview *x);
// The object that owns the patcher: the "owner" of the patcher's associated object, or for an
// interface owner the object of its box; null when a step finds nothing.
object *patcherview_getpatcherowner(_patcherview *x);

}  // namespace vorl::views
