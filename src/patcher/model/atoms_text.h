// atoms_text.h: atoms written as one message text, for the patcher's messages that take their
// arguments as text (box texts, script lines, error messages).
#pragma once

#include <optional>
#include <string>

#include "vorl/atomprint.h"
#include "vorl/sysmem.h"

namespace vorl::patcher {

// The atoms as text under the atom_gettext flags; none when they cannot be written.
inline std::optional<std::string> atoms_text(long argc, const atom *argv, long flags)
{
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(argc, argv, &size, &text, flags) != 0 || !text)
        return std::nullopt;
    std::string out(text);
    sysmem_freeptr(text);
    return out;
}

} // namespace vorl::patcher
