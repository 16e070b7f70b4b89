// popup_natural_size.h: the size of the window the toolkit opens for a popup menu, worked out from the
// menu's look as the toolkit lays the items out, without opening it: placements that put the menu
// beside or centred on a point need it beforehand, which the toolkit does not offer.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// Width and height of the menu in one column (a menu taller than the screen is measured whole, as
// if it had room), its items sized by the look with no standard item height; 0 by 0 when empty.
juce::Point<int> popup_natural_size(const juce::PopupMenu &menu, juce::LookAndFeel &look);

}  // namespace vorl::views
