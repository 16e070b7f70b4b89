// patcher_viewport.h: the scrolling window onto a patcher component's canvas component; it shows the
// canvas without owning it, since the patcher component deletes the canvas after the views in it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class PatcherViewport final : public juce::Viewport {};

}  // namespace vorl::views
