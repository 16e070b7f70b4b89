// param_patcher_run.cpp: running patchers with "param" boxes.
#include "support/parameters/param_patcher_run.h"

#include "support/parameters/hub_table.h"
#include "parameters/hub/param_hub.h"
#include "support/parameters/parameter_start.h"

namespace vorl::test {

// Starts the parameter system and installs the hub table before the base fixture sets up, so that
// patchers loaded by a test find their hubs through it.
void ParamPatcherRun::SetUp()
{
    start_parameters();
    previous_ = set_parameters_interface(hub_table());
    BuiltinPatcherRun::SetUp();
}

void ParamPatcherRun::TearDown()
{
    BuiltinPatcherRun::TearDown();
    // The earlier table returns after the base has freed the patchers, which can therefore still
    // reach their hubs while they go.
    set_parameters_interface(previous_);
}

// The 0 asks for an existing hub without creating one.
object *ParamPatcherRun::hub_of_patcher(object *patcher) { return parameter_get_hub_for_patcher(patcher, 0); }

std::vector<ConsoleLine> ParamPatcherRun::posted_since()
{
    // The lines are copied before the clear that would discard them.
    std::vector<ConsoleLine> lines = console();
    clear_console();
    return lines;
}

}  // namespace vorl::test
