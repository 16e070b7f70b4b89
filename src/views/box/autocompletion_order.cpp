// autocompletion_order.cpp: ordering completion proposals, and the winners that the installation
// prefers as the first proposal.
#include "views/box/autocompletion_order.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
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

// The groups in the order they follow the first name; the exact match stands apart.
enum Group : uint8_t { kRecent, kRecentRest, kSameCase, kAnyCase, kRest, kGroups, kExact = kGroups };

// The names by their places in the given order, grouped; each group keeps the given order.
using Span = std::span<uint32_t>;

// Most recent first; of two used at the same time the later in the given order first.
void byRecentUse(Span list, const std::vector<long> &used)
{
    std::sort(list.begin(), list.end(),
              [&](uint32_t a, uint32_t b) { return used[a] != used[b] ? used[a] > used[b] : a > b; });
}

const uint32_t *firstWinner(Span list, symbol *const *names, const std::unordered_set<symbol *> *winners)
{
    if (!winners)
        return nullptr;
    auto w = std::find_if(list.begin(), list.end(), [&](uint32_t i) { return winners->count(names[i]) != 0; });
    return w == list.end() ? nullptr : &*w;
}

const uint32_t *firstOf(Span list) { return list.empty() ? nullptr : &list.front(); }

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

// Each name goes to its group in one pass and keeps its place there (a counting sort of places), so
// only the recently used are compared; the first name is then picked out of its group in place. A
// keystroke orders thousands of names, so no buffer is large enough for the allocator to map it afresh.
void sort2(std::string_view prefix, symbol **names, void **values, long count, _hashtab *history,
           const std::unordered_set<symbol *> *winners)
{
    if (!names || count <= 0)
        return;
    const auto n = static_cast<uint32_t>(count);
    std::vector<long> used(n);
    std::vector<uint8_t> groups(n);
    std::array<uint32_t, kGroups> sizes{};
    std::optional<uint32_t> exact;
    for (uint32_t i = 0; i < n; ++i) {
        if (history)
            hashtab_lookuplong(history, names[i], &used[i]);
        const std::string_view name = names[i]->name;
        Group g;
        if (!exact && name == prefix) {
            exact = i;
            g = kExact;
        } else if (beginsWith(name, prefix)) {
            g = used[i] ? kRecent : kSameCase;
        } else if (beginsWithFolded(name, prefix)) {
            g = used[i] ? kRecent : kAnyCase;
        } else {
            g = used[i] ? kRecentRest : kRest;
        }
        groups[i] = g;
        if (g != kExact)
            ++sizes[g];
    }
    std::vector<uint32_t> grouped(n - (exact ? 1 : 0));
    std::array<uint32_t, kGroups> next{};
    std::array<Span, kGroups> lists;
    for (size_t g = 0; g < kGroups; ++g) {
        next[g] = g == 0 ? 0 : next[g - 1] + sizes[g - 1];
        lists[g] = Span(grouped.data() + next[g], sizes[g]);
    }
    for (uint32_t i = 0; i < n; ++i)
        if (groups[i] != kExact)
            grouped[next[groups[i]]++] = i;
    byRecentUse(lists[kRecent], used);
    byRecentUse(lists[kRecentRest], used);

    // The exact match, else the most recent, else a winner among the same-case names, else the first
    // same-case, any-case, recently used other, winning other or other name.
    const uint32_t *first = exact ? &*exact : firstOf(lists[kRecent]);
    if (!first)
        first = firstWinner(lists[kSameCase], names, winners);
    for (const Group g : {kSameCase, kAnyCase, kRecentRest})
        if (!first)
            first = firstOf(lists[g]);
    if (!first)
        first = firstWinner(lists[kRest], names, winners);
    if (!first)
        first = firstOf(lists[kRest]);

    // The names and values are written over in place, so they are read from copies.
    const std::vector<symbol *> givenNames(names, names + n);
    const std::vector<void *> givenValues = values ? std::vector<void *>(values, values + n) : std::vector<void *>();
    uint32_t written = 0;
    const auto write = [&](uint32_t i) {
        names[written] = givenNames[i];
        if (values)
            values[written] = givenValues[i];
        ++written;
    };
    if (first)
        write(*first);
    for (const uint32_t &i : grouped)
        if (&i != first)
            write(i);
    if (written != n)
        cpost("we lost %d entries along the way\n", static_cast<int>(n - written));
}

}  // namespace vorl::views
