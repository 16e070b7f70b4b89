// defer.h: calls handed to the main thread. A deferred call is an object that holds the target, the
// message and its own copy of the atoms, and the qelem that runs it.
#pragma once

#include "vorl/qelem.h"
#include "vorl/sysqelem.h"

struct deferred_call {
    object ob;
    void *target;
    symbol *selector;
    method function;   // called as function(target, selector, count, atoms)
    int16_t count;
    atom *atoms;       // the copy, null for none
    qelem *element;
    sysqelem *syselement;  // in place of element for defer_sys_low
    int8_t idle;           // element was put on the idle queue
};

// Makes the symbol "idlepriority", which marks deferred calls queued at idle priority.
void defer_init();
// The qelem function of a deferred call: makes the call when the target is null or still a valid
// object, then frees the deferred call.
void defer_exec(deferred_call *d);
namespace vorl::sched {
// Drops the deferred calls on the system queue whose target is owner (its freeing calls it).
void purge_system_calls(void *owner);
}  // namespace vorl::sched

// The deferred-call class's free function: frees the copy of the atoms and the qelem.
void defer_free(deferred_call *d);
