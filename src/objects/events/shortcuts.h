// shortcuts.h: the shortcut list the global object's "shortcut" message fills: each entry a key and the
// message text it stands for, as one symbol.
#pragma once

#include <vector>

#include "vorl/atom.h"

namespace vorl::objects {

struct ShortcutEntry {
    atom key;
    symbol *message;
};

// The entries in the order they were added.
const std::vector<ShortcutEntry> &shortcut_entries();

}  // namespace vorl::objects
