// map_controller_table.cpp: the mapping edits of the controller's table.
#include "support/parameters/map_controller_table.h"

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_parameters.h"

namespace vorl::test {

namespace {

// Sends the mapping edits, and the wrapper calls that go with them, to the patcher controller's
// own functions. The table is stateless and adds no checks: controller, dictionaries and flags
// arrive there as the caller gave them, and the answers come back unchanged. Calls that are not
// overridden here keep the behaviour of the base interface.
struct MapEditsTable final : interface_jpatchercontroller {
    void wrapper_begin(object *controller, symbol *selector) override
    {
        jpatchercontroller_wrapper_begin(controller, selector);
    }
    void wrapper_end(object *controller, long discard) override { jpatchercontroller_wrapper_end(controller, discard); }
    long mapping_state(object *controller, _dictionary *mappings) override
    {
        return jpatchercontroller_mapping_state(controller, mappings);
    }
    long mapping_update(object *controller, _dictionary *oldmap, _dictionary *newmap) override
    {
        return jpatchercontroller_mapping_update(controller, oldmap, newmap);
    }
    // The perform flag is handed on untouched, here and in mapping_create, so its meaning is
    // decided by the controller.
    long mapping_delete(object *controller, _dictionary *mapping, long perform) override
    {
        return jpatchercontroller_mapping_delete(controller, mapping, perform);
    }
    long mapping_create(object *controller, _dictionary *mapping, long perform) override
    {
        return jpatchercontroller_mapping_create(controller, mapping, perform);
    }
};

}  // namespace

interface_jpatchercontroller *map_controller_table()
{
    // The table is made on the first call and lives until the process ends; each call returns the
    // same pointer, which the caller does not own.
    static MapEditsTable table;
    return &table;
}

}  // namespace vorl::test
