// colorpopup.h: the colour popup ("colorpopup" in "nobox"), least form: made for a colour well with the
// flags 8 (a fill), 16 (theme colours may be chosen) and 32 (a theme colour for a fill gradient), it
// shows the desktop's colour panel at "show" and writes each colour picked there into its well. It
// notifies "popuphiding" when the panel closes or the popup goes while shown, and "free" when freed.
#pragma once

#include "vorl/object.h"

struct t_colorpopup {
    object ob;
    object *well;
    long flags;
    char showing;
};

// Registers the class, once.
void colorpopup_initclass();
