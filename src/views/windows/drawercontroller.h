// drawercontroller.h: the controller of the sidebar drawer of a patcher window (class
// "drawercontroller" in "nobox"), made by the window's root patcher view and freed with it. Until the
// drawer is built it only keeps the view it serves, under its real class name, so that the real
// controller replaces it without changing its callers.
#pragma once

#include "vorl/object.h"

struct _drawercontroller {
    object ob;
    void *obex;
    object *patcherview;
};

// Registers the class "drawercontroller" in "nobox", once.
void drawercontroller_initclass();
// The drawer controller of the view's sidebar drawer, attached to the view; null for a null view or
// before the class is registered.
object *drawercontroller_new(object *patcherview);
