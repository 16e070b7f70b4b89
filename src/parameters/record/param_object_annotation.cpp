// param_object_annotation.cpp: the title an info view shows for an object in parameter mode.
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

// Chooses an object's info-view title from up to three sources: its own non-empty annotation_name,
// then, in parameter mode, its record's non-empty long name, then its box's description, which may
// come back empty. Without an object, or without a box at the last step, the result is null.
// visible may be null; it starts at 1, and just the first source can turn it to 0.
const char *object_parameter_get_effective_annotation_name(object *x, long *visible)
{
    static symbol *const annotation_name = gensym("annotation_name");
    static symbol *const description = gensym("description");
    if (visible)
        *visible = 1;
    if (!x)
        return nullptr;
    symbol *own = object_attr_getsym(x, annotation_name);
    if (own && own->name[0]) {
        if (visible)
            *visible = object_attr_getinvisible(x, annotation_name) ? 0 : 1;
        return own->name;
    }
    object *record = nullptr;
    if (object_attr_getlong(x, _common_symbols->s_parameter_enable) &&
        object_obex_lookup(x, g_parameter_symbols.u_parameter, &record) == 0 && record) {
        symbol *longname = reinterpret_cast<_param_object *>(record)->parameter_longname;
        if (longname && longname->name[0])
            return longname->name;
    }
    object *box = vorl::parameters::box_of(x);
    if (!box)
        return nullptr;
    symbol *text = object_attr_getsym(box, description);
    return text ? text->name : "";
}
