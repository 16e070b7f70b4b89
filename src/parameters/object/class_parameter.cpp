// class_parameter.cpp: what a box class declares to take part in the parameter system: the attributes
// that switch parameter mode, the class-wide defaults of parameter properties, its range mapping and
// the colour attributes that follow the host's palette.
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "parameters/object/class_parameter_minmax.h"
#include "parameters/colors/param_global.h"
#include "parameters/colors/zarn_default_colors.h"
#include "parameters/object/attr_param.h"
#include "parameters/object/object_parameter.h"
#include "parameters/symbols/parameter_symtab.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Interned on the first call and kept in a function static, so later calls cost no symbol lookup.
// Defaults are written and read under this one key, which keeps them in a dictionary of their own
// inside the class prototype.
symbol *prototype_key() { static symbol *const s = gensym("##parameter_prototype##"); return s; }

// Finds the nested defaults dictionary of a class, creating it only when make is true. Null means
// the class has no prototype dictionary, nothing is stored yet and make is false, or creation
// failed. The result belongs to the class prototype, so callers must not free it.
_dictionary *prototype_of(vorlclass *c, bool make)
{
    _dictionary *proto = dictionary_prototypefromclass(c);
    if (!proto)
        return nullptr;
    object *found = nullptr;
    if (dictionary_getdictionary(proto, prototype_key(), &found) == 0 && found)
        return reinterpret_cast<_dictionary *>(found);
    if (!make)
        return nullptr;
    _dictionary *d = dictionary_new();
    // Until the append succeeds nothing else owns the new dictionary, so a failed append has to
    // free it here. When dictionary_new itself fails, the null falls through to the final return.
    if (d && dictionary_appenddictionary(proto, prototype_key(), &d->ob) != 0) {
        object_free(d);
        return nullptr;
    }
    return d;
}

// The attribute has to be added first, since the calls after it find it by name on the class. The
// label goes in as one symbol through the "s" format because its text has spaces, which parsing
// would split into several atoms.
void add_switch(vorlclass *c, const char *name, method getter, method setter, const char *label, const char *order)
{
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(attribute_new(name, cs->s_char, 0, getter, setter)));
    class_attr_addattr_format(c, name, "label", cs->s_symbol, 0, "s", gensym_tr(label));
    class_attr_addattr_parse(c, name, "order", cs->s_symbol, 0, order);
    class_attr_addattr_parse(c, name, "style", cs->s_symbol, 0, "onoff");
    class_attr_addattr_parse(c, name, "save", cs->s_long, 0, "1");
}

}  // namespace

// Everything added between class_sticky and class_sticky_clear takes the "Parameter" category, the
// twins included. The result is 0 on every path, so a failure of a single step does not reach the
// caller.
long class_parameter_init(vorlclass *c)
{
    using vorl::as_method;
    const auto *cs = _common_symbols;
    static symbol *const sticky_attr = gensym("sticky_attr");
    if (void *category = attribute_new_format("category", cs->s_symbol, 0, "s", gensym_tr("Parameter")))
        class_sticky(c, sticky_attr, cs->s_category, static_cast<object *>(category));
    add_switch(c, "parameter_enable", as_method(object_parameter_enable_get), as_method(object_parameter_enable_set),
               "Parameter Mode Enable", "5");
    add_switch(c, "parameter_mappable", as_method(object_parameter_mappable_get),
               as_method(object_parameter_mappable_set), "Visible to Mapping", "10");
    class_attr_addattr_parse(c, "parameter_mappable", "default", cs->s_char, 0, "1");
    // Needs the class "attr_param" to exist already; the -1 it gives otherwise is not passed on.
    class_parameter_dummy_attr_init(c);
    // Has to come before "param_connect" is added, which sets a category of its own.
    class_sticky_clear(c, sticky_attr, cs->s_category);
    // User-interface boxes can be connected to a parameter, unless their class opts out.
    if ((c->flags & CLASS_FLAG_UI) && !(c->flags & 0x40000000)) {
        class_addattr(c, static_cast<object *>(attribute_new("param_connect", cs->s_symbol, 0,
                                                             as_method(object_parameter_connect_get),
                                                             as_method(object_parameter_connect_set))));
        class_attr_addattr_format(c, "param_connect", "label", cs->s_symbol, 0, "s", gensym_tr("Connect to Parameter"));
        class_attr_addattr_parse(c, "param_connect", "order", cs->s_symbol, 0, "2");
        class_attr_addattr_parse(c, "param_connect", "style", cs->s_symbol, 0, "paramconnect");
        class_attr_addattr_format(c, "param_connect", "category", cs->s_symbol, 0, "s", gensym_tr("Behavior"));
        class_attr_addattr_parse(c, "param_connect", "default", cs->s_symbol, 0, "\"\"");
        class_attr_addattr_parse(c, "param_connect", "save", cs->s_long, 0, "1");
        // Refers by name to the method added at the end of this block, so the two strings must
        // change together.
        class_attr_addattr_parse(c, "param_connect", "string", cs->s_symbol, 0, "param_connect_string");
        class_attr_addattr_parse(c, "param_connect", "dontinherit", cs->s_long, 0, "1");
        class_addmethod(c, as_method(object_parameter_connect_string), "param_connect_string", AT_DIRECT, 0);
    }
    return 0;
}

// Stores one class-wide default under the symbol that the code maps to, creating the defaults
// dictionary on first use. A code whose symbol has an empty name is refused with -1, as is a null
// class or one without a prototype.
long class_parameter_setinfo(vorlclass *c, long code, long ac, atom *av)
{
    symbol *name = object_parameter_type2symbol(code);
    if (!c || !name->name[0] || !dictionary_prototypefromclass(c))
        return -1;
    _dictionary *d = prototype_of(c, true);
    if (!d)
        return -1;
    // A single value is stored as a plain atom, any other count as an atom array: ac = 1 takes
    // this branch, ac = 3 the call below.
    if (ac == 1 && av)
        return dictionary_appendatom(d, name, av);
    return dictionary_appendatoms(d, name, ac, av);
}

// Looks up with make false, so asking for a default never adds a dictionary to the class. On -1
// from the check below, ac and av are left as the caller set them.
long class_parameter_getinfo(vorlclass *c, long code, long *ac, atom **av)
{
    symbol *name = object_parameter_type2symbol(code);
    _dictionary *d = c && name->name[0] ? prototype_of(c, false) : nullptr;
    if (!d || !dictionary_hasentry(d, name))
        return -1;
    return dictionary_getatoms(d, name, ac, av);
}

void class_parameter_mappable(vorlclass *c, parameter_mappable_info *info) { vorl::parameters::declare_mapping(c, info); }

// Turns a named colour into a dynamic colour string and attaches it to an attribute the class must
// already have. The notice is posted per call, so a class registering three colours posts three
// lines.
long class_parameter_register_default_color(vorlclass *c, symbol *attribute, symbol *colour)
{
    param_global_getinstance();
    cpost("%s (attr %s) is using a deprecated color API and should be updated by the developer.\n",
          class_nameget(c)->name, attribute->name);
    const char *dynamic = zarn_default_generate_dynamic_color_string(colour->name);
    // The generator may return null, which becomes the empty symbol here instead of reaching
    // gensym.
    class_attr_addattr_format(c, attribute->name, "dynamiccolor_default", _common_symbols->s_symbol, 0, "s",
                              gensym(dynamic ? dynamic : ""));
    vorlcore_class_attr_dynamiccolor_init(c, attribute, 2);
    return 0;
}
