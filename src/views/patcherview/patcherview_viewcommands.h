// patcherview_viewcommands.h: the editing commands a patcher view runs on its selection (cut, copy,
// paste, clear, duplicate, copying attributes, transforms) with the enablers that the menus ask before
// they open, and the messages that list the selected box's prototypes, transforms, help and context
// items into a menu.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"

extern "C" {

// The copy rule: 0 while the keyboard focus is in a plain text editor or a modal component blocks the
// view; the typed box's "can cut or copy" while a box is typed into; the focused box's answer to
// "bcopy" (for "copy") or "bcut" (for "cut"); else the number of selected boxes.
long patcherview_copy_enable(_patcherview *x, symbol *command);
// The paste rule: as the copy rule's first step; while a box is typed into, 1 only for plain text on
// the clipboard; the focused box's answer to "bpaste"; else 1 when the clipboard holds patcher content.
long patcherview_paste_enable(_patcherview *x, symbol *command);
// "boxcontextitems" (box, menu, command): the box's own context items (or its class name alone, with
// "clientcontext" disabled) as the command's enumerated items.
void patcherview_boxcontextitems(_patcherview *x, t_jbox *box, t_jmenu *menu, t_jcommand *command);

}  // extern "C"

namespace vorl::views {

// The most context items one box may offer; more are dropped.
constexpr long kMaxContextItems = 256;

// Registers the commands and list messages with the class "patcherview".
void declare_patcherview_viewcommands(vorlclass *c);

}  // namespace vorl::views
