// extension_categoryowner.h: the browser category of a patcher's browser extension (the box
// "browserextension"): for the extension's command it lists nothing and fills the browser's patcher,
// which it keeps, with the extension's patcher file instead. Main thread only.
#pragma once

#include "vorl/object.h"

// The class; once.
void extension_categoryowner_initclass();
// The creator the extensions register under their commands.
object *extension_categoryowner_create(symbol *command, symbol *classnamespace);
// The owner made for the command that has not been closed since, or null.
object *extension_categoryowner_open(symbol *command);
// The browser patcher that owner keeps, or null.
object *extension_categoryowner_patcher(object *owner);
