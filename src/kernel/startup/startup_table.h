// startup_table.h: the start-up's named steps. Each layer's start runs its steps in a fixed order, by
// name, each timed in the log. A step that a higher layer implements is contributed under its name by
// that layer before anything starts (the application has every layer contribute first), so the layer
// that runs it never reaches up to call it. A step nobody contributed keeps its name, place and timing
// and runs nothing, as the steps of subsystems still to come do.
#pragma once

namespace vorl::startup {

using step_function = void (*)();

// Contributes the function of the named step: 0; -1 for a null name or function, or when a function
// was contributed under that name already (each step has one implementation).
int contribute(const char *name, step_function function);

// The function contributed under the name, or one that does nothing.
step_function step(const char *name);

// Runs the named step, timed in the log as "-> name()" and "<- name(): ms".
void run(const char *name);

}  // namespace vorl::startup
