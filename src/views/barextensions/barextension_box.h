// barextension_box.h: what the side-bar and top-bar extension box classes share: making and registering
// an instance from its attribute arguments, the attributes both have, the owner view and extension views
// they follow, "int", and letting go of everything they are attached to.
#pragma once

#include "views/barextensions/barextension.h"
#include "vorl/class.h"

namespace vorl::views {

// What differs between the classes' shapes: the name, the constructor and destructor, the size
// attribute ("width" or "height", a float64 at the offset), the accessors of "attrs", and the setter of
// "name" (null: a new name reloads the extension patcher made already).
struct BarExtensionClass {
    const char *name;
    method new_fn, free_fn;
    const char *extent;
    long extentoffset;
    method getattrs, setattrs;
    method setname = nullptr;
};
// A class of the record with the shared attributes, "int" and "notify"; the caller adds its messages and
// registers it in "box".
vorlclass *barextension_class_new(const BarExtensionClass &shape);
// A new instance: the defaults ("spaceafter" as given), the patcher it is made in, then its attribute
// arguments; registered in "box" under a unique name.
_barextension *barextension_box_new(vorlclass *c, long argc, atom *argv, char spaceafter = 1);
// The patcher view that opens the extension becomes its owner (attached to), with the owner's patcher.
void barextension_box_setowner(_barextension *x, object *view);
// Makes the extension patcher when there is none yet, loading "name" into it.
void barextension_box_makepatcher(_barextension *x, const t_rect &rect, long attrcount, symbol **attrs);
// A new view of the extension patcher, with the retained view beside it, replacing the last one made.
object *barextension_box_makeview(_barextension *x);
// Stops following the owner and the extension's views and patcher; the patcher stays to be freed.
void barextension_box_detach(_barextension *x);

}  // namespace vorl::views
