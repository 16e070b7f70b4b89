// hub_table.h: the parameters' table as the application installs it, as far as the patcher layer asks
// it for hubs, parameters by long name, banks and mappings, for the tests that run patchers with
// parameters.
#pragma once

#include "patcher/interface/interface_parameters.h"

namespace vorl::test {

interface_parameters *hub_table();

}  // namespace vorl::test
