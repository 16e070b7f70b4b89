// parameter_api.cpp: the parameter and mapping queries of the views, answered without a parameter hub:
// nothing is mapped yet, and a mapping mode is a symbol kept in the top patcher's extension.
#include "parameters/api/parameter_api.h"

#include "parameters/object/object_parameter.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace vorl::parameters {

namespace {

MappingService &own_service()
{
    static MappingService service;
    return service;
}

MappingService *g_service = nullptr;

MappingService &service() { return g_service ? *g_service : own_service(); }

symbol *mode_key() { return gensym("_parameter_mapping_mode"); }

object *top_of(object *patcher) { return patcher ? jpatcher_get_toppatcher(patcher) : nullptr; }

object *object_of(object *box) { return box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr; }

}  // namespace

long MappingService::objectismappable(object *, object *box, long)
{
    object *obj = object_of(box);
    return obj && object_attr_get(obj, _common_symbols->s_parameter_enable) ? 1 : 0;
}

long MappingService::getparameterenablestate(object *patcher, object *box)
{
    if (!objectismappable(patcher, box, 1))
        return 0;
    return object_attr_getlong(object_of(box), _common_symbols->s_parameter_enable) ? 3 : 2;
}

long MappingService::ismapped(object *, symbol *, symbol *) { return 0; }

long MappingService::ismapping(object *patcher, symbol **mode)
{
    symbol *kept = nullptr;
    object *top = top_of(patcher);
    if (!top || object_obex_lookupsym(top, mode_key(), &kept) != VORL_ERR_NONE || !kept || !kept->name[0])
        return 0;
    if (mode)
        *mode = kept;
    return 1;
}

// One mode at a time: turning one on ends another, and turning off a mode that is not on changes
// nothing. Every view of the patcher hears the change.
void MappingService::mappingenabled(object *patcher, symbol *mode, long on)
{
    object *top = top_of(patcher);
    if (!top || !mode)
        return;
    symbol *current = nullptr;
    ismapping(top, &current);
    if (!on && current != mode)
        return;
    object_obex_storesym(top, mode_key(), on ? mode : _common_symbols->s_empty);
    static symbol *const mappingenabled = gensym("mappingenabled");
    for (object *view = jpatcher_get_firstview(patcher); view; view = patcherview_get_nextview(view))
        object_method(view, mappingenabled, reinterpret_cast<void *>(on ? 1L : 0L), mode, nullptr);
}

void MappingService::deletemap_forsource(object *, symbol *, symbol *) {}

MappingService *set_mapping_service(MappingService *replacement)
{
    MappingService *previous = g_service;
    g_service = replacement;
    return previous;
}

}  // namespace vorl::parameters

using vorl::parameters::service;

long parameter_api_objectisparameter(object *, object *obj)
{
    const _param_object *r = vorl::parameters::record_of(obj);
    return r && r->enabled ? 1 : 0;
}

symbol *parameter_api_getparamname(object *, object *) { return _common_symbols->s_empty; }

long parameter_api_objectismappable(object *patcher, object *box, long flag)
{
    return service().objectismappable(patcher, box, flag);
}

long parameter_api_getparameterenablestate(object *patcher, object *box)
{
    return service().getparameterenablestate(patcher, box);
}

long parameter_map_ismapped(object *patcher, symbol *mode, symbol *name)
{
    return service().ismapped(patcher, mode, name);
}

long parameter_map_ismapping(object *patcher, symbol **mode) { return service().ismapping(patcher, mode); }

void parameter_map_mappingenabled(object *patcher, symbol *mode, long on) { service().mappingenabled(patcher, mode, on); }

void parameter_map_deletemap_forsource(object *patcher, symbol *mode, symbol *name)
{
    service().deletemap_forsource(patcher, mode, name);
}

long object_parameter_getcontextmenuitems(object *, symbol **, symbol **, char *, long) { return 0; }

void object_parameter_contextaction(object *, long) {}
