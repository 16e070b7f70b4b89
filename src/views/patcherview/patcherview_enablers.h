// patcherview_enablers.h: how a patcher view answers the menus' questions before they open (whether an
// item is enabled, how it reads), over a summary of its selection made once per event however many
// items ask.
#pragma once

#include <optional>
#include <string>

#include "views/patcherview/patcherview.h"
#include "vorl/atom.h"

extern "C" {

// The reference item: its text names the one selected box's help ("Open name base") or asks for the
// selected object; with another number selected it reads base while a box is typed into, else it keeps
// what it reads. Always enabled: 1.
long patcherview_referenceitem_enable(object *view, symbol *command, const char *base);
// A command of the box view holding the keyboard focus: *handled 1 and the object's answer when that box
// belongs to this view (and, unlocked, keeps its focus there); else *handled the locked state and 0.
long patcherview_focusedbox_menu_enable(object *view, symbol *command, long *handled);

}  // extern "C"

namespace vorl::views {

// What the selection holds, counted again only when the current event differs from the one it was
// counted in (every time outside any event); cleared for a view without a patcher component.
const _pvselinfo &patcherview_selectioninfo(_patcherview *x);
// The number of selected boxes, from that summary.
long patcherview_selectedboxcount(_patcherview *x);
// The reference item's text as patcherview_referenceitem_enable sets it; none to leave it as it reads.
std::optional<std::string> patcherview_referenceitem_text(_patcherview *x, symbol *command, const char *base);

}  // namespace vorl::views
