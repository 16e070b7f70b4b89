// interface_preferences_impl.h: the preferences' side of the table through which the patcher layer reads the
// preferences its editing code depends on; the application installs it at start-up.
#pragma once

#include "patcher/interface/interface_preferences.h"

namespace vorl::prefs {

interface_preferences &preferences_interface();

}  // namespace vorl::prefs
