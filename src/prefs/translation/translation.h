// translation.h: interface texts in the chosen language (the exported lookups are in vorl/localize.h).
// Every lookup goes through the kernel's one translation map; a text without a translation, or no map,
// answers the text itself. Inside the application: whether a translated format may stand for its source.
#pragma once

#include <string_view>

#include "vorl/localize.h"

extern "C" {

// Reads the element labels of "vorlelements.json" (from the patcher layer's start-up).
void localize_init(void);

}  // extern "C"

namespace vorl::prefs {

// True when the translated format converts the same values as the source: the same conversions (length
// and kind) in the same order, and none of "%n", "*" widths or precisions, or numbered positions.
bool formats_agree(std::string_view source, std::string_view translated);

// Reads the element labels from "vorlelements.json" of the folder (0: none), replacing those read before.
void localize_read(short interfaces);

}  // namespace vorl::prefs
