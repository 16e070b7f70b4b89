// object_place.cpp: where an object sits: the box and the patcher it was made in, and the top-level
// patcher above them, as the object's extension store keeps them.
#include "kernel/core/vorlcore_interface.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/object/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"

namespace vorl {

object *object_box(object *x)
{
    mobex *m = obex::find_record(x);
    return m ? std::atomic_ref(m->box_slot).load(std::memory_order_acquire) : nullptr;
}

object *object_patcher(object *x)
{
    mobex *m = obex::find_record(x);
    return m ? std::atomic_ref(m->patcher_slot).load(std::memory_order_acquire) : nullptr;
}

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

object *object_top_patcher_with_fallback(void *x)
{
    if (!x)
        return nullptr;
    if (object *top = object_top_patcher(x))
        return top;
    // An object outside any patcher takes the patcher of whatever its first outlet feeds.
    auto *first = static_cast<outlet *>(static_cast<object *>(x)->outlets);
    dll *node = first ? vorl::inout::first(first) : nullptr;
    void *fed = node ? node->target : nullptr;
    if (!fed)
        return nullptr;
    if (is_inlet(fed))
        fed = static_cast<inlet *>(fed)->owner;
    else if (vorl::inout::is_outlet(fed))
        fed = static_cast<outlet *>(fed)->owner;
    return fed ? object_top_patcher(fed) : nullptr;
}
