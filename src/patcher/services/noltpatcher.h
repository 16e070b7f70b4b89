// noltpatcher.h: the export product's patcher class ("noltpatcher" in "nobox"), which that product
// registers and which does not exist here. This stand-in keeps what the patcher window's export controls
// read (the compile status and its text, the remote targets and which one is synchronised) and records
// what they send, so that the real class replaces it without changing its callers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vorl/object.h"

// Registers the class in "nobox", once.
void noltpatcher_initclass();

namespace vorl::patcher {

// One remote target: its id ("###separator###" marks a separator) and its label (null: none).
struct NoltRemote {
    const char *id;
    const char *label;
};

// The export patcher that owns the view (its "owner" when that is a "noltpatcher"), or null.
object *noltpatcher_owning(object *view);

// Replaces the remote targets and tells the clients "remotelist".
void noltpatcher_setremotes(object *x, const std::vector<NoltRemote> &remotes);
// The index of the synchronised remote (negative: none); the change is notified as "remotetarget".
void noltpatcher_setsynced(object *x, long index);
// What the patcher was sent, one line a message: "noltstatus", "noltremote <index> <id>".
const std::vector<std::string> &noltpatcher_heard(object *x);

}  // namespace vorl::patcher
