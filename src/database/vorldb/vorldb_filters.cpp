// vorldb_filters.cpp: what the configuration says to leave out of the file database or to take alone:
// filters by folder (a database path, or a pattern "*/name" for every folder of that name) and kind,
// and names whose rows are hidden. The update thread reads them while the main thread may rebuild them.
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "database/vorldb/vorldb_filters.h"
#include "vorl/database.h"

namespace vorl::database {
namespace {

std::mutex s_filters_mutex;
std::unordered_map<symbol *, std::unordered_map<symbol *, symbol *>> s_hash_filters;
std::mutex s_exclusions_mutex;
std::unordered_set<symbol *> s_exclusions;

}  // namespace

void vorldb_filters_clear()
{
    {
        std::lock_guard lock(s_filters_mutex);
        s_hash_filters.clear();
    }
    std::lock_guard lock(s_exclusions_mutex);
    s_exclusions.clear();
}

symbol *vorldb_filter_lookup(symbol *path, symbol *kind)
{
    std::lock_guard lock(s_filters_mutex);
    const auto folder = s_hash_filters.find(path);
    if (folder == s_hash_filters.end())
        return nullptr;
    const auto filter = folder->second.find(kind);
    return filter == folder->second.end() ? nullptr : filter->second;
}

bool vorldb_filter_kinds(symbol *path, std::unordered_map<symbol *, symbol *> &kinds)
{
    std::lock_guard lock(s_filters_mutex);
    const auto folder = s_hash_filters.find(path);
    if (folder == s_hash_filters.end())
        return false;
    kinds = folder->second;
    return true;
}

std::vector<symbol *> vorldb_filter_paths()
{
    std::lock_guard lock(s_filters_mutex);
    std::vector<symbol *> paths;
    paths.reserve(s_hash_filters.size());
    for (const auto &[path, kinds] : s_hash_filters)
        paths.push_back(path);
    return paths;
}

void vorldb_exclusion_add(symbol *name)
{
    std::lock_guard lock(s_exclusions_mutex);
    s_exclusions.insert(name);
}

bool vorldb_excluded(symbol *name)
{
    std::lock_guard lock(s_exclusions_mutex);
    return s_exclusions.count(name) != 0;
}

}  // namespace vorl::database

void vorldb_filter(symbol *filter, symbol *path, symbol *kind)
{
    if (!filter || !path || !kind)
        return;
    std::lock_guard lock(vorl::database::s_filters_mutex);
    vorl::database::s_hash_filters[path][kind] = filter;
}
