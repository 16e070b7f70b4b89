// patcherutils.cpp: the list of top-level patchers, kept in order of creation under a mutex of its own
// so that patchers may be made and freed on any thread; the list does not own its patchers.
#include <algorithm>
#include <mutex>
#include <vector>

#include "patcher/patcherutils.h"
#include "vorl/jpatcher_api.h"

namespace {

struct TopLevelList {
    std::mutex mutex;
    std::vector<object *> patchers;
};

TopLevelList &toplevel()
{
    static TopLevelList list;
    return list;
}

}  // namespace

void patcherutils_init(void) { toplevel(); }

void patcherutils_addtoplevelpatcher(object *patcher)
{
    if (!patcher)
        return;
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    list.patchers.push_back(patcher);
}

void patcherutils_removetoplevelpatcher(object *patcher)
{
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    std::erase(list.patchers, patcher);
}

namespace vorl::patcher {

bool is_toplevel(object *patcher)
{
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    return std::ranges::find(list.patchers, patcher) != list.patchers.end();
}

}  // namespace vorl::patcher
