// hub_table.cpp: the parameters' table of the tests; the hub class gets its editor's bank changes when
// it is registered, as in the application.
#include "support/parameters/hub_table.h"

#include "parameters/hub/param_hub.h"
#include "parameters/mappings/parameter_map.h"
#include "vorl/class.h"

namespace vorl::test {

namespace {

// Passes the patcher layer's parameter requests on to the functions of the parameter system, with
// their arguments and answers unchanged. The table holds no state of its own, so one static
// instance serves all tests; hubs, banks and mappings live behind the functions it calls. A second
// static registers a hook by class name, through which the hub class gets its bank editor. A
// fixture has to install the table before the patcher layer can reach a hub through it.
struct HubTable final : interface_parameters {
    object *hub(object *patcher, long create) override { return parameter_get_hub_for_patcher(patcher, create); }
    object *param_object(object *obj, symbol *longname) override
    {
        return object_parameter_get_param_object(obj, longname);
    }
    long bankcount(object *hub) override { return param_banks_getbankcount(hub); }
    symbol *bankname(object *hub, long index) override { return param_banks_getbankname(hub, index); }
    long bankparamnames(object *hub, long index, long count, atom *names) override
    {
        return param_banks_getbankparamnames(hub, index, count, names);
    }
    long newbank(object *hub, object *box, long index, symbol *name, long count, atom *params) override
    {
        // Bank edits go to the "_fromcontroller" functions, and the box is passed along with the
        // hub.
        return param_banks_newbank_fromcontroller(hub, box, index, name, count, params);
    }
    long editbank(object *hub, object *box, long index, symbol *name, long count, atom *params) override
    {
        return param_banks_editbank_fromcontroller(hub, box, index, name, count, params);
    }
    long deletebank(object *hub, object *box, long index) override
    {
        return param_banks_deletebank_fromcontroller(hub, box, index);
    }
    long map_todictionary(object *patcher, _dictionary *d) override { return parameter_map_appendtodictionary(patcher, d); }
    long map_fromdictionary(object *patcher, _dictionary *d) override
    {
        // Reading, updating, creating and deleting mappings use the "_direct" functions, each
        // working on the patcher given.
        return parameter_map_fromdictionary_direct(patcher, d);
    }
    long map_update(object *patcher, _dictionary *oldmap, _dictionary *newmap) override
    {
        return parameter_map_doupdate_direct(patcher, oldmap, newmap);
    }
    long map_create(object *patcher, _dictionary *mapping) override { return parameter_map_docreate_direct(patcher, mapping); }
    long map_delete(object *patcher, _dictionary *mapping) override { return parameter_map_dodelete_direct(patcher, mapping); }
};

HubTable s_hub_table;

// As in the application, the hub class gets its editor's bank changes when it is registered.
const bool s_editor_hook = [] {
    // This runs during static initialisation, so the hook is in place before a test body can bring
    // the hub class up. The bool exists just to give the call an initialiser to run in.
    register_class_registration_hook("param_hub", param_hub_register_editor);
    return true;
}();

}  // namespace

// The table has static storage: callers install the pointer and must not free it.
interface_parameters *hub_table() { return &s_hub_table; }

}  // namespace vorl::test
