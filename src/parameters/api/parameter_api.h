// parameter_api.h: parameters reached by long name from a patcher, without knowing their hub or their
// records: a parameter's description, whether a name is a numeric parameter, its box, its value set
// and read in real, normalised and atom form; and what the patcher views ask about a box: whether its
// object is a parameter and can be mapped, its parameter-mode state and its parameter's name. Every
// call asks the patcher's hub holder for its hub and the hub by name. The mapping questions (whether a
// box can be mapped, its parameter-mode state, mappings and the mapping mode) go through one
// replaceable service, so that a test's fake may answer them; the layer's own service answers from the
// parameter records and the top patcher's mapping table. The box class "param.api" answers a parameter's description as a
// named dictionary.
#pragma once

#include "parameters/hub/param_hub.h"
#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

// The description of the named working parameter: 0, or -1 without a hub or such a parameter.
long parameter_api_getinfo(object *patcher, symbol *name, parameter_api_info *info);
// 1 when a working numeric parameter has the name, else 0.
long parameter_api_verify_paramname(object *patcher, symbol *name);
// The box of the named parameter (its owner when it has none), or null.
object *parameter_api_box_fromparamname(object *patcher, symbol *name);
// Sets the real value from the first atom (a value within 2^-23 of a whole number becomes that number):
// 0, or -1 without a working parameter of that name with an owner.
long parameter_api_setvalue(object *patcher, symbol *name, long ac, atom *av);
// Sets the value from the atoms: the result of the set, -1 without such a parameter.
long parameter_api_setvalue_ext(object *patcher, symbol *name, long ac, atom *av);
// One float, the real or the normalised value, in the caller's atom when count and atoms are given,
// else in a new one: 0, -1 without such a parameter, -4 without memory.
long parameter_api_getvalue(object *patcher, symbol *name, long *ac, atom **av);
long parameter_api_getnormalizedvalue(object *patcher, symbol *name, long *ac, atom **av);
// The owner's value as atoms (any type), by the same convention: 0 or -1.
long parameter_api_getvalue_ext(object *patcher, symbol *name, long *ac, atom **av);
// 1 when the box or object carries a working numeric parameter, else 0.
long parameter_api_objectisparameter(object *patcher, object *obj);
// The long name of the working numeric parameter the box or object carries; the empty symbol otherwise.
symbol *parameter_api_getparamname(object *patcher, object *box);
// 1 when a mapping may be made to the box (with flag: also to a box that could be switched to
// parameter mode), else 0.
long parameter_api_objectismappable(object *patcher, object *box, long flag);
// The box's parameter-mode state: 3 a parameter whose mode the user can switch, 1 one that always is,
// 2 none yet but it could be, 0 otherwise.
long parameter_api_getparameterenablestate(object *patcher, object *box);
// 1 when the named parameter has a mapping of that kind ("midi" or "key"), else 0.
long parameter_map_ismapped(object *patcher, symbol *mode, symbol *name);
// 1 when a mapping mode of the patcher is on, with its kind in *mode; else 0.
long parameter_map_ismapping(object *patcher, symbol **mode);
// Turns the patcher's mapping mode of that kind on or off; its views then hear "mappingenabled".
void parameter_map_mappingenabled(object *patcher, symbol *mode, long on);
// Deletes the named parameter's mapping of that kind.
void parameter_map_deletemap_forsource(object *patcher, symbol *mode, symbol *name);
// A parameter's items in a box's context menu, as the plug device hosting an automated parameter
// offers them ("contextmenu_items" with the parameter's host index): up to capacity item texts written
// into names (no shortcuts, no checks); the count written, 0 without a device or automation.
long object_parameter_getcontextmenuitems(object *box, symbol **names, symbol **shortcuts, char *checks,
                                          long capacity);
// Tells the plug device the item of that index (from 0) was chosen ("contextmenu_action").
void object_parameter_contextaction(object *box, long index);
// Asks the partner host's kernel, when one is bound to "kvz_kernel", to clear its help text for the
// object under the pointer ("clearhelptext" with the plug device hosting that object, null for none).
void object_parameter_zarninfo_clear();
// Registers the box class "param.api", once.
void parameter_api_init();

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

// The mapping tables' answers, through which the layer's own service answers the mapping questions;
// the tables set them when they start. Unset, nothing is mapped and no mode is on.
struct MappingStore {
    long (*ismapped)(object *patcher, symbol *mode, symbol *name);
    long (*ismapping)(object *patcher, symbol **mode);
    long (*mappingenabled)(object *patcher, symbol *mode, long on);
    long (*deletemap_forsource)(object *patcher, symbol *mode, symbol *name);
};
void set_mapping_store(const MappingStore *store);

}  // namespace vorl::parameters
