// startup_table.cpp: the contributed steps, kept by name. Contributions come before the start and the
// start runs on the main thread, but a lock keeps a late contribution from another thread harmless.
#include "kernel/startup/startup_table.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "kernel/base/timed_step.h"

namespace {

std::mutex s_mutex;

std::unordered_map<std::string, vorl::startup::step_function> &contributed()
{
    static std::unordered_map<std::string, vorl::startup::step_function> steps;
    return steps;
}

void nothing() {}

}  // namespace

namespace vorl::startup {

int contribute(const char *name, step_function function)
{
    if (!name || !function)
        return -1;
    std::lock_guard lock(s_mutex);
    return contributed().emplace(name, function).second ? 0 : -1;
}

step_function step(const char *name)
{
    std::lock_guard lock(s_mutex);
    const auto found = contributed().find(name);
    return found != contributed().end() ? found->second : nothing;
}

void run(const char *name) { timed_step(name, step(name)); }

}  // namespace vorl::startup
