// remote_doubles.h: stand-ins for the partner host's remote-like box classes, "zarn.remote~" and
// "zarn.modulate~": when made in a patcher each enters the hub holder's table of its kind ("_remote_hash"
// or "_modulate_hash") and leaves it when freed; each has the "lastindex" the hub sorts them by, keeps
// the index the hub gives it and counts the times it is told to relink.
#pragma once

#include "vorl/object.h"

namespace vorl::test {

struct RemoteDouble {
    object ob;
    void *obex;
    long lastindex;
    long index;     // given by the hub ("index"); -1 before
    long relinks;   // "relink" heard
    object *table;  // the holder's table it entered, or null
};

// Registers both classes in "box", once.
void remote_doubles_up();

}  // namespace vorl::test
