// parameter_api.cpp: the parameter queries of the views, answered without a parameter hub: nothing is
// mapped yet.
#include "parameters/api/parameter_api.h"

#include "vorl/attribute.h"
#include "vorl/commonsyms.h"

long parameter_api_objectisparameter(object *, object *obj)
{
    return obj && object_attr_get(obj, _common_symbols->s_parameter_enable) &&
                   object_attr_getlong(obj, _common_symbols->s_parameter_enable) != 0
               ? 1
               : 0;
}

symbol *parameter_api_getparamname(object *, object *) { return _common_symbols->s_empty; }

long parameter_map_ismapped(object *, symbol *, symbol *) { return 0; }

long object_parameter_getcontextmenuitems(object *, symbol **, symbol **, char *, long) { return 0; }

void object_parameter_contextaction(object *, long) {}
