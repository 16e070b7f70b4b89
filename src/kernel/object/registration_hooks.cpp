// registration_hooks.cpp: functions that other modules attach to a class name from their static
// initialisers, so that a class of that name gets their methods when it is made, before it is
// registered. The map is filled before main runs and only read afterwards.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vorl/class.h"
#include "vorl/symbol.h"

namespace {

// Made on first use, so that static initialisers of any translation unit may fill it.
std::map<std::string, std::vector<class_registration_hook>, std::less<>> &hooks()
{
    static auto *map = new std::map<std::string, std::vector<class_registration_hook>, std::less<>>;
    return *map;
}

}  // namespace

void register_class_registration_hook(const char *class_name, class_registration_hook hook)
{
    if (class_name && hook)
        hooks()[class_name].push_back(hook);
}

void run_class_registration_with_name(vorlclass *c, const char *class_name)
{
    if (!c || !class_name)
        return;
    const auto found = hooks().find(std::string_view(class_name));
    if (found == hooks().end())
        return;
    for (class_registration_hook hook : found->second)
        hook(c);
}

void run_class_registration(vorlclass *c)
{
    if (c)
        run_class_registration_with_name(c, c->name->name);
}
