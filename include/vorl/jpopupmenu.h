/* jpopupmenu.h: popup menus for objects, views and externals: items with integer ids (never 0, which
   answers a dismissed menu), text colours, ticks, disabled states, icons and shortcut texts, submenus,
   separators and section headers, each menu with a look of its own. Main thread only. */
#ifndef VORL_JPOPUPMENU_H
#define VORL_JPOPUPMENU_H

#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jsvg.h"

VORL_BEGIN_C

typedef struct _jpopupmenu t_jpopupmenu;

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
