// sysabout.h: the About window: a small locked patcher window with the version, the credits, a link
// to the legal information and a link that copies the support information to the clipboard. One
// object of the class "sysabout" owns it for the whole process; closing the window frees the patcher
// only, and showing it again builds a new one into the same object.
#pragma once

#include "vorl/object.h"

struct t_sysabout {
    object ob;
    object *patcher;       // null once closed
    object *legallink;     // the markup box of the legal link
    object *supportlink;   // the markup box of the support link
    object *copiednote;    // the hidden comment "Support information copied!"
};

// Shows the About window, making the class and its one object on first use and the patcher again
// when it was closed. The object.
t_sysabout *sysabout_show();
// The one object, or null before the first show.
t_sysabout *sysabout_get();
