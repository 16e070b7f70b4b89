// held_objects.cpp: the list of held objects that wait to be freed, one for each thread.
#include "kernel/containers/held_objects.h"

#include <vector>

namespace vorl::containers {

namespace {

struct Waiting {
    std::vector<object *> objects;
    bool freeing = false;
};

thread_local Waiting t_waiting;

}  // namespace

void free_held(object *x)
{
    Waiting &waiting = t_waiting;
    if (waiting.freeing) {
        waiting.objects.push_back(x);
        return;
    }
    waiting.freeing = true;
    freeobject(x);
    while (!waiting.objects.empty()) {
        object *next = waiting.objects.back();
        waiting.objects.pop_back();
        freeobject(next);
    }
    waiting.freeing = false;
}

}  // namespace vorl::containers
