// vorlwindowcontroller_internal.h: what the console controller's files share: its typed lines, font,
// active patcher and command line (vorlwindowcontroller.cpp), its commands
// (vorlwindowcontroller_commands.cpp) and its search rows (vorlwindowcontroller_search.cpp).
#pragma once

#include "app/console/vorlwindowcontroller.h"
#include "vorl/class.h"

typedef struct _string _string;

namespace vorl::console {

// A line entered in the command line: echoed, dispatched, then the line is cleared to its shortcut.
void controller_enter(t_vorlwindowcontroller *x, _string *entered);
// A console font change from this controller's window.
void controller_setfont(t_vorlwindowcontroller *x, symbol *name, double size);
// The window's current tab shows another patcher.
void controller_activepatcher(t_vorlwindowcontroller *x, object *patcher);
// Shows or hides the command line, keeping its shortcuts while it is hidden.
void controller_showrepl(t_vorlwindowcontroller *x);

void controller_add_commands(vorlclass *c);
void controller_add_search_messages(vorlclass *c);

}  // namespace vorl::console
