// calendargrid.h: the month grid of the calendar popup (box class "calendargrid"): a header with the
// month's name and year between a back and a forward button, and six weeks of days below it, each day
// of the month coloured by the state its "model" gives it ("getdaystate"); a click on a day with
// activity opens the model's menu of that day ("calendarmenu", then "menuresult").
#pragma once

#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"

struct t_calendargrid {
    t_jbox box;
    t_jrgba color;  // "Event 1 Color", "Event 2 Color" and "Background Color": kept, not painted
    t_jrgba elementcolor;
    t_jrgba bgcolor;
    long year;  // the month shown
    long month;
    long madeyear;  // the month the box was made in
    long mademonth;
    long highlighted;  // the cell whose menu shows, -1 for none
    t_rect backrect;
    t_rect forwardrect;
    char backenabled;
    char forwardenabled;
    char menushown;
    object *model;
    char firstweekday;  // 2: weeks start on Monday; anything else: Sunday
};

// Registers the class in "box", once.
void calendargrid_initclass();

// A press or release at a point of the box (box coordinates), as the view hands them on.
void calendargrid_mousedown(t_calendargrid *x, object *view, t_pt pt, long modifiers);
void calendargrid_mouseup(t_calendargrid *x, object *view, t_pt pt, long modifiers);
// The state of a cell: only days of the month shown have one, asked from the model (0 without one).
long calendargrid_getstate(t_calendargrid *x, long cell);
