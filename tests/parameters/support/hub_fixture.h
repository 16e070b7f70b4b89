// hub_fixture.h: the fixture of the hub tests: real patchers loaded from JSON text whose "ptest" boxes
// are in parameter mode (or are switched on later), the records and the hub they register with. The
// patcher layer reaches the hubs through the parameters' table, as in the application.
#pragma once

#include <string>
#include <vector>

#include "parameters/hub/param_hub.h"
#include "patcher/interface/interface_parameters.h"
#include "support/parameters/hub_table.h"
#include "support/patcher/save_fixture.h"
#include "vorl/object.h"

namespace vorl::test {

class HubFixture : public SaveFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A "ptest" box in parameter mode with that long name, a float unless properties (more "valueof"
    // entries as JSON members, each with a leading comma) give a type.
    static std::string param_box(const char *id, const char *longname, const std::string &properties = "");
    // A "ptest" box not in parameter mode.
    static std::string plain_box(const char *id);
    // A patcher of those boxes, loaded (its load bang has run), freed at the end of the test unless a
    // test frees it first with free_patcher.
    object *patcher_of(const std::string &boxes);
    void free_patcher(object *patcher);
    static object *object_of(object *patcher, const char *id);
    static _param_object *record(object *patcher, const char *id);
    static _param_hub *hub_of(object *patcher);
    // Switches parameter mode on for the box, makes its parameter a float and names it.
    static void name_parameter(object *patcher, const char *id, const char *longname);
    // The record registered under the name, or null.
    static _param_object *registered(object *patcher, const char *longname);
    // The owner's value as the box holds it (its last atom as a float).
    static double held(object *patcher, const char *id);

private:
    interface_parameters *previous_ = nullptr;
    std::vector<object *> patchers_;
};

}  // namespace vorl::test
