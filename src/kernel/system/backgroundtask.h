// backgroundtask.h: the layer of background tasks, as far as the kernel's quit needs it.
#pragma once

// Ends the background-task layer once at quit: raises its exit flag, joins its workers and destroys
// its mutex; does nothing when the layer was never started.
void backgroundtask_terminate();
