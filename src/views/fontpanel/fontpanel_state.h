// fontpanel_state.h: the font panel controller's record, shared by its sources.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/object.h"

struct t_fontpanel {
    object ob;
    object **targets;  // owned
    long count;
    object *view;           // the patcher view or client window followed; attached
    char drag;              // the view reports a drag in progress
    char targetschanged;    // set when the targets are replaced or forgotten
    _dictionary *recent;    // font names in the order recorded, at most 20
    _dictionary *fixedrecent;  // the last fixed-width copy handed out
    _dictionary *favourites;
};

namespace vorl::views::fontpanel {

// The instance when it is made, else null.
t_fontpanel *existing();
// Reads both lists from their files (at the instance's creation), in place of those held.
void read_lists(t_fontpanel *x);

}  // namespace vorl::views::fontpanel
