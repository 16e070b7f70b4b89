// held_objects.cpp: the list of held objects that wait to be freed, one for each thread.
#include "kernel/containers/held_objects.h"

#include <vector>

namespace vorl::containers {

namespace {

// The nesting freed directly, on the machine stack: a few kilobytes a level at most. Deeper levels
// wait. Below it, objects are freed in the order they always were, which the allocator's later
// requests are quickest with.
constexpr int direct_levels = 64;

struct Waiting {
    std::vector<object *> objects;
    int level = 0;
};

thread_local Waiting t_waiting;

void free_at_next_level(Waiting &waiting, object *x)
{
    ++waiting.level;
    freeobject(x);
    --waiting.level;
}

}  // namespace

void free_held(object *x)
{
    Waiting &waiting = t_waiting;
    if (waiting.level >= direct_levels) {
        waiting.objects.push_back(x);
        return;
    }
    free_at_next_level(waiting, x);
    if (waiting.level > 0)
        return;
    while (!waiting.objects.empty()) {
        object *next = waiting.objects.back();
        waiting.objects.pop_back();
        free_at_next_level(waiting, next);
    }
}

}  // namespace vorl::containers
