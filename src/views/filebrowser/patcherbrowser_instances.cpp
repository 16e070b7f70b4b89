// patcherbrowser_instances.cpp: the table of patcher browsers by view. Main thread only, as browsers
// and views are.
#include "views/filebrowser/patcherbrowser_instances.h"

#include <unordered_map>

namespace {

struct Entry {
    object *browser;
    bool docked;
};

std::unordered_map<object *, Entry> &instances()
{
    static std::unordered_map<object *, Entry> table;
    return table;
}

}  // namespace

void patcherbrowser_instances_store(object *view, object *browser, bool docked)
{
    if (view && browser)
        instances()[view] = {browser, docked};
}

void patcherbrowser_instances_remove(object *view) { instances().erase(view); }

object *patcherbrowser_instances_lookup(object *view, bool *docked)
{
    const auto found = instances().find(view);
    if (found == instances().end())
        return nullptr;
    if (docked)
        *docked = found->second.docked;
    return found->second.browser;
}
