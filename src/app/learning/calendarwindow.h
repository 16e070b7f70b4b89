// calendarwindow.h: the calendar popup (class "calendarwindow" in "box"): a small locked patcher shown
// beside its owner patcher view, with the month grid and the stream of recent activity, switched by two
// click screens over their titles. It answers the grid's questions (the state of a day, the menu of a
// day's files and the choice made in it) and closes on a click outside it, when its owner view goes or
// changes its lock, and when the toolbar button is clicked again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/learning/learning_popup.h"
#include "vorl/object.h"
#include "vorl/systime.h"

// One line of a day's menu: a section header (number 0) or an event (numbered from 1).
struct calendarmenu_line {
    long number = 0;
    std::string text;
    bool completed = false;  // drawn in "calendar_success"
};

// What a menu item opens.
struct calendarmenu_target {
    std::string pathname;
    symbol *type;
};

struct t_calendarwindow {
    object ob;
    void *obex;
    vorl::learning::Popup popup;  // its own patcher and view
    object *ownerview;
    object *grid;  // its boxes
    object *stream;
    object *leftscreen;
    object *rightscreen;
    object *gridcomment;
    object *streamcomment;
    object *gridicon;
    object *listicon;
    std::map<long, calendarmenu_target> *items;  // the latest day menu's items
    char freeing;
};

// Registers "calendarwindow" in "box", once.
void calendarwindow_initclass();
// Closes an open popup of the owner view (0), or opens one (1).
long calendarwindow_toggle(object *ownerview);
// 1 while a popup of the owner view is open.
long calendarwindow_open(object *ownerview);
// The popup of the owner view, null when none is open.
object *calendarwindow_of(object *ownerview);
// The lines of a day's menu: one section per kind with events that day ("Completed Lessons",
// "Lessons", "Documents", "Projects", "Help Files"), its events in their order.
std::vector<calendarmenu_line> calendarwindow_menulines(const _datetime &day);
// The view type popups show: 0 the grid, 1 the stream.
long calendarwindow_viewtype();
