// parameter_start.h: what a parameter test needs running first: the object machinery and the parameter
// system's start-up step.
#pragma once

namespace vorl::test {

// Starts both, once per process (later calls do nothing).
void start_parameters();

}  // namespace vorl::test
