// view_double.h: a stand-in patcher view for the patcher tests: it keeps the view attributes a patcher
// reads and sets ("locked", "presentation", "zoomfactor", "rect", "viewownswindow"), answers
// "getholder" with a holder only when told it is shown in a window, and records the announcements
// ("patchernotify") and cord notifications ("linenotify") it receives.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"



namespace vorl::test {

struct view_double {
    object ob;
    char locked;
    char presentation;
    double zoomfactor;
    double rect[4];
    char viewownswindow;
    object *holder;  // answered to "getholder"; null: not in a window
    std::vector<std::string> *heard;
};

// A view linked to the patcher; unlink_view takes it out again and frees it.
view_double *link_view(_jpatcher *p);
void unlink_view(_jpatcher *p, view_double *view);

}  // namespace vorl::test
