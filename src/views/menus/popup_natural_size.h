// popup_natural_size.h: the size of the window the toolkit opens for a popup menu, worked out from the
// menu's look as the toolkit lays the items out, without opening it: placements that put the menu
// beside or centred on a point need it beforehand, which the toolkit does not offer.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// Width and height of the menu, its items sized by the look with no standard item height, in the
// columns the toolkit would spread them over in the room (the usable area of the display it opens on;
// an empty room: one column of any size); 0 by 0 when empty.
juce::Point<int> popup_natural_size(const juce::PopupMenu &menu, juce::LookAndFeel &look,
                                    juce::Rectangle<int> room = {});
// The room of a menu opened at the screen point; empty without a display.
juce::Rectangle<int> popup_room(juce::Point<int> point);

}  // namespace vorl::views
