// patcher_values.h: the one-letter atom builders the patcher layer's tests write messages with, and the
// ids of a patcher's boxes that they compare.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "support/kernel/atom_values.h"

namespace vorl::test {

inline atom l(long value) { return long_atom(value); }
inline atom f(double value) { return float_atom(value); }
inline atom s(const char *text) { return sym_atom(text); }
inline atom o(void *thing)
{
    atom a;
    atom_setobj(&a, thing);
    return a;
}

// The ids of the patcher's boxes in box-list order (newest first).
std::vector<std::string> box_ids(_jpatcher *p);

}  // namespace vorl::test
