// param_hub_restore.cpp: the restore protocol every value restore runs through. Between beginrestore
// and endrestore the values that arrive wait in the restore cache, which starts with the pre-restore
// value of each parameter the context selects (its initial value in the application); endrestore
// applies the cache, and a value that arrived before its parameter registered, to every parameter, and
// runs the whole restore again when another was asked for meanwhile. Back to default gives parameters
// their initial values.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

bool hidden(const _param_object *r) { return r->parameter_invisible == 2; }

template <typename Fn>
void each_owned(_param_hub *x, Fn fn)
{
    if (!x->current || !x->current->params)
        return;
    // A value applied may make a box register another parameter: the walk is over a copy.
    const std::vector<_param_object *> list = *x->current->params;
    for (_param_object *r : list)
        if (r->owner)
            fn(r);
}

// Where the hub's patcher runs: inside the partner host, inside the plug-in device object, or in the
// application itself (neither).
struct Context {
    bool host = false;
    bool plugin = false;
    bool application() const { return !host && !plugin; }
};

Context context_of(_param_hub *x)
{
    static symbol *const getplugdevice = gensym("getplugdevice");
    static symbol *const plugin_class = gensym("vorltilde_plugdevice");
    Context c;
    object *device = nullptr;
    if (x->patcher)
        object_method(x->patcher, getplugdevice, &device);
    c.host = param_plugdevice_is_Zarn(device);
    object *own = x->patcher ? object_parameter_getplugdevice(x->patcher) : nullptr;
    c.plugin = own && object_classname(own) == plugin_class;
    return c;
}

bool initial_usable(const _param_object *r)
{
    long ac = 0;
    atom *av = nullptr;
    return r->parameter_initial_enable && r->initial_value && atomarray_getatoms(r->initial_value, &ac, &av) == 0 &&
           ac > 0;
}

bool processing_device(_param_hub *x)
{
    static symbol *const kvxdtype = gensym("###kvxdtype###");
    long code = 0;
    return x->patcher && object_obex_lookuplong(x->patcher, kvxdtype, &code) == 0 &&
           is_processing_kvxd_type(static_cast<uint32_t>(code));
}

// Whether beginrestore enters the parameter's pre-restore value in the cache.
bool selected(_param_hub *x, const Context &c, const _param_object *r)
{
    if (c.application())
        return initial_usable(r);
    if (c.host) {
        if (x->restored_once)
            return false;
        // What the host's state blob carries is always entered: the blob may bring it back.
        if (param_object_keeps_blob(r))
            return true;
        if (processing_device(x) && !hidden(r))
            return false;
        return initial_usable(r);
    }
    return initial_usable(r) || !hidden(r);
}

// The initial value when it is enabled, else the owner's value; the first atom in the linear domain
// when the parameter is automated; object atoms in their storable form.
_atomarray *pre_restore_value(_param_object *r)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<atom> value;
    if (r->parameter_initial_enable && r->initial_value) {
        atomarray_getatoms(r->initial_value, &ac, &av);
        value.assign(av, av + ac);
    } else if (object_attr_getvalueof(r->owner, syms().valueof, &ac, &av) == 0 && av) {
        value.assign(av, av + ac);
        sysmem_freeptr(av);
    }
    if (value.empty())
        return nullptr;
    for (atom &a : value) {
        atom fixed;
        param_utils_atom_fix_objects(&a, &fixed);
        a = fixed;
    }
    if (object_parameter_is_automated(r->owner))
        atom_setfloat(&value[0], param_object_real2linear(r, atom_getfloat(&value[0])));
    return atomarray_new(static_cast<long>(value.size()), value.data());
}

// The parameter takes its automation value as its value, without telling the hub back.
void apply(_param_object *r)
{
    r->automation_ramp.rate = 0;
    r->automation_ramp.remaining = 0;
    r->busy.fetch_add(1);
    param_begin_setting_state(r, 0, 1);
    param_object_parameter_setzarnval(r, r->parameter_automation_value);
    param_end_setting_state(r);
    r->busy.fetch_sub(1);
}

bool automatable(const _param_object *r)
{
    return r->parameter_type <= 2 && r->parameter_index >= 0 && r->parameter_invisible == 0;
}

bool in_decode(_param_object *r)
{
    static symbol *const indecode = gensym("fileref_indecode");
    long decoding = 0;
    return object_obex_lookuplong(r, indecode, &decoding) == 0 && decoding != 0;
}

// A file parameter being decoded keeps what it has.
void set_file(_param_object *r, const atom *first)
{
    if (!in_decode(r))
        param_hub_write_fileref(r, atom_gettype(first) == AT_SYMBOL ? atom_getsym(first) : _common_symbols->s_empty);
}

void apply_entry(_param_object *r, const Context &c, _atomarray *entry)
{
    long ac = 0;
    atom *av = nullptr;
    atomarray_getatoms(entry, &ac, &av);
    if (ac < 1)
        return;
    if (automatable(r)) {
        r->parameter_automation_value = atom_getfloat(av);
        apply(r);
    } else if (r->parameter_type == 4 && (hidden(r) || c.host)) {
        set_file(r, av);
    } else if (hidden(r)) {
        param_begin_setting_state(r, 0, 1);
        object_attr_setvalueof(r, syms().parameter_vorlval, ac, av);
        param_end_setting_state(r);
    } else {
        object_attr_setvalueof(r->owner, syms().valueof, ac, av);
    }
}

// No value waited for the parameter: in the host its device is asked, in a plug-in it keeps its own.
void apply_missing(_param_object *r, const Context &c)
{
    if (c.application())
        return;
    if (c.host && automatable(r)) {
        static symbol *const typemanual = gensym("getparamvalue_typemanual");
        object *device = object_parameter_getplugdevice(r->owner);
        atom index;
        atom_setlong(&index, static_cast<long>(r->parameter_index));
        atom answer;
        atom_setlong(&answer, 0);
        if (device && object_method_typed(device, typemanual, 1, &index, &answer) == 0 &&
            atom_gettype(&answer) == AT_FLOAT) {
            r->parameter_zarnval = atom_getfloat(&answer);
            r->parameter_automation_value = r->parameter_zarnval;
            apply(r);
        }
    } else if (!c.host && r->parameter_type <= 2 && !hidden(r)) {
        r->parameter_automation_value = r->parameter_zarnval;
        apply(r);
    }
}

// The copy of the blob a host set during the restore lives only as long as the restore.
void drop_restore_blob(_param_hub *x)
{
    if (x->restore_blob)
        sysmem_freeptr(x->restore_blob);
    x->restore_blob = nullptr;
    x->restore_blob_size = 0;
}

long hub_beginrestore_message(_param_hub *x) { return param_hub_beginrestore(x); }
long hub_endrestore_message(_param_hub *x) { return param_hub_endrestore(x); }

long hub_endrestorepreset(_param_hub *x)
{
    eventcontext_begin(k_param_context_kind, 0, k_param_preset_end | k_param_notify, x->plug_device);
    param_hub_endrestore(x);
    eventcontext_end();
    return 0;
}

long hub_endrestorepreset_invalid(_param_hub *x)
{
    if (!x->restore_cache)
        return 0;
    object_free(x->restore_cache);
    x->restore_cache = nullptr;
    x->applying_cache = nullptr;
    drop_restore_blob(x);
    return 0;
}

void sort_current(_param_hub *x)
{
    if (x->current && x->current->params)
        std::stable_sort(x->current->params->begin(), x->current->params->end(), param_hub_param_sort_byorder);
}

void to_initial(_param_object *r)
{
    long ac = 0;
    atom *av = nullptr;
    if (r->parameter_initial_enable && r->initial_value && atomarray_getatoms(r->initial_value, &ac, &av) == 0 && ac > 0)
        object_attr_setvalueof(r, syms().parameter_vorlval, ac, av);
}

long hub_backtodefault_selected(_param_hub *x, long count, atom *atoms)
{
    sort_current(x);
    const bool selection = count > 0 && atoms && x->current && x->current->params && !x->current->params->empty();
    std::unordered_set<object *> chosen;
    for (long i = 0; selection && i < count; ++i)
        if (atom_gettype(&atoms[i]) == AT_OBJECT && vorl::object_isvalid(static_cast<object *>(atom_getobj(&atoms[i]))))
            chosen.insert(static_cast<object *>(atom_getobj(&atoms[i])));
    each_owned(x, [&](_param_object *r) {
        if (selection) {
            object *box = nullptr;
            object_obex_lookup(r->owner, _common_symbols->s_pound_B, &box);
            if (!chosen.contains(r->owner) && !(box && chosen.contains(box)))
                return;
        }
        to_initial(r);
    });
    return 0;
}

long hub_backtodefault(_param_hub *x) { return hub_backtodefault_selected(x, 0, nullptr); }

}  // namespace

long param_hub_beginrestore(_param_hub *x)
{
    const Context c = context_of(x);
    if (!systhread_ismainthread())
        cpost("param_hub_beginrestore should only be called from the main thread\n");
    if (x->restore_cache || x->applying_cache) {
        if (x->restore_state == 2)
            cpost(x->restore_cache ? "param hub restore -- recursive restore: THIS IS BAD\n"
                                   : "param hub restore -- recursive restore (inrestore): THIS IS BAD\n");
        else
            x->restore_state = 1;
        return 0;
    }
    x->restore_cache = hashtab_new(0);
    each_owned(x, [&](_param_object *r) {
        r->restored = 0;
        if (!selected(x, c, r))
            return;
        if (_atomarray *value = pre_restore_value(r))
            hashtab_store(x->restore_cache, r->parameter_longname, reinterpret_cast<object *>(value));
    });
    return 0;
}

long param_hub_endrestore(_param_hub *x)
{
    const Context c = context_of(x);
    if (!systhread_ismainthread())
        cpost("param_hub_endrestore should only be called from the main thread\n");
    if (!x->restore_cache) {
        if (x->restore_state == 0)
            cpost("param_hub_endrestore called without begin: THIS IS BAD\n");
        return 0;
    }
    x->applying_cache = x->restore_cache;
    x->restore_cache = nullptr;
    x->restored_once = 1;
    each_owned(x, [&](_param_object *r) {
        r->restored = 1;
        object *entry = nullptr;
        if (r->early_state != -1) {
            r->early_state = -1;
            r->parameter_automation_value = r->early_value;
            apply(r);
        } else if (hashtab_lookup(x->applying_cache, r->parameter_longname, &entry) == 0 && entry) {
            apply_entry(r, c, reinterpret_cast<_atomarray *>(entry));
        } else {
            apply_missing(r, c);
        }
    });
    object_free(x->applying_cache);
    x->applying_cache = nullptr;
    drop_restore_blob(x);
    if (x->restore_state == 1) {
        x->restore_state = 2;
        sort_current(x);
        param_hub_beginrestore(x);
        param_hub_endrestore(x);
        x->restore_state = 0;
    }
    return 0;
}

void param_hub_add_restore_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(hub_beginrestore_message), "beginrestore", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_endrestore_message), "endrestore", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_endrestorepreset), "endrestorepreset", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_endrestorepreset_invalid), "endrestorepreset_invalid", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_backtodefault), "backtodefault", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_backtodefault_selected), "backtodefault_selected", AT_DIRECT, 0);
}

void param_hub_write_fileref(_param_object *r, symbol *path)
{
    atom name;
    atom_setsym(&name, path);
    eventcontext_begin(k_param_context_kind, 0, 0x906 | k_param_notify, r);
    object_attr_setvalueof(r->owner, syms().valueof, 1, &name);
    eventcontext_end();
}
