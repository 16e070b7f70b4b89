// valuepopup.h: the object behind a box's value bubble. Attached to the box, it writes the object's value
// (with the box's label when the box asks for one) into the bubble whenever the box says it was modified.
#pragma once

#include "views/bubbles/mybubble_message_component.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

struct t_valuepopup {
    object ob;
    object *box;
    object *boxobject;
    vorl::views::MyBubbleMessageComponent *bubble;
};

namespace vorl::views {

// Registers the nobox class "valuepopup" (made with the box and the bubble it writes to).
void valuepopup_initclass();
// The text of the value, labelled as the box's "valuepopuplabel" says; null when there is none. The
// caller frees it (sysmem_freeptr).
void valuepopup_gettext(t_valuepopup *x, char **text);
// The label the box's "valuepopuplabel" names: 1 its hint, 2 its scripting name, 3 and 4 its
// parameter's long and short names; the empty symbol otherwise.
symbol *valuepopup_getlabel(object *box);

}  // namespace vorl::views
