// vorlviewerbox.h: the box class "vorlviewerbox", which shows a console's rows in a patcher: the global
// console, or a private one into which messages sent to the box are posted. It owns the event viewer's
// model, keeps it in step with the console, colours rows by kind, filters them and offers the rows'
// context menu. Main thread.
#pragma once

#include <span>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/console/eventviewer_component.h"
#include "app/console/vorlwindow_eventviewer_model.h"
#include "vorl/jpatcher_api.h"

struct t_vorlviewerbox {
    t_jbox box;
    t_jrgba bgcolor;
    t_jrgba stripe2;
    t_jrgba errorbg1;
    t_jrgba errorbg2;
    t_jrgba warntext;
    t_jrgba bugtext;
    t_jrgba warnbg1;
    t_jrgba warnbg2;
    t_jrgba selectionbg;
    t_jrgba posttext;
    t_jrgba postobject;
    t_jrgba hilitetext;
    t_jrgba errortext;
    vorl::console::VorlWindowEventViewerModel *model;
    juce::Component::SafePointer<vorl::console::EventViewerComponent> *component;  // in a patcher view
    t_vorlwindow *console;
    object *controller;  // the console window's controller, when the box belongs to one
    object *tinged;      // the object highlighted by "tinge"
    void *tinge;         // its highlight, to fade next
    long lineheight;
    double fontsize;
    symbol *fontname;
    char focused;
    char autoscroll;
    char showcontextmenu;
    char globalvorlwindow;
};

// The data of the console's "font" notification, sent when the console window's font changes: a name
// (null keeps the current one) and a size (-1 keeps it).
struct t_vorlviewerbox_font {
    symbol *name;
    double size;
};

// Registers the class in "box" (once).
void vorlviewerbox_initclass();

// The component shown in a patcher view, or null.
vorl::console::EventViewerComponent *vorlviewerbox_component(t_vorlviewerbox *x);
// The update after rows came: the model's last row, the list's content, the last row's paint.
void vorlviewerbox_refresh(t_vorlviewerbox *x);
// The rows follow the theme: each colour attribute takes its theme colour's changes from now on.
void vorlviewerbox_linkcolors(t_vorlviewerbox *x);
// A new font name (null keeps it) and size (0 or less keeps it).
void vorlviewerbox_setfont(t_vorlviewerbox *x, symbol *name, double size);
// The model's rows at the list's selected indexes, in order; every row whose valid source is the object
// (null: every row without one); every row of the device.
std::vector<Postrow *> vorlviewerbox_makeselectedarray(t_vorlviewerbox *x);
std::vector<Postrow *> vorlviewerbox_selectbyreferent(t_vorlviewerbox *x, object *source);
std::vector<Postrow *> vorlviewerbox_selectbydevice(t_vorlviewerbox *x, object *device);
// Puts the rows' text export on the clipboard, unless it is empty.
void vorlviewerbox_copyfromrows(std::span<Postrow *const> rows);
// Reveals the first selected row.
void vorlviewerbox_reveal(t_vorlviewerbox *x);
// The messages that the box's rows bring (in vorlviewerbox_rows.cpp): a row's background, text colour,
// and name and highlight colours by its kind; the row's context menu at a screen point; the highlight
// of the object behind the row under the pointer (null: none) in the console window's current tab; the
// component made for a new patcher view.
void vorlviewerbox_background(t_vorlviewerbox *x, long row, t_jrgba *out);
void vorlviewerbox_textcolor(t_vorlviewerbox *x, long row, t_jrgba *out);
void vorlviewerbox_name_textcolor(t_vorlviewerbox *x, long row, t_jrgba *name, t_jrgba *hilite);
void vorlviewerbox_contextmenu(t_vorlviewerbox *x, Postrow *row, long screenx, long screeny);
void vorlviewerbox_tinge(t_vorlviewerbox *x, object *o);
void vorlviewerbox_newpatcherview(t_vorlviewerbox *x, object *view);
// Empties the patcher, class, object and device filters.
void vorlviewerbox_clearfilterlist(t_vorlviewerbox *x);
