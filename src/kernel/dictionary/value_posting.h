// value_posting.h: posting whole values to the console from an object, with the given kind, never
// cut.
#pragma once

#include <optional>
#include <string>

#include "vorl/object.h"

struct _string;
struct _atomarray;
struct _dictionary;

// A string as "string <name> = "<text>"", an atom array as "array <name> = <JSON text>" (the names
// "<unknown>" for values not registered), a dictionary as its plain text of several lines. Nothing is
// posted for a null value, an array the JSON writer cannot write, an empty dictionary, or a line that
// cannot be allocated.
void object_poststringobj(object *x, _string *s, long kind);
void object_postatomarray(object *x, _atomarray *a, long kind);
void object_postdictionary(object *x, _dictionary *d, long kind);

namespace vorl::dictionary {

// The JSON text an atom array is posted with; nothing when the JSON writer cannot write it.
std::optional<std::string> atomarray_serialised(_atomarray *a);

}  // namespace vorl::dictionary
