// drawercontroller.cpp: the drawer controller stays attached to its view while it lives.
#include "views/windows/drawercontroller.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_class = nullptr;

void drawercontroller_free(_drawercontroller *x) { object_detach_byptr(&x->ob, x->patcherview); }

vorlclass *make_class()
{
    vorlclass *c = class_new("drawercontroller", nullptr, vorl::as_method(drawercontroller_free),
                             sizeof(_drawercontroller), nullptr, 0);
    class_obexoffset_set(c, offsetof(_drawercontroller, obex));
    class_addattr(c, static_cast<object *>(attr_offset_new("patcherview", _common_symbols->s_object,
                                                           ATTR_NOSET_USER | ATTR_NOSET_CODE, nullptr, nullptr,
                                                           offsetof(_drawercontroller, patcherview))));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void drawercontroller_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}

object *drawercontroller_new(object *patcherview)
{
    auto *x = g_class && patcherview ? static_cast<_drawercontroller *>(object_alloc(g_class)) : nullptr;
    if (!x)
        return nullptr;
    x->patcherview = patcherview;
    object_attach_byptr(&x->ob, patcherview);
    return &x->ob;
}
