// patcherview_aspect.cpp: a view's aspect-ratio commands. The ratio is kept in the view; the window only
// takes the size once, at the command, keeping its height.
#include "views/patcherview/patcherview_aspect.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "views/patcherview/patcherview_holder.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::views {

void patcherview_aspect(_patcherview *x, symbol *command)
{
    static symbol *const aspect_none = gensym("aspect_none");
    static symbol *const aspect_square = gensym("aspect_square");
    static symbol *const size = gensym("size");
    if (!command || command == x->aspectcmd)
        return;
    if (command == aspect_none) {
        x->aspectcmd = command;
        x->aspectwidth = 0;
        x->aspectheight = 0;
        return;
    }
    long width = 1, height = 1;
    if (command != aspect_square) {
        width = height = 0;
        std::sscanf(command->name, "aspect_%ld:%ld", &width, &height);
        // A ratio with a part of 0 would size the window to nothing or divide by 0.
        if (width <= 0 || height <= 0)
            return;
    }
    x->aspectcmd = command;
    x->aspectwidth = width;
    x->aspectheight = height;
    object *window = patcherview_windowobject(x);
    if (!window)
        return;
    double current[2] = {};
    object_attr_getdouble_array(window, size, 2, current);
    double wanted[2] = {static_cast<double>(width) / static_cast<double>(height) * current[1], current[1]};
    object_attr_setdouble_array(window, size, 2, wanted);
}

void declare_patcherview_aspect_message(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_aspect), "aspect", AT_SYMBOL, 0);
}

}  // namespace vorl::views
