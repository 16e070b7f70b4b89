// fontpanel.h: the font panel object that font clients (the table widget's, for one) hand the font
// to show and the object the panel edits. It keeps the last font and target it was set to and brings
// the desktop's font panel up when asked to show.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/object.h"

// The one font panel object, made on first use: messages "set" (count, atoms, target object; a font
// name first counts the font as used) and "show".
object *fontpanel_getinstance();
// The recently used fonts (those the panel was last set to, most recent first, at most ten; only the
// fixed-width ones when asked) and the favourite fonts, as dictionaries whose keys are the font names.
// The panel keeps both; they stay valid until the next call of the same function.
_dictionary *fontpanel_getrecent(long fixedwidthonly);
_dictionary *fontpanel_getfavorites();
// Adds the font to the favourites (a second time changes nothing).
void fontpanel_addfavorite(symbol *name);

namespace vorl::views {

// What the panel was last set to: the font atoms (a copy) and the target.
struct FontPanelTarget {
    long count;
    const atom *atoms;
    object *target;
};
FontPanelTarget fontpanel_target();

}  // namespace vorl::views
