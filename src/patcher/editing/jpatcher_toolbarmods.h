// jpatcher_toolbarmods.h: the tool-bar changes of a patcher (the tool-bar items added and taken away),
// taken over from a dictionary that holds them under "toolbaradditions" and "toolbarexclusions".
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/dictionary.h"

// Takes over the dictionary's tool-bar changes: each key present replaces the patcher's list of that name,
// which the patcher keeps (as an atom array) in its extension store under the same key.
void jpatcher_toolbarmods_fromdictionary(_jpatcher *p, _dictionary *d);
