// barextension_registry.h: a patcher's registry of its bar extensions, by command name for side-bar
// extensions and as "transportbar" for its top-bar extension, which the bar extensions keep, the drawer
// controller opens tabs from and the window frame takes its transport bar from.
#pragma once

#include "vorl/object.h"
#include "vorl/symbol.h"

// 1 when stored; 0 when the key is taken (or without a patcher or key). The table is made on first use
// and never frees what it holds.
long barextension_store(object *patcher, symbol *key, object *extension);
// The extension stored under the key, or null.
object *barextension_lookup(object *patcher, symbol *key);
// Removes the key when it holds that extension, then frees the object given (when not null).
void barextension_delete(object *patcher, symbol *key, object *extension, object *tofree);
