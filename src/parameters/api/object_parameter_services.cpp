// object_parameter_services.cpp: what an object in parameter mode asks beyond itself: its hub for the
// focus and for being shown active, and the plug device hosting it for the items and actions of its
// context menu; and the partner host's help text cleared for the object under the pointer.
#include <algorithm>
#include <vector>

#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "parameters/api/parameter_api.h"
#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"

namespace {

using vorl::parameters::record_of;

// The record of an object, or of the object a box holds.
_param_object *record_of_box(object *x)
{
    if (!x)
        return nullptr;
    if (_param_object *r = record_of(x))
        return r;
    object *o = jbox_get_object(reinterpret_cast<t_jbox *>(x));
    return o && o != x ? record_of(o) : nullptr;
}

bool parameter_mode(const _param_object *r)
{
    return r && r->owner && object_attr_getlong(r->owner, _common_symbols->s_parameter_enable) != 0;
}

}  // namespace

long object_parameter_wants_focus(object *x)
{
    static symbol *const wantsfocus = gensym("wantsfocus");
    _param_object *r = record_of(x);
    object *hub = parameter_mode(r) ? param_object_get_hub(r) : nullptr;
    if (!hub)
        return -1;
    object_method(hub, wantsfocus, r);
    return 0;
}

long object_parameter_set_active_state(object *x, char active)
{
    static symbol *const setparamactive = gensym("setparamactive");
    _param_object *r = record_of(x);
    object *hub = r ? param_object_get_hub(r) : nullptr;
    if (!hub)
        return -1;
    object_method(hub, setparamactive, r, reinterpret_cast<void *>(static_cast<intptr_t>(active)));
    return 0;
}

// The plug device offers its items for an automated parameter; they fill the menu's first places.
long object_parameter_getcontextmenuitems(object *box, symbol **names, symbol **shortcuts, char *checks,
                                          long capacity)
{
    static symbol *const contextmenu_items = gensym("contextmenu_items");
    _param_object *r = record_of_box(box);
    object *device = parameter_mode(r) ? param_object_get_plugdevice(r) : nullptr;
    if (!device || !object_parameter_is_automated(r->owner) || !names)
        return 0;
    long count = 0;
    symbol **items = nullptr;
    symbol **texts = nullptr;
    object_method(device, contextmenu_items, reinterpret_cast<void *>(static_cast<intptr_t>(r->parameter_index)),
                  &count, &items, &texts, nullptr);
    count = std::clamp(count, 0L, std::max(0L, capacity));
    for (long i = 0; i < count; ++i) {
        names[i] = texts && texts[i] ? texts[i] : items ? items[i] : _common_symbols->s_empty;
        if (shortcuts)
            shortcuts[i] = nullptr;
        if (checks)
            checks[i] = 0;
    }
    return items || texts ? count : 0;
}

void object_parameter_contextaction(object *box, long action)
{
    static symbol *const contextmenu_action = gensym("contextmenu_action");
    _param_object *r = record_of_box(box);
    object *device = parameter_mode(r) ? param_object_get_plugdevice(r) : nullptr;
    if (device)
        object_method(device, contextmenu_action, reinterpret_cast<void *>(static_cast<intptr_t>(r->parameter_index)),
                      reinterpret_cast<void *>(action));
}

void object_parameter_zarninfo_clear()
{
    static symbol *const kernel_name = gensym("kvz_kernel");
    static symbol *const clearhelptext = gensym("clearhelptext");
    object *kernel = vorl::symbol_boundobject(kernel_name);
    if (!kernel)
        return;
    object *under = vorlpatcher_jmouse_getobject();
    object *device = nullptr;
    if (under && jpatcher_is_patcher(under)) {
        device = jpatcher_getplugdevice(reinterpret_cast<_jpatcher *>(under));
    } else if (under) {
        device = object_parameter_getplugdevice(under);
    }
    object_method(kernel, clearhelptext, device);
}
