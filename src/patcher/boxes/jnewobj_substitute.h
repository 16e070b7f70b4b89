// jnewobj_substitute.h: object definitions and text substitutions. A definition makes a typed name
// stand for another object with defined arguments and attributes, which typed ones fill in or
// override; a text substitution replaces the whole typed text when its first word is the name.
// Definitions are listed with the file database as made-up objects, under the package whose start-up
// files are running and the tags given for the object they stand for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "vorl/jpatcher_api.h"

struct _dictionary;

// Stores, under the name, the atoms' text as a text substitution (text flag set) or a definition
// (object, plain arguments, then "@name value..." entries, where "arg1" to "arg9" are argument slots
// holding their defaults). A count of 0 stores nothing; an empty text stores nothing. A definition is
// listed with the file database.
void substitute_set(symbol *name, long argc, atom *argv, long text);
// Stores the atoms' text as the tags that definitions of the object are listed with (an empty text
// stores nothing).
void substitute_settag(symbol *object_name, long argc, atom *argv);
// The package (first atom) and, when given, the tags (second atom) that later definitions are listed
// with; the empty symbol or a word of two double quotes clears either.
void substitute_setstickypackage(long argc, atom *argv);

// Binds the sticky-package setter to the symbol through which start-up reaches it.
void substitute_init();

// The replacement text stored for the typed name, if any.
std::optional<std::string> jnewobj_textsubstitution(symbol *name);

// Applies the definition named by the first word of the box's own text to the given buffer: *out is
// the given buffer when no definition applies, else a new buffer the caller frees. With the mfi flag,
// "@mfi" and the typed name are appended when the defined class has an attribute "mfi". A result past
// 1500 atoms, or with an "@" word past 511 bytes, is refused with an error on the box: -1 and no buffer.
long jnewobj_substitute(t_jbox *box, binbuf *given, binbuf **out, long mfi);
// 1, the first word of the box text and a new dictionary of its definition (the caller frees it) when
// the word has one; else 0, with the word when the text begins with one.
long jnewobj_cansubstitute(t_jbox *box, symbol **name, _dictionary **definition);

namespace vorl::patcher {

using AttributeGroups = std::vector<std::pair<symbol *, std::vector<atom>>>;

// The "@name value..." groups from the first "@" word of the atoms on, in order; a later group of the
// same name replaces the earlier one's values in its place.
AttributeGroups attribute_groups(std::span<const atom> atoms);

}  // namespace vorl::patcher
