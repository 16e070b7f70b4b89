// cord_look.cpp: reading a cord's corners and colour so that the cords replacing it look the same.
#include "views/patchercomponent/cord_look.h"

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Copies a cord's corners and colour into a value that no longer depends on the cord, and gives
// that colour to a new cord later. A cord without a trail yields no corners.
CordLook cordLook(_jpatchline *cord)
{
    CordLook look;
    for (int64_t i = 0; cord->trail && i < cord->trail->count; ++i) {
        look.corners.emplace_back();
        atom_setfloat(&look.corners.back(), cord->trail->points[i].x);
        look.corners.emplace_back();
        atom_setfloat(&look.corners.back(), cord->trail->points[i].y);
    }
    jpatchline_getcolor(cord, &look.colour);
    // The colour is read either way; this records whether it was the cord's own.
    look.inherited = !cord->owncolor;
    return look;
}

atom objectAtom(void *o)
{
    atom a;
    atom_setobj(&a, o);
    return a;
}

void giveCordColour(object *controller, atom *cord, const CordLook &look)
{
    static symbol *const patchlinecolor = gensym("patchlinecolor");
    // An atom holding null, where no cord was made, is passed over.
    if (atom_getobj(cord))
        jpatchercontroller_setcolorattr(controller, 1, cord, patchlinecolor, look.inherited ? 1 : 0, &look.colour);
}

}  // namespace vorl::views
