// reread.h: re-reading the symbols of typed or saved atoms, whose texts may stand for separators,
// dollar placeholders or escaped characters.
#pragma once

#include <span>

#include "vorl/atom.h"

namespace vorl::buffers {

// Each symbol atom becomes the atom its text stands for: a comma or semicolon, "$1" to "$9" a dollar
// argument, "$1x" a dollar symbol; otherwise the symbol with its backslashes removed.
void reread_symbols(std::span<atom> atoms);

}  // namespace vorl::buffers
