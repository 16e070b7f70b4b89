// backgroundtask.h: the background-task layer's calls that stay inside the kernel: its end at quit and
// the pieces of its method form.
#pragma once

#include "vorl/backgroundtask.h"

// Ends the background-task layer once at quit: raises its exit flag and joins its workers; requests
// are refused from then on. Does nothing when the layer was never started.
void backgroundtask_terminate();

// The method form: a request whose owner is a method call runs these two as task and completion.
struct backgroundtask_method_call {
    object *target;
    symbol *s;
    long argc;
    atom *argv;  // a copy, null when argc is 0 or less
    object *completion_target;
    symbol *completion_s;
    long completion_argc;
    atom *completion_argv;
};
void backgroundtask_method_caller_task(void *call, void *args, backgroundtask_request *request);
void backgroundtask_method_caller_complete(void *call, void *args, backgroundtask_request *request);
// Frees the call with both argument copies.
void backgroundtask_method_caller_free(backgroundtask_method_call *call);
// Whether the request is a method request that names the object as its target or completion target.
bool backgroundtask_method_caller_names(const backgroundtask_request *request, const void *x);
