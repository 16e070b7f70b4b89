/* jcolor.h: the theme colours, the named colours of the application's own interface (toolbars,
   menus, inlets and outlets, the console and so on). Each is a record under a colour id with an on
   colour and, for two-state elements, an off colour. Views read them by id when they paint, so a
   changed colour shows at the next paint. Main thread.
   Implemented by the prefs layer. */
#ifndef VORL_JCOLOR_H
#define VORL_JCOLOR_H

#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

/* Flag bit 0 of a record: the colour has no off colour. */
#define JCOLOR_FLAG_NO_OFFCOLOR 1

typedef struct _jcolor {
    symbol *id;
    t_jrgba oncolor;
    t_jrgba offcolor; /* meaningful only while flag bit 0 is clear */
    long flags;
    symbol *label;      /* the name shown to users, a second key; null for none */
    symbol *category;   /* null for none */
    symbol *visibility; /* "hidden", "essential" or anything else; null for none */
} t_jcolor;

/* Makes the record of id from both colours (copied), replacing one already there, and enters it under
   its label when it has one. Label, category and visibility may be null. */
t_jcolor *jcolor_new(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags,
                     const char *label, const char *category, const char *visibility);
/* jcolor_new, then the attributes linked to the id take its colour. */
t_jcolor *jcolor_newnotify(symbol *id, const t_jrgba *oncolor, const t_jrgba *offcolor, long flags,
                           const char *label, const char *category, const char *visibility);
/* The record of an id, or of a label; null when there is none. */
t_jcolor *jcolor_lookup(symbol *id);
t_jcolor *jcolor_lookup_label(symbol *label);
/* Copies the on colour into rgba and, when the record has one, the off colour into off (either may be
   null; an off colour the record lacks leaves off as it was): 0, or -1 for an unknown id with nothing
   written. Ids only, never labels. */
long jcolor_getcolor(symbol *id, t_jrgba *rgba, t_jrgba *off);
/* Sets the on colour of the id (a record without an off colour is made for an id not known yet), and
   the attributes linked to it follow: 0, or -1 for a null id or colour. */
long jcolor_setcolor(symbol *id, const t_jrgba *rgba);
/* Every colour id, in a new block (sysmem_freeptr) of *count symbols; none for an empty registry: 0. */
long jcolor_getnames(long *count, symbol ***ids);

/* Enters one colour entry of an interface-colour or theme file: "id" (none: nothing), "oncolor" and
   "offcolor" of three or four numbers (a float 0 to 1, an int 0 to 255; fewer than three numbers give
   opaque black; without "offcolor" there is no off colour), "flags", "label", "category", "visibility".
   With create the entry makes a new record; without, a known id takes the entry's colours and keeps the
   rest, and an unknown one makes a record, "hidden" unless the entry says otherwise. The attributes
   linked to the id follow. */
void jcolor_fromdictionary(_dictionary *entry, long create);

/* Theme files: a dictionary file with "colors" (colour entries), "styledefaults" (the global style's
   default colours) and "defaultsyntaxcolorset"; syntax colour sets hold "styledefaults" with the four
   syntax colours only. */
#define JCOLOR_THEME_WHOLE 2        /* also the style defaults and the syntax colour set */
#define JCOLOR_THEME_NO_STYLECOLORS 4 /* saving: leave out the "Vorl Theme Colors" (in "styledefaults") */
#define JCOLOR_THEME_NO_COLORS 8    /* loading: leave the colours as they are */
/* Applies the file, which changes only what it names: the reader's error ("error reading theme %s" is
   posted) or, with a whole theme, 0 only when it has "styledefaults"; otherwise 0 when it has "colors". */
long jcolor_loadtheme(const char *name, short path, long flags);
/* Writes the registry's colours in id order, each with "id", "oncolor", "offcolor" when it has one,
   "category" and "label" when set: 0, -1 for an empty registry (nothing written), or the writer's error. */
long jcolor_savetheme(const char *name, short path, long flags);
/* Writes the four syntax colours, of the patcher of the active window when fromwindow is set (-1 when
   there is none or it lacks one), else of the global style: 0, -1, or the writer's error. */
long jcolor_savesyntaxcolorset(const char *name, short path, long fromwindow);

VORL_END_C

#endif
