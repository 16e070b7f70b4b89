// attr_filter_clip.cpp: the filter class "attr_filter_clip", which scales numbers and clips them to a
// range. Its settings are offset attributes of its own, so they are read and set like any attribute.
#include <cstddef>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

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
