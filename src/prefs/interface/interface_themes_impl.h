// interface_themes_impl.h: the preferences' side of the table through which the drawing interface reaches
// the theme colours, the dynamic colours and the style library; the application installs it at start-up.
#pragma once

#include "graphics/interface/interface_themes.h"

namespace vorl::prefs {

interface_themes &themes_interface();

}  // namespace vorl::prefs
