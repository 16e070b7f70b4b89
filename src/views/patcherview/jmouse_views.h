// jmouse_views.h: the object a component under the pointer stands for, as the mouse calls answer it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

// The box of the box view holding the component, else the patcher of the canvas holding it; null for
// a component on no canvas, or none.
object *jmouse_object_of(juce::Component *c);

}  // namespace vorl::views
