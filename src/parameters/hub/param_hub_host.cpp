// param_hub_host.cpp: what a host reads of the hub's parameters by host index: count, names, type,
// box class, ranges, modulation, default, value and its texts, enumerations, whether and where the box
// shows, its annotation, and the mapping texts the host gives back. Host threads call these: each looks
// its parameter up under the notify lock, which the swap holds while it renumbers.
#include <algorithm>
#include <mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

// Runs the getter on the parameter at the host index, under the notify lock; -1 for an invalid index.
template <typename Fn>
long with_active(_param_hub *x, long index, Fn fn)
{
    std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
    _param_object *r = param_hub_active_at(x, index);
    return r ? fn(r) : -1;
}

long getparamcount(_param_hub *x, int64_t *count)
{
    std::lock_guard<std::recursive_mutex> hold(*x->notify_lock);
    param_hub_ensure_gathered(x);
    if (count)
        *count = x->current ? std::max<int64_t>(0, x->current->active_count) : 0;
    return 0;
}

// A name of the parameter as text; null on failure.
template <symbol *_param_object::*Field>
long getparam_text(_param_hub *x, long index, const char **text)
{
    if (text)
        *text = nullptr;
    return with_active(x, index, [&](_param_object *r) {
        if (text)
            *text = (r->*Field)->name;
        return 0L;
    });
}

long getparamtype(_param_hub *x, long index, int32_t *type)
{
    if (type)
        *type = -1;
    return with_active(x, index, [&](_param_object *r) {
        if (type)
            *type = r->parameter_type;
        return 0L;
    });
}

long getparamboxclass(_param_hub *x, long index, symbol **name)
{
    return with_active(x, index, [&](_param_object *r) {
        object *box = param_hub_box_of(r);
        if (!box)
            return -1L;
        if (name)
            *name = jbox_get_vorlclass(reinterpret_cast<t_jbox *>(box));
        return 0L;
    });
}

double range_min(_param_object *r) { return param_object_parameter_do_mmin_get(r); }
double range_max(_param_object *r) { return param_object_parameter_do_mmax_get(r); }
double mod_min(_param_object *r) { return r->parameter_modmin; }
double mod_max(_param_object *r) { return r->parameter_modmax; }

// A pair of bounds as two floats; both 0 on failure.
template <double (*Low)(_param_object *), double (*High)(_param_object *)>
long getparam_bounds(_param_hub *x, long index, float *min, float *max)
{
    if (min && max)
        *min = *max = 0;
    return with_active(x, index, [&](_param_object *r) {
        if (min && max) {
            *min = static_cast<float>(Low(r));
            *max = static_cast<float>(High(r));
        }
        return 0L;
    });
}

// Ints modulate only in mode 4; other types not at all.
long getparammodmode(_param_hub *x, long index, int32_t *mode)
{
    if (mode)
        *mode = 0;
    return with_active(x, index, [&](_param_object *r) {
        if (mode && r->parameter_type == 0)
            *mode = r->parameter_modmode;
        else if (mode && r->parameter_type == 1)
            *mode = r->parameter_modmode == 4 ? 4 : 0;
        return 0L;
    });
}

// The current value, as the record's attribute gives it, in the linear domain.
double current_linear(_param_object *r)
{
    return param_object_real2linear(r, object_attr_getfloat(&r->ob, syms().parameter_zarnval));
}

// Outside the hosted edition every parameter has a default, its current value; inside it the initial
// value is the default when it is enabled.
long getparamdefault(_param_hub *x, long index, float *value, int32_t *has)
{
    if (value && has)
        *value = *has = 0;
    return with_active(x, index, [&](_param_object *r) {
        if (!value || !has)
            return 0L;
        long ac = 0;
        atom *av = nullptr;
        const bool hosted = (vorl_target_flags_get() & VORL_TARGET_HOSTED) != 0;
        if (hosted && r->initial_value) {
            atomarray_getatoms(r->initial_value, &ac, &av);
        }
        if (hosted && ac > 0) {
            *has = r->parameter_initial_enable;
            *value = static_cast<float>(param_object_real2linear(r, atom_getfloat(av)));
        } else {
            *has = 1;
            *value = static_cast<float>(current_linear(r));
        }
        return 0L;
    });
}

long getparamcurrentvalue(_param_hub *x, long index, double *value)
{
    return with_active(x, index, [&](_param_object *r) {
        if (value)
            *value = current_linear(r);
        return 0L;
    });
}

long getparamvaluestring(_param_hub *x, long index, const char **text)
{
    if (text)
        *text = "";
    return with_active(x, index, [&](_param_object *r) {
        if (text)
            *text = param_object_parameter_string_get(r, nullptr, r->parameter_zarnval);
        return 0L;
    });
}

long getparamvalueeditstring(_param_hub *x, long index, const char **text)
{
    if (text)
        *text = "";
    return with_active(x, index, [&](_param_object *r) {
        if (text)
            *text = param_object_parameter_editstring_get(r, r->parameter_zarnval);
        return 0L;
    });
}

long geteditstringparamvalue(_param_hub *x, long index, float *value, const char *text)
{
    if (value)
        *value = 0;
    return with_active(x, index, [&](_param_object *r) {
        if (value)
            *value = static_cast<float>(param_object_parameter_value_get_editstring(r, text));
        return 0L;
    });
}

// The arrays handed out belong to the calling thread and last until its next call of the same message:
// two host threads asking at once never free each other's array.
struct HandedOut {
    std::vector<const char *> names;
    std::vector<const char *> icons;
};
thread_local HandedOut t_handed_out;

template <std::vector<const char *> HandedOut::*Kept, atom *_param_object::*Items, long _param_object::*Count>
long getparamenumtexts(_param_hub *x, long index, const char ***texts, int32_t *count)
{
    std::vector<const char *> &kept = t_handed_out.*Kept;
    kept.clear();
    if (texts)
        *texts = nullptr;
    if (count)
        *count = 0;
    return with_active(x, index, [&](_param_object *r) {
        if (r->parameter_type != 2)
            return -1L;
        for (long i = 0; i < r->*Count; ++i) {
            const atom *a = r->*Items + i;
            kept.push_back(atom_gettype(a) == AT_SYMBOL ? atom_getsym(a)->name : "");
        }
        if (texts)
            *texts = kept.data();
        if (count)
            *count = static_cast<int32_t>(kept.size());
        return 0L;
    });
}

// Asks the first view of the box's patcher directly.
long getparamisshowing(_param_hub *x, long index, int32_t *showing)
{
    return with_active(x, index, [&](_param_object *r) {
        object *box = param_hub_box_of(r);
        if (!box)
            return -1L;
        object *patcher = jbox_get_patcher(reinterpret_cast<t_jbox *>(box));
        object *view = patcher ? jpatcher_get_firstview(patcher) : nullptr;
        static symbol *const isboxshowing = gensym("isboxshowing");
        method ask = view ? zgetfn(view, isboxshowing) : nullptr;
        if (showing)
            *showing = ask && vorl::as_fn<long (*)(object *, object *)>(ask)(view, box) ? 1 : 0;
        return 0L;
    });
}

// The box's presentation rectangle moved by the presentation place and "offset" of every box that
// shows one of its enclosing patchers.
long getparamrect(_param_hub *x, long index, double *rect)
{
    return with_active(x, index, [&](_param_object *r) {
        object *box = param_hub_box_of(r);
        if (!box)
            return 0L;
        t_rect own{};
        if (jbox_get_rect_for_sym(reinterpret_cast<t_jbox *>(box), _common_symbols->s_presentation_rect, &own) != 0)
            return -1L;
        double dx = 0;
        double dy = 0;
        static symbol *const offset = gensym("offset");
        for (object *p = jbox_get_patcher(reinterpret_cast<t_jbox *>(box)); p; p = jpatcher_get_parentpatcher(p)) {
            auto *holder = reinterpret_cast<t_jbox *>(jpatcher_get_box(p));
            t_rect shown{};
            if (!holder || jbox_get_rect_for_sym(holder, _common_symbols->s_presentation_rect, &shown) != 0)
                continue;
            double moved[2] = {0, 0};
            object_attr_getdouble_array(holder, offset, 2, moved);
            dx += shown.x + moved[0];
            dy += shown.y + moved[1];
        }
        if (rect) {
            rect[0] = own.x + dx;
            rect[1] = own.y + dy;
            rect[2] = own.width;
            rect[3] = own.height;
        }
        return 0L;
    });
}

long getparamannotation(_param_hub *x, long index, const char **name, const char **text)
{
    return with_active(x, index, [&](_param_object *r) {
        if (!r->owner)
            return -1L;
        long visible = 1;
        const char *title = object_parameter_get_effective_annotation_name(r->owner, &visible);
        if (name && visible)
            *name = title;
        if (object *box = param_hub_box_of(r); box && text)
            *text = jbox_get_annotation(reinterpret_cast<t_jbox *>(box));
        return 0L;
    });
}

long assignment_changed(_param_hub *x, long index, long kind, const char *text)
{
    with_active(x, index, [&](_param_object *r) {
        symbol *value = gensym(text ? text : "");
        if (kind == 1)
            r->parameter_assignment_text_midi = value;
        else if (kind == 2)
            r->parameter_assignment_text_key = value;
        else if (kind == 3)
            r->parameter_assignment_text_macro = value;
        return 0L;
    });
    return 0;
}

}  // namespace

void param_hub_add_host_methods(vorlclass *c)
{
    using vorl::as_method;
    const struct {
        method fn;
        const char *name;
    } methods[] = {
        {as_method(getparamcount), "getparamcount"},
        {as_method(getparam_text<&_param_object::parameter_longname>), "getparamname"},
        {as_method(getparam_text<&_param_object::parameter_shortname>), "getparamshortname"},
        {as_method(getparamtype), "getparamtype"},
        {as_method(getparamboxclass), "getparamboxclass"},
        {as_method(getparam_bounds<range_min, range_max>), "getparamvaluerange"},
        {as_method(getparammodmode), "getparammodmode"},
        {as_method(getparam_bounds<mod_min, mod_max>), "getparammodrange"},
        {as_method(getparamdefault), "getparamdefault"},
        {as_method(getparamcurrentvalue), "getparamcurrentvalue"},
        {as_method(getparamvaluestring), "getparamvaluestring"},
        {as_method(getparamvalueeditstring), "getparamvalueeditstring"},
        {as_method(geteditstringparamvalue), "geteditstringparamvalue"},
        {as_method(getparamenumtexts<&HandedOut::names, &_param_object::enum_items, &_param_object::enum_count>),
         "getparamenumnames"},
        {as_method(getparamenumtexts<&HandedOut::icons, &_param_object::enum_icons, &_param_object::enum_icon_count>),
         "getparamenumicons"},
        {as_method(getparamisshowing), "getparamisshowing"},
        {as_method(getparamrect), "getparamrect"},
        {as_method(getparamannotation), "getparamannotation"},
        {as_method(assignment_changed), "assignment_changed"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.name, AT_DIRECT, 0);
}
