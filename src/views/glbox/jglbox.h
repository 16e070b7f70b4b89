// jglbox.h: the GL box ("jglbox" in "nobox"): an object that draws into a native window makes one, and
// forwards its patcher-view messages to it; in every view of its box it then gets a native child window
// inside the box view, which it shows with "setvisible", places with "setrect" and draws into through the
// window "nativewindow" answers.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class GLBoxComponent;

struct t_jglbox {
    object ob;
    void *obex;
    object *owner;
    // The box view owns the component and may delete it first.
    juce::Component::SafePointer<GLBoxComponent> component;
};

void jglbox_initclass();

}  // namespace vorl::views
