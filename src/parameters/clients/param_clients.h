// param_clients.h: the nobox clients through which other code watches parameters by name without
// holding their records: "paramlistener" follows one parameter's value, "paraminfoprovider" lists a
// hub's parameters with their descriptions and what changed among them. Both find their patcher's hub
// lazily and find it again after it was freed.
#pragma once

#include "vorl/object.h"

// Registers both classes in "nobox", once.
void parameter_info_init();
void paramlistener_initclass();
void paraminfoprovider_initclass();
// Finds the hub and the registry of the patcher's hub holder, attaches the client to both and puts the
// holder in place of the patcher: 1, or 0 when any argument is missing or there is no hub.
long param_verifyhub_forpatcher(object *client, object **patcher, object **hub, object **registry);
