// dictionary_build.h: what a reader that builds dictionaries (the JSON reader) needs of the kernel
// beyond the exported calls: a key table sized in advance (and its size read back), and read-only
// mode.
#pragma once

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

}  // namespace vorl::dictionary
