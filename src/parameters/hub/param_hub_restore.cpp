// param_hub_restore.cpp: the restore protocol as an application patcher runs it, and the cached values a
// re-created box gets back. Between beginrestore and endrestore the values that arrive wait in the
// restore cache, which starts with each parameter's enabled initial value; endrestore applies the
// cache, and a value that arrived before its parameter registered, to every parameter. A box made again
// while its patcher loads (or in a paste-replace) finds the placeholder its box path left.
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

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

void apply_entry(_param_object *r, _atomarray *entry)
{
    long ac = 0;
    atom *av = nullptr;
    atomarray_getatoms(entry, &ac, &av);
    if (ac < 1)
        return;
    if (r->parameter_type <= 2 && r->parameter_index >= 0 && r->parameter_invisible == 0) {
        r->parameter_automation_value = atom_getfloat(av);
        apply(r);
    } else if (r->parameter_invisible == 2) {
        param_begin_setting_state(r, 0, 1);
        object_attr_setvalueof(r, syms().parameter_vorlval, ac, av);
        param_end_setting_state(r);
    } else {
        object_attr_setvalueof(r->owner, syms().valueof, ac, av);
    }
}

_atomarray *hub_getcachedvalsforboxpath(_param_hub *x, symbol *path, _dictionary **overrides)
{
    if (overrides)
        *overrides = nullptr;
    if (!path || !x->patcher)
        return nullptr;
    static symbol *const pastereplace = gensym("Paste Replace");
    if (!jpatcher_loading_eventcontext() &&
        !jpatchercontroller_transactionnamed(jpatcher_get_controller(x->patcher), pastereplace))
        return nullptr;
    const auto at = x->placeholders->find(path);
    if (at == x->placeholders->end())
        return nullptr;
    _param_object *p = at->second;
    if (p->parameter_bogus < 2)
        return nullptr;
    atom answer[4];
    atom_setsym(&answer[0], p->parameter_longname);
    atom_setsym(&answer[1], p->parameter_shortname);
    atom_setlong(&answer[2], static_cast<long>(p->parameter_order));
    long count = 3;
    if (p->bogus_value_count > 0) {
        atom_setobj(&answer[3], reinterpret_cast<object *>(atomarray_new(p->bogus_value_count, p->bogus_value)));
        count = 4;
    }
    _atomarray *result = atomarray_new(count, answer);
    atomarray_flags(result, 1);
    if (overrides && p->overrides)
        *overrides = dictionary_clone(p->overrides);
    return result;
}

long hub_beginrestore_message(_param_hub *x) { return param_hub_beginrestore(x); }
long hub_endrestore_message(_param_hub *x) { return param_hub_endrestore(x); }

}  // namespace

long param_hub_beginrestore(_param_hub *x)
{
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
    each_owned(x, [x](_param_object *r) {
        r->restored = 0;
        if (!r->parameter_initial_enable || !r->initial_value)
            return;
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(r->initial_value, &ac, &av);
        if (ac < 1)
            return;
        std::vector<atom> value(av, av + ac);
        if (object_parameter_is_automated(r->owner))
            atom_setfloat(&value[0], param_object_real2linear(r, atom_getfloat(av)));
        _atomarray *entry = atomarray_new(ac, value.data());
        hashtab_store(x->restore_cache, r->parameter_longname, reinterpret_cast<object *>(entry));
    });
    return 0;
}

long param_hub_endrestore(_param_hub *x)
{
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
    each_owned(x, [x](_param_object *r) {
        r->restored = 1;
        object *entry = nullptr;
        if (r->early_state != -1) {
            r->early_state = -1;
            r->parameter_automation_value = r->early_value;
            apply(r);
        } else if (hashtab_lookup(x->applying_cache, r->parameter_longname, &entry) == 0 && entry) {
            apply_entry(r, reinterpret_cast<_atomarray *>(entry));
        }
    });
    object_free(x->applying_cache);
    x->applying_cache = nullptr;
    return 0;
}

void param_hub_add_restore_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(hub_beginrestore_message), "beginrestore", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_endrestore_message), "endrestore", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_getcachedvalsforboxpath), "getcachedvalsforboxpath", AT_DIRECT, 0);
}
