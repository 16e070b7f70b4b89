// xmltree_value.h: a node's value as text and as atoms, and atoms joined as text, for the writer and
// the attribute calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorl/xmltree.h"

namespace vorl::xml {

// Appends the atom's text and a blank ("a, " for a comma; nothing for atoms without text).
void append_atom(std::string &text, const atom &a);
// The atoms joined, without the final blank.
std::string atoms_text(long ac, const atom *av);
// The value as text (empty when there is none) and as atoms (text values read with readatom).
std::string value_text(const t_xmltree_node *x);
std::vector<atom> value_atoms(const t_xmltree_node *x);

// The text with '"', '&', '<' and '>' as entity references, appended.
void append_escaped(std::string &out, std::string_view text);
// Each attribute of the node as ' name="value"': the value with its entities converted (as written),
// or as it is, cut to its first 1023 bytes (as printed).
enum class AttributeText { written, printed };
void append_attributes(std::string &line, const t_xmltree_node *x, AttributeText form);

// One atom from a typed value, for the array setters.
inline void make_sym(atom *a, symbol *s) { atom_setsym(a, s); }
inline void make_long(atom *a, long n) { atom_setlong(a, n); }
inline void make_float(atom *a, float f) { atom_setfloat(a, f); }

}  // namespace vorl::xml
