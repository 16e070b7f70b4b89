// patcherview_holder.cpp: typed messages to a view's holder.
#include "views/patcherview/patcherview_holder.h"

#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

void patcherview_tellholder(_patcherview *x, const char *message, long ac, atom *av)
{
    symbol *name = gensym(message);
    if (x->holder && zgetfn(x->holder, name))
        object_method_typed(x->holder, name, ac, av, nullptr);
}

}  // namespace vorl::views
