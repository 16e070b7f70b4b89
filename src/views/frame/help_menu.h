// help_menu.h: running a help menu of a patcher window (the "?" tab's, the info strip's) that the help
// subsystem built: shown beside a rectangle of the screen, its choice handed back to the help subsystem
// with the names of the build, and then freed with its list of related entries.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

typedef struct _jpopupmenu t_jpopupmenu;
typedef struct _linklist _linklist;

namespace vorl::views {

enum class HelpMenuPlace { below, above };

void run_help_menu(t_jpopupmenu *menu, _linklist *seealso, juce::Rectangle<int> onScreen, HelpMenuPlace place,
                   symbol *classname, symbol *helpname, symbol *refname);

}  // namespace vorl::views
