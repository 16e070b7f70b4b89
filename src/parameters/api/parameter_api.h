// parameter_api.h: what the patcher views ask the parameter layer about a box: whether its object is a
// parameter, the parameter's name and whether it is mapped. Until the parameter layer keeps parameters
// and their mappings, an object is a parameter while its "parameter_enable" attribute is on, its
// parameter has no name, nothing is mapped and it adds nothing to a box's context menu.
#pragma once

#include "vorl/object.h"
#include "vorl/symbol.h"

// 1 when the object is a parameter of the patcher, else 0.
long parameter_api_objectisparameter(object *patcher, object *obj);
// The name of the box's parameter; the empty symbol when it has none.
symbol *parameter_api_getparamname(object *patcher, object *box);
// 1 when the named parameter has a mapping of that kind ("midi" or "key"), else 0.
long parameter_map_ismapped(object *patcher, symbol *mode, symbol *name);
// A parameter's items in a box's context menu: up to capacity names, shortcut texts and check flags
// written into the arrays; the count written. None yet.
long object_parameter_getcontextmenuitems(object *box, symbol **names, symbol **shortcuts, char *checks,
                                          long capacity);
// Runs the parameter's context-menu item of that index (from 0).
void object_parameter_contextaction(object *box, long index);
