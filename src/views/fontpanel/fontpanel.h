// fontpanel.h: the one font panel controller (class "fontpanel" in "nobox"). It stands between the font
// panel a user sees (the application's own, or the desktop's when the preference "nativefontpanel" is
// on) and the objects whose font it edits, its targets: it keeps the panel showing their font, applies
// the panel's choice (the global object's "fontpanelfontname", "fontpanelfontsize", "fontpanelfontface"
// and "fontpanelfontcolor") to all of them as one undoable change, follows the active window and its
// selection, and keeps the recently used and favourite fonts with their two files in the settings
// folder.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/object.h"

// The instance, made on first use: messages "set" (count, targets as object atoms, view), "show",
// "hide" and "notify".
object *fontpanel_getinstance();
// Updates whichever panel is visible from the targets.
void fontpanel_refresh();
// Records a font as used: while the targets stay the same a new name replaces the one recorded before
// it; at most 20 names, the oldest dropped first; a name already listed keeps its place.
void fontpanel_addrecent(symbol *name);
// The recent fonts (a fresh copy of only the fixed-width ones when asked) and the favourites, keys in
// the order recorded; owned by the controller.
_dictionary *fontpanel_getrecent(long fixedwidthonly);
_dictionary *fontpanel_getfavorites();
// Appends a favourite unless it is the empty symbol or listed already.
void fontpanel_addfavorite(symbol *name);
// The name when the font is fixed-width, else the default fixed-width font's name.
symbol *fontpanel_enforce_fixedwidth(symbol *name);
// Writes both lists to their files (nothing without a settings folder).
void fontpanel_shutdown();

// Windows whose font the panel edits (the text editor, the console, inspector windows): the attributes
// "fonttarget", "fontname", "fontface", "fontsize", "fontcolor", "fontpanel_isclientwindow" and
// "fontpanel_isfixedwidth", and the commands "showfontpanel" and "hidefontpanel".
void fontpanel_clientwindow_initclass(vorlclass *c);
void fontpanel_clientwindow_setfontinfo(object *window, symbol *name, long face, double size);
void fontpanel_clientwindow_getfontinfo(object *window, symbol **name, double *size, long *face);

namespace vorl::views {

// What the controller holds: its targets and the view it follows.
struct FontPanelTargets {
    long count;
    object *const *targets;
    object *view;
};
FontPanelTargets fontpanel_targets();

}  // namespace vorl::views
