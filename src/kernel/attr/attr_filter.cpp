// attr_filter.cpp: attribute filters: running them (the "get" and "set" messages and the
// wrappers "getmethod" answers while filters are installed), installing them, and the two filter
// classes: "attr_filter_clip", which scales numbers and clips them to a range, and "attr_filter_proc",
// which hands the atoms to a function of the attribute's owner class.
#include <algorithm>
#include <array>
#include <cstddef>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

// Running an attribute's filters: the "get" and "set" messages and the wrappers that
// "getmethod" answers while filters are installed, and installing filters. A set filter works on a
// private copy of at most 256 atoms on the stack, so the caller's atoms are never changed.
namespace {

long run_filter(object *filter, void *owner, _attr *x, long ac, atom *av)
{
    return reinterpret_cast<long>(vorl::call_method(filter, _common_symbols->s_filter, ac, av, owner, x));
}

// Getter, then the get filter over what it produced: the getter's answer.
long get_filtered(void *owner, _attr *x, long *ac, atom **av)
{
    const long err = vorl::attr::call_getter(x->getter, owner, x, ac, av);
    if (x->get_filter)
        run_filter(x->get_filter, owner, x, *ac, *av);
    return err;
}

// The set filter over a private copy, then the setter with it: the setter's answer.
long set_filtered(void *owner, _attr *x, long ac, const atom *av, method setter)
{
    std::array<atom, ATTR_FILTER_MAX_ATOMS> copy;
    const long n = std::clamp(ac, 0L, static_cast<long>(ATTR_FILTER_MAX_ATOMS));
    std::copy_n(av, av ? n : 0, copy.begin());
    run_filter(x->set_filter, owner, x, n, copy.data());
    return vorl::attr::call_setter(setter, owner, x, n, copy.data());
}

long install(_attr *x, object **slot, object *filter)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    if (filter && object_getmethod(filter, _common_symbols->s_filter) == vorl::as_method(method_false))
        return VORL_ERR_GENERIC;
    if (*slot)
        object_free(*slot);
    *slot = filter;
    return 0;
}

}  // namespace

long attr_getter(_attr *x, void *owner, long *ac, atom **av)
{
    if (x)
        get_filtered(owner, x, ac, av);
    return 0;
}

long attr_setter(_attr *x, void *owner, long ac, atom *av)
{
    if (!x)
        return 0;
    if (x->set_filter)
        set_filtered(owner, x, ac, av, x->setter);
    else
        vorl::attr::call_setter(x->setter, owner, x, ac, av);
    return 0;
}

long attr_filterget_wrap(void *owner, _attr *x, long *ac, atom **av)
{
    return x && x->get_filter ? get_filtered(owner, x, ac, av) : long{VORL_ERR_INVALID_PTR};
}

long attr_filterset_wrap(void *owner, _attr *x, long ac, atom *av)
{
    return x && x->set_filter ? set_filtered(owner, x, ac, av, x->setter) : long{VORL_ERR_INVALID_PTR};
}

long attr_filterset_wrap_method(void *owner, _attr *x, long ac, atom *av, method setter)
{
    return x && x->set_filter ? set_filtered(owner, x, ac, av, setter) : long{VORL_ERR_INVALID_PTR};
}

long attr_filterget(_attr *x, object *filter) { return install(x, x ? &x->get_filter : nullptr, filter); }

long attr_filterset(_attr *x, object *filter) { return install(x, x ? &x->set_filter : nullptr, filter); }

object *attr_get_filterset(_attr *x) { return x ? x->set_filter : nullptr; }

// The filter class "attr_filter_clip", which scales numbers and clips them to a
// range. Its settings are offset attributes of its own, so they are read and set like any attribute.
namespace {

struct clip_filter {
    object ob;
    symbol *type;
    double scale;
    double min;
    double zaz;
    char usescale;
    char usemin;
    char usemax;
};

void *attr_filter_clip_new()
{
    auto *x = static_cast<clip_filter *>(object_alloc(vorl::attr::filter_clip_class()));
    if (!x)
        return nullptr;
    x->type = _common_symbols->s_float64;
    x->scale = 1.0;
    x->min = 0.0;
    x->zaz = 1.0;
    x->usemin = 1;
    x->usemax = 1;
    return x;
}

void attr_filter_clip_free(clip_filter *) {}

double clipped(const clip_filter *x, double value)
{
    if (x->usescale)
        value *= x->scale;
    if (x->usemin && value < x->min)
        value = x->min;
    if (x->usemax && value > x->zaz)
        value = x->zaz;
    return value;
}

long attr_filter_clip_filter(clip_filter *x, long ac, atom *av, void *, void *)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    const auto t = vorl::attr::type_of(x->type);
    const bool integer = t == vorl::attr::value_type::char8 || t == vorl::attr::value_type::int64 ||
                         t == vorl::attr::value_type::int32;
    const bool real = t == vorl::attr::value_type::float32 || t == vorl::attr::value_type::float64;
    for (long i = 0; (integer || real) && i < ac; ++i) {
        const double value = clipped(x, atom_getfloat(&av[i]));
        if (integer)
            atom_setlong(&av[i], static_cast<long>(value));
        else
            atom_setfloat(&av[i], value);
    }
    return 0;
}

void add_setting(vorlclass *c, const char *name, symbol *type, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, static_cast<long>(offset))));
}

}  // namespace

namespace vorl::attr {

vorlclass *filter_clip_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("attr_filter_clip", as_method(attr_filter_clip_new),
                                    as_method(attr_filter_clip_free), sizeof(clip_filter), nullptr, AT_DIRECT, 0);
        if (!made)
            return made;
        add_direct_methods(made, {{as_method(attr_filter_clip_filter), "filter"},
                                  {as_method(object_clone_generic), "object_clone"}});
        const auto *cs = _common_symbols;
        add_setting(made, "type", cs->s_symbol, offsetof(clip_filter, type));
        add_setting(made, "scale", cs->s_float64, offsetof(clip_filter, scale));
        add_setting(made, "min", cs->s_float64, offsetof(clip_filter, min));
        add_setting(made, "zaz", cs->s_float64, offsetof(clip_filter, zaz));
        add_setting(made, "usescale", cs->s_char, offsetof(clip_filter, usescale));
        add_setting(made, "usemin", cs->s_char, offsetof(clip_filter, usemin));
        add_setting(made, "usemax", cs->s_char, offsetof(clip_filter, usemax));
        return made;
    }();
    return c;
}

}  // namespace vorl::attr

// The filter class "attr_filter_proc", which hands the atoms to a function of
// the attribute's owner class: (owner, attribute, count, atoms) answering an error code.
namespace {

using filter_proc = long (*)(void *owner, void *attr, long ac, atom *av);

struct proc_filter {
    object ob;
    method proc;
};

void *attr_filter_proc_new(method proc)
{
    auto *x = static_cast<proc_filter *>(object_alloc(vorl::attr::filter_proc_class()));
    if (x)
        x->proc = proc;
    return x;
}

void attr_filter_proc_free(proc_filter *) {}

long attr_filter_proc_filter(proc_filter *x, long ac, atom *av, void *owner, void *attr)
{
    if (!x || !owner || !attr || !x->proc)
        return VORL_ERR_INVALID_PTR;
    return vorl::as_fn<filter_proc>(x->proc)(owner, attr, ac, av);
}

long attr_filter_proc_setproc(proc_filter *x, method proc)
{
    x->proc = proc;
    return 0;
}

method attr_filter_proc_getproc(proc_filter *x) { return x->proc; }

}  // namespace

namespace vorl::attr {

vorlclass *filter_proc_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("attr_filter_proc", as_method(attr_filter_proc_new),
                                    as_method(attr_filter_proc_free), sizeof(proc_filter), nullptr, AT_DIRECT, 0);
        if (made)
            add_direct_methods(made, {{as_method(attr_filter_proc_filter), "filter"},
                                      {as_method(attr_filter_proc_setproc), "setproc"},
                                      {as_method(attr_filter_proc_getproc), "getproc"},
                                      {as_method(object_clone_generic), "object_clone"}});
        return made;
    }();
    return c;
}

}  // namespace vorl::attr
