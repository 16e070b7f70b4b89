// jpatchercontroller_parameters.h: the controller's undoable edits of parameter banks and mappings, each
// one step. Banks belong to the top patcher's parameter hub: a new bank takes at most 8 parameter
// atoms and an edit at most 16 (more post an error and answer -1), index -1 appends; without a hub they
// answer -1, else the hub's answer. Mappings: the whole set replaced, one updated (both dictionaries
// required), one created or deleted (with perform 0 only recorded, the caller having changed it).
#pragma once

#include "vorl/object.h"

struct _dictionary;

long jpatchercontroller_parameterbanks_newbank(object *controller, object *caller, long index, symbol *name, long count,
                                               atom *parameters);
long jpatchercontroller_parameterbanks_editbank(object *controller, object *caller, long index, symbol *name,
                                                long count, atom *parameters);
long jpatchercontroller_parameterbanks_deletebank(object *controller, object *caller, long index);
long jpatchercontroller_mapping_state(object *controller, _dictionary *mappings);
long jpatchercontroller_mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap);
long jpatchercontroller_mapping_create(object *controller, _dictionary *mapping, long perform);
long jpatchercontroller_mapping_delete(object *controller, _dictionary *mapping, long perform);
