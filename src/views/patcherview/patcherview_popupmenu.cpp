// patcherview_popupmenu.cpp: a menu popped up over a patcher view. The chosen command goes where the
// window's own menus send theirs, so it is popped up for the window that holds the view.
#include "views/patcherview/patcherview_popupmenu.h"

#include "views/patcherview/patcherview_holder.h"

namespace vorl::views {

void patcherview_popupmenu(_patcherview *x, t_jmenu *menu, long screenX, long screenY)
{
    object *window = x->holder ? patcherview_windowobject(x) : &x->ob;
    if (window)
        jmenu_popup(menu, window, screenX, screenY, nullptr);
}

}  // namespace vorl::views
