// class_transform.cpp: transforms, methods of a box class that make a dictionary describing a
// replacement for a box. The editor offers one under its "transformlabel" and, when the method has a
// "transformenabler", only for boxes whose object answers that selector with yes. The default method
// makes the dictionary from the attribute-argument text in the method's "transform" attribute.
#include "kernel/class/class_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

symbol *transform_key()
{
    static symbol *const key = gensym("transform");
    return key;
}

// Adds to the method object a symbol attribute holding the whole text as one symbol, whatever blanks,
// quotes or backslashes it holds.
void add_text_attribute(object *method_object, const char *name, const char *text)
{
    atom value{};
    atom_setsym(&value, gensym(text));
    if (void *attr = attribute_new(name, _common_symbols->s_symbol, 0, nullptr, nullptr)) {
        attr_setter(static_cast<_attr *>(attr), nullptr, 1, &value);
        object_addattr(method_object, static_cast<object *>(attr));
    }
}

}  // namespace

void class_addtransform(vorlclass *c, method fn, const char *name, const char *enabler, const char *label,
                        const char *transform)
{
    if (!c || !name)
        return;
    class_addmethod(c, fn ? fn : vorl::as_method(object_transform_parse), name, AT_DIRECT, 0);
    object *method_object = class_getmethod_object(c, gensym(name));
    if (!method_object)
        return;
    if (transform)
        add_text_attribute(method_object, "transform", transform);
    if (label)
        add_text_attribute(method_object, "transformlabel", label);
    if (enabler)
        if (void *attr = attribute_new_parse("transformenabler", _common_symbols->s_symbol, 0, enabler))
            object_addattr(method_object, static_cast<object *>(attr));
}

vorl_err object_transform_parse(object *x, symbol *name, _dictionary **out)
{
    if (!out)
        return VORL_ERR_INVALID_PTR;
    *out = nullptr;
    object *method_object = class_getmethod_object(object_class(x), name);
    symbol *text = method_object ? object_attr_getsym(method_object, transform_key()) : nullptr;
    // The text is handed over as an argument, never as the format: a '%' in it must not be read as a
    // conversion.
    if (text && text != ps_)
        *out = dictionary_sprintf("%s", text->name);
    return 0;
}
