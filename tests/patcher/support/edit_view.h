// edit_view.h: what the tests of box creation and typing share: a stand-in patcher view that keeps the
// attributes the edits read and set ("patcher", "locked", "presentation", "gridsnap", "selectedboxes",
// "selectedlines"), shows a visible canvas rectangle, records the scrolls and box edits it is asked
// for and puts the mouse where the test says; and stand-in box classes under the names of the
// application's typed boxes: "message" (a text box with an inlet and an outlet, which, entered with a
// text beginning "swap", replaces itself by a new "message" box of that text), "slider" (a box without
// text), "comment" (a text box joined to nothing) and a "textfield" that keeps its text.
#pragma once

#include <vector>

#include "patcher/model/jpatcher.h"

namespace vorl::test {

struct edit_view {
    object ob;
    object *patcher;
    char locked;
    char presentation;
    char gridsnap;
    std::vector<atom> *selectedboxes;
    std::vector<atom> *selectedlines;
    t_rect visible;                  // answered to "getvisiblecanvasrect"
    std::vector<t_rect> *scrolls;    // the rectangles of "scrollviewtoshow", in order
    std::vector<t_jbox *> *edited;   // the boxes of "begineditbox", in order
    double mousex, mousey;           // where "screentocanvas" puts any screen point
};

// A view of the patcher, first among its views; freed with unlink_edit_view.
edit_view *link_edit_view(_jpatcher *p);
void unlink_edit_view(edit_view *view);
void select_boxes(edit_view *view, const std::vector<t_jbox *> &boxes);

// Puts "message", "slider", "comment" and "textfield" in place for the running test.
void typed_boxes_up();
// The text the box's text field holds.
const char *field_text(t_jbox *box);

}  // namespace vorl::test
