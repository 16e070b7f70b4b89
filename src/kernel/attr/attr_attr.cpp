// attr_attr.cpp: attributes of attributes (an attribute's label, style, default, frozen state and so
// on are attributes of the attribute object). Properties of a class attribute hold for every instance;
// before a property of one object's attribute is changed, the object is given its own copy of the
// class attribute, which then shadows it.
#include <cstdarg>

#include "kernel/attr/attr_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

const char *name_text(const vorlclass *c) { return c && c->name ? c->name->name : ""; }

// Attaches the property to the class attribute of that name: object_addattr's answer, or -1 after an
// error when the class has no such attribute (the property is then freed).
long attach_to_class(vorlclass *c, const char *attr_name, void *property)
{
    void *attr = c && attr_name ? class_attr_get(c, gensym(attr_name)) : nullptr;
    if (attr && property)
        return object_addattr(attr, static_cast<object *>(property));
    error("class_attr_addattr: error, class %s does not have attr %s", name_text(c), attr_name ? attr_name : "");
    if (property)
        object_free(property);
    return VORL_ERR_GENERIC;
}

// Attaches the property to the object's own copy of the attribute, made when missing.
long attach_to_object(void *x, const char *attr_name, void *property)
{
    symbol *name = gensym(attr_name ? attr_name : "");
    void *attr = property && object_attr_enforcelocal(x, name) == 0 ? object_attr_get(x, name) : nullptr;
    if (attr)
        return object_addattr(attr, static_cast<object *>(property));
    if (property)
        object_free(property);
    return VORL_ERR_GENERIC;
}

}  // namespace

long class_attr_addattr(vorlclass *c, const char *attr_name, object *property)
{
    return attach_to_class(c, attr_name, property);
}

long class_attr_addattr_atoms(vorlclass *c, const char *attr_name, const char *name, symbol *type, long flags, long ac,
                              atom *av)
{
    return attach_to_class(c, attr_name, attribute_new_atoms(name, type, flags, ac, av));
}

long class_attr_addattr_parse(vorlclass *c, const char *attr_name, const char *name, symbol *type, long flags,
                              const char *text)
{
    return attach_to_class(c, attr_name, attribute_new_parse(name, type, flags, text));
}

long class_attr_addattr_format(vorlclass *c, const char *attr_name, const char *name, symbol *type, long flags,
                               const char *format, ...)
{
    va_list args;
    va_start(args, format);
    void *property = attribute_new_format_valist(name, type, flags, format, args);
    va_end(args);
    if (!property)
        return VORL_ERR_GENERIC;
    return attach_to_class(c, attr_name, property);
}

void *class_attr_attr_get(vorlclass *c, symbol *attr_name, symbol *name)
{
    void *attr = class_attr_get(c, attr_name);
    return attr ? object_attr_get(attr, name) : nullptr;
}

long class_attr_attr_getvalueof(vorlclass *c, symbol *attr_name, symbol *name, long *ac, atom **av)
{
    void *attr = class_attr_get(c, attr_name);
    return attr ? object_attr_getvalueof(attr, name, ac, av) : long{VORL_ERR_GENERIC};
}

long class_attr_attr_setvalueof(vorlclass *c, symbol *attr_name, symbol *name, long ac, atom *av)
{
    void *attr = class_attr_get(c, attr_name);
    return attr ? object_attr_setvalueof(attr, name, ac, av) : long{VORL_ERR_GENERIC};
}

long object_attr_enforcelocal(void *x, symbol *attr_name)
{
    if (x && vorl::attr::table_lookup(vorl::attr::own_table(x), attr_name))
        return 0;
    void *attr = x ? object_attr_get(x, attr_name) : nullptr;
    if (auto *clone = attr ? static_cast<object *>(object_clone(static_cast<object *>(attr))) : nullptr)
        return object_addattr(x, clone);
    error("object_attr_enforcelocal: could not enforce %s in %s", attr_name ? attr_name->name : "",
          object_classname(x)->name);
    return VORL_ERR_GENERIC;
}

long object_attr_addattr(void *x, const char *attr_name, object *property)
{
    return attach_to_object(x, attr_name, property);
}

long object_attr_addattr_atoms(void *x, const char *attr_name, const char *name, symbol *type, long flags, long ac,
                               atom *av)
{
    return attach_to_object(x, attr_name, attribute_new_atoms(name, type, flags, ac, av));
}

long object_attr_addattr_parse(void *x, const char *attr_name, const char *name, symbol *type, long flags,
                               const char *text)
{
    return attach_to_object(x, attr_name, attribute_new_parse(name, type, flags, text));
}

long object_attr_addattr_format(void *x, const char *attr_name, const char *name, symbol *type, long flags,
                                const char *format, ...)
{
    va_list args;
    va_start(args, format);
    void *property = attribute_new_format_valist(name, type, flags, format, args);
    va_end(args);
    return attach_to_object(x, attr_name, property);
}

void *object_attr_attr_get(void *x, symbol *attr_name, symbol *name)
{
    void *attr = object_attr_get(x, attr_name);
    return attr ? object_attr_get(attr, name) : nullptr;
}

long object_attr_attr_getvalueof(void *x, symbol *attr_name, symbol *name, long *ac, atom **av)
{
    void *attr = object_attr_get(x, attr_name);
    return attr ? object_attr_getvalueof(attr, name, ac, av) : long{VORL_ERR_GENERIC};
}

long object_attr_attr_setvalueof(void *x, symbol *attr_name, symbol *name, long ac, atom *av)
{
    void *attr = object_attr_get(x, attr_name);
    return attr ? object_attr_setvalueof(attr, name, ac, av) : long{VORL_ERR_GENERIC};
}

long object_attr_attr_getlong(void *x, symbol *attr_name, symbol *name)
{
    void *attr = object_attr_get(x, attr_name);
    return attr ? object_attr_getlong(attr, name) : 0;
}

symbol *object_attr_attr_getsym(void *x, symbol *attr_name, symbol *name)
{
    void *attr = name ? object_attr_get(x, attr_name) : nullptr;
    return attr ? object_attr_getsym(attr, name) : nullptr;
}

void vorlcore_class_attr_dynamiccolor_flags(vorlclass *c, const char *attr_name)
{
    attach_to_class(c, attr_name, attribute_new_parse("dynamiccolor_default", _common_symbols->s_symbol, 0, ""));
    vorlcore_class_attr_dynamiccolor_init(c, gensym(attr_name ? attr_name : ""), 0);
}
