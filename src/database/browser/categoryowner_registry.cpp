// categoryowner_registry.cpp: the process-wide tables of the category owners: browse command to creator,
// class namespace to the browse command last shown, and the owners' key.
#include "database/browser/categoryowner.h"

#include <cstdio>
#include <unordered_map>

namespace {

// Keeps two tables keyed by symbol, one from browse command to creator and one from class
// namespace to the command last shown. Each lives inside a function and is built on first use, so
// a registration made during static initialisation finds it ready. Setters ignore null arguments
// and lookups give null for an unknown key.
std::unordered_map<symbol *, categoryowner_creator> &creators()
{
    static std::unordered_map<symbol *, categoryowner_creator> table;
    return table;
}

std::unordered_map<symbol *, symbol *> &lastcommands()
{
    static std::unordered_map<symbol *, symbol *> table{{gensym("box"), gensym("browser_patcherlist")}};
    return table;
}

}  // namespace

void categoryowner_registercreator(symbol *command, categoryowner_creator creator)
{
    if (command && creator)
        creators()[command] = creator;
}

categoryowner_creator categoryowner_getcreator(symbol *command)
{
    const auto found = creators().find(command);
    return found == creators().end() ? nullptr : found->second;
}

object *categoryowner_create(symbol *command, symbol *classnamespace)
{
    const categoryowner_creator creator = categoryowner_getcreator(command);
    return creator ? creator(command, classnamespace) : nullptr;
}

symbol *categoryowner_getlastcommand(symbol *classnamespace)
{
    const auto found = lastcommands().find(classnamespace);
    return found == lastcommands().end() ? nullptr : found->second;
}

void categoryowner_setlastcommand(symbol *classnamespace, symbol *command)
{
    if (classnamespace && command)
        lastcommands()[classnamespace] = command;
}

symbol *categoryowner_hash(symbol *command, symbol *classnamespace)
{
    char key[256];
    // A null part counts as empty text: the command "browser_patcherlist" with "box" gives
    // "browser_patcherlist_box", and a null command with "box" gives "_box".
    std::snprintf(key, sizeof key, "%s_%s", command ? command->name : "", classnamespace ? classnamespace->name : "");
    return gensym(key);
}
