// controller_edits_table.cpp: the mapping and snapshot edits of the controller's table.
#include "support/patcher/controller_edits_table.h"

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_parameters.h"
#include "patcher/editing/jpatchercontroller_snapshots.h"

namespace vorl::test {

namespace {

// Connects the controller interface to the patcher controller's snapshot and mapping edits. Each
// override is a plain forward: arguments go through in the same order and the controller's answer
// is returned as it is. The table keeps no state, so one instance can serve any number of
// controllers, each named by the first argument. The wrapper calls are forwarded as well, so that
// callers which bracket their edits with them reach the same controller functions.
struct EditsTable final : interface_jpatchercontroller {
    long addsnapshot(object *controller, object *obj, _dictionary *d, long index) override
    {
        return jpatchercontroller_addsnapshot(controller, obj, d, index);
    }
    long replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d) override
    {
        return jpatchercontroller_replacesnapshot(controller, obj, id, d);
    }
    // Both the snapshot's id and its index are passed on; this layer does not check that they
    // agree.
    long deletesnapshot(object *controller, object *obj, symbol *id, long index) override
    {
        return jpatchercontroller_deletesnapshot(controller, obj, id, index);
    }
    long movesnapshot(object *controller, object *obj, symbol *id, long position) override
    {
        return jpatchercontroller_movesnapshot(controller, obj, id, position);
    }
    // The old name travels with the new one, so the controller is given both sides of the change.
    long namesnapshot(object *controller, object *obj, symbol *id, symbol *oldname, symbol *newname) override
    {
        return jpatchercontroller_namesnapshot(controller, obj, id, oldname, newname);
    }
    long autosavesnapshot(object *controller, object *obj, long flag) override
    {
        return jpatchercontroller_autosavesnapshot(controller, obj, flag);
    }
    // Begin and end have to be forwarded together: with just one of them passed on, the controller
    // would see an unbalanced pair.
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
    // The perform flag reaches the controller unchanged, as it does in mapping_create.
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

interface_jpatchercontroller *controller_edits_table()
{
    // A single table is built on first use and kept for the whole process, so an installed pointer
    // stays valid between tests.
    static EditsTable table;
    return &table;
}

}  // namespace vorl::test
