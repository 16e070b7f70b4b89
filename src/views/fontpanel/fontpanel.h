// fontpanel.h: the font panel object that font clients (the table widget's, for one) hand the font
// to show and the object the panel edits. It keeps the last font and target it was set to and brings
// the desktop's font panel up when asked to show.
#pragma once

#include "vorl/object.h"

// The one font panel object, made on first use: messages "set" (count, atoms, target object) and
// "show".
object *fontpanel_getinstance();

namespace vorl::views {

// What the panel was last set to: the font atoms (a copy) and the target.
struct FontPanelTarget {
    long count;
    const atom *atoms;
    object *target;
};
FontPanelTarget fontpanel_target();

}  // namespace vorl::views
