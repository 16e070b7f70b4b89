// objectlist.cpp: the object lists that the inspector and the format palette build for a selection,
// and whose first object the attribute queries read; the class is made on first use and is not
// registered by name.
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/objectlist.h"
#include "vorl/sysmem.h"

namespace {

void objectlist_free(objectlist *x) { sysmem_freeptr(x->objects); }

vorlclass *objectlist_class()
{
    static vorlclass *const c =
        class_new("objectlist", nullptr, vorl::as_method(objectlist_free), sizeof(objectlist), nullptr, 0);
    return c;
}

}  // namespace

objectlist *objectlist_new(long count, object **objects)
{
    if (count < 0)
        return nullptr;
    auto *x = static_cast<objectlist *>(object_alloc(objectlist_class()));
    if (!x)
        return nullptr;
    x->count = 0;
    x->objects = nullptr;
    if (count) {
        x->objects = static_cast<object **>(sysmem_newptrclear(count * static_cast<long>(sizeof(object *))));
        if (!x->objects) {
            object_free(x);
            return nullptr;
        }
        if (objects)
            std::copy(objects, objects + count, x->objects);
        x->count = count;
    }
    return x;
}

long objectlist_count(objectlist *x) { return x ? x->count : 0; }

object *objectlist_getfirst(object *x)
{
    auto *list = reinterpret_cast<objectlist *>(x);
    return list && list->count > 0 ? list->objects[0] : nullptr;
}
