// interface_pluginviews_impl.h: the view layer's answers to what the plug-in host object asks of the
// views: its editor windows and editor views; the application installs them at start-up.
#pragma once

#include "audiomidi/plugins/interface_pluginviews.h"

namespace vorl::views {

interface_pluginviews &pluginviews_interface_impl();

}  // namespace vorl::views
