// json_fixture.cpp: the deep comparison of values that the JSON tests use.
#include "json_fixture.h"

#include <cstring>

namespace vorl::test {

namespace {

// Walks two values in step and describes the first place they differ, or gives an empty string
// when they are equal. difference handles single values and hands containers to
// compare_dictionaries or compare_arrays, which call it back for each member. The where text grows
// on the way down, so a mismatch may be reported at ::boxes[1]::x.
std::string compare_dictionaries(_dictionary *a, _dictionary *b, const std::string &where)
{
    long na = 0, nb = 0;
    symbol **ka = nullptr, **kb = nullptr;
    // Keys are taken in their order, so the same members in another order count as different.
    dictionary_getkeys_ordered(a, &na, &ka);
    dictionary_getkeys_ordered(b, &nb, &kb);
    std::string diff;
    if (na != nb)
        diff = where + ": " + std::to_string(na) + " keys against " + std::to_string(nb);
    // A count mismatch has already filled diff, so the loop is skipped and the index stays within
    // both key lists.
    for (long i = 0; diff.empty() && i < na; ++i) {
        // Comparing pointers is enough, as a symbol is unique to its text.
        if (ka[i] != kb[i]) {
            diff = where + ": key " + std::to_string(i) + " is " + ka[i]->name + " against " + kb[i]->name;
            break;
        }
        atom va, vb;
        dictionary_getatom_ext(a, ka[i], 0, &va);
        dictionary_getatom_ext(b, kb[i], 0, &vb);
        diff = difference(va, vb, where + "::" + ka[i]->name);
    }
    // Reached on every path, which is why the loop breaks instead of returning: both key lists
    // must be freed.
    dictionary_freekeys(a, na, ka);
    dictionary_freekeys(b, nb, kb);
    return diff;
}

std::string compare_arrays(_atomarray *a, _atomarray *b, const std::string &where)
{
    if (a->count != b->count)
        return where + ": " + std::to_string(a->count) + " atoms against " + std::to_string(b->count);
    for (int64_t i = 0; i < a->count; ++i) {
        std::string diff = difference(a->atoms[i], b->atoms[i], where + "[" + std::to_string(i) + "]");
        if (!diff.empty())
            return diff;
    }
    return "";
}

}  // namespace

std::string difference(const atom &a, const atom &b, const std::string &where)
{
    const char *ta = text_of(a);
    const char *tb = text_of(b);
    // Comes before the type check so that a symbol equals a string object of the same text. If
    // just one side has text, they differ.
    if (ta || tb)
        return ta && tb && !std::strcmp(ta, tb) ? "" : where + ": texts differ";
    if (a.type != b.type)
        return where + ": type " + std::to_string(a.type) + " against " + std::to_string(b.type);
    switch (a.type) {
    case AT_LONG: return a.value.longval == b.value.longval ? "" : where + ": longs differ";
    // Compared with ==, so 0.0 equals -0.0 and a NaN differs even from itself.
    case AT_FLOAT: return a.value.floatval == b.value.floatval ? "" : where + ": floats differ";
    case AT_OBJECT:
        if (atomisdictionary(&a) && atomisdictionary(&b))
            return compare_dictionaries(reinterpret_cast<_dictionary *>(a.value.obj),
                                        reinterpret_cast<_dictionary *>(b.value.obj), where);
        if (atomisatomarray(&a) && atomisatomarray(&b))
            return compare_arrays(reinterpret_cast<_atomarray *>(a.value.obj),
                                  reinterpret_cast<_atomarray *>(b.value.obj), where);
        // Also the answer for two objects of one class when it is neither dictionary nor
        // atomarray.
        return where + ": objects of different kinds";
    default: return std::memcmp(&a.value, &b.value, sizeof a.value) ? where + ": values differ" : "";
    }
}

}  // namespace vorl::test
