// registry_names.h: the name an object is registered under in one namespace, for the registries of
// named values built on the kernel's (named dictionaries).
#pragma once

#include "vorl/object.h"

namespace vorl::registry {

// The name the object is registered under in that namespace, or null (also when it is registered in
// another one).
symbol *name_in(symbol *name_space, object *x);

}  // namespace vorl::registry
