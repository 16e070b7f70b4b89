// patcherview.h: the view of a patcher (class "patcherview" in "nobox", made with its patcher when the
// patcher is shown). Until the patcher view subsystem (drawing, editing, its window) is built, this
// stand-in keeps only its patcher, under the real class name, so the real view replaces it without
// changing its callers.
#pragma once

#include "vorl/object.h"

struct _patcherview {
    object ob;
    void *obex;
    object *patcher;
};

// Registers the class "patcherview" in "nobox", once.
void patcherview_initclass();

namespace vorl::views {

// How many stand-in views exist now.
long patcherview_instances();

}  // namespace vorl::views
