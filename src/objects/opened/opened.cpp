// opened.cpp: the open handlers in registration order. Documents open on the main thread only.
#include "objects/opened/opened.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps one list of type and handler pairs and walks it, first for the exact type and then for
// type 0, until a handler accepts.
struct Registration {
    uint32_t type;
    opened_handler handler;
};

std::vector<Registration> &registrations()
{
    static std::vector<Registration> list;
    return list;
}

long offer(const char *name, short path, uint32_t type, uint32_t registered_type)
{
    // The handler gets the file's own type, even when it matched as a type 0 registration.
    for (const Registration &r : registrations())
        if (r.type == registered_type && r.handler(name, path, type))
            return 1;
    return 0;
}

}  // namespace

void opened_register(uint32_t type, opened_handler handler)
{
    if (handler)
        registrations().push_back({type, handler});
}

void opened_unregister(opened_handler handler)
{
    std::erase_if(registrations(), [handler](const Registration &r) { return r.handler == handler; });
}

long opened_load(const char *name, short path, uint32_t type)
{
    // Type 0 skips the first pass, which would otherwise ask the same handlers twice.
    return (type && offer(name, path, type, type)) || offer(name, path, type, 0) ? 1 : 0;
}
