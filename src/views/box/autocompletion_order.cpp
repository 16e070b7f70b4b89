// autocompletion_order.cpp: ordering completion proposals, and the winners that the installation
// prefers as the first proposal.
#include "views/box/autocompletion_order.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <utility>

#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"

namespace vorl::views {
namespace {

std::unique_ptr<std::unordered_set<symbol *>> &winnersTable()
{
    static auto *table = new std::unique_ptr<std::unordered_set<symbol *>>;
    return *table;
}

void addSymbols(_dictionary *entry, const char *key, std::unordered_set<symbol *> &into)
{
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(entry, gensym(key), &count, &atoms) != 0)
        return;
    for (long i = 0; i < count; ++i)
        if (atom_gettype(atoms + i) == AT_SYMBOL)
            into.insert(atom_getsym(atoms + i));
}

bool beginsWith(std::string_view name, std::string_view prefix)
{
    return name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

bool beginsWithFolded(std::string_view name, std::string_view prefix)
{
    if (name.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

struct Entry {
    symbol *name;
    void *value;
    long used;  // time of last use, 0 when not recent
    long at;    // place in the given order
};

// Most recent first; of two used at the same time the later in the given order first.
void byRecentUse(std::vector<Entry> &list)
{
    std::sort(list.begin(), list.end(),
              [](const Entry &a, const Entry &b) { return a.used != b.used ? a.used > b.used : a.at > b.at; });
}

// Moves the recently used entries of the list to the end of recent.
void takeRecent(std::vector<Entry> &list, std::vector<Entry> &recent)
{
    auto stay = std::stable_partition(list.begin(), list.end(), [](const Entry &e) { return e.used == 0; });
    recent.insert(recent.end(), stay, list.end());
    list.erase(stay, list.end());
}

std::vector<Entry>::iterator firstWinner(std::vector<Entry> &list, const std::unordered_set<symbol *> *winners)
{
    if (!winners)
        return list.end();
    return std::find_if(list.begin(), list.end(), [&](const Entry &e) { return winners->count(e.name) != 0; });
}

}  // namespace

const std::unordered_set<symbol *> *autocompletion_winners()
{
    static const bool loaded = [] {
        short folder = 0;
        if (path_sysnameinpath("interfaces", &folder) == 0 && folder)
            autocompletion_load_winners(folder);
        return true;
    }();
    (void)loaded;
    return winnersTable().get();
}

void autocompletion_load_winners(short folder)
{
    winnersTable().reset();
    _dictionary *d = nullptr;
    if (dictionary_read("winners.json", folder, &d) != 0 || !d)
        return;
    auto winners = std::make_unique<std::unordered_set<symbol *>>();
    long count = 0;
    symbol **keys = nullptr;
    dictionary_getkeys(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        object *entry = nullptr;
        if (dictionary_getdictionary(d, keys[i], &entry) == 0 && entry)
            addSymbols(reinterpret_cast<_dictionary *>(entry), "winners", *winners);
    }
    dictionary_freekeys(d, count, keys);
    object_free(d);
    winnersTable() = std::move(winners);
}

void sort2(std::string_view prefix, symbol **names, void **values, long count, _hashtab *history,
           const std::unordered_set<symbol *> *winners)
{
    if (!names || count <= 0)
        return;
    std::vector<Entry> sameCase, anyCase, rest;
    std::vector<Entry> exact;
    for (long i = 0; i < count; ++i) {
        long used = 0;
        if (history)
            hashtab_lookuplong(history, names[i], &used);
        const Entry e{names[i], values ? values[i] : nullptr, used, i};
        const std::string_view name = names[i]->name;
        if (exact.empty() && name == prefix)
            exact.push_back(e);
        else if (beginsWith(name, prefix))
            sameCase.push_back(e);
        else if (beginsWithFolded(name, prefix))
            anyCase.push_back(e);
        else
            rest.push_back(e);
    }
    std::vector<Entry> recent, recentRest;
    takeRecent(sameCase, recent);
    takeRecent(anyCase, recent);
    takeRecent(rest, recentRest);
    byRecentUse(recent);
    byRecentUse(recentRest);

    std::vector<Entry> *lists[] = {&recent, &recentRest, &sameCase, &anyCase, &rest};
    std::vector<Entry> ordered;
    ordered.reserve(static_cast<size_t>(count));
    auto takeFirst = [&](std::vector<Entry> &list, std::vector<Entry>::iterator at) {
        ordered.push_back(*at);
        list.erase(at);
    };
    if (!exact.empty())
        ordered.push_back(exact.front());
    else if (!recent.empty())
        takeFirst(recent, recent.begin());
    else if (auto w = firstWinner(sameCase, winners); w != sameCase.end())
        takeFirst(sameCase, w);
    else if (!sameCase.empty())
        takeFirst(sameCase, sameCase.begin());
    else if (!anyCase.empty())
        takeFirst(anyCase, anyCase.begin());
    else if (!recentRest.empty())
        takeFirst(recentRest, recentRest.begin());
    else if (auto r = firstWinner(rest, winners); r != rest.end())
        takeFirst(rest, r);
    else if (!rest.empty())
        takeFirst(rest, rest.begin());
    for (std::vector<Entry> *list : lists)
        ordered.insert(ordered.end(), list->begin(), list->end());
    if (static_cast<long>(ordered.size()) != count)
        cpost("we lost %d entries along the way\n", static_cast<int>(count - static_cast<long>(ordered.size())));
    for (size_t i = 0; i < ordered.size() && i < static_cast<size_t>(count); ++i) {
        names[i] = ordered[i].name;
        if (values)
            values[i] = ordered[i].value;
    }
}

}  // namespace vorl::views
