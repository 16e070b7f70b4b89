// snapshotlist.h: the snapshot list of a snapshot owner (class "snapshotlist" in "nobox"), made by class
// name with its owner, its name, the owner's class name, the type count, the types, the owner's saved
// dictionary (or null) and flags. Until the presets subsystem's list (storing, restoring and writing snapshots) is built, this
// stand-in keeps what it is made with, under the real class name, so the real one replaces it without
// changing its callers.
#pragma once

#include "vorl/object.h"

struct _snapshotlist {
    object ob;
    object *owner;
    symbol *name;
    symbol *ownerclass;
    long typecount;
    symbol **types;  // typecount symbols, owned
    long flags;
};

// Registers the class "snapshotlist" in "nobox", once.
void snapshotlist_initclass();
