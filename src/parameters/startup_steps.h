// startup_steps.h: the parameter layer's start-up steps, contributed under the names the patcher
// layer's early start-up runs them by, and its shut-down.
#pragma once

namespace vorl::parameters {

// Contributes "parameter_init".
void contribute_startup_steps();

}  // namespace vorl::parameters

extern "C" {
// Registers the parameter classes and makes the tables the parameter system reads.
void parameter_init(void);
// Frees the current colours and the colour tables, and unbinds the current colours.
void parameter_free(void);
}
