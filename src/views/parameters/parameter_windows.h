// parameter_windows.h: the views' part of the parameter windows in the start-up: the classes of the
// parameters window and the banks window, contributed under the names of their start-up steps.
#pragma once

namespace vorl::views::parameters {

void contribute_startup_steps();

}  // namespace vorl::views::parameters
