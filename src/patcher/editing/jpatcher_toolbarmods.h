// jpatcher_toolbarmods.h: the tool-bar changes of a patcher, the tool-bar items taken away from and added
// to its tool bars. The patcher keeps each list (an atom array of item ids, made on first use) in its
// extension store under "toolbarexclusions" and "toolbaradditions", the keys it is saved under too.
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/dictionary.h"

// "excludetoolbaritem id": an id the patcher added is only taken out of the additions; any other is
// excluded. "includetoolbaritem id" is the mirror image: an excluded id is only taken out of the
// exclusions; any other is added. Either way the patcher's changes hold the id at most once.
void jpatcher_excludetoolbaritem(_jpatcher *p, symbol *id);
void jpatcher_includetoolbaritem(_jpatcher *p, symbol *id);
// Writes each list that is not empty into the dictionary as an array of symbols under its key.
void jpatcher_toolbarmods_appendtodictionary(_jpatcher *p, _dictionary *d);
// Takes over the dictionary's tool-bar changes: each id of its two arrays joins the patcher's list of that
// name unless the list holds it already.
void jpatcher_toolbarmods_fromdictionary(_jpatcher *p, _dictionary *d);

// Takes the name out of the patcher's list of that name ("toolbaradditions" or "toolbarexclusions").
void jpatcher_toolbarmods_remove(_jpatcher *p, symbol *list, symbol *name);

// Whether the patcher's list of that name holds the name; with a null name, whether it holds any.
long jpatcher_toolbarmods_contains(_jpatcher *p, symbol *list, symbol *name);

// The simple-preferences key under which a patcher's tool-bar changes are kept as the default of its class
// namespace: "default_toolbarmods" for "box" (or none), else "default_toolbarmods_<namespace>".
symbol *jpatcher_toolbarmods_defaultkey(symbol *classnamespace);
