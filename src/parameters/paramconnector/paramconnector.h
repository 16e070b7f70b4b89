// paramconnector.h: the parameter connector of a patcher (class "paramconnector" in "nobox", made with
// its patcher). Until the parameter subsystem's connector (the connections of boxes to parameters) is
// built, this stand-in keeps only its patcher, under the real class name, so the real one replaces it
// without changing its callers. It answers "getmenu" (box, flags, menu out: none) and
// "paramid_foritemindex" (box, item, id out: none), and "connectionforbox", "setconnectionforbox" and
// "connectionstringforbox", which leave every box unconnected.
#pragma once

#include "vorl/object.h"

struct _paramconnector {
    object ob;
    object *patcher;
};

// Registers the class "paramconnector" in "nobox", once.
void paramconnector_initclass();
