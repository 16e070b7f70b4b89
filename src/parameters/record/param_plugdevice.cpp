// param_plugdevice.cpp: the plug-in device that hosts an object's patcher tree, found at the
// holder of the tree's parameter hub (and kept by the record once found), and whether it is the
// partner host's (param_global.h) or the plug-in device object.
#include "parameters/record/param_object.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"

object *object_parameter_getplugdevice(object *x)
{
    object *patcher = nullptr;
    if (!x || object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) != 0 || !patcher)
        return nullptr;
    _jpatcher *holder = jpatcher_get_hubholder(reinterpret_cast<_jpatcher *>(patcher));
    static symbol *const key = gensym("##plugdevice##");
    object *device = nullptr;
    return holder && object_obex_lookup(holder, key, &device) == 0 ? device : nullptr;
}

long object_parameter_is_in_Zarn(object *x)
{
    return param_plugdevice_is_Zarn(object_parameter_getplugdevice(x)) ? 1 : 0;
}

object *param_object_get_plugdevice(_param_object *x)
{
    if (!x->plug_device_cached && x->owner) {
        x->plug_device = object_parameter_getplugdevice(x->owner);
        x->plug_device_cached = 1;
    }
    return x->plug_device;
}

long object_parameter_is_in_vorltilde(object *x)
{
    static symbol *const vorltilde = gensym("vorltilde_plugdevice");
    object *device = object_parameter_getplugdevice(x);
    return device && object_classname(device) == vorltilde ? 1 : 0;
}
