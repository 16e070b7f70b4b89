// object_place.cpp: where an object sits: the box and the patcher it was made in, and the top-level
// patcher above them.
#include "kernel/core/vorlcore_interface.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"

namespace vorl {

// Both are kept in the extension store, which does not exist yet: until it does, no object knows
// its box or its patcher.
object *object_box(object *) { return nullptr; }

object *object_patcher(object *) { return nullptr; }

}  // namespace vorl

object *object_top_patcher(void *x)
{
    if (!x)
        return nullptr;
    object *patcher = vorl::object_patcher(static_cast<object *>(x));
    if (!patcher && object_classname(x) == _common_symbols->s_jpatcher)
        patcher = static_cast<object *>(x);
    return patcher ? interface_jpatcher_get_toppatcher(patcher) : nullptr;
}
