// oldfiles_records.h: walking the atom records of the compiled read in progress.
#pragma once

#include "kernel/buffers/compiled_codec.h"
#include "vorl/charset.h"
#include "vorl/symbol.h"

namespace vorl::oldfiles {

// Reads the atom records up to the end, an invalid record or a cut off one, handing each atom to
// each_atom (which answers false to stop); a symbol text that is not UTF-8 is taken as Mac Roman when
// convert_macroman is set.
template <typename EachAtom>
void read_records(bool convert_macroman, EachAtom &&each_atom)
{
    atom a;
    while (!bf_getatom(&a)) {
        if (convert_macroman && a.type == AT_SYMBOL && !charset_isvalidutf8(a.value.sym->name, -1, nullptr))
            a.value.sym = charset_macromantoutf8_sym(a.value.sym);
        if (!each_atom(a))
            return;
    }
}

}  // namespace vorl::oldfiles
