// focus_once_shown.h: the keyboard focus asked for a component of a window the window manager has not
// put on the screen yet. A window just shown can take the focus only once it is mapped, which comes a
// few turns of the message loop later; asked before, the toolkit drops the request.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// Gives the component the keyboard focus now when its window can take it, else as soon as it can,
// for at most the patience. The request is dropped when the component goes or hides first, or when
// the focus meanwhile goes to another window than the component's.
void grab_focus_once_shown(juce::Component &component, int patienceMilliseconds = 3000);

}  // namespace vorl::views
