// patcherutils.cpp: the list of top-level patchers, kept in order of creation under a mutex of its own
// so that patchers may be made and freed on any thread; the list does not own its patchers. Also the
// generic question for the patchers an object holds.
#include <algorithm>
#include <mutex>
#include <vector>

#include "kernel/dispatch/method_cast.h"
#include "patcher/patcherutils.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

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

object *object_subpatcher(object *x, long *index, void *data)
{
    static symbol *const subpatcher = gensym("subpatcher");
    messlist *m = x && index ? object_mess(x, subpatcher) : nullptr;
    if (!m || !m->fn || m->sym != subpatcher)
        return nullptr;
    object *found = nullptr;
    if (m->type[0] == AT_VARARGS_RESULT) {
        atom question;
        atom_setlong(&question, *index);
        atom answer;
        atom_setlong(&answer, 0);
        object_method_typed(x, subpatcher, 1, &question, &answer);
        found = atom_gettype(&answer) == AT_OBJECT ? static_cast<object *>(atom_getobj(&answer)) : nullptr;
    } else {
        using direct = object *(*)(object *, long, void *);
        found = vorl::as_fn<direct>(m->fn)(x, *index, data);
    }
    ++*index;
    return found;
}

namespace vorl::patcher {

bool is_toplevel(object *patcher)
{
    TopLevelList &list = toplevel();
    std::scoped_lock lock(list.mutex);
    return std::ranges::find(list.patchers, patcher) != list.patchers.end();
}

}  // namespace vorl::patcher
