// xpcoll_index.cpp: the index of a collective's entries by lookup name, made on demand under its lock.
#include "files/collective/xpcoll_index.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "files/collective/xpcoll.h"

struct xpcoll_index {
    std::mutex lock;
    std::unordered_map<symbol *, std::vector<xpcentry *>> byname;
    long length = -1;  // the list's length when made; -1: to be made
};

namespace {

void rebuild(xpcoll_index &index, xpcoll *coll, long length)
{
    index.byname.clear();
    for (long i = 0; i < length; ++i)
        if (auto *entry = static_cast<xpcentry *>(linklist_getindex(coll->entries, i)); entry && entry->lookupname)
            index.byname[entry->lookupname].push_back(entry);
    index.length = length;
}

}  // namespace

void xpcoll_index_make(xpcoll *coll) { coll->index = new xpcoll_index; }

xpcentry *xpcoll_index_find(xpcoll *coll, symbol *lookupname, uint32_t type)
{
    if (!coll || !lookupname || !coll->index)
        return nullptr;
    xpcoll_index &index = *coll->index;
    std::lock_guard guard(index.lock);
    const long length = linklist_getsize(coll->entries);
    if (index.length != length)
        rebuild(index, coll, length);
    const auto found = index.byname.find(lookupname);
    if (found == index.byname.end())
        return nullptr;
    xpcoll_key key{lookupname, type};
    for (xpcentry *entry : found->second)
        if (xpcoll_findentry(entry, &key))
            return entry;
    return nullptr;
}

void xpcoll_index_invalidate(xpcoll *coll)
{
    if (!coll || !coll->index)
        return;
    std::lock_guard guard(coll->index->lock);
    coll->index->length = -1;
}

void xpcoll_index_free(xpcoll *coll)
{
    if (!coll)
        return;
    delete coll->index;
    coll->index = nullptr;
}
