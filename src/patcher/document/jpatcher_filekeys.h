// jpatcher_filekeys.h: the patcher's own keys in the patcher dictionary: for each, its name, where the
// patcher keeps its value (a field of a kind, or only the attribute of the key's name) and when it is
// written. Writing goes through the tables in their order; reading finds a key by its name.
#pragma once

#include <cstddef>

#include "patcher/model/jpatcher.h"



namespace vorl::patcher::filekeys {

// How a key's value is kept: in a field of the patcher of this kind, or (Attribute) only as the
// patcher's attribute of the key's name.
enum class Kind { Attribute, Char, Int32, Int64, Double, Symbol, Pair };

// When a key is written, beyond holding a value other than a new patcher's.
enum Rule : unsigned { UnlessDefault = 0, OnlyWhileOn = 1, NotEmpty = 2, AsTwo = 4, UnlessAutomaticPrefix = 8 };

struct Key {
    const char *key;
    Kind kind;
    size_t offset;
    unsigned rule;
};

template <class T>
T &field(_jpatcher *p, const Key &k)
{
    return *reinterpret_cast<T *>(reinterpret_cast<char *>(p) + k.offset);
}

// The key of that name among the keys that are read (settings, names and the read-only keys), or null.
const Key *find_key(const char *key);

}  // namespace vorl::patcher::filekeys
