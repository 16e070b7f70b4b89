// regexp_atoms.h: matched text as atoms. A piece of text becomes the one atom the atom reader makes of
// it (a number reads as a number), or else one symbol, or in string mode one "string" object, holding
// the whole text; the results of a search become an atom array of such atoms, per match the match and
// then, when the match reported groups, an atom array of its groups.
#pragma once

#include <cstddef>
#include <string_view>

#include "objects/regexp/regexp_engine.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"

namespace vorl::objects::regexp {

// Matches and groups longer than this are cut to it (the longest token the atom reader takes).
inline constexpr std::size_t kPieceMax = 32767;

// The piece (cut to kPieceMax) as one atom; an object it holds belongs to the caller.
atom piece_atom(std::string_view piece, bool string_mode);

// The atoms of what was found in the subject, in an atom array that owns the objects it holds; null
// when no array can be had.
_atomarray *result_atoms(std::string_view subject, const Found &found, bool string_mode);

// The offsets of each match, start and end, as integers in a new atom array.
_atomarray *offset_atoms(const Found &found);

}  // namespace vorl::objects::regexp
