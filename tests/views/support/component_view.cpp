// component_view.cpp: a patcher view inside a component.
#include "views/support/component_view.h"

#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {

object *component_view(object *patcher)
{
    atom args[2];
    atom_setobj(args, patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    return object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args);
}

}  // namespace vorl::test
