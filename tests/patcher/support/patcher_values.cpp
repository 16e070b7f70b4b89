// patcher_values.cpp: the ids of a patcher's boxes, as the patcher layer's tests compare them.
#include "patcher/support/patcher_values.h"

#include "vorl/linklist.h"

namespace vorl::test {

std::vector<std::string> box_ids(_jpatcher *p)
{
    std::vector<std::string> ids;
    for (long i = 0, n = linklist_getsize(p->boxes); i < n; ++i)
        ids.emplace_back(static_cast<t_jbox *>(linklist_getindex(p->boxes, i))->id->name);
    return ids;
}

}  // namespace vorl::test
