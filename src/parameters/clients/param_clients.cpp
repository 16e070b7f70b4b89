// param_clients.cpp: the parameter clients' classes, and how a client finds the hub and the registry
// of the patcher it watches.
#include "parameters/clients/param_clients.h"
#include "parameters/hub/param_hub.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/registry.h"

long param_verifyhub_forpatcher(object *client, object **patcher, object **hub, object **registry)
{
    if (!client || !patcher || !*patcher || !hub || !registry)
        return 0;
    _jpatcher *holder = jpatcher_get_hubholder(reinterpret_cast<_jpatcher *>(*patcher));
    if (!holder)
        return 0;
    object *found = parameter_get_hub_for_patcher(&holder->p_ob, 0);
    if (!found)
        return 0;
    object *table = object_findregistered(param_registry_namespace(), param_object_patcher_to_hashtab_name(&holder->p_ob));
    // The hub and the registry are not registered by name themselves: attaching registers them.
    if (table)
        object_attach_byptr_register(client, table, _common_symbols->s_nobox);
    object_attach_byptr_register(client, found, _common_symbols->s_nobox);
    *registry = table;
    *hub = found;
    *patcher = &holder->p_ob;
    return 1;
}

void parameter_info_init()
{
    paramlistener_initclass();
    paraminfoprovider_initclass();
}
