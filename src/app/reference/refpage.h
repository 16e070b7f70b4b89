// refpage.h: the reference information of classes (descriptions and digests of a class, its methods and
// attributes). No reference pages are installed with this application yet, so every lookup answers that
// there is none; callers report that no documentation is available.
#pragma once

#include "vorl/dictionary.h"

extern "C" {

// The class's reference information as a new dictionary the caller frees ("description", "digest",
// "methods", "attributes"), or null when there is none.
_dictionary *object_refpage_get_class_info_fromclassname_ex(symbol *name_space, symbol *classname);

}  // extern "C"
