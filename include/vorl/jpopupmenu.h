/* jpopupmenu.h: popup menus for objects, views and externals: items with integer ids (never 0, which
   answers a dismissed menu), text colours, ticks, disabled states, icons and shortcut texts, submenus,
   separators, section headers and items an object draws, each menu with a look of its own, shown in
   one of eight placements that return when the menu closes. Main thread only.
   Implemented by the views layer. */
#ifndef VORL_JPOPUPMENU_H
#define VORL_JPOPUPMENU_H

#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jsvg.h"
#include "vorl/menu.h"
#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _jpopupmenu t_jpopupmenu;

/* Options of jpopupmenu_popup_nearbox_with_options: flags (bit 0: scale the menu with the view's zoom)
   and the item to show (-1: none). */
typedef struct _jpopupmenu_options {
    int flags;
    int defaultitemid;
} t_jpopupmenu_options;

#define JPOPUPMENU_OPTIONS_ZOOM 1

/* Called while a menu shown here is open, for each item that becomes highlighted. */
typedef void (*t_jpopupmenu_itemcallback)(void *data, const char *text, int id, int enabled, int ticked,
                                          int separator);

t_jpopupmenu *jpopupmenu_create(void);
/* Also destroys the submenus it owns. */
void jpopupmenu_destroy(t_jpopupmenu *menu);
void jpopupmenu_clear(t_jpopupmenu *menu);
/* A carriage return in the text shows as a space. colour, icon, svg and shortcut may be null; a
   shortcut's last character is taken with the command key. */
void jpopupmenu_additem(t_jpopupmenu *menu, int id, const char *text, t_jrgba *colour, int checked, int disabled,
                        t_jsurface *icon);
void jpopupmenu_additemwithshortcut(t_jpopupmenu *menu, int id, const char *text, t_jrgba *colour, int checked,
                                    int disabled, t_jsurface *icon, t_jsvg *svg, const char *shortcut);
/* The submenu's items as they are now; owned, the submenu is destroyed with the menu. */
void jpopupmenu_addsubmenu(t_jpopupmenu *menu, const char *text, t_jpopupmenu *submenu, int disabled);
void jpopupmenu_addsubmenu_owned(t_jpopupmenu *menu, const char *text, t_jpopupmenu *submenu, int disabled);
void jpopupmenu_addseparator(t_jpopupmenu *menu);
void jpopupmenu_addseperator(t_jpopupmenu *menu);
void jpopupmenu_addheader(t_jpopupmenu *menu, const char *text);
/* A new menu (the caller destroys it) holding the menu model's items as its native menu shows them,
   each with the model item's id: separators, section headers, submenus (disabled with their item) and
   items in the text colour (null: the look's), which, as one colour serves the whole conversion, the
   items after the first submenu no longer carry. A header colour (null: the look's) colours the
   section headers. */
t_jpopupmenu *jpopupmenu_makefromjmenu_idbased(t_jmenu *model, t_jrgba *textcolour, t_jrgba *headercolour);
/* The owner is sent "createitemcomponent" (menu, place of a toolkit custom item component, place of a
   byte) and "gettitle" (place of a text pointer; "ugh" without one); no component, no item. */
void jpopupmenu_addownerdrawitem(t_jpopupmenu *menu, int id, object *owner);

/* Showing: each placement returns the chosen item's id, or 0 when the menu was dismissed. A default
   item above 0 is scrolled into view. Points and rectangles are in screen pixels, rounded halves up. */
/* Below the point. */
int jpopupmenu_popup(t_jpopupmenu *menu, t_pt screen, int defitemid);
/* With its vertical middle on the point. */
int jpopupmenu_popup_centered(t_jpopupmenu *menu, t_pt screen, int defitemid);
/* Below the rectangle, or above it where there is more room. */
int jpopupmenu_popup_belowrect(t_jpopupmenu *menu, t_rect rect, int defitemid);
/* Above the rectangle's top edge (its height is not used). */
int jpopupmenu_popup_aboverect(t_jpopupmenu *menu, t_rect rect, int defitemid);
/* Below the box as the view shows it; with menu style 2 the default item is also selected. 0 without a
   box or a view. */
int jpopupmenu_popup_nearbox(t_jpopupmenu *menu, object *box, object *view, int defitemid);
/* As jpopupmenu_popup_nearbox; with JPOPUPMENU_OPTIONS_ZOOM the box's size and the menu take the
   view's zoom. */
int jpopupmenu_popup_nearbox_with_options(t_jpopupmenu *menu, object *box, object *view,
                                          t_jpopupmenu_options options);
/* Above the box's top left corner, moved right by offset canvas units. */
int jpopupmenu_popup_abovebox(t_jpopupmenu *menu, object *box, object *view, int offset, int defitemid);
/* With its right edge at the point and its middle on the point's y; compact: tighter items (for every
   later showing too). */
int jpopupmenu_popup_leftofpt(t_jpopupmenu *menu, t_pt pt, int defitemid, int compact);
/* {0, -1}. */
t_jpopupmenu_options jpopupmenu_default_options(void);
/* Closes every open popup menu; whether one was open. */
int jpopupmenu_closeall(void);
/* One function for the whole program; null stops the calls. */
void jpopupmenu_setitemcallback(t_jpopupmenu_itemcallback fn, void *data);

/* Style 1: the system font, bold (10.5 for size 0), in the theme's menu colours; style 2: "Strando Sans
   Medium" (9.5 for size 0), square. A margin other than 0 sets the items' side margin (and a
   tighter height). Other styles warn and change nothing. */
void jpopupmenu_setstandardstyle(t_jpopupmenu *menu, long style, long margin, double fontsize);
/* Colours with alpha 0 leave theirs as they were. */
void jpopupmenu_setcolors(t_jpopupmenu *menu, t_jrgba text, t_jrgba bg, t_jrgba highlightedtext,
                          t_jrgba highlightedbg);
void jpopupmenu_setheadercolor(t_jpopupmenu *menu, t_jrgba colour);
void jpopupmenu_setfont(t_jpopupmenu *menu, t_jfont *font);
/* Items are at least this wide (0: no minimum). */
void jpopupmenu_setfixedwidth(t_jpopupmenu *menu, long width);
/* The height of the standard style's font of that size (10.5 for 0), truncated. */
long jpopupmenu_standardstyle_fontheight(double fontsize);
/* The size of an item of that text in the menu; font is not written. */
void jpopupmenu_getdrawinfo(t_jpopupmenu *menu, const char *text, long *width, long *height, void *font);

VORL_END_C

#endif
