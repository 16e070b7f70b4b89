// objectcollection.h: the object collections, lists of texts of one kind of object (the object box's
// "newobj", the message box's "message") in one class namespace, kept by entry kind ("recent",
// "favorite"), most recent first. The object box adds what is typed into it, the editor the boxes it
// places, and the patcher view's recent-object and recent-message menus offer them again. They are
// kept in the simple preferences under "objectcollection" and restored at start-up.
#pragma once

#include "vorl/jpatcher_api.h"

struct t_objectcollection;

// Registers the class, installs the collections for the patcher layer and restores the saved ones.
void objectcollection_initclass();
// A new empty collection stored under the key of the namespace and object kind (replacing one stored
// there); null before the class is registered.
t_objectcollection *objectcollection_new(symbol *name_space, symbol *object_kind);
// The collection under the key of the two, made empty when absent.
t_objectcollection *objectcollection_lookup(symbol *name_space, symbol *object_kind);
// Puts the text first in the entry kind's list ("recent" keeps 20); a change is saved soon after.
void objectcollection_addtext(symbol *name_space, symbol *object_kind, symbol *entry_kind, const char *text);
// Adds a box to the namespace's "newobj" collection: an object box's text (none when empty), any other
// box's class name.
void objectcollection_addobject(symbol *name_space, symbol *entry_kind, t_jbox *box);
// The number of texts of the entry kind; when not 0, *items is a new array of them, most recent first,
// which the caller frees with sysmem_freeptr.
long objectcollection_itemsforkind(symbol *name_space, symbol *object_kind, symbol *entry_kind, long *count,
                                   symbol ***items);
// Forgets every collection (not what was saved): for the end of a run and for tests.
void objectcollection_clear();
