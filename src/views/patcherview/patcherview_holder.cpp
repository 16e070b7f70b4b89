// patcherview_holder.cpp: typed messages to a view's holder, the window it holds and the view that
// window shows first.
#include "views/patcherview/patcherview_holder.h"

#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Passes messages from a view to the object that contains it. A message goes out only after zgetfn
// finds the method in the holder, so a missing holder, or one of a class without that method,
// makes the call do nothing. Queries then fall back: null for the window, the view itself for the
// root.
void patcherview_tellholder(_patcherview *x, const char *message, long ac, atom *av)
{
    symbol *name = gensym(message);
    if (x->holder && zgetfn(x->holder, name))
        object_method_typed(x->holder, name, ac, av, nullptr);
}

void patcherview_setholderrect(_patcherview *x, const t_rect &rect)
{
    static symbol *const name = gensym("setrect");
    if (x->holder && zgetfn(x->holder, name))
        object_method(x->holder, name, &rect);
}

_patcherview *patcherview_rootview(_patcherview *x)
{
    static symbol *const assoc = gensym("assoc");
    // The associated view is read as an attribute, not asked for by a method, so no zgetfn test
    // comes first.
    object *root = x->holder ? object_attr_getobj(x->holder, assoc) : nullptr;
    return root ? reinterpret_cast<_patcherview *>(root) : x;
}

object *patcherview_windowobject(_patcherview *x)
{
    static symbol *const getwind = gensym("getwind");
    return x->holder && zgetfn(x->holder, getwind) ? static_cast<object *>(object_method(x->holder, getwind))
                                                   : nullptr;
}

}  // namespace vorl::views
