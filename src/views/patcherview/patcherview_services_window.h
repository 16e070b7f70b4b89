// patcherview_services_window.h: what a patcher view answers its window, its owner and the hosting
// application: the components and native window behind it, the view that its window shows first and
// the current tab's, requests passed on to the window (its holder) and to the patcher, and file drags
// passed to the owner. Every forward does nothing when its target is missing.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// The view whose tab the window shows now: the view itself when the window's first view has no frame;
// else the view of the frame's current tab, or that first view while the frame shows no tabs.
_patcherview *patcherview_currenttabpatcherview(_patcherview *x);
// The view's own frame component, else the frame of the window's first view; null when neither has one.
juce::Component *patcherview_framecomponent(_patcherview *x);

// Adds the window and host services to the view's class.
void declare_patcherview_window_services(vorlclass *c);

}  // namespace vorl::views
