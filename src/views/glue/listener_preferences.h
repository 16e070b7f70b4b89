// listener_preferences.h: the on-off preferences the patcher component's listeners follow: inlet and
// outlet assistance in bubbles, layout feedback in bubbles, signal probes (kept in the views' settings)
// and event probes.
#pragma once

#include "views/settings/views_settings.h"

namespace vorl::views {

// Declares the four preferences ("eventprobing" sets the outlets' message cache), once.
void define_listener_preferences();

}  // namespace vorl::views
