// parameter_api.h: what the patcher views ask the parameter layer about a box and about MIDI and key
// mapping: whether its object is a parameter and can be mapped, its enable state, the parameter's name,
// whether it is mapped, and the patcher's mapping mode. Until the parameter layer keeps parameters and
// their mappings, an object is a parameter while its parameter record is in parameter mode and
// mappable while it has the attribute "parameter_enable", its parameter has no name, nothing is mapped, the mapping mode is kept
// per top patcher and it adds nothing to a box's context menu. The mapping questions go through one
// replaceable service, so that the real mapping store (and a test's fake) answers them.
#pragma once

#include "vorl/object.h"
#include "vorl/symbol.h"

// 1 when the object is a parameter of the patcher, else 0.
long parameter_api_objectisparameter(object *patcher, object *obj);
// The name of the box's parameter; the empty symbol when it has none.
symbol *parameter_api_getparamname(object *patcher, object *box);
// 1 when the box's parameter can be mapped, else 0.
long parameter_api_objectismappable(object *patcher, object *box, long flag);
// The box's parameter enable state: 3 enabled for mapping, 2 not enabled but can be; 0 otherwise.
long parameter_api_getparameterenablestate(object *patcher, object *box);
// 1 when the named parameter has a mapping of that kind ("midi" or "key"), else 0.
long parameter_map_ismapped(object *patcher, symbol *mode, symbol *name);
// 1 when a mapping mode of the patcher is on, with its kind in *mode; else 0.
long parameter_map_ismapping(object *patcher, symbol **mode);
// Turns the patcher's mapping mode of that kind on or off; its views then hear "mappingenabled".
void parameter_map_mappingenabled(object *patcher, symbol *mode, long on);
// Deletes the named parameter's mapping of that kind.
void parameter_map_deletemap_forsource(object *patcher, symbol *mode, symbol *name);
// A parameter's items in a box's context menu: up to capacity names, shortcut texts and check flags
// written into the arrays; the count written. None yet.
long object_parameter_getcontextmenuitems(object *box, symbol **names, symbol **shortcuts, char *checks,
                                          long capacity);
// Runs the parameter's context-menu item of that index (from 0).
void object_parameter_contextaction(object *box, long index);

namespace vorl::parameters {

// The mapping questions above, answered by the parameter layer's own service unless another is set.
class MappingService {
public:
    virtual ~MappingService() = default;
    virtual long objectismappable(object *patcher, object *box, long flag);
    virtual long getparameterenablestate(object *patcher, object *box);
    virtual long ismapped(object *patcher, symbol *mode, symbol *name);
    virtual long ismapping(object *patcher, symbol **mode);
    virtual void mappingenabled(object *patcher, symbol *mode, long on);
    virtual void deletemap_forsource(object *patcher, symbol *mode, symbol *name);
};

// Sets the service (null: the layer's own again); answers the one it replaces, null for the layer's own.
MappingService *set_mapping_service(MappingService *service);

}  // namespace vorl::parameters
