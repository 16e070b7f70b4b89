// calendarstream.h: the stream of the calendar popup (box class "calendarstream"): the calendar's
// recent events in a tree, under a header for each age that has some ("today", "yesterday", ... "last
// 30 days"). The tree asks everything of a data model by message name; the box makes the calendar's
// ("calendarstream_datamodel", which finds the calendar bound to "##calhack##").
#pragma once

#include "vorl/jpatcher_api.h"

namespace vorl::views {
class CalendarStreamComponent;
}

struct t_calendarstream {
    t_jbox box;
    vorl::views::CalendarStreamComponent *component;  // of the latest view; the view owns it
    object *model;
    symbol *dragrole;
    symbol *name;
    object *view;  // the view it shows in, while visible
    object *calendar;
};

// Registers the class in "box", once.
void calendarstream_initclass();

namespace vorl::views {

// The height of every stream's event rows: the value "size" last set, rounded to whole pixels (24 to
// begin with).
int calendarstream_itemheight();

}  // namespace vorl::views
