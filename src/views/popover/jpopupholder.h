// jpopupholder.h: the owner object of a patcher view shown in a popover (class "jpopupholder" in
// "nobox"). A view made with the holder class "jpopupholder" and a dictionary of attributes,
// object_new_typed("nobox", "patcherview", 3, [patcher, "jpopupholder", dictionary]), makes it with
// [view, dictionary]; it answers the owner messages a view sends its window ("vis", "invis", "getrect",
// "setrect" and the rest) and keeps its attributes in its popover window, JPopupHolderComponent.
#pragma once

#include "vorl/object.h"

namespace vorl::views {
class JPopupHolderComponent;
}

struct _jpopupholder {
    object ob;
    void *obex;
    object *hostedview;
    vorl::views::JPopupHolderComponent *component;
    char autodismiss;
};

// Registers the class "jpopupholder" in "nobox", once.
void jpopupholder_initclass();
