// param_object_notify.cpp: what the parameter record hears from its owner, its patcher and its hub:
// the owner's value changes and attribute changes, the load bang that registers it, and the frees that
// make it forget a link, or, for its owner, turn it into a placeholder that keeps the owner's box path
// and last value until a new object takes its name. Also the host gesture it starts.
#include <cstring>

#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::box_of;
using vorl::parameters::numeric;
using vorl::parameters::syms;

namespace {

object *patcher_of(object *owner)
{
    object *patcher = nullptr;
    return owner && object_obex_lookup(owner, _common_symbols->s_pound_P, &patcher) == 0 ? patcher : nullptr;
}

// State 3 when the owner goes inside an edit that makes it again (replace, prototype, encapsulate; or
// de-encapsulate in the parent), else 2.
int32_t placeholder_state(object *owner)
{
    object *patcher = patcher_of(owner);
    if (!patcher)
        return 2;
    object *controller = jpatcher_get_controller(patcher);
    for (const char *name : {"replace", "Prototype", "Encapsulate"})
        if (jpatchercontroller_transactionnamed(controller, gensym(name)))
            return 3;
    object *parent = jpatcher_get_parentpatcher(patcher);
    return parent && jpatchercontroller_transactionnamed(jpatcher_get_controller(parent), gensym("De-encapsulate"))
               ? 3
               : 2;
}

// The owner's value changed: before registration during a load it is kept for the hub's restore;
// otherwise it becomes the parameter's value, and the hub is told.
void owner_value_changed(_param_object *x)
{
    object *owner = x->owner;
    if (!x->registered) {
        long ac = 0;
        atom *av = nullptr;
        if (is_loading_patcher_or_in_ui_command() && object_getvalueof_ext(owner, &ac, &av, x) == 0 && ac == 1 &&
            (atom_gettype(av) == AT_LONG || atom_gettype(av) == AT_FLOAT)) {
            static symbol *const earlyarrival = gensym("earlyarrival");
            object_obex_store(owner, earlyarrival, reinterpret_cast<object *>(atomarray_new(1, av)));
        }
        sysmem_freeptr(av);
    }
    static symbol *const applying_cache = gensym("applying_cache");
    if (object *hub = param_object_get_hub(x); hub && object_method(hub, applying_cache))
        return;
    // A value that is stored but not automated is kept as atoms, and tells the host a gesture began.
    if (param_object_keeps_blob(x)) {
        long ac = 0;
        atom *av = nullptr;
        if (object_getvalueof_ext(owner, &ac, &av, x) == 0) {
            param_object_zarn_gesture_begin(x);
            param_object_parameter_setblobval(x, ac, av);
        }
        sysmem_freeptr(av);
    }
    if (numeric(x) && x->parameter_invisible != 1 && x->busy.load() == 0 &&
        (object_class(owner)->flags & CLASS_FLAG_PARAMETER)) {
        long ac = 0;
        atom *av = nullptr;
        if (object_getvalueof_ext(owner, &ac, &av, x) == 0 && ac >= 1) {
            double normalized = 0;
            double real = atom_getfloat(av);
            object_parameter_value_set(owner, 4, &normalized, &real, 0);
        }
        sysmem_freeptr(av);
    }
    param_object_update_values(x);
}

void owner_attribute_changed(_param_object *x, object *attr)
{
    auto *name = attr ? static_cast<symbol *>(object_method(attr, _common_symbols->s_getname)) : nullptr;
    if (!name)
        return;
    // Every value the record writes into its owner comes back here: the names are made once.
    static symbol *const varname = gensym("varname");
    static symbol *const annotation = gensym("annotation");
    static symbol *const annotation_name = gensym("annotation_name");
    object *valueof = param_object_get_valueof(x);
    if (name == varname && x->parameter_linknames && !x->varname_guard && valueof) {
        if (object *box = box_of(x->owner))
            if (symbol *varname = jbox_get_varname(reinterpret_cast<t_jbox *>(box)); varname && varname->name[0])
                object_attr_setsym(valueof, syms().parameter_longname, varname);
    } else if (name == annotation || name == annotation_name) {
        symbol *field = name == annotation ? syms().parameter_info : syms().parameter_annotation_name;
        x->varname_guard = 1;
        if (field == syms().parameter_info)
            x->parameter_info = object_attr_getsym(x->owner, name);
        else
            x->parameter_annotation_name = object_attr_getsym(x->owner, name);
        x->varname_guard = 0;
        object_attr_touch(x, field);
    }
    // A class that ties its range to an attribute of its own reports the range when that attribute changes
    // (looked for only on owners with the hidden range attribute: every value change passes here).
    long watched_count = 0;
    atom *watched = nullptr;
    if (object_attr_get(x->owner, syms().hh_parameter_minmax) &&
        object_attr_attr_getvalueof(x->owner, syms().hh_parameter_minmax, syms().override_watch, &watched_count,
                                    &watched) == 0 &&
        watched_count > 0 && atom_getsym(watched) == name) {
        long ac = 0;
        atom *av = nullptr;
        if (object_attr_getvalueof(x->owner, syms().hh_parameter_minmax, &ac, &av) == 0 && ac > 0)
            object_parameter_setinfo(x->owner, 39, ac, av);
        sysmem_freeptr(av);
    }
    sysmem_freeptr(watched);
    // Inside an abstraction, the properties changed on this box override the abstraction's own.
    if (x->registered && x->in_abstraction && std::strncmp(name->name, "_parameter_", 11) == 0) {
        long ac = 0;
        atom *av = nullptr;
        if (object_attr_getvalueof(x->owner, name, &ac, &av) == 0 && ac > 0) {
            if (!x->overrides)
                x->overrides = dictionary_new();
            symbol *key = gensym(name->name + 1);
            dictionary_deleteentry(x->overrides, key);
            if (ac == 1)
                dictionary_appendatom(x->overrides, key, av);
            else
                dictionary_appendatoms_flags(x->overrides, key, ac, av, 8192);
        }
        sysmem_freeptr(av);
    }
}

}  // namespace

object *param_object_get_hub(_param_object *x)
{
    if (x->hub_cached)
        return x->hub;
    object *holder = param_object_toplevelpatcher(x);
    object *hub = nullptr;
    if (!holder || object_obex_lookup(holder, syms().u_parameter_hub, &hub) != 0 || !hub)
        return nullptr;
    x->hub = hub;
    x->hub_cached = 1;
    object_attach_byptr_register(&x->ob, hub, _common_symbols->s_nobox);
    return hub;
}

void param_object_bogusify(_param_object *x, object *owner)
{
    if (owner) {
        object_detach_byptr(&x->ob, owner);
        object_detach_byptr(owner, &x->ob);
    }
    if (!x->patcher) {
        x->owner = nullptr;
        return;
    }
    object_detach_byptr(&x->ob, x->patcher);
    x->patcher = nullptr;
    int32_t state = 2;
    if (owner) {
        state = placeholder_state(owner);
        object *box = box_of(owner);
        symbol *path = box ? jbox_get_boxpath(reinterpret_cast<t_jbox *>(box)) : nullptr;
        // The owner's last value, read before the owner reference goes.
        long ac = 0;
        atom *av = nullptr;
        object_attr_getvalueof(x, syms().parameter_vorlval, &ac, &av);
        vorl::parameters::free_bogus_value(x);
        if (ac > 0 && av) {
            x->bogus_value = static_cast<atom *>(sysmem_newptr(ac * static_cast<long>(sizeof(atom))));
            if (x->bogus_value && param_object_atomlist_fix_objects(x, ac, av, x->bogus_value, 0) == 0)
                x->bogus_value_count = ac;
        }
        sysmem_freeptr(av);
        x->bogus_boxpath = path ? path : gensym("");
        x->owner = nullptr;
    }
    x->valueof_attr = x->plug_device = nullptr;
    x->valueof_cached = x->plug_device_cached = 0;
    x->hub = nullptr;
    x->hub_cached = 0;
    x->parameter_bogus = state;
    object_attr_touch(x, syms().parameter_bogus);
}

long param_object_notify(_param_object *x, symbol *, symbol *message, void *sender, void *data)
{
    auto *from = static_cast<object *>(sender);
    if (message == _common_symbols->s_free) {
        if (from && from == x->owner) {
            param_object_bogusify(x, from);
        } else if (from && from == x->patcher) {
            object_detach_byptr(&x->ob, from);
            x->patcher = nullptr;
        } else if (from && from == x->hub) {
            object_detach_byptr(&x->ob, from);
            x->hub = nullptr;
            x->hub_cached = 0;
        } else if (from) {
            object_detach_byptr(&x->ob, from);
        }
        return 0;
    }
    if (message == syms().loadbang_parameter) {
        param_object_loadfn(x);
        return 0;
    }
    if (!from || from != x->owner)
        return 0;
    static symbol *const modified = gensym("modified");
    static symbol *const setvalueof = gensym("setvalueof");
    if (message == _common_symbols->s_attr_modified)
        owner_attribute_changed(x, static_cast<object *>(data));
    else if (message == modified || message == setvalueof)
        owner_value_changed(x);
    return 0;
}

void param_object_zarn_gesture_begin_qfn(_param_object *x)
{
    if (!x->plug_device_cached && x->owner) {
        x->plug_device = object_parameter_getplugdevice(x->owner);
        x->plug_device_cached = 1;
    }
    // Only the partner host's device takes gestures from its parameters.
    static symbol *const begingesture = gensym("begingesture");
    if (param_plugdevice_is_Zarn(x->plug_device))
        object_method(x->plug_device, begingesture);
}

void param_object_zarn_gesture_begin(_param_object *x)
{
    if (systhread_ismainthread())
        param_object_zarn_gesture_begin_qfn(x);
    else if (x->gesture_qelem)
        qelem_set(x->gesture_qelem);
}
