// jnewobj_substitute.h: object definitions and text substitutions. A definition makes a typed name
// stand for another object with defined arguments and attributes, which typed ones fill in or
// override; a text substitution replaces the whole typed text when its first word is the name.
#pragma once

#include <optional>
#include <string>

#include "vorl/jpatcher_api.h"

// Stores, under the name, the atoms' text as a text substitution (text flag set) or a definition
// (object, plain arguments, then "@name value..." entries, where "arg1" to "arg9" are argument slots
// holding their defaults). A count of 0 stores nothing; an empty text stores nothing.
void substitute_set(symbol *name, long argc, atom *argv, long text);

// The replacement text stored for the typed name, if any.
std::optional<std::string> jnewobj_textsubstitution(symbol *name);

// Applies the definition named by the first word of the box's own text to the given buffer: *out is
// the given buffer when no definition applies, else a new buffer the caller frees. With the mfi flag,
// "@mfi" and the typed name are appended when the defined class has an attribute "mfi".
void jnewobj_substitute(t_jbox *box, binbuf *given, binbuf **out, long mfi);
