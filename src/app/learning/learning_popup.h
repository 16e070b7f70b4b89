// learning_popup.h: the small popups of the learning subsystem (the activity calendar, saving a patcher
// as a template): a locked patcher without toolbar or scroll bars on the theme's browser background,
// shown through a popover view that follows its owner patcher view from the owner's top right, its
// boxes made from attribute texts, and a click screen over the owner's window through which a click
// outside the popup reaches the popup ("clickinscreen").
#pragma once

#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

namespace vorl::learning {

struct Popup {
    object *patcher = nullptr;  // owned, as is its view
    object *view = nullptr;
};

// Makes the popup's patcher of that size and its view, held by a popover that follows the owner view and
// grows in over the given time; the popup object owns the view and hears both. False when the patcher
// could not be made.
bool popup_make(Popup &p, object *popup, object *ownerview, double width, double height, long animationtime);
// Shows the made popup, and puts the click screen over the owner's window.
void popup_show(Popup &p, object *popup, object *ownerview);
// Takes the click screen away and frees the view and the patcher.
void popup_free(Popup &p, object *popup, object *ownerview);

// A box of the popup made from the attribute text, placed where it is put later: its object.
object *popup_box(object *patcher, const char *attributes);
// A comment of the popup's font, its text translated, coloured as the theme's window text.
object *popup_comment(object *patcher, const char *text);
// A click screen telling the listener of its presses and releases.
object *popup_clickscreen(object *patcher, object *listener);
// Puts a box of the popup at its place.
void popup_place(object *box, double left, double top, double width, double height);
// A two-state SVG button drawing the interface file, not to be dragged.
object *popup_svgtoggle(object *patcher, const char *file);
// An SVG button's black drawn in that colour in one of its states ("remap_on", "remap_off").
void popup_remap_black(object *button, const char *message, t_jrgba to);
// The theme's colour of that name (black when there is none).
t_jrgba popup_colour(const char *name);

}  // namespace vorl::learning
