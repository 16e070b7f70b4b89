// dictionary_build.h: what a reader that builds dictionaries (the JSON reader) needs of the kernel
// beyond the exported calls: a key table sized in advance (and its size read back), read-only mode,
// and the filling of a dictionary no other thread can reach yet with the members it read.
#pragma once

#include <cstddef>

#include "vorl/dictionary.h"

// A new dictionary whose key table has slotcount slots (59 for 0 or less, an even count raised by one).
_dictionary *dictionary_new_hashsize(long slotcount);
// Nonzero: no operation locks the dictionary or its lists; zero: every operation does. 0.
vorl_err dictionary_readonly(_dictionary *d, long readonly);

namespace vorl::dictionary {

// The key table's slot count: the default until the table is made.
int64_t slot_count(const _dictionary *d);

// Trades the two dictionaries' contents (key tables and entries), each keeping its own locking mode,
// under both locks: a freshly read dictionary becomes another's contents without a copy.
void swap_contents(_dictionary *a, _dictionary *b);

// A key and the value to store under it, as a reader gathers the members of an object.
struct Member {
    symbol *key;
    atom value;
};

// Stores the members in their order as dictionary_appendatom would store them one after another (a
// key met again has its value replaced in its place, the earlier value freed), into an empty dictionary
// that no other thread can reach yet and that nobody has attached to: no lock is taken, nobody is told.
// The number of members stored, from the first on: fewer when an entry could not be had, and then the
// values of the rest stay the caller's.
std::size_t append_unshared(_dictionary *d, const Member *members, std::size_t count);

}  // namespace vorl::dictionary
