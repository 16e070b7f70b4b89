// topbarextension.h: the box class "topbarextension": a patcher file shown as a strip in the window's
// top bar, in the place of the transport bar, shown and hidden by a button it adds to the top toolbar. A
// patcher has at most one.
#pragma once

#include "vorl/object.h"

// Registers the class in "box", once.
void topbarextension_initclass();
// A new view of the top-bar extension of the view's patcher for its transport bar (the view becomes the
// extension's owner); null when the patcher has none. The window frame reaches it as the extension's
// "createview".
object *topbarextension_createview(object *patcherview);
