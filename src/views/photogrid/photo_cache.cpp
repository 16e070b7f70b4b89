// photo_cache.cpp: the bounded cache of photo grid items.
#include "views/photogrid/photo_cache.h"

#include "views/photogrid/photogrid_component.h"

namespace vorl::views {

Photo2ComponentCache *Photo2ComponentCache::instance = nullptr;

Photo2ComponentCache *Photo2ComponentCache::get() { return instance; }

void Photo2ComponentCache::make()
{
    if (!instance)
        instance = new Photo2ComponentCache();
}

Photo2ComponentCache::~Photo2ComponentCache()
{
    // The items are destroyed while instance still points here, so get() returns this cache until
    // the last of them has gone.
    entries.clear();
    if (instance == this)
        instance = nullptr;
}

Photo2Component *Photo2ComponentCache::find(const std::string &fullpath)
{
    const auto found = entries.find(fullpath);
    if (found == entries.end())
        return nullptr;
    // splice moves the list node without copying it, so the iterator kept in the entry stays
    // valid.
    uses.splice(uses.begin(), uses, found->second.use);
    return found->second.item.get();
}

void Photo2ComponentCache::store(const std::string &fullpath, std::unique_ptr<Photo2Component> item)
{
    if (!item)
        return;
    if (const auto found = entries.find(fullpath); found != entries.end()) {
        // The grid must drop its pointer before the erase below deletes the item.
        if (PhotoGrid2ContentComponent *shownIn = found->second.item->getContent())
            shownIn->forgetItem(found->second.item.get());
        uses.erase(found->second.use);
        entries.erase(found);
    }
    uses.push_front(fullpath);
    entries[fullpath] = Entry{std::move(item), uses.begin()};
    trim();
}

void Photo2ComponentCache::trim()
{
    // The sum is made anew each time, since an item weighs nothing until its first paint decodes a
    // thumbnail.
    size_t bytes = 0;
    for (const auto &[path, entry] : entries)
        bytes += entry.item->memorySize();
    // From the least recently used, passing over the items a grid shows.
    for (auto use = uses.end(); use != uses.begin() && (entries.size() > kMaxItems || bytes > kMaxBytes);) {
        // Stepping back first suits both starts: end() at the beginning, and the iterator that
        // erase returns, which lies just after the removed path.
        --use;
        const auto found = entries.find(*use);
        if (found->second.item->getParentComponent())
            continue;
        bytes -= found->second.item->memorySize();
        entries.erase(found);
        use = uses.erase(use);
    }
}

}  // namespace vorl::views
