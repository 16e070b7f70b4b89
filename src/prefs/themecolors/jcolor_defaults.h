// jcolor_defaults.h: the interface's own theme colours, entered into the registry when it is first
// used, so that every colour id the application's code asks for by name has a record.
#pragma once

#include <span>

#include "vorl/jgraphics.h"

namespace vorl::prefs {

struct DefaultThemeColour {
    const char *id;
    const char *category;
    t_jrgba on;
    bool has_off;
    t_jrgba off;
};

std::span<const DefaultThemeColour> default_theme_colours();

}  // namespace vorl::prefs
