// patcherview_show.h: bringing a view's contents and window to the screen, the routine behind every
// way of making a view visible, and the component its window shows.
#pragma once

#include "views/patcherview/patcherview.h"

namespace juce {
class Component;
}

namespace vorl::views {

// Shows the view: counts it among its patcher's visible views the first time, brings its boxes up to
// date, shows its window (flag 1) or only refreshes it (flag 0), gives the keyboard focus where the
// window and the patcher ask, and tells the view's clients.
void patcherview_dovisible(_patcherview *x, long flag);
// The methods that show a view: "vis", "makefrontmost" and "makevisible", and "getcomponent".
void declare_patcherview_show_messages(vorlclass *c);

}  // namespace vorl::views
