// attr_addfilter.cpp: making a filter, configuring it and installing it on an attribute in one call,
// as classes do to give numeric attributes a range or a conversion.
#include "kernel/attr/attr_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

enum class direction { get, set };

struct clip_settings {
    double scale;
    bool usescale;
    double min;
    double max;
    long usemin;
    long usemax;
};

// A new filter of the named class, made by its constructor with the one argument; null when the class
// cannot be found or loaded.
object *make_filter(const char *class_name, method argument)
{
    symbol *name = gensym(class_name);
    if (!class_findbyname(_common_symbols->s_nobox, name))
        return nullptr;
    return static_cast<object *>(object_new_imp(_common_symbols->s_nobox, name, reinterpret_cast<void *>(argument),
                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

void set_float(object *filter, symbol *name, double value)
{
    atom a{};
    atom_setfloat(&a, value);
    object_attr_setvalueof_imp(filter, name, 1, &a, 0);
}

void set_long(object *filter, symbol *name, long value)
{
    atom a{};
    atom_setlong(&a, value);
    object_attr_setvalueof_imp(filter, name, 1, &a, 0);
}

long install(void *attr, object *filter, direction d)
{
    symbol *selector = gensym(d == direction::get ? "filterget" : "filterset");
    vorl::call_method(attr, selector, filter);
    return 0;
}

long add_clip(void *attr, const clip_settings &s, direction d)
{
    if (!attr)
        return VORL_ERR_GENERIC;
    object *filter = make_filter("attr_filter_clip", nullptr);
    if (!filter)
        return VORL_ERR_GENERIC;
    const auto *cs = _common_symbols;
    atom type{};
    atom_setsym(&type, static_cast<symbol *>(object_method(attr, cs->s_gettype)));
    object_attr_setvalueof_imp(filter, cs->s_type, 1, &type, 0);
    if (s.usescale)
        set_float(filter, cs->s_scale, s.scale);
    set_float(filter, cs->s_min, s.min);
    static symbol *const zaz = gensym("zaz");
    set_float(filter, zaz, s.max);
    set_long(filter, cs->s_usemin, s.usemin);
    set_long(filter, cs->s_usemax, s.usemax);
    if (s.usescale) {
        static symbol *const usescale = gensym("usescale");
        set_long(filter, usescale, 1);
    }
    return install(attr, filter, d);
}

long add_proc(void *attr, method proc, direction d)
{
    if (!attr)
        return VORL_ERR_GENERIC;
    object *filter = make_filter("attr_filter_proc", proc);
    return filter ? install(attr, filter, d) : long{VORL_ERR_GENERIC};
}

}  // namespace

long attr_addfilterset_clip(void *x, double min, double max, long usemin, long usemax)
{
    return add_clip(x, {1.0, false, min, max, usemin, usemax}, direction::set);
}

long attr_addfilterset_clip_scale(void *x, double scale, double min, double max, long usemin, long usemax)
{
    return add_clip(x, {scale, true, min, max, usemin, usemax}, direction::set);
}

long attr_addfilterget_clip(void *x, double min, double max, long usemin, long usemax)
{
    return add_clip(x, {1.0, false, min, max, usemin, usemax}, direction::get);
}

long attr_addfilterget_clip_scale(void *x, double scale, double min, double max, long usemin, long usemax)
{
    return add_clip(x, {scale, true, min, max, usemin, usemax}, direction::get);
}

long attr_addfilter_clip(void *x, double min, double max, long usemin, long usemax)
{
    return attr_addfilterset_clip(x, min, max, usemin, usemax);
}

// Values are stored scaled and read back unscaled.
long attr_addfilter_clip_scale(void *x, double scale, double min, double max, long usemin, long usemax)
{
    if (attr_addfilterset_clip_scale(x, scale, min, max, usemin, usemax) != 0)
        return VORL_ERR_GENERIC;
    return attr_addfilterget_clip_scale(x, 1.0 / scale, 0.0, 0.0, 0, 0);
}

long attr_addfilterset_proc(void *x, method proc) { return add_proc(x, proc, direction::set); }

long attr_addfilterget_proc(void *x, method proc) { return add_proc(x, proc, direction::get); }
