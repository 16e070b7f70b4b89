// coll_data.h: the shared data a named coll binds to its name, as the dictionary box reads it when it
// trades contents with the coll. The coll class lives outside the application; any coll whose data
// object is of the class named here, laid out as below, serves.
#pragma once

#include "vorl/atom.h"
#include "vorl/linklist.h"
#include "vorl/object.h"

namespace vorl::dictobj {

// The class name of a coll's shared data object.
inline constexpr const char *coll_data_class = "coll_data";

enum : short { coll_key_long = 1, coll_key_symbol = 2 };

struct CollEntry {
    long count;      // of atoms
    short flags;     // coll_key_long, coll_key_symbol
    long key;        // with coll_key_long
    symbol *symkey;  // with coll_key_symbol
    atom *atoms;
};

struct CollData {
    object ob;
    symbol *name;  // the name the data is bound to
    _linklist *entries;  // of CollEntry, in order; null when the coll has no list
};

}  // namespace vorl::dictobj
