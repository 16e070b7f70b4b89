// jpatcher_api.cpp: the start-up of the patcher interface classes. Each step is logged by name with
// the time it took; the order matters, as later classes use the earlier ones.
#include "patcher/jpatcher_api.h"

#include <atomic>

#include "kernel/containers/indexmap.h"
#include "kernel/core/timed_step.h"
#include "patcher/jnewobj.h"
#include "patcher/jpatchercontroller.h"

void jpatcher_api_init()
{
    static std::atomic<bool> done{false};
    if (done.exchange(true))
        return;
    vorl::timed_step("jpatchercontroller_initclass", jpatchercontroller_initclass);
    vorl::timed_step("jnewobj_initclass", jnewobj_initclass);
    vorl::timed_step("indexmap_initclass", indexmap_initclass);
}
