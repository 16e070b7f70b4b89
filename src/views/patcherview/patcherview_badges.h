// patcherview_badges.h: a patcher view's badges and progress bars over its window's toolbar icons, the
// caption text it adds to them, and the re-layout of its toolbars' items.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// "paintovericon": over the icon of the command (width × height), when paint is set: a badge for
// "openvorlwindowsidebar" (console messages waiting, its drawer tab not shown; coloured for an error, a
// warning or neither) and "packagemanager" (updates available); a progress bar for "dbstatus" (in the
// top 60 %), "noltremotebuild", "noltstatus" and "browser_plugin" (while the scan lies in 0..98).
void patcherview_paintovericon(_patcherview *x, symbol *command, long paint, long ignored, juce::Graphics *g,
                               long width, long height);
// The caption's addition for the command, a new string the caller frees, or null: the file database's
// "%ld%% Complete" while it updates, "New Messages" while the console badge shows.
object *patcherview_toolbarcaption(_patcherview *x, symbol *command);

// Registers "paintovericon", "gettoolbarcaptioninfo" and "updatevisibletoolbarcommands" with the class
// "patcherview".
void declare_patcherview_badge_messages(vorlclass *c);

}  // namespace vorl::views
