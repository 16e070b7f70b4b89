// param_hub.h: the parameter hub of a hub-holding patcher (class "param_hub" in "nobox", kept in the
// patcher's object extension as "_parameter_hub"): the first part of the parameters subsystem, holding
// the parameters of the current data slot, found by long name, and the hub's parameter banks. The
// parameters register themselves with their hub; each answers the attributes "parameter_longname" and
// "parameter_type".
#pragma once

#include <vector>

#include "vorl/object.h"

// One bank: its index, its name and eight parameter names ("-" for an empty slot). A placeholder bank
// only fills a gap in the indices.
struct param_bank {
    long index;
    symbol *name;
    symbol *slots[8];
    bool placeholder;
};

struct _param_hub {
    object ob;
    object *patcher;
    std::vector<object *> *parameters;  // the current slot's list, in registration order; owned
    std::vector<param_bank> *banks;     // by index, without gaps; owned
};

// Registers the class "param_hub" in "nobox", once.
void param_hub_initclass();
// The patcher's hub, looked up in its object extension; with create set and none there, a new hub made
// and stored there (freed with the patcher). Null without a patcher.
object *parameter_get_hub_for_patcher(object *patcher, long create);
// The hub of the object's hub holder (a patcher asked "gethubholder"; the object itself when it
// answers nothing), or null.
object *object_parameter_get_hub(object *x);
// The first parameter of the hub's current list with that long name, or null (no hub, no such name).
object *object_parameter_get_param_object(object *x, symbol *longname);
// A parameter joins or leaves its hub's current list.
void param_hub_addparameter(object *hub, object *parameter);
void param_hub_removeparameter(object *hub, object *parameter);

// Banks, as the patcher controller reads and changes them (the caller posts in its name): the number
// of banks; a bank's name (null without the bank); up to count parameter names as symbols (the number
// written); and the changes, which answer 0 or -1.
long param_banks_getbankcount(object *hub);
symbol *param_banks_getbankname(object *hub, long index);
long param_banks_getbankparamnames(object *hub, long index, long count, atom *names);
long param_banks_newbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                        atom *params);
long param_banks_editbank_fromcontroller(object *hub, object *caller, long index, symbol *name, long count,
                                         atom *params);
long param_banks_deletebank_fromcontroller(object *hub, object *caller, long index);
